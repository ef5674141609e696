#pragma once
// The professional page from one run to the next: the page saved at the last close comes back
// at the start (unless the settings ask for an empty page), and every close of the main window
// saves it, whoever asks for the close (its button, the window manager, a log-out).

#include <filesystem>

namespace kestrin {
class Ui;
}
namespace kestrin::storage {
class SettingsService;
}

namespace kestrin::shell {

class MainWindow;

void keepPageBetweenRuns(MainWindow& window, const storage::SettingsService& settings, Ui& ui,
                         const std::filesystem::path& dataFolder);

}  // namespace kestrin::shell
