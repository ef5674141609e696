/*
 * Binds the scan check to Qt: a shared label scanner reads each scene, a caption measure sizes
 * text items, and a question box lets the user print anyway. A progress callback may stop the
 * reading part way.
 */
#include "print/print_check_panel.h"

#include <memory>

#include "platform/label_scan.h"
#include "platform/painter_surface.h"
#include "platform/qt_ui.h"

namespace kestrin::print {
namespace {

ScanReader readerAt(Fixed4 resolution) {
    // The scanner sits behind a shared pointer so that every copy of the returned reader uses one
    // scanner.
    auto scanner = std::make_shared<platform::LabelScanner>(resolution);
    return [scanner](const ScanScene& scene) { return scanner->read(scene.labels, scene.area); };
}

TextSize measuredText(const document::TextItem& item) {
    const QSize size = platform::captionExtent(item.font, item.caption);
    return {size.width(), size.height()};
}

}  // namespace

std::vector<ScanFailure> checkPrintPlan(const PrintPlan& plan, Fixed4 resolution) {
    return checkPlan(plan, resolution, readerAt(resolution));
}

bool checkedBeforePrint(const PrintPlan& plan, Fixed4 resolution, bool checkOn, QWidget* parent) {
    return checkedBeforePrint(plan, resolution, checkOn, parent, [](std::size_t) { return true; });
}

bool checkedBeforePrint(const PrintPlan& plan, Fixed4 resolution, bool checkOn, QWidget* parent, const Progress& progress) {
    if (!checkOn) return true;
    const ScanReader read = readerAt(resolution);
    std::size_t done = 0;
    bool stopped = false;
    // Once stopped, the scenes left are not read: what the check would say no longer matters.
    const ScanReader readAndTell = [&](const ScanScene& scene) -> std::vector<std::string> {
        if (stopped) return {};
        std::vector<std::string> texts = read(scene);
        // A false from progress marks the check stopped; this scene's texts are still returned.
        stopped = !progress(++done);
        return texts;
    };
    // Once stopped, the question is never asked, and the result is false even when mayPrint
    // answered true.
    const bool go = mayPrint(plan, resolution, readAndTell, measuredText, [parent, &stopped](std::string_view message) {
        return !stopped && platform::askWithCaptions(parent, MessageIcon::Warning, kScanWarningTitle, message,
                                                     kPrintAnywayCaption, kGoBackCaption);
    });
    return go && !stopped;
}

}  // namespace kestrin::print
