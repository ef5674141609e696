/*
 * Lays out one check button per record column, 28 pixels apart from y 34, with a close button at
 * the top right, and sizes the panel to the visible buttons. Releasing any button emits
 * checksChanged, and checks() reads the states back.
 */
#include "management/display_panel.h"

#include "platform/screen_units.h"
#include "platform/skin_button.h"

namespace kestrin::management {

using platform::SkinButton;

DisplayPanel::DisplayPanel(QWidget* parent) : FloatingPanel(parent) {
    setObjectName(QStringLiteral("资料显设窗"));
    hide();
    for (std::size_t k = 0; k < kColumns; ++k) {
        auto* check = new SkinButton(SkinButton::Kind::Check, QString(), this);
        check->setObjectName(QStringLiteral("资料显项%1").arg(k));
        check->setGeometry(10, 34 + static_cast<int>(k) * 28, 120, 26);
        connect(check, &SkinButton::released, this, &DisplayPanel::checksChanged);
        资料显项_[k] = check;
    }
    auto* close = new SkinButton(platform::skin::Glyph::Close, SkinButton::Kind::Push, this);
    close->setObjectName(QStringLiteral("关闭显窗0"));
    close->setAccessibleName(QStringLiteral("关闭显窗"));
    close->setGeometry(104, 4, 30, 26);
    connect(close, &SkinButton::clicked, this, &DisplayPanel::closeRequested);
}

void DisplayPanel::setChecks(const ColumnFlags& checks) {
    for (std::size_t k = 0; k < kColumns; ++k) 资料显项_[k]->setChecked(checks[k]);
}

ColumnFlags DisplayPanel::checks() const {
    ColumnFlags checks{};
    for (std::size_t k = 0; k < kColumns; ++k) checks[k] = 资料显项_[k]->isChecked();
    return checks;
}

void DisplayPanel::setCaptions(const std::array<QString, kColumns>& captions) {
    for (std::size_t k = 0; k < kColumns; ++k) 资料显项_[k]->setText(captions[k]);
}

void DisplayPanel::showColumns(const ColumnFlags& inUse) {
    int lastShown = 0;
    for (std::size_t k = 0; k < kColumns; ++k) {
        资料显项_[k]->setVisible(inUse[k]);
        // QRect::bottom() is one less than top + height, hence the + 1 below. Example: with the
        // first three columns in use, the last box ends at 90 + 25 = 115, so the height is 116
        // plus the 120-twip padding. With no column in use, only the padding remains.
        if (inUse[k]) lastShown = 资料显项_[k]->geometry().bottom();
    }
    resize(144, lastShown + 1 + platform::toPixels(120));
}

}  // namespace kestrin::management
