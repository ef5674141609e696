/*
 * Builds the password panel: a password box and a show or hide button over a painted picture. open
 * keeps the stored form of the password, clears the box and shows the panel at its parent's
 * top-left. Every change to the text is checked, and the first match hides the panel and emits
 * opened. Dragging the panel's background moves the whole top-level window.
 */
#include "shell/login_panel.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "platform/skin.h"
#include "platform/skin_button.h"
#include "storage/password.h"

namespace kestrin::shell {
namespace {

namespace skin = platform::skin;
using platform::SkinButton;

// 4800 x 2700 twips.
constexpr int kWidth = 320;
// The same size is given by pictureSize, so the main window can shrink to exactly the panel.
constexpr int kHeight = 180;
const QString kShowCaption = QStringLiteral("显示密码");
const QString kHideCaption = QStringLiteral("隐藏密码");
// The box shows "*" for each character while the password is hidden.
const QString kStarStyle = QStringLiteral("QLineEdit { lineedit-password-character: 42; }");

}  // namespace

LoginPanel::LoginPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("登入密码窗"));
    // The panel is a fixed 320 × 180 pixels; the box and button are placed inside it in pixels.
    setFixedSize(kWidth, kHeight);
    输入密码_ = new QLineEdit(this);
    输入密码_->setObjectName(QStringLiteral("输入密码"));
    输入密码_->setAccessibleName(输入密码_->objectName());
    输入密码_->setEchoMode(QLineEdit::Password);
    输入密码_->setStyleSheet(kStarStyle);
    输入密码_->setFont(skin::captionFont(16));
    输入密码_->setGeometry(40, 92, 240, 34);
    // Checking at every edit is what opens the window without a confirm button.
    connect(输入密码_, &QLineEdit::textChanged, this, &LoginPanel::check);
    显示_ = new SkinButton(SkinButton::Kind::Push, kShowCaption, this);
    显示_->setObjectName(QStringLiteral("显示"));
    显示_->setGeometry(190, 134, 90, 28);
    connect(显示_, &SkinButton::clicked, this, &LoginPanel::toggleShown);
    // Hidden until open is called.
    hide();
}

QSize LoginPanel::pictureSize() { return {kWidth, kHeight}; }

void LoginPanel::open(std::string stored) {
    stored_ = std::move(stored);
    输入密码_->clear();
    // At (0, 0), so that together with the window's resize it covers the window.
    move(0, 0);
    show();
    raise();
    输入密码_->setFocus();
}

void LoginPanel::check(const QString& typed) {
    // Text that does not match is simply left in the box.
    if (!storage::passwordMatches(stored_, typed.toStdString())) return;
    hide();
    emit opened();
}

void LoginPanel::toggleShown() {
    // The caption names what a click will do next, so it reads 隐藏密码 while the password is shown.
    const bool hidden = 输入密码_->echoMode() == QLineEdit::Password;
    输入密码_->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
    显示_->setText(hidden ? kHideCaption : kShowCaption);
    // Focus goes back to the box, so typing can go on after the click.
    输入密码_->setFocus();
}

void LoginPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    skin::paintLogin(p, rect(), QStringLiteral("Kestrin Vorlana"));
}

// The press goes to window(), so the top-level window moves, not the panel within it.
void LoginPanel::mousePressEvent(QMouseEvent* event) { drag_.press(*window(), *event); }

void LoginPanel::mouseMoveEvent(QMouseEvent* event) { drag_.follow(*event); }

void LoginPanel::mouseReleaseEvent(QMouseEvent*) { drag_.release(); }

}  // namespace kestrin::shell
