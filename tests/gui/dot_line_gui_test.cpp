// The input panel's dot line: what the edited label's bars will print, in the warning colour
// with the warnings on hover when something may keep them from scanning, following every edit
// of the label, of its neighbours and of the settings it depends on.

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "page/barcode_input_panel.h"
#include "page/label_picture_widget.h"
#include "page/paper_sheet_view.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "support/wired_program.h"

namespace kestrin::shell {
namespace {

using platform::SkinButton;

class DotLineGui : public test::WiredProgram {
protected:
    page::条码输入区& input() { return *window.barcodeInputPanel(); }
    QString line() { return input().dotLine()->text(); }
    bool warns() { return input().dotLine()->palette().color(QPalette::WindowText) == platform::skin::kWarningText; }
    QString hover() {
        QLabel* dots = input().dotLine();
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), dots->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(dots, &enter);
        return window.findChild<QLabel*>(QStringLiteral("说明提示"))->text();
    }
    void click(const QString& name) {
        auto* b = input().findChild<SkinButton*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void toProfessionalView() {
        QTest::mouseClick(window.findChild<SkinButton*>(QStringLiteral("版本按钮")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.view() == View::Professional; }, 3000));
    }
};

TEST_F(DotLineGui, FollowsTheLabelAndTheSettingsAsTheyChange) {
    startProgram();
    ASSERT_TRUE(input().isVisible());
    EXPECT_EQ(line(), "") << "no data, no bars";

    // Label 0 prints its first copy at the start boxes' 300 twips; the new label's bars stand
    // 8.1 modules inside its edge.
    QTest::keyClicks(input().dataBox(), QStringLiteral("a"));
    EXPECT_EQ(line(), QStringLiteral("窄2点0.25 宽6点0.76mm 3:1\u2009·\u200911.9×8.5mm\u2009·\u2009静区8.1/194模组"));
    EXPECT_TRUE(warns());
    EXPECT_EQ(hover(), QStringLiteral("左静区 8.1 模组，不足 10 模组"));
    EXPECT_EQ(input().dotLine()->toolTip(), QStringLiteral("左静区 8.1 模组，不足 10 模组"));

    click(QStringLiteral("调整位置3"));  // bars 60 twips to the right
    EXPECT_EQ(line(), QStringLiteral("窄2点0.25 宽6点0.76mm 3:1\u2009·\u200911.9×8.5mm\u2009·\u2009静区12.6/190模组"));
    EXPECT_FALSE(warns());
    EXPECT_EQ(hover(), QStringLiteral("静区、条码高度与线条粗细都合乎扫描建议"));
    EXPECT_EQ(input().dotLine()->toolTip(), QString()) << "no warning, no tooltip";

    click(QStringLiteral("调整位置6"));  // one dot a module: fine on a page printer
    EXPECT_FALSE(warns()) << line().toStdString();
    ASSERT_TRUE(service->setPrinterKind(storage::PrinterKind::Label));
    EXPECT_TRUE(line().startsWith(QStringLiteral("窄1点0.13 宽3点0.38mm"))) << line().toStdString();
    EXPECT_TRUE(warns());
    EXPECT_EQ(hover(), QStringLiteral("标签印表机上 1 点的线条易糊，建议加粗"));

    ASSERT_TRUE(service->setPrintResolution(*Fixed4::parse("4.8")));
    EXPECT_TRUE(line().startsWith(QStringLiteral("窄1点0.08 宽3点0.25mm"))) << line().toStdString();

    input().dataBox()->clear();
    EXPECT_EQ(line(), "");
    EXPECT_FALSE(warns());
}

// A label printed after the edited one, moved beside its bars, eats into its quiet zone: the
// line of the label being edited changes though that label did not.
TEST_F(DotLineGui, ANeighbourPrintedOverTheQuietZoneWarns) {
    startProgram();
    toProfessionalView();
    int first = 0, second = 0;
    window.document().editPage([&](document::LabelPage& page) {
        first = *page.createLabel();
        second = *page.createLabel();
        page.label(first).data = "A";
        page.label(first).left = 600;
        page.label(first).top = 600;
        page.label(first).handleLeft = 240;  // bars from 842.4 to 1519.2
        page.label(second).left = 600;
        page.label(second).top = 2000;
    });
    page::LabelPicture* picture = parts.sheet->labelPicture(first);
    ASSERT_NE(picture, nullptr);
    QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(input().tag(), first);
    EXPECT_FALSE(warns()) << line().toStdString();

    window.document().editLabel(second, [](document::Label& l) { l.top = 600; l.left = 1539; });
    EXPECT_TRUE(line().endsWith(QStringLiteral("/1.3模组"))) << line().toStdString();
    EXPECT_TRUE(warns());
    EXPECT_EQ(hover(), QStringLiteral("右静区 1.3 模组，不足 10 模组"));
}

// Not a check: with KESTRIN_SCREENSHOTS set to a folder, saves the input panel with its dot
// line, without and with a warning.
TEST_F(DotLineGui, Screenshots) {
    const QString folder = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    startProgram();
    QTest::keyClicks(input().dataBox(), QStringLiteral("KV-2024"));
    click(QStringLiteral("调整位置3"));
    ASSERT_FALSE(warns());
    ASSERT_TRUE(input().grab().save(QDir(folder).filePath(QStringLiteral("input-panel-dot-line.png"))));
    click(QStringLiteral("调整位置2"));
    click(QStringLiteral("调整位置4"));
    click(QStringLiteral("调整位置4"));
    ASSERT_TRUE(warns());
    ASSERT_TRUE(input().grab().save(QDir(folder).filePath(QStringLiteral("input-panel-dot-line-warning.png"))));
    hover();  // the warnings in the window's hint line
    ASSERT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("dot-line-warning-hint.png"))));
}

}  // namespace
}  // namespace kestrin::shell
