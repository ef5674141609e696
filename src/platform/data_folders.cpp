#include "platform/data_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace kestrin::platform {
namespace {

// QFileInfo::isWritable looks at permission bits only; creating a file is the real test.
bool canWriteIn(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kestrin-probe-XXXXXX")));
    return probe.open();
}

// Installed programs sit in a bin folder whose share folder holds our desktop file.
bool isInstalled(const QString& programFolder) {
    const QString desktopFile = QStringLiteral("../share/applications/%1.desktop").arg(QString::fromUtf8(kDesktopId));
    return QFileInfo::exists(QDir(programFolder).filePath(desktopFile));
}

}  // namespace

QString dataBaseFolder(const QString& programFolder) {
    const QString forced = qEnvironmentVariable("KESTRIN_DATA_DIR");
    if (!forced.isEmpty()) return forced;
    const QString records = QDir(programFolder).filePath(QString::fromUtf8(kRecordFolder));
    const bool besideTheProgram = QFileInfo(records).isDir() ? canWriteIn(records) : canWriteIn(programFolder);
    if (besideTheProgram && !isInstalled(programFolder)) return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool createDataFolders(const QString& base) {
    QDir dir(base);
    return dir.mkpath(QString::fromUtf8(kRecordFolder)) && dir.mkpath(QString::fromUtf8(kPictureFolder));
}

std::filesystem::path toPath(const QString& folder) {
    return std::filesystem::path(folder.toStdU16String());
}

}  // namespace kestrin::platform
