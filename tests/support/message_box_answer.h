#pragma once
// Answers the next message box the program shows as a user would, by pressing one of its
// buttons, and keeps what it said for the test to check.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace kestrin::test {

struct ShownBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::string title;
    std::string text;
};

class MessageBoxAnswer {
public:
    // Every box shown from now on is answered with this button.
    explicit MessageBoxAnswer(QMessageBox::StandardButton answer) : answer_(answer) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerShownBox(); });
        timer_.start();
    }
    const std::vector<ShownBox>& shown() const { return shown_; }

private:
    void answerShownBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        shown_.push_back({box->icon(), box->windowTitle().toStdString(), box->text().toStdString()});
        if (QAbstractButton* b = box->button(answer_)) b->click();
    }

    QMessageBox::StandardButton answer_;
    QTimer timer_;
    std::vector<ShownBox> shown_;
};

}  // namespace kestrin::test
