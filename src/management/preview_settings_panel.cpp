/*
 * Builds the hidden preview settings panel and turns each click into a signal for its owner. It
 * holds four variant options in one row, five thickness options in a row of their own, a read-only
 * box showing the thickness number, the characters check and a close button. The panel keeps no
 * setting of its own; setChoices marks the stored thickness and characters.
 */
#include "management/preview_settings_panel.h"

#include <QLineEdit>

#include "platform/skin_button.h"

namespace kestrin::management {

using platform::SkinButton;

PreviewSettingsPanel::PreviewSettingsPanel(QWidget* parent) : FloatingPanel(parent) {
    setObjectName(QStringLiteral("显示设定窗"));
    resize(300, 106);
    hide();
    // The variant starts at 0 with no option marked: it is the window's, not a setting.
    const char* variants[] = {"正规", "减距", "减粗", "双减"};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* option = new SkinButton(SkinButton::Kind::Option, QString::fromUtf8(variants[i]), this);
        option->setObjectName(QStringLiteral("格式设定%1").arg(i));
        // Four options 56 wide start at x 8, so the last ends at 8 + 3·56 + 56 = 232, the width of
        // the thickness row below.
        option->setGeometry(8 + static_cast<int>(i) * 56, 8, 56, 26);
        option->setRowEnds(i == 0, i == 3);
        connect(option, &SkinButton::clicked, this, [this, i] { emit variantChosen(static_cast<int>(i)); });
    }
    // The thickness options are a row of their own, apart from the variants.
    auto* thicknessRow = new QWidget(this);
    thicknessRow->setGeometry(8, 42, 232, 26);
    const char* thicknesses[] = {"极细", "细", "中", "粗", "最粗"};
    // Options are numbered 1 to 5, so the number is both the thickness emitted and the slot in
    // 条码粗细_; slot 0 stays null.
    for (std::size_t i = 1; i <= 5; ++i) {
        auto* option = new SkinButton(SkinButton::Kind::Option, QString::fromUtf8(thicknesses[i - 1]), thicknessRow);
        option->setObjectName(QStringLiteral("条码粗细%1").arg(i));
        option->setGeometry((static_cast<int>(i) - 1) * 46, 0, 46, 26);
        option->setRowEnds(i == 1, i == 5);
        // The lambda writes 粗细度_, which is created after this loop; it only runs on a release, by
        // which time the box exists.
        connect(option, &SkinButton::released, this, [this, i] {
            粗细度_->setText(QString::number(i));
            emit thicknessChosen(static_cast<int>(i));
        });
        条码粗细_[i] = option;
    }
    // Shows the thickness; not typed into, so that no number can ask for a picture too large.
    粗细度_ = new QLineEdit(this);
    粗细度_->setObjectName(QStringLiteral("粗细度"));
    粗细度_->setAccessibleName(QStringLiteral("粗细度"));
    粗细度_->setGeometry(248, 42, 40, 26);
    粗细度_->setReadOnly(true);
    识别字符_ = new SkinButton(SkinButton::Kind::Check, QStringLiteral("识别字符"), this);
    识别字符_->setObjectName(QStringLiteral("识别字符"));
    识别字符_->setGeometry(8, 74, 110, 26);
    connect(识别字符_, &SkinButton::released, this, [this] { emit charactersChosen(识别字符_->isChecked()); });
    auto* close = new SkinButton(platform::skin::Glyph::Close, SkinButton::Kind::Push, this);
    close->setObjectName(QStringLiteral("关闭显窗2"));
    close->setAccessibleName(QStringLiteral("关闭显窗"));
    close->setGeometry(262, 74, 30, 26);
    connect(close, &SkinButton::clicked, this, &PreviewSettingsPanel::closeRequested);
}

void PreviewSettingsPanel::setChoices(int thickness, bool characters) {
    // A thickness outside 1 to 5 marks no option but is still shown in the box: 0 shows "0" and
    // leaves the options as they were.
    if (thickness >= 1 && thickness <= 5) 条码粗细_[static_cast<std::size_t>(thickness)]->setChecked(true);
    粗细度_->setText(QString::number(thickness));
    识别字符_->setChecked(characters);
}

}  // namespace kestrin::management
