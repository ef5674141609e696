#pragma once
// The import window as the program opens it for the management window's 多笔按钮: a new
// window each time, whose save is confirmed by the notice window and which goes once closed.

#include <filesystem>

namespace kestrin {
class Ui;
}
namespace kestrin::storage {
class SettingsService;
}
namespace kestrin::importing {
class ImportWindow;
}

namespace kestrin::shell {

// Creates and shows an import window over the data folder (which holds 记录资料). A save shows
// notice 1; the window deletes itself after closed(), which the caller connects to what comes
// next (the management window shows itself and reloads its list).
importing::ImportWindow* openImportWindow(storage::SettingsService& settings, Ui& ui,
                                          const std::filesystem::path& dataFolder);

}  // namespace kestrin::shell
