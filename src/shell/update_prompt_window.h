#pragma once
// The main window's side of the update check: its timer 更新查询 starts the check about a
// second after the deferred start-up, the hint line shows how it goes, and 更新提示 asks
// whether to open the download page.

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/web_fetch.h"
#include "shell/update_check.h"

namespace kestrin::shell {

class MainWindow;

class UpdatePrompt : public QObject, public MarkerFetcher, public UpdateView {
public:
    // recordsFolder is 记录资料, where the marker copies live; site is where the markers and
    // the download page are. The window must outlive the prompt.
    UpdatePrompt(MainWindow& window, std::filesystem::path recordsFolder, web::Site site);
    ~UpdatePrompt() override;

    // Starts 更新查询, whose one tick runs the check.
    void start();
    const UpdateCheck* check() const { return check_.get(); }

    void fetch(const std::string& url, std::function<void(web::Fetched)> done) override;
    void showHint(std::string_view text) override;
    void 更新提示() override;

private:
    void run();

    MainWindow& window_;
    std::filesystem::path folder_;
    web::Site site_;
    QTimer* 更新查询_ = nullptr;
    platform::WebFetch fetch_;
    std::unique_ptr<UpdateCheck> check_;
};

}  // namespace kestrin::shell
