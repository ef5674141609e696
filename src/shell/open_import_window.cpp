/*
 * Creates the import window on the heap, passes its notice numbers to showNotice and deletes it
 * once it emits closed. The window is the context of both connections, so they end with it.
 */
#include "shell/open_import_window.h"

#include "import/import_window.h"
#include "shell/notice_window.h"

namespace kestrin::shell {

importing::ImportWindow* openImportWindow(storage::SettingsService& settings, Ui& ui,
                                          const std::filesystem::path& dataFolder) {
    auto* window = new importing::ImportWindow(settings, ui, dataFolder);
    QObject::connect(window, &importing::ImportWindow::noticeRequested, window,
                     [](int picture) { showNotice(static_cast<Notice>(picture)); });
    QObject::connect(window, &importing::ImportWindow::closed, window, &QObject::deleteLater);
    window->show();
    return window;
}

}  // namespace kestrin::shell
