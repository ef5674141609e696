#include "print/print_check_panel.h"

#include <memory>

#include "platform/label_scan.h"
#include "platform/painter_surface.h"
#include "platform/qt_ui.h"

namespace kestrin::print {
namespace {

ScanReader readerAt(Fixed4 resolution) {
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
    if (!checkOn) return true;
    return mayPrint(plan, resolution, readerAt(resolution), measuredText, [parent](std::string_view message) {
        return platform::askWithCaptions(parent, MessageIcon::Warning, kScanWarningTitle, message, kPrintAnywayCaption,
                                         kGoBackCaption);
    });
}

}  // namespace kestrin::print
