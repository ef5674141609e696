#pragma once
// The management window's list print 清单列印窗: the stored designs by kind and name, and the
// print of the records the list shows with the chosen one, one label a record, with a progress
// bar and a cancel for long jobs. The plan is made in print/record_list_print; this window
// chooses, checks, prints and tells.

#include <QDialog>
#include <filesystem>
#include <vector>

#include "print/professional_print_panel.h"
#include "storage/barcode_records.h"

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace kestrin {
class Ui;
}
namespace kestrin::storage {
class SettingsService;
}

namespace kestrin::management {

class RecordListPrintWindow : public QDialog {
    Q_OBJECT
public:
    // The job goes where open sends it: the default printer, or the fallback PDF.
    RecordListPrintWindow(const storage::SettingsService& settings, Ui& ui, std::filesystem::path baseFolder,
                          std::vector<storage::BarcodeFields> records, QWidget* parent = nullptr,
                          print::DestinationOpener open = platform::openPrintDestination);

    bool busy() const { return busy_; }

protected:
    void reject() override;

private:
    void showNames();
    void printChosen();
    // Shows the step and its progress; false once the user asked to cancel.
    bool tell(const QString& step, std::size_t done, std::size_t total);
    void setBusy(bool busy);

    const storage::SettingsService& settings_;
    Ui& ui_;
    std::filesystem::path baseFolder_;
    std::vector<storage::BarcodeFields> records_;
    print::DestinationOpener open_;
    bool busy_ = false;
    bool cancelled_ = false;

    QComboBox* 格式种类_ = nullptr;
    QListWidget* 格式名称_ = nullptr;
    QPushButton* 开始列印_ = nullptr;
    QPushButton* 取消列印_ = nullptr;
    QProgressBar* 列印进度_ = nullptr;
    QLabel* 进度说明_ = nullptr;
};

}  // namespace kestrin::management
