#pragma once
// The user-interface service shown as real message boxes and the system beep.

#include <QWidget>

#include <functional>

#include "common/ui.h"

namespace kestrin::platform {

class QtUi : public Ui {
public:
    explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}
    void message(MessageIcon icon, std::string_view title, std::string_view text) override;
    void beep() override;
    void endProgram() override;

private:
    QWidget* parent_;
};

QString toQString(std::string_view utf8);
// A Yes/No message box over parent: true for Yes.
bool askYesNo(QWidget* parent, MessageIcon icon, std::string_view title, std::string_view text);
// A Yes/No question a window asks: true for Yes. Windows take one so that tests can answer it.
using YesNoQuestion = std::function<bool(const QString& title, const QString& text)>;
// The question as a Yes/No message box with the icon over parent.
YesNoQuestion messageBoxQuestion(QWidget* parent, MessageIcon icon);
// The same box with its two buttons captioned for the question; No is the default, so that
// Enter never does the riskier thing.
bool askWithCaptions(QWidget* parent, MessageIcon icon, std::string_view title, std::string_view text,
                     std::string_view yesCaption, std::string_view noCaption);

}  // namespace kestrin::platform
