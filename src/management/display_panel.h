#pragma once
// The display panel 资料显设窗: one check box 资料显项 per record column, captioned like its
// heading, deciding whether the column's data is in the list. Only the columns in use show.

#include <QObject>
#include <array>

#include "management/floating_panel.h"
#include "management/history_list.h"

namespace kestrin::platform {
class SkinButton;
}

namespace kestrin::management {

class DisplayPanel : public FloatingPanel {
    Q_OBJECT
public:
    explicit DisplayPanel(QWidget* parent = nullptr);

    void setChecks(const ColumnFlags& checks);
    ColumnFlags checks() const;
    // `重设标签`: each box takes its heading's caption.
    void setCaptions(const std::array<QString, kColumns>& captions);
    // Shows the boxes of the columns in use and ends 120 twips below the last of them.
    void showColumns(const ColumnFlags& inUse);

signals:
    // A box was released: the checks changed.
    void checksChanged();
    void closeRequested();

private:
    std::array<platform::SkinButton*, kColumns> 资料显项_{};
};

}  // namespace kestrin::management
