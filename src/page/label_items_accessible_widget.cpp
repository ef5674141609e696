/*
 * Gives screen readers a child per item inside each label picture. A factory installed with Qt
 * wraps every LabelPicture in LabelPictureAccessible. That interface lists the widget's own
 * accessible children first, then one ItemAccessible per text item and then per picture item, in
 * the order itemsOf returns them. Item interfaces are registered lazily, cached by kind and index,
 * and deleted together with the picture's interface. Each one keeps only a guarded pointer to the
 * picture and its key, and reads the document anew for every query, so an item that an edit or
 * undo removed reports itself invalid and empty.
 */
#include "page/label_items_accessible_widget.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "page/item_editing.h"
#include "page/label_picture_widget.h"
#include "platform/painter_surface.h"
#include "platform/qt_ui.h"
#include "platform/screen_units.h"

namespace kestrin::page {
namespace {

using ItemKey = std::pair<document::ItemKind, int>;

// Caption width and line height come from the item's font metrics, rounded up so the reported box
// is never narrower than the measured text.
Twips shownTextExtent(const document::TextItem& item) {
    const QFontMetricsF metrics(platform::toQFont(item.font));
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(platform::toQString(item.caption)))),
            static_cast<int>(std::ceil(metrics.height()))};
}

// The items of the label the picture shows, in drawing order: texts, then pictures.
std::vector<ItemKey> itemsOf(const LabelPicture& picture) {
    // Empty once the label is gone. A key's position in this vector plus the widget's own child
    // count is its child index, so the order here fixes the order of child, indexOfChild and
    // childCount.
    std::vector<ItemKey> keys;
    if (!picture.doc().exists(picture.index())) return keys;
    const document::Label& label = picture.doc().label(picture.index());
    for (const auto& [j, item] : label.texts) keys.emplace_back(document::ItemKind::Text, j);
    for (const auto& [j, item] : label.pictures) keys.emplace_back(document::ItemKind::Picture, j);
    return keys;
}

// One item, looked up in the document on every question: it may be gone by then.
class ItemAccessible : public QAccessibleInterface {
public:
    ItemAccessible(LabelPicture* picture, ItemKey key) : picture_(picture), key_(key) {}

    // Turns false as soon as the picture widget is destroyed (the QPointer is then null), or its
    // label, or this very item, is no longer in the document. Every other query checks this first.
    bool isValid() const override {
        if (!picture_ || !picture_->doc().exists(picture_->index())) return false;
        const document::Label& label = picture_->doc().label(picture_->index());
        return key_.first == document::ItemKind::Text ? label.texts.contains(key_.second)
                                                      : label.pictures.contains(key_.second);
    }
    // No QObject stands behind an item: it is only drawn into the picture.
    QObject* object() const override { return nullptr; }
    // The window handle of the picture's top-level window, so the item is reported in the same
    // window as the picture.
    QWindow* window() const override { return picture_ ? picture_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return picture_ ? QAccessible::queryAccessibleInterface(picture_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    // Only the name is answered: the caption for a text item, the file name for a picture item;
    // every other text is empty.
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        const document::Label& label = picture_->doc().label(picture_->index());
        return platform::toQString(key_.first == document::ItemKind::Text ? label.texts.at(key_.second).caption
                                                                          : label.pictures.at(key_.second).fileName);
    }
    // The item's box in label twips is converted with platform::toPixels and then placed relative
    // to the picture's position on the screen, giving global coordinates.
    QRect rect() const override {
        if (!isValid()) return {};
        const TwipsRect box = itemBox(picture_->doc().label(picture_->index()), {key_.first, key_.second}, shownTextExtent);
        const QPoint corner = picture_->mapToGlobal(QPoint(platform::toPixels(box.left), platform::toPixels(box.top)));
        return {corner, QSize(platform::toPixels(box.width), platform::toPixels(box.height))};
    }
    QAccessible::Role role() const override {
        return key_.first == document::ItemKind::Text ? QAccessible::StaticText : QAccessible::Graphic;
    }
    // Only the invisible flag is ever set: when the picture is gone or hidden.
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !picture_ || !picture_->isVisible();
        return s;
    }

private:
    // Becomes null when the picture is destroyed, which isValid and the other queries check before
    // touching the document.
    QPointer<LabelPicture> picture_;
    ItemKey key_;
};

// The label picture: its child widgets (the bar handle, the delete buttons) and then its items.
class LabelPictureAccessible : public QAccessibleWidget {
public:
    explicit LabelPictureAccessible(LabelPicture* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}
    // Each item interface registered here is deleted with the picture's interface, so no id
    // outlives it.
    ~LabelPictureAccessible() override {
        for (const auto& [key, id] : items_) QAccessible::deleteAccessibleInterface(id);
    }

    // Counted again from the document on every call, so items added or deleted show up without any
    // notification.
    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(itemsOf(picture()).size());
    }
    // Indexes below the widget's own count go to the base class; an index past the last item gives
    // nullptr.
    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        if (index < own) return QAccessibleWidget::child(index);
        const std::vector<ItemKey> keys = itemsOf(picture());
        const auto at = static_cast<std::size_t>(index - own);
        return at < keys.size() ? itemInterface(keys[at]) : nullptr;
    }
    // Only items already handed out through child are in items_, so an interface never registered
    // is not found among the items, and the base class gets the last word.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<ItemKey> keys = itemsOf(picture());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const auto found = items_.find(keys[i]);
            if (found != items_.end() && QAccessible::accessibleInterface(found->second) == child) {
                return QAccessibleWidget::childCount() + static_cast<int>(i);
            }
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return picture().objectName();
        return QAccessibleWidget::text(t);
    }

private:
    // The static_cast holds because labelPictureFactory builds this interface only for
    // LabelPicture widgets.
    LabelPicture& picture() const { return *static_cast<LabelPicture*>(widget()); }
    // Registered on first request. Later requests for the same key return the same interface, so a
    // screen reader sees a stable object. An entry whose item has since gone stays in the map
    // until the destructor and reports itself invalid.
    QAccessibleInterface* itemInterface(ItemKey key) const {
        auto found = items_.find(key);
        if (found == items_.end()) {
            const QAccessible::Id id =
                QAccessible::registerAccessibleInterface(new ItemAccessible(&picture(), key));
            found = items_.emplace(key, id).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }

    // mutable because the const child calls fill the cache.
    mutable std::map<ItemKey, QAccessible::Id> items_;
};

// Qt asks with the class name the meta-object reports. The isWidgetType check guards the
// static_cast.
QAccessibleInterface* labelPictureFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("kestrin::page::LabelPicture") && object && object->isWidgetType()) {
        return new LabelPictureAccessible(static_cast<LabelPicture*>(object));
    }
    return nullptr;
}

}  // namespace

// A function-local static runs its initializer once, even with concurrent callers, so the factory
// is installed a single time no matter how many pictures are built.
void installLabelItemsAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(labelPictureFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace kestrin::page
