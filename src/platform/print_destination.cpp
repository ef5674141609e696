#include "platform/print_destination.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <cups/cups.h>

namespace kestrin::platform {
namespace {

constexpr const char* kJobName = "Kestrin Vorlana";

std::string fallbackPdfPath() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty()) base = QDir::homePath();
    const QString folder = base + "/Kestrin Vorlana";
    QDir().mkpath(folder);
    const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd HHmmss");
    QString path = folder + "/标签 " + stamp + ".pdf";
    for (int n = 2; QFile::exists(path); ++n) path = folder + "/标签 " + stamp + " (" + QString::number(n) + ").pdf";
    return path.toStdString();
}

}  // namespace

PrintDestination openPrintDestination(Fixed4 resolution) {
    PrintDestination d;
    std::string error;
    d.output = openDefaultPrinter(resolution, kJobName, error);
    if (d.output) d.printerName = defaultPrinterName();
    if (!d.output) {
        d.fallbackPdf = fallbackPdfPath();
        d.output = openPdf(d.fallbackPdf, resolution);
    }
    return d;
}

std::string defaultPrinterName() { return QPrinterInfo::defaultPrinterName().toStdString(); }

int defaultPrinterDpi() {
    // Asked of the queue rather than of Qt, which knows only what a driver file it could fetch
    // says: the scheduler tells the resolution of driverless queues and of every driver.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest) return 0;
    int dpi = 0;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (ipp_attribute_t* resolution = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
            int vertical = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int horizontal = ippGetResolution(resolution, 0, &vertical, &units);
            // A bar's width is along the head: the horizontal dots are the ones that count.
            if (units == IPP_RES_PER_INCH) dpi = horizontal;
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return dpi;
}

bool finishPrint(PrintDestination& destination, Ui& ui) {
    std::string error;
    if (!destination.output->finish(error)) {
        ui.message(MessageIcon::Critical, "错误提示", "列印失败：" + error);
        return false;
    }
    if (!destination.fallbackPdf.empty()) {
        ui.message(MessageIcon::Information, "提示", "没有找到印表机，标签已存为 PDF 档案：\n" + destination.fallbackPdf);
    }
    return true;
}

}  // namespace kestrin::platform
