#pragma once
// Where the data folders 记录资料 and 图形资料 live: beside the program when they are there or
// its folder can be written, otherwise in the user's application data folder. An installed
// program always uses the user's folder: even the superuser's programs must not fill /usr/bin
// with data.
//
// Folders beside the program that cannot be written are still the user's data: they are read
// where they are, and start-up offers to copy them into the user's folder. A copy, once made,
// is used from then on; an empty folder never takes their place.

#include <QString>
#include <filesystem>
#include <functional>

#include "platform/qt_ui.h"

namespace kestrin::platform {

inline constexpr const char* kRecordFolder = "记录资料";
inline constexpr const char* kPictureFolder = "图形资料";
// The user's data folder is named after the application: both programs set this name, so that
// the batch printer finds the window's data.
inline constexpr const char* kApplicationName = "Kestrin Vorlana";
// The installed desktop file, share/applications/<this>.desktop beside the program's bin.
inline constexpr const char* kDesktopId = "example.kestrin_vorlana.Kestrin";

// Whether files can be made in a folder. Tests run as the superuser, whom permissions do not
// stop, so they hand in their own.
using FolderWritable = std::function<bool(const QString& folder)>;
bool canWriteIn(const QString& folder);

// The folder that holds the two data folders. KESTRIN_DATA_DIR, when set, wins (tests point
// it at a temporary folder).
QString dataBaseFolder(const QString& programFolder, const FolderWritable& writable = canWriteIn);

// Start-up's choice: dataBaseFolder, except that when it gives data folders beside the program
// that cannot be written, the user is told so once and asked whether to copy them into the
// user's folder; after a copy that folder is used. Without a copy they are read where they are
// (and every save says it failed).
QString startingDataFolder(const QString& programFolder, const YesNoQuestion& ask, Ui& ui,
                           const FolderWritable& writable = canWriteIn);

// Creates the two data folders under base where missing; false when either cannot be made.
bool createDataFolders(const QString& base);
std::filesystem::path toPath(const QString& folder);

}  // namespace kestrin::platform
