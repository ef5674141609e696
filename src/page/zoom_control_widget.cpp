/*
 * Builds the zoom control's three buttons and its menu of choices. The buttons and menu entries
 * only emit stepped or chosen; the owner works out the new percentage and calls display to show
 * it. The menu is built once: fit sheet, fit width, a separator, then each of kZoomSteps.
 */
#include "page/zoom_control_widget.h"

#include <QHBoxLayout>
#include <QMenu>

#include "platform/hint_binder.h"
#include "platform/qt_ui.h"
#include "platform/skin_button.h"

namespace kestrin::page {
namespace {

using platform::SkinButton;

constexpr int kStepButtonWidth = 24;
constexpr int kPercentButtonWidth = 56;

SkinButton* makeButton(const char* name, const QString& caption, int width, QWidget* parent) {
    auto* b = new SkinButton(SkinButton::Kind::Push, caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    // Named for a screen reader by what it does, not by its sign.
    b->setAccessibleName(QString::fromUtf8(name));
    b->setFixedWidth(width);
    // A click leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

ZoomControl::ZoomControl(platform::HintBinder& hints, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("纸张缩放"));
    缩小_ = makeButton("缩小", QStringLiteral("−"), kStepButtonWidth, this);
    缩放比例_ = makeButton("缩放比例", QString(), kPercentButtonWidth, this);
    放大_ = makeButton("放大", QStringLiteral("+"), kStepButtonWidth, this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(缩小_);
    row->addWidget(缩放比例_);
    row->addWidget(放大_);

    choices_ = new QMenu(this);
    choices_->setObjectName(QStringLiteral("缩放选项"));
    addChoice({ZoomFit::Sheet});
    addChoice({ZoomFit::Width});
    choices_->addSeparator();
    for (const int step : kZoomSteps) addChoice({ZoomFit::None, step});

    // Only a direction goes out; the percentage is not worked out here.
    connect(缩小_, &SkinButton::clicked, this, [this] { emit stepped(-1); });
    connect(放大_, &SkinButton::clicked, this, [this] { emit stepped(1); });
    connect(缩放比例_, &SkinButton::clicked, this,
            [this] { choices_->popup(缩放比例_->mapToGlobal(QPoint(0, -choices_->sizeHint().height()))); });
    hints.bind(缩小_, [] { return std::string_view("缩小 纸张显示【Ctrl －】"); });
    hints.bind(放大_, [] { return std::string_view("放大 纸张显示【Ctrl ＋】"); });
    hints.bind(缩放比例_, [] { return std::string_view("选择 纸张显示比例：整页、页宽、50% 至 400%【Ctrl 0 原尺寸】"); });
    display(kFullSize);
}

void ZoomControl::addChoice(const ZoomChoice& choice) {
    QAction* action = choices_->addAction(platform::toQString(zoomCaption(choice)));
    // The choice is copied into the lambda; fit goes out as its enum number (None 0, Sheet 1,
    // Width 2).
    connect(action, &QAction::triggered, this,
            [this, choice] { emit chosen(static_cast<int>(choice.fit), choice.percent); });
}

void ZoomControl::display(int percent) {
    // Always shown as a percentage, even when a fit chose it.
    缩放比例_->setText(platform::toQString(zoomCaption({ZoomFit::None, percent})));
    // Each step button is disabled at its end of the range: display(400) disables 放大 only.
    缩小_->setEnabled(percent > kMinZoom);
    放大_->setEnabled(percent < kMaxZoom);
}

SkinButton* ZoomControl::button(int step) const {
    // Any negative step gives 缩小 and any positive one 放大.
    if (step < 0) return 缩小_;
    return step == 0 ? 缩放比例_ : 放大_;
}

}  // namespace kestrin::page
