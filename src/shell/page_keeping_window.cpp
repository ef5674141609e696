/*
 * Restores the saved professional page into the main window's document at start-up and saves it
 * again whenever the window gets a close event. keepPageBetweenRuns restores first, then installs
 * a PageSaver that the window owns as an event filter. The saver writes the page through the real
 * file system and tells the user when the write fails.
 */
#include "shell/page_keeping_window.h"

#include <QEvent>
#include <QObject>

#include "document/saved_page.h"
#include "platform/picture_loader.h"
#include "shell/main_window.h"
#include "storage/file_system.h"
#include "storage/settings_service.h"

namespace kestrin::shell {
namespace {

// Saves the page when the window is about to close; the window's own close goes on after it.
class PageSaver : public QObject {
public:
    PageSaver(MainWindow& window, Ui& ui, std::filesystem::path dataFolder)
        : QObject(&window), window_(window), ui_(ui), dataFolder_(std::move(dataFolder)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Close) save();
        // Returning false lets the close go on, so a failed save never keeps the window open.
        return false;
    }

private:
    void save() {
        if (!document::savePage(storage::realFileSystem(), dataFolder_, window_.document().page())) {
            storage::reportWriteFailure(ui_, document::savedPagePath(dataFolder_));
        }
    }

    MainWindow& window_;
    Ui& ui_;
    std::filesystem::path dataFolder_;
};

void restorePage(document::Document& doc, const std::filesystem::path& dataFolder) {
    const auto text = storage::realFileSystem().read(document::savedPagePath(dataFolder));
    // A missing or empty file leaves the page as it is.
    if (!text || text->empty()) return;
    const document::PictureLookup pictures = platform::pictureLookupIn(storage::picturesFolder(dataFolder));
    doc.editPage([&](document::LabelPage& page) { document::restoreSavedPage(page, *text, pictures); });
    doc.clearUndo();  // the page the program starts with has nothing to undo
}

}  // namespace

void keepPageBetweenRuns(MainWindow& window, const storage::SettingsService& settings, Ui& ui,
                         const std::filesystem::path& dataFolder) {
    // With startEmpty nothing is restored, yet the saver is still installed and the next close
    // saves the page.
    if (!settings.startEmpty()) restorePage(window.document(), dataFolder);
    window.installEventFilter(new PageSaver(window, ui, dataFolder));
}

}  // namespace kestrin::shell
