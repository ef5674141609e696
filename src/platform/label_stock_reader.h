#pragma once
// Reads the label sheet catalogue from its XML files: the glabels template files that a
// distribution installs (Debian's glabels-data) and the user's own templates.

#include <QString>
#include <QStringList>

#include "common/label_stock_catalogue.h"

namespace kestrin::platform {

// Reads one file's paper sizes and templates into the catalogue. False when the file cannot be
// opened or is not well-formed; the templates read before the fault stay.
bool readLabelStockFile(const QString& path, LabelStockCatalogue& catalogue);
// The folders the catalogue is read from, in reading order: the installed catalogues (under
// the XDG data folders), then the user's own templates (~/.config/libglabels/templates and
// ~/.glabels), so that the user's template wins over an installed one of the same part.
QStringList labelStockFolders();
// Every .xml file of the folders, paper sizes first in each, with the equivalents resolved.
// Folders that are missing are passed over: the catalogue is an optional package.
LabelStockCatalogue readLabelStockCatalogue(const QStringList& folders = labelStockFolders());

}  // namespace kestrin::platform
