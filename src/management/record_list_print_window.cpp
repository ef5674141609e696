/*
 * The list print dialog: the constructor fills the kind box from the stored layout records, and
 * each change of kind refills the name list through showNames. 开始列印 runs printChosen, which
 * rebuilds the chosen design, plans one label a record, runs the scan check and then prints, with
 * both stages reporting through tell. busy_ and cancelled_ are shared by tell, setBusy and reject:
 * during a job, the cancel button and closing the window only set cancelled_, and tell hands it
 * back as false to the check and print callbacks. Only a finished print closes the dialog, through
 * accept; any other outcome leaves it open with the bar at zero.
 */
#include "management/record_list_print_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "common/ui.h"
#include "platform/picture_loader.h"
#include "platform/qt_ui.h"
#include "print/print_check_panel.h"
#include "print/record_list_print.h"
#include "print/scan_check.h"
#include "storage/file_system.h"
#include "storage/layout_records.h"
#include "storage/settings_service.h"

namespace kestrin::management {
namespace {

using platform::toQString;

constexpr std::string_view kTitle = "清单列印";

// The caption serves as both object name and accessible name, so the button can be found by its
// text either way.
QPushButton* pushButton(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(caption);
    b->setAccessibleName(caption);
    return b;
}

}  // namespace

RecordListPrintWindow::RecordListPrintWindow(const storage::SettingsService& settings, Ui& ui, std::filesystem::path baseFolder,
                                             std::vector<storage::BarcodeFields> records, QWidget* parent,
                                             print::DestinationOpener open)
    : QDialog(parent),
      settings_(settings),
      ui_(ui),
      baseFolder_(std::move(baseFolder)),
      records_(std::move(records)),
      open_(std::move(open)) {
    setObjectName(QStringLiteral("清单列印窗"));
    setAccessibleName(QStringLiteral("清单列印窗"));
    setWindowTitle(toQString(kTitle));
    auto* grid = new QGridLayout(this);

    // The count comes from records_, which the window owns and never changes, so it is written
    // once here.
    auto* count = new QLabel(QStringLiteral("列印清单中的 %1 笔记录，每笔一张标签；选择条码格式：").arg(records_.size()), this);
    count->setObjectName(QStringLiteral("清单笔数"));
    grid->addWidget(count, 0, 0, 1, 2);

    格式种类_ = new QComboBox(this);
    格式种类_->setObjectName(QStringLiteral("格式种类"));
    格式种类_->setAccessibleName(QStringLiteral("格式种类"));
    grid->addWidget(格式种类_, 1, 0, 1, 2);
    格式名称_ = new QListWidget(this);
    格式名称_->setObjectName(QStringLiteral("格式名称"));
    格式名称_->setAccessibleName(QStringLiteral("格式名称"));
    grid->addWidget(格式名称_, 2, 0, 1, 2);

    列印进度_ = new QProgressBar(this);
    列印进度_->setObjectName(QStringLiteral("列印进度"));
    列印进度_->setAccessibleName(QStringLiteral("列印进度"));
    列印进度_->setFormat(QStringLiteral("%v / %m"));
    列印进度_->setValue(0);
    grid->addWidget(列印进度_, 3, 0, 1, 2);
    进度说明_ = new QLabel(this);
    进度说明_->setObjectName(QStringLiteral("进度说明"));
    进度说明_->setAccessibleName(QStringLiteral("进度说明"));
    grid->addWidget(进度说明_, 4, 0, 1, 2);

    开始列印_ = pushButton(QStringLiteral("开始列印"), this);
    取消列印_ = pushButton(QStringLiteral("取消列印"), this);
    grid->addWidget(开始列印_, 5, 0);
    grid->addWidget(取消列印_, 5, 1);
    connect(开始列印_, &QPushButton::clicked, this, &RecordListPrintWindow::printChosen);
    connect(取消列印_, &QPushButton::clicked, this, &RecordListPrintWindow::reject);

    // A fresh LayoutRecordsFile is made here, in showNames and in printChosen; none is kept as a
    // member.
    storage::LayoutRecordsFile layouts(baseFolder_, ui_);
    for (const std::string& kind : layouts.kinds()) 格式种类_->addItem(toQString(kind));
    // The connect comes after the items are added, so the selection of the first added kind sends
    // no signal here; the explicit showNames call that follows fills the list for it.
    connect(格式种类_, &QComboBox::currentIndexChanged, this, &RecordListPrintWindow::showNames);
    showNames();
    resize(420, 360);
}

void RecordListPrintWindow::showNames() {
    格式名称_->clear();
    storage::LayoutRecordsFile layouts(baseFolder_, ui_);
    for (const std::string& name : layouts.namesOf(格式种类_->currentText().toStdString())) 格式名称_->addItem(toQString(name));
    // Selecting row 0 gives printChosen a current item without a click from the user.
    if (格式名称_->count() > 0) 格式名称_->setCurrentRow(0);
    // Printing needs both a design name and at least one record; with an empty record list the
    // button never enables.
    开始列印_->setEnabled(格式名称_->count() > 0 && !records_.empty());
}

void RecordListPrintWindow::reject() {
    // Closing during a job cancels it; the window closes once the job has stopped.
    if (busy_) {
        // Only the flag is set; tell reads it at the next progress step, and nothing here stops
        // the job itself.
        cancelled_ = true;
        return;
    }
    QDialog::reject();
}

bool RecordListPrintWindow::tell(const QString& step, std::size_t done, std::size_t total) {
    // With a total of 0, both maximum and value are 0, and QProgressBar then shows its busy
    // indicator instead of a count.
    列印进度_->setMaximum(static_cast<int>(total));
    列印进度_->setValue(static_cast<int>(done));
    进度说明_->setText(step);
    // The job runs on the GUI thread, so without processing events here the cancel click and close
    // request could not reach reject, and cancelled_ could not become true while a job runs.
    QCoreApplication::processEvents();
    return !cancelled_;
}

void RecordListPrintWindow::setBusy(bool busy) {
    // cancelled_ is cleared both when a job starts and when it ends, so a cancel from one job
    // never carries into the next; 取消列印_ stays enabled for that cancel.
    busy_ = busy;
    cancelled_ = false;
    格式种类_->setEnabled(!busy);
    格式名称_->setEnabled(!busy);
    开始列印_->setEnabled(!busy);
}

void RecordListPrintWindow::printChosen() {
    const QListWidgetItem* chosen = 格式名称_->currentItem();
    // An empty name list leaves no current item, and the click does nothing.
    if (chosen == nullptr) return;
    const std::string kind = 格式种类_->currentText().toStdString();
    const std::string name = chosen->text().toStdString();
    storage::LayoutRecordsFile layouts(baseFolder_, ui_);
    // Pictures the design refers to are looked up in the base folder's pictures folder; both the
    // design and the batch settings use default BatchOptions.
    const auto design = print::labelForFormat(layouts.formatRecords(kind, name), print::BatchOptions{},
                                              platform::pictureLookupIn(storage::picturesFolder(baseFolder_)));
    if (!design) {
        ui_.message(MessageIcon::Warning, kTitle, "无法读取条码格式【" + kind + " " + name + "】");
        return;
    }
    const print::BatchSettings settings = print::batchSettings(settings_.store().entries(), print::BatchOptions{});
    const print::RecordListPlan list = print::recordListPlan(*design, records_, settings);
    // A plan error is reported before setBusy, so nothing needs resetting on this path.
    if (!list.error.empty()) {
        ui_.message(MessageIcon::Warning, kTitle, "无法列印：" + list.error);
        return;
    }

    // The kind and name boxes are locked from here on, so the choice cannot change under a running
    // job.
    setBusy(true);
    // The number of scan readings is counted once and serves as the total of the check's progress.
    const std::size_t readings = print::scanTasks(list.plan, settings.resolution).size();
    const bool checked = print::checkedBeforePrint(list.plan, settings.resolution, settings_.checkBeforePrint(), this,
                                                   [this, readings](std::size_t done) {
                                                       return tell(QStringLiteral("检查条码……"), done, readings);
                                                   });
    bool printed = false;
    if (checked) {
        // The destination is opened only after the check passes, so a cancelled or failed check
        // opens no printer and no PDF.
        platform::PrintDestination destination = open_(settings.resolution);
        const print::PrintSettings printing{settings.resolution, settings.printerKind, 1};
        // The print's progress total is the plan's size, one label a record.
        printed = print::printAndFinish(destination, list.plan, printing, ui_, [this, &list](std::size_t done) {
            return tell(QStringLiteral("列印中……"), done, list.plan.size());
        });
    }
    // Read before setBusy(false), which clears cancelled_.
    const bool cancelled = cancelled_;
    setBusy(false);
    if (printed) {
        accept();
        return;
    }
    // The cancel message appears only after a cancel; any other failure clears the step text.
    进度说明_->setText(cancelled ? QStringLiteral("已取消列印，没有送出任何标签") : QString());
    列印进度_->setValue(0);
}

}  // namespace kestrin::management
