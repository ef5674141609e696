#pragma once
// The user-interface service shown as real message boxes and the system beep.

#include <QWidget>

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
// The same box with its two buttons captioned for the question; No is the default, so that
// Enter never does the riskier thing.
bool askWithCaptions(QWidget* parent, MessageIcon icon, std::string_view title, std::string_view text,
                     std::string_view yesCaption, std::string_view noCaption);

}  // namespace kestrin::platform
