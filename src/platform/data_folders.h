#pragma once
// Where the data folders 记录资料 and 图形资料 live: beside the program when its folder can
// be written, otherwise in the user's application data folder. An installed program always
// uses the user's folder: even the superuser's programs must not fill /usr/bin with data.

#include <QString>
#include <filesystem>

namespace kestrin::platform {

inline constexpr const char* kRecordFolder = "记录资料";
inline constexpr const char* kPictureFolder = "图形资料";
// The user's data folder is named after the application: both programs set this name, so that
// the batch printer finds the window's data.
inline constexpr const char* kApplicationName = "Kestrin Vorlana";
// The installed desktop file, share/applications/<this>.desktop beside the program's bin.
inline constexpr const char* kDesktopId = "example.kestrin_vorlana.Kestrin";

// The folder that holds the two data folders. KESTRIN_DATA_DIR, when set, wins (tests point
// it at a temporary folder).
QString dataBaseFolder(const QString& programFolder);
// Creates the two data folders under base where missing; false when either cannot be made.
bool createDataFolders(const QString& base);
std::filesystem::path toPath(const QString& folder);

}  // namespace kestrin::platform
