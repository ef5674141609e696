// The GUI tests' entry point: widgets need a QApplication before any test builds one.

#include <QApplication>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include "platform/skin.h"

namespace {

// Windows are kept on the screen, so the tests need a screen a desktop has: the offscreen
// platform's own is 800 x 600, narrower than the professional view.
constexpr char kScreen[] =
    R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true, "screens": [)"
    R"({"name": "OffscreenScreen", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryFile screen;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screen.open()) {
        screen.write(kScreen);
        screen.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    }
    QApplication app(argc, argv);
    kestrin::platform::skin::applyTo(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
