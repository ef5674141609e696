/*
 * Reads glabels template XML into a LabelStockCatalogue. readLabelStockCatalogue walks the folders
 * in the order given, reading each folder's paper-sizes.xml and then its other .xml files through
 * readLabelStockFile. readLabelStockFile passes each Paper-size element to the catalogue and each
 * Template element to readTemplate, which takes the sheet's attributes and its first label shape
 * with that shape's Layout children. A file that fails to read does not stop the others, and the
 * equivalents are resolved once, after every folder has been read.
 */
#include "platform/label_stock_reader.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace kestrin::platform {
namespace {


// Looked up under each of the XDG generic data folders, not as a path of its own.
constexpr QLatin1StringView kInstalledTemplates("libglabels-3.0/templates");
constexpr QLatin1StringView kPaperSizesFile("paper-sizes.xml");

double lengthOf(const QXmlStreamAttributes& attributes, QLatin1StringView name) {
    // A missing attribute, or one that catalogueLength cannot read, gives a length of 0.
    return catalogueLength(attributes.value(name).toString().toStdString()).value_or(0.0);
}

std::string textOf(const QXmlStreamAttributes& attributes, QLatin1StringView name) {
    return attributes.value(name).toString().toStdString();
}

// None stands for any other element name; readTemplate uses it both to tell label shapes from
// other children and to see that no shape has been taken yet.
StockShape shapeOf(QStringView element) {
    if (element == u"Label-rectangle") return StockShape::Rectangle;
    if (element == u"Label-round") return StockShape::Round;
    if (element == u"Label-ellipse") return StockShape::Ellipse;
    if (element == u"Label-cd") return StockShape::Cd;
    return StockShape::None;
}

StockTemplate templateOf(const QXmlStreamAttributes& a) {
    StockTemplate sheet;
    sheet.brand = textOf(a, QLatin1StringView("brand"));
    sheet.part = textOf(a, QLatin1StringView("part"));
    // Installed files mark the text for translation with a leading underscore.
    sheet.description = textOf(a, QLatin1StringView(a.hasAttribute(QLatin1StringView("_description")) ? "_description" : "description"));
    sheet.paperId = textOf(a, QLatin1StringView("size"));
    sheet.paperWidth = lengthOf(a, QLatin1StringView("width"));
    sheet.paperHeight = lengthOf(a, QLatin1StringView("height"));
    sheet.equiv = textOf(a, QLatin1StringView("equiv"));
    return sheet;
}

// The first label shape of a template is its labels; a second one (a few sheets carry a
// business card and its margin strip) is not laid out.
void readLabelShape(QXmlStreamReader& xml, StockTemplate& sheet) {
    const QXmlStreamAttributes a = xml.attributes();
    sheet.shape = shapeOf(xml.name());
    sheet.labelWidth = lengthOf(a, QLatin1StringView("width"));
    sheet.labelHeight = lengthOf(a, QLatin1StringView("height"));
    sheet.round = lengthOf(a, QLatin1StringView("round"));
    // readNextStartElement returns false at the end tag of the shape element, so only its children
    // are visited.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Layout") {
            const QXmlStreamAttributes l = xml.attributes();
            // A missing nx or ny reads as 0 through toInt.
            sheet.layouts.push_back({l.value(QLatin1StringView("nx")).toInt(), l.value(QLatin1StringView("ny")).toInt(),
                                     lengthOf(l, QLatin1StringView("x0")), lengthOf(l, QLatin1StringView("y0")),
                                     lengthOf(l, QLatin1StringView("dx")), lengthOf(l, QLatin1StringView("dy"))});
        }
        // Skipping to the end tag after a Layout's attributes are read keeps any of its children
        // from being taken for siblings.
        xml.skipCurrentElement();
    }
}

void readTemplate(QXmlStreamReader& xml, LabelStockCatalogue& catalogue) {
    StockTemplate sheet = templateOf(xml.attributes());
    while (xml.readNextStartElement()) {
        // readLabelShape reads the shape element up to its end tag, so no skip is needed after it;
        // later shapes fail the None check and are skipped.
        if (sheet.shape == StockShape::None && shapeOf(xml.name()) != StockShape::None) readLabelShape(xml, sheet);
        else xml.skipCurrentElement();
    }
    // A template cut short by a broken file is left out rather than guessed at.
    if (!xml.hasError() && !sheet.brand.empty() && !sheet.part.empty()) catalogue.add(std::move(sheet));
}

}  // namespace

bool readLabelStockFile(const QString& path, LabelStockCatalogue& catalogue) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader xml(&file);
    // Steps into the root element whatever its name; a file without any element is a failure.
    if (!xml.readNextStartElement()) return false;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Template") {
            readTemplate(xml, catalogue);
        } else if (xml.name() == u"Paper-size") {
            const QXmlStreamAttributes a = xml.attributes();
            catalogue.addPaper(textOf(a, QLatin1StringView("id")), lengthOf(a, QLatin1StringView("width")),
                               lengthOf(a, QLatin1StringView("height")));
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    // Also catches an error that ended one of the loops in readTemplate or readLabelShape early.
    return !xml.hasError();
}

QStringList labelStockFolders() {
    QStringList installed = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, kInstalledTemplates,
                                                      QStandardPaths::LocateDirectory);
    // The data folders are listed most important first; the least important is read first so
    // that the more important one wins.
    std::reverse(installed.begin(), installed.end());
    // The user's configuration folder, which is normally ~/.config.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return installed << config + QStringLiteral("/libglabels/templates") << QDir::homePath() + QStringLiteral("/.glabels");
}

LabelStockCatalogue readLabelStockCatalogue(const QStringList& folders) {
    LabelStockCatalogue catalogue;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // The return values are ignored: a file that is broken or cannot be opened leaves out only
        // what it held, and the next file is still read. QDir::Name gives a fixed reading order
        // within a folder.
        if (dir.exists(kPaperSizesFile)) readLabelStockFile(dir.filePath(kPaperSizesFile), catalogue);
        for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            if (name != kPaperSizesFile) readLabelStockFile(dir.filePath(name), catalogue);
        }
    }
    // Resolving after every folder is read lets an equivalent be looked up against the whole
    // catalogue rather than only the file it came from.
    catalogue.resolve();
    return catalogue;
}

}  // namespace kestrin::platform
