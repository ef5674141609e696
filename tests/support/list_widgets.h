#pragma once
// What the GUI tests read off and do to list widgets and notices.

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/notice_window.h"

namespace kestrin::test {

inline QStringList texts(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
}

// A click on the one row that shows the text, where a user would click: on the row itself.
inline void clickItem(QListWidget& list, const QString& text) {
    const auto found = list.findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
}

inline bool showsNotice(shell::Notice notice) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const auto* shown = dynamic_cast<shell::NoticeWindow*>(w);
        if (shown && shown->tag() == static_cast<int>(notice)) return true;
    }
    return false;
}

}  // namespace kestrin::test
