// The window's print on a system without a printer goes to a PDF that, like kestrin-print's,
// says in its title and subject what it holds.

#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include "page/barcode_input_panel.h"
#include "platform/print_destination.h"
#include "platform/print_output.h"
#include "support/wired_program.h"

namespace kestrin::shell {
namespace {

class WindowPdfGui : public test::WiredProgram {
protected:
    void beforeStart() override {
        window.setPrintDestination([this] {
            platform::PrintDestination d;
            d.fallbackPdf = pdfPath().toStdString();
            d.output = platform::openPdf(d.fallbackPdf, service->printResolution());
            return d;
        });
    }
    // One field of what pdfinfo reads off the file.
    QString pdfField(const QString& field) const {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdfPath()});
        if (!info.waitForFinished(20000)) return QStringLiteral("pdfinfo did not finish");
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
            if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed();
        }
        return {};
    }
    // In the test's data folder, which SetUp makes.
    QString pdfPath() const { return QString::fromStdString((base / "label.pdf").string()); }
};

TEST_F(WindowPdfGui, TheSimpleViewsPdfIsNamedAfterItsBarcode) {
    saveBeforeStart("列印前检查", "0");
    startProgram();
    if (QProcess::execute(QStringLiteral("pdfinfo"), {QStringLiteral("-v")}) < 0) GTEST_SKIP() << "no pdfinfo";
    QTest::keyClicks(window.barcodeInputPanel()->dataBox(), QStringLiteral("a1"));
    window.findChild<QLineEdit*>(QStringLiteral("列印数量"))->setText(QStringLiteral("3"));
    window.确定列印();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("PDF"), std::string::npos) << ui.messages[0].text;
    EXPECT_EQ(pdfField(QStringLiteral("Title")), QStringLiteral("A1"));
    EXPECT_EQ(pdfField(QStringLiteral("Subject")), QStringLiteral("Code 39 标签 A1（共 3 张）"));
    EXPECT_EQ(pdfField(QStringLiteral("Creator")), QStringLiteral("Kestrin Vorlana"));
}

}  // namespace
}  // namespace kestrin::shell
