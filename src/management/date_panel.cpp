/*
 * Builds the date panel's three combo boxes and two quick labels, and turns their choices into a
 * 年月日 text written into the line edit given to openFor. Picking a year or month refills the day
 * box through 天数查询. Picking a day writes and hides the panel only when the three texts form a real
 * date. eventFilter colours the quick labels and runs quickChosen on release. The close button
 * only emits closeRequested and does not hide the panel itself.
 */
#include "management/date_panel.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "management/date_entry.h"
#include "platform/qt_ui.h"
#include "platform/skin_button.h"

namespace kestrin::management {
namespace {

using platform::SkinButton;
using platform::toQString;

Date today() {
    const QDate now = QDate::currentDate();
    return {now.year(), now.month(), now.day()};
}

// A box's text, or its placeholder ("年", "月", "日") while nothing is chosen.
QString chosenText(const QComboBox* box) { return box->currentIndex() < 0 ? box->placeholderText() : box->currentText(); }

}  // namespace

DatePanel::DatePanel(QWidget* parent) : FloatingPanel(parent) {
    setObjectName(QStringLiteral("日期选设窗"));
    resize(262, 76);
    hide();
    const char* placeholders[] = {"年", "月", "日"};
    // The boxes sit at x 8, 90 and 156, 6 pixels apart, so the day box ends at 216.
    const int widths[] = {76, 60, 60};
    int x = 8;
    for (std::size_t i = 0; i < 3; ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("日期选%1").arg(i));
        box->setAccessibleName(QString::fromUtf8(placeholders[i]));
        box->setPlaceholderText(QString::fromUtf8(placeholders[i]));
        box->setGeometry(x, 8, widths[i], 26);
        x += widths[i] + 6;
        日期选_[i] = box;
    }
    const Date now = today();
    for (const std::string& y : yearItems(now.year)) 日期选_[0]->addItem(toQString(y));
    for (const std::string& m : monthItems()) 日期选_[1]->addItem(toQString(m));
    日期选_[0]->setCurrentText(QStringLiteral("%1年").arg(now.year));
    日期选_[1]->setCurrentText(QStringLiteral("%1月").arg(now.month));
    // activated fires only when a user chooses, so the selection made in code above does not
    // refill the days; the call below does that once.
    connect(日期选_[0], &QComboBox::activated, this, &DatePanel::天数查询);
    connect(日期选_[1], &QComboBox::activated, this, &DatePanel::天数查询);
    connect(日期选_[2], &QComboBox::activated, this, &DatePanel::chooseDay);
    // Trace: the day box is still empty, so its text is the placeholder "日". The date then fails,
    // and findText("日") gives −1, leaving no day chosen.
    天数查询();

    const char* quick[] = {"今天", "昨天"};
    for (std::size_t i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromUtf8(quick[i]), this);
        label->setObjectName(QStringLiteral("快选日期%1").arg(i));
        label->setAccessibleName(QString::fromUtf8(quick[i]));
        label->setGeometry(8 + static_cast<int>(i) * 56, 42, 48, 26);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: grey;"));
        label->installEventFilter(this);
        快选日期_[i] = label;
    }
    auto* close = new SkinButton(platform::skin::Glyph::Close, SkinButton::Kind::Push, this);
    close->setObjectName(QStringLiteral("关闭显窗1"));
    close->setAccessibleName(QStringLiteral("关闭显窗"));
    close->setGeometry(224, 42, 30, 26);
    connect(close, &SkinButton::clicked, this, &DatePanel::closeRequested);
}

void DatePanel::openFor(QLineEdit* box, QPoint at) {
    box_ = box;
    // Only the day is cleared; year and month keep the previous choice. A day must therefore be
    // picked before anything is written.
    日期选_[2]->setCurrentIndex(-1);
    move(at);
    show();
    raise();
}

void DatePanel::天数查询() {
    const auto choice = management::天数查询(chosenText(日期选_[0]).toStdString(), chosenText(日期选_[1]).toStdString(),
                                             chosenText(日期选_[2]).toStdString());
    // Nothing changes while the year or the month shows its placeholder.
    if (!choice) return;
    日期选_[2]->clear();
    for (const std::string& d : choice->days) 日期选_[2]->addItem(toQString(d));
    日期选_[2]->setCurrentIndex(日期选_[2]->findText(toQString(choice->dayText)));
}

void DatePanel::chooseDay() {
    const QString text = chosenText(日期选_[0]) + chosenText(日期选_[1]) + chosenText(日期选_[2]);
    // While any box shows a placeholder, the text fails readDateText and nothing is written.
    if (readDateText(text.toStdString())) write(text, true);
}

void DatePanel::write(const QString& text, bool close) {
    // Without a box from openFor the text is dropped, but the panel still hides when asked.
    if (box_ != nullptr) box_->setText(text);
    if (close) hide();
}

// "今天" writes today and closes; "昨天" steps back from the box's date and stays open, so that
// each click goes back one more day.
void DatePanel::quickChosen(std::size_t which) {
    if (which == 0) {
        write(toQString(dateText(today())), true);
    } else if (box_ != nullptr) {
        write(toQString(yesterdayFor(box_->text().toStdString(), today())), false);
    }
}

// The quick labels are grey, black under the pointer, red while pressed and yellow after.
bool DatePanel::eventFilter(QObject* watched, QEvent* event) {
    for (std::size_t i = 0; i < 快选日期_.size(); ++i) {
        if (watched != 快选日期_[i]) continue;
        QLabel* label = 快选日期_[i];
        switch (event->type()) {
            case QEvent::Enter: label->setStyleSheet(QStringLiteral("color: black;")); break;
            case QEvent::Leave: label->setStyleSheet(QStringLiteral("color: grey;")); break;
            // Returning true consumes the press and the release, so they never reach the label and
            // are not passed on to the panel's drag.
            case QEvent::MouseButtonPress: label->setStyleSheet(QStringLiteral("color: red;")); return true;
            case QEvent::MouseButtonRelease:
                label->setStyleSheet(QStringLiteral("color: rgb(230, 180, 0);"));
                quickChosen(i);
                return true;
            default: break;
        }
    }
    // Enter and Leave are only restyled and still go on to the base filter.
    return FloatingPanel::eventFilter(watched, event);
}

}  // namespace kestrin::management
