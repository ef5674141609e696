#pragma once
// Every text the two programs write to standard output or standard error, in English and in
// Chinese. The language follows the user's locale, so a script on a Chinese desktop reads one
// language from start to end instead of a mix of the two.

#include <initializer_list>
#include <string>
#include <string_view>

namespace kestrin::cli {

enum class Language { English, Chinese };

// The language of the messages locale, decided as the C library decides it: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty; Chinese when it starts with "zh".
// Null stands for an unset variable.
Language languageFor(const char* lcAll, const char* lcMessages, const char* lang);
// The same, read from this process's environment.
Language languageOfEnvironment();

enum class Text {
    // The options as read.
    MissingValue,        // option
    ExpectedNumber,      // option, lowest, highest, given
    EmptyValue,          // option
    OnlyOneSource,       // option
    ExpectedCoarseOrFine,  // option, given
    ExpectedResolution,  // option, given
    UnknownOption,       // option
    UnexpectedArgument,  // argument
    OptionProblem,       // option, problem
    NeedsASource,
    ValuesOrRecords,
    CalibrationAlone,
    PdfOrPng,
    PngNeedsDpi,
    DpiNeedsPng,
    ExplainNeedsALabel,
    ExplainOneLabel,
    ExplainPrintsNothing,
    ZplNeedsLabels,
    VerifyNeedsALabel,
    StockNeedsLabels,
    // Barcode values.
    CannotEncode,        // character
    TooLong,             // highest number of characters
    OnLine,              // line number, problem
    InRecord,            // record number, problem
    // The data folder and the job's inputs.
    DamagedSettings,     // path
    DamagedLayouts,      // path
    DamagedRecords,      // path
    NoSuchDesign,        // kind, name
    UnreadableDesign,
    CannotReadValues,    // path
    BadValues,           // path, problem
    NoRecords,
    NoRecordsOfKind,     // kind
    NoSuchStock,         // brand, part
    StockNotLaidOut,     // brand, part, reason
    // Where the output goes.
    NoFolder,            // option, folder
    IsAFolder,           // option, path
    CannotWrite,         // path
    NoPrinter,
    PrinterFailed,       // printer name
    // The printed document's title and subject: what was printed.
    TitleCoarseCalibration,
    TitleFineCalibration,
    SubjectData,         // data, labels printed
    SubjectValues,       // values, labels printed
    SubjectDesign,       // kind, name, labels printed
    SubjectDesignValues, // kind, name, values, labels printed
    SubjectCalibration,  // twips per dot
    TitleNoBarcode,
    SubjectNoBarcode,    // labels printed
    // The programs' own descriptions.
    BatchHelp,           // version
    DesignerHelp,        // version
    Version,             // program, version
    Count
};

// The text in the language, each "{}" replaced by the next argument in turn.
std::string say(Language language, Text text, std::initializer_list<std::string_view> args = {});
// The version the programs were built as.
std::string_view programVersion();

}  // namespace kestrin::cli
