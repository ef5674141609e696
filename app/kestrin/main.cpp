// kestrin: the label designer.

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <memory>
#include <string_view>

#include "common/cli_text.h"
#include "platform/data_folders.h"
#include "platform/qt_translations.h"
#include "platform/qt_ui.h"
#include "platform/single_instance.h"
#include "platform/skin.h"
#include "platform/startup_probe.h"
#include "shell/main_window.h"
#include "shell/wired_window.h"
#include "storage/settings_service.h"
#include "storage/settings_store.h"

namespace {

// --help and --version answer on standard output without opening the window; every other
// argument is left to Qt (-platform, -style and the like).
bool answeredOnTheCommandLine(int argc, char** argv) {
    if (argc < 2) return false;
    const std::string_view arg = argv[1];
    const kestrin::cli::Language language = kestrin::cli::languageOfEnvironment();
    const std::string_view version = kestrin::cli::programVersion();
    if (arg == "--help" || arg == "-h") {
        std::fputs(kestrin::cli::say(language, kestrin::cli::Text::DesignerHelp, {version}).c_str(), stdout);
        return true;
    }
    if (arg == "--version") {
        std::puts(kestrin::cli::say(language, kestrin::cli::Text::Version, {"kestrin", version}).c_str());
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (answeredOnTheCommandLine(argc, argv)) return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kestrin::platform::kApplicationName));
    kestrin::platform::installQtTranslations(app);
    kestrin::platform::skin::applyTo(app);
    kestrin::platform::QtUi startUi;
    const QString base = kestrin::platform::startingDataFolder(
        QApplication::applicationDirPath(), kestrin::platform::messageBoxQuestion(nullptr, kestrin::MessageIcon::Question),
        startUi);
    kestrin::platform::createDataFolders(base);
    // One program per data folder: a second start on the same folder brings the open window
    // forward and ends.
    kestrin::platform::SingleInstance instance(base);
    if (instance.anotherIsRunning()) {
        if (instance.askToComeForward()) return 0;
        std::fprintf(stderr, "kestrin: %s is open in another kestrin, which does not answer\n", qPrintable(base));
        return 1;
    }

    // The settings outlive the window: its parts leave the service's listeners as they close.
    std::unique_ptr<kestrin::storage::SettingsStore> store;
    std::unique_ptr<kestrin::storage::SettingsService> settings;
    kestrin::shell::MainWindow window;
    kestrin::platform::QtUi ui(&window);
    store = std::make_unique<kestrin::storage::SettingsStore>(kestrin::platform::toPath(base), ui);
    store->读取设定();
    settings = std::make_unique<kestrin::storage::SettingsService>(*store);
    window.start(*settings, ui);
    kestrin::shell::wireMainWindow(window, *settings, ui, kestrin::platform::toPath(base));
    window.show();
    instance.onComeForward([&window] { kestrin::platform::bringForward(window); });
    kestrin::platform::installStartupProbe(window);
    return QApplication::exec();
}
