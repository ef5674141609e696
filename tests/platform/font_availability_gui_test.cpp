// Faces a design names on a system that may lack them: Arial, the default of every new text
// item, is drawn in Liberation Sans, which has its letter widths, and counts as there; a face
// drawn in whatever else fontconfig picks counts as missing.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>

#include "document/document.h"
#include "page/text_editor_panel.h"
#include "platform/hint_binder.h"
#include "platform/painter_surface.h"
#include "support/recording_ui.h"

namespace kestrin::platform {
namespace {

bool drawnInLiberationSans() { return QFontInfo(QFont(QStringLiteral("Arial"))).family() == QStringLiteral("Liberation Sans"); }

TEST(FontAvailabilityGui, ArialDrawnInItsMetricTwinIsThereAndAnUnknownFaceIsNot) {
    if (!drawnInLiberationSans()) GTEST_SKIP() << "fontconfig does not map Arial to Liberation Sans (fonts-liberation2)";
    EXPECT_TRUE(fontAvailable(QStringLiteral("Arial")));
    EXPECT_TRUE(fontFamilies().contains(QStringLiteral("Arial")));
    EXPECT_EQ(toQFont(Font{}).family(), QStringLiteral("Arial"));
    for (const char* missing : {"Kestrin No Such Face", "Wingdings"}) {
        EXPECT_FALSE(fontAvailable(QLatin1String(missing))) << missing;
        EXPECT_FALSE(fontFamilies().contains(QLatin1String(missing))) << missing;
    }
}

// The text editor shows a new item's face as one of the list, not as the grey name of a face
// the system lacks; a missing face keeps its grey name.
TEST(FontAvailabilityGui, TheTextEditorListsANewItemsFace) {
    if (!drawnInLiberationSans()) GTEST_SKIP() << "fontconfig does not map Arial to Liberation Sans (fonts-liberation2)";
    document::Document doc;
    int index = 0;
    doc.editPage([&index](document::LabelPage& page) {
        index = *page.createLabel();
        page.addTextItem(index, 0, 0);
        page.addTextItem(index, 0, 300);
        page.label(index).texts.at(2).font.name = "Kestrin No Such Face";
    });
    test::RecordingUi ui;
    HintBinder hints;
    page::TextEditorPanel editor(doc, ui, hints);
    auto* face = editor.findChild<QComboBox*>(QStringLiteral("字型"));
    ASSERT_NE(face, nullptr);
    editor.follow(index, 1);
    EXPECT_EQ(face->currentText(), QStringLiteral("Arial"));
    editor.follow(index, 2);
    EXPECT_EQ(face->currentIndex(), -1);
    EXPECT_EQ(face->placeholderText(), QStringLiteral("Kestrin No Such Face"));
}

}  // namespace
}  // namespace kestrin::platform
