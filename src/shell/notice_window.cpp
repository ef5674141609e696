/*
 * Shows a borderless notice picture centred on the primary screen: it grows from a start size,
 * frames itself and beeps once it is full, waits about a second and then shrinks away. request
 * picks the picture and arms a 50 ms one-shot timer. Its timeout starts the 10 ms expand ticks;
 * their arrival starts the one-second wait, whose timeout starts the 20 ms shrink ticks. size_,
 * tag_ and framed_ are the state these steps share with place and paintEvent.
 */
#include "shell/notice_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "common/ui.h"
#include "platform/qt_ui.h"
#include "platform/screen_units.h"
#include "platform/skin.h"

namespace kestrin::shell {
namespace {

namespace skin = platform::skin;
using platform::toPixels;

// Named children of the window, so that tests can tell what it is waiting for.
void configure(QTimer& timer, QObject* window, const char* name, int interval, bool single) {
    timer.setParent(window);
    timer.setObjectName(QString::fromUtf8(name));
    timer.setInterval(interval);
    timer.setSingleShot(single);
}

}  // namespace

NoticeWindow::NoticeWindow(Ui& ui) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ui_(ui) {
    setObjectName(QStringLiteral("提示视窗"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A notice passes over whatever window is open; closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    configure(展开提示_, this, "展开提示", 50, true);
    configure(视窗展开_, this, "视窗展开", 10, false);
    configure(等待_, this, "等待", 1000, true);
    configure(视窗缩关_, this, "视窗缩关", 20, false);
    connect(&展开提示_, &QTimer::timeout, this, &NoticeWindow::展开提示);
    connect(&视窗展开_, &QTimer::timeout, this, &NoticeWindow::expandTick);
    connect(&等待_, &QTimer::timeout, this, [this] { 视窗缩关_.start(); });
    connect(&视窗缩关_, &QTimer::timeout, this, &NoticeWindow::shrinkTick);
    place(kNoticeIdle);
}

void NoticeWindow::request(int picture) {
    // A number outside 1..kNoticeCount becomes 0, and 展开提示 then starts nothing.
    tag_ = picture >= 1 && picture <= kNoticeCount ? picture : 0;
    展开提示_.start();
}

void NoticeWindow::展开提示() {
    if (tag_ > 0) {
        // A request while a notice is running restarts it: the wait and the shrink are stopped and
        // the size goes back to kNoticeStart.
        framed_ = false;
        等待_.stop();
        视窗缩关_.stop();
        place(kNoticeStart);
        show();
        raise();
        视窗展开_.start();
    }
}

void NoticeWindow::expandTick() {
    const AnimationTick tick = noticeExpandTick(size_);
    place(tick.size);
    // Each tick steps size_ through noticeExpandTick; only the arriving tick frames the window,
    // beeps and starts the wait.
    if (!tick.arrived) return;
    视窗展开_.stop();
    framed_ = true;
    update();
    ui_.beep();
    等待_.start();
}

void NoticeWindow::shrinkTick() {
    framed_ = false;
    const AnimationTick tick = noticeShrinkTick(size_);
    place(tick.size);
    if (!tick.arrived) return;
    视窗缩关_.stop();
    hide();
    // The window returns to kNoticeIdle with tag_ 0, the same state the constructor leaves for the
    // next request.
    place(kNoticeIdle);
    tag_ = 0;
}

void NoticeWindow::place(WindowSize size) {
    size_ = size;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1280 by 800 pixel area is assumed. The size is centred in twips
    // and turned into pixels only for setGeometry.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 800);
    const Corner corner = centredOn(size, {area.width() * platform::kTwipsPerPixel, area.height() * platform::kTwipsPerPixel});
    setGeometry(area.left() + toPixels(corner.left), area.top() + toPixels(corner.top), toPixels(size.width),
                toPixels(size.height));
    update();
}

void NoticeWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    skin::paintNotice(p, QRectF(rect()), tag_);
    if (framed_) {
        p.setPen(skin::kFrameBlue);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(skin::kInnerBlue);
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void showNotice(Notice notice) {
    static platform::QtUi ui;
    // One window serves every notice, so a new notice replaces one that is still showing.
    static NoticeWindow* window = new NoticeWindow(ui);  // lives as long as the program
    window->request(static_cast<int>(notice));
}

}  // namespace kestrin::shell
