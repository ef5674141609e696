/*
 * Shows the Ui service's messages and Yes/No questions as modal Qt message boxes, turning UTF-8
 * text into QString on the way. Each box is built on the stack, run with exec() over its parent,
 * and its answer read from the button pressed. The beep goes to QApplication, and ending the
 * program is queued on the event loop.
 */
#include "platform/qt_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace kestrin::platform {

// The length is passed with the data, so the view need not end in a null.
QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
    }
    // Reached only for a value outside the four cases, which then shows no icon.
    return QMessageBox::NoIcon;
}

}  // namespace

void QtUi::message(MessageIcon icon, std::string_view title, std::string_view text) {
    QMessageBox box(boxIcon(icon), toQString(title), toQString(text), QMessageBox::Ok, parent_);
    box.exec();
}

namespace {

bool askYesNoBox(QWidget* parent, MessageIcon icon, const QString& title, const QString& text) {
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

bool askYesNo(QWidget* parent, MessageIcon icon, std::string_view title, std::string_view text) {
    return askYesNoBox(parent, icon, toQString(title), toQString(text));
}

YesNoQuestion messageBoxQuestion(QWidget* parent, MessageIcon icon) {
    // The lambda keeps parent by pointer, so parent must outlive every call of the returned
    // question.
    return [parent, icon](const QString& title, const QString& text) { return askYesNoBox(parent, icon, title, text); };
}

bool askWithCaptions(QWidget* parent, MessageIcon icon, std::string_view title, std::string_view text,
                     std::string_view yesCaption, std::string_view noCaption) {
    QMessageBox box(boxIcon(icon), toQString(title), toQString(text), QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(toQString(yesCaption));
    box.button(QMessageBox::No)->setText(toQString(noCaption));
    box.setDefaultButton(QMessageBox::No);
    // Escape, like closing the box, answers No.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtUi::beep() { QApplication::beep(); }

void QtUi::endProgram() {
    // Queued rather than called, so the exit happens on a later turn of the event loop, after the
    // caller's current work is done.
    QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
}

}  // namespace kestrin::platform
