/*
 * Connects the update check to the main window. A one-second single-shot timer owned by the window
 * runs the check, and this object serves as the check's fetcher, through WebFetch, and as its
 * view, through the window's hint line and a Yes/No question.
 */
#include "shell/update_prompt_window.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/qt_ui.h"
#include "shell/main_window.h"

namespace kestrin::shell {
namespace {

constexpr int kCheckDelayMs = 1000;

}  // namespace

UpdatePrompt::UpdatePrompt(MainWindow& window, std::filesystem::path recordsFolder, web::Site site)
    : QObject(&window), window_(window), folder_(std::move(recordsFolder)), site_(std::move(site)) {
    // The window's timer, as the window's other timers are.
    更新查询_ = new QTimer(&window);
    更新查询_->setObjectName(QStringLiteral("更新查询"));
    更新查询_->setInterval(kCheckDelayMs);
    更新查询_->setSingleShot(true);
    connect(更新查询_, &QTimer::timeout, this, &UpdatePrompt::run);
}

UpdatePrompt::~UpdatePrompt() = default;

void UpdatePrompt::start() { 更新查询_->start(); }

void UpdatePrompt::run() {
    // Each tick builds a new UpdateCheck, which replaces any earlier one.
    check_ = std::make_unique<UpdateCheck>(folder_, site_.address(), *this, *this, storage::realFileSystem());
    check_->run();
}

void UpdatePrompt::fetch(const std::string& url, std::function<void(web::Fetched)> done) {
    fetch_.get(url, std::move(done));
}

void UpdatePrompt::showHint(std::string_view text) { window_.showHint(platform::toQString(text)); }

void UpdatePrompt::更新提示() {
    // Only Yes opens the site's download page, through QDesktopServices.
    if (platform::askYesNo(&window_, MessageIcon::Question, kUpdateTitle, kUpdateQuestion)) {
        QDesktopServices::openUrl(QUrl(platform::toQString(site_.downloadPage())));
    }
}

}  // namespace kestrin::shell
