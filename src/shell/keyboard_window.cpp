/*
 * Makes the main window usable from the keyboard. wireWindowKeys creates a LabelKeys owned by the
 * window, which sees key presses for the whole application and acts only on those sent to a
 * LabelPicture inside this window. It also binds Insert in the window to opening the add label
 * window. Enter, Return or Space with no modifier (keypad allowed) opens the label's barcode
 * input. The menu key, or Shift alone with F10, opens the item menu with its first entry focused.
 */
#include "shell/keyboard_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

#include "page/add_label_window.h"
#include "page/item_menu_window.h"
#include "page/label_picture_widget.h"
#include "page/paper_sheet_view.h"
#include "platform/screen_units.h"
#include "platform/skin_button.h"
#include "shell/main_window.h"

namespace kestrin::shell {
namespace {

bool isMenuKey(const QKeyEvent& key) {
    // F10 counts only with exactly Shift held: Ctrl+Shift+F10 does not open the menu.
    return key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

bool isPressKey(const QKeyEvent& key) {
    // The keypad flag is masked out, so keypad Enter counts as plain.
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space);
}

// Focuses the first control that would be visible with its parent, even if that parent is still
// opening. If none is, focus stays where it was.
void focusFirstShown(std::initializer_list<QWidget*> controls) {
    for (QWidget* c : controls) {
        if (c->isVisibleTo(c->parentWidget())) {
            c->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

// Labels come and go with the page, so the keys are watched for the whole application and
// acted on when they reach a label of this window.
class LabelKeys : public QObject {
public:
    LabelKeys(MainWindow& window, page::PaperSheet& sheet, std::function<bool()> layoutRecordsExist)
        : QObject(&window), window_(window), sheet_(sheet), layoutRecordsExist_(std::move(layoutRecordsExist)) {
        // A filter on the application sees each key before the label does, whichever label holds
        // focus. Parenting to the window ties its life to the window's.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* label = qobject_cast<page::LabelPicture*>(watched);
        // Keys sent to anything other than a label of this window pass on untouched.
        if (label == nullptr || !window_.isAncestorOf(label)) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (isPressKey(key)) {
            window_.openBarcodeInputByKey(*label);
            // Returning true consumes the key, so the label does not also act on it.
            return true;
        }
        if (isMenuKey(key)) {
            openItemMenu(*label);
            return true;
        }
        return false;
    }

    // The add label window where the focused label ends, or at the paper's corner.
    void openAddLabel() {
        // Insert does nothing outside the professional view.
        if (window_.view() != View::Professional) return;
        auto* label = qobject_cast<page::LabelPicture*>(QApplication::focusWidget());
        const bool onPaper = label != nullptr && sheet_.isAncestorOf(label);
        // Placed at the focused label's bottom-right corner, or 120 twips in from the paper's
        // corner when no label on the paper has focus. Either point is mapped into window
        // coordinates.
        const QPoint at = onPaper ? label->mapTo(&window_, QPoint(label->width(), label->height()))
                                  : sheet_.mapTo(&window_, QPoint(platform::toPixels(120), platform::toPixels(120)));
        page::AddLabelWindow& add = *sheet_.addLabelWindow();
        // Paste is offered only when the paste memory is not empty; reading a stored design only
        // when layoutRecordsExist_ says designs exist.
        add.openAt(at, !window_.document().pasteMemory().empty(), layoutRecordsExist_());
        focusFirstShown({add.button(0), add.button(1), add.button(2)});
    }

private:
    void openItemMenu(page::LabelPicture& label) {
        // The current label is set before the menu opens, so the menu acts on this label.
        window_.document().selection().currentLabel = label.index();
        page::ItemMenu& menu = *sheet_.itemMenu();
        menu.openAt(label.mapTo(&window_, label.rect().center()), layoutRecordsExist_());
        menu.entry(0)->setFocus(Qt::ShortcutFocusReason);
    }

    MainWindow& window_;
    page::PaperSheet& sheet_;
    std::function<bool()> layoutRecordsExist_;
};

}  // namespace

void wireWindowKeys(MainWindow& window, page::PaperSheet& sheet, std::function<bool()> layoutRecordsExist) {
    auto* keys = new LabelKeys(window, sheet, std::move(layoutRecordsExist));
    auto* insert = new QShortcut(QKeySequence(Qt::Key_Insert), &window);
    // The shortcut has the default window context, so Insert works while this window is active.
    QObject::connect(insert, &QShortcut::activated, keys, &LabelKeys::openAddLabel);
}

}  // namespace kestrin::shell
