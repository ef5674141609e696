#include "platform/data_folders.h"

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace kestrin::platform {
namespace {

// Names the program folder whose data folders were copied into the user's folder; it sits in
// the user's folder beside the copies.
constexpr const char* kCopyMark = ".kestrin-copied-from";

QString userFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString dataFolder(const QString& base, const char* name) { return QDir(base).filePath(QString::fromUtf8(name)); }

// Installed programs sit in a bin folder whose share folder holds our desktop file.
bool isInstalled(const QString& programFolder) {
    const QString desktopFile = QStringLiteral("../share/applications/%1.desktop").arg(QString::fromUtf8(kDesktopId));
    return QFileInfo::exists(QDir(programFolder).filePath(desktopFile));
}

// The data folders that exist under base.
QStringList existingDataFolders(const QString& base) {
    QStringList found;
    for (const char* name : {kRecordFolder, kPictureFolder}) {
        if (QFileInfo(dataFolder(base, name)).isDir()) found << dataFolder(base, name);
    }
    return found;
}

// Whether the data can be kept beside the program: the data folders there can be written, and
// the program's folder too when one of them is still to be made.
bool besideWritable(const QString& programFolder, const FolderWritable& writable) {
    QStringList needed = existingDataFolders(programFolder);
    if (needed.size() < 2) needed << programFolder;
    return std::all_of(needed.begin(), needed.end(), writable);
}

QString canonical(const QString& folder) {
    const QString path = QFileInfo(folder).canonicalFilePath();
    return path.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : path;
}

bool copiedFrom(const QString& programFolder) {
    QFile mark(QDir(userFolder()).filePath(QString::fromUtf8(kCopyMark)));
    if (!mark.open(QIODevice::ReadOnly)) return false;
    return QString::fromUtf8(mark.readAll()) == canonical(programFolder);
}

// Copies folder `from` into `to` with everything below it; files already in `to` under the
// same name are replaced. False at the first thing that could not be copied.
bool copyTree(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    QDirIterator entries(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(entry.filePath()));
        if (entry.isDir()) {
            if (!QDir().mkpath(target)) return false;
            continue;
        }
        if (QFileInfo::exists(target) && !QFile::remove(target)) return false;
        if (!QFile::copy(entry.filePath(), target)) return false;
        // A copy keeps the read-only permission of the original, which is what is being fled.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
    return true;
}

// Copies the data folders beside the program into the user's folder and marks the copy as
// theirs, the mark last, so that a copy cut short is never taken for a whole one.
bool copyIntoUserFolder(const QString& programFolder) {
    const QString target = userFolder();
    for (const char* name : {kRecordFolder, kPictureFolder}) {
        const QString source = dataFolder(programFolder, name);
        if (QFileInfo(source).isDir() && !copyTree(source, dataFolder(target, name))) return false;
    }
    QSaveFile mark(QDir(target).filePath(QString::fromUtf8(kCopyMark)));
    return mark.open(QIODevice::WriteOnly) && mark.write(canonical(programFolder).toUtf8()) >= 0 && mark.commit();
}

std::string copyQuestion(const QString& programFolder) {
    std::string text = "程式旁的资料夹「" + QDir::toNativeSeparators(programFolder).toStdString() +
                       "」中的【记录资料】与【图形资料】无法写入：可以读取，但新的记录与设定都无法储存。\n\n"
                       "是否将它们复制到「" +
                       QDir::toNativeSeparators(userFolder()).toStdString() + "」，之后使用复制的资料？";
    if (!existingDataFolders(userFolder()).isEmpty()) text += "\n（该处已有的同名档案将被取代）";
    return text;
}

}  // namespace

// QFileInfo::isWritable looks at permission bits only; creating a file is the real test.
bool canWriteIn(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kestrin-probe-XXXXXX")));
    return probe.open();
}

QString dataBaseFolder(const QString& programFolder, const FolderWritable& writable) {
    const QString forced = qEnvironmentVariable("KESTRIN_DATA_DIR");
    if (!forced.isEmpty()) return forced;
    if (isInstalled(programFolder)) return userFolder();
    if (existingDataFolders(programFolder).isEmpty()) return writable(programFolder) ? programFolder : userFolder();
    if (!besideWritable(programFolder, writable) && copiedFrom(programFolder)) return userFolder();
    return programFolder;
}

QString startingDataFolder(const QString& programFolder, const YesNoQuestion& ask, Ui& ui,
                           const FolderWritable& writable) {
    const QString base = dataBaseFolder(programFolder, writable);
    if (base != programFolder || besideWritable(programFolder, writable)) return base;
    if (!ask(QStringLiteral("资料夹提示"), toQString(copyQuestion(programFolder)))) return base;
    if (copyIntoUserFolder(programFolder)) return userFolder();
    ui.message(MessageIcon::Critical, "资料夹提示",
               "复制到「" + QDir::toNativeSeparators(userFolder()).toStdString() +
                   "」没有完成，继续使用程式旁的资料夹（新的记录与设定无法储存）");
    return base;
}

bool createDataFolders(const QString& base) {
    QDir dir(base);
    return dir.mkpath(QString::fromUtf8(kRecordFolder)) && dir.mkpath(QString::fromUtf8(kPictureFolder));
}

std::filesystem::path toPath(const QString& folder) {
    return std::filesystem::path(folder.toStdU16String());
}

}  // namespace kestrin::platform
