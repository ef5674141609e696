/*
 * Keeps every user-facing text of the two programs as an English and a Chinese pattern in one
 * table indexed by the Text value, so say() reaches a pattern with one array access instead of a
 * search. A compile-time check proves that the table lists every Text in the order of the
 * enumeration. languageFor() chooses the language from the locale variables, and say() then fills
 * each "{}" of the chosen pattern with the caller's arguments in turn. The help texts and the
 * version line take the version string as an argument, which programVersion() supplies.
 */
#include "common/cli_text.h"

#include <array>
#include <cstdlib>

#ifndef KESTRIN_VERSION
#define KESTRIN_VERSION "unknown"
#endif

namespace kestrin::cli {
namespace {

// One row of the table: the Text it answers for and its two patterns. All are string literals with
// static storage, so say() can hold them as views.
struct Entry {
    Text text;
    const char* english;
    const char* chinese;
};

// The printing program's help. Its only "{}" is on the --version line and takes the version. The
// braces in {名称} do not form an empty pair, so say() copies them as they are.
constexpr const char* kBatchHelpEnglish = R"(Usage: kestrin-print [OPTION]...
Prints Code 39 labels without the window: to a PDF, to PNG pages or to the default printer.
It reads the data folder's settings, stored designs and barcode records but never changes them.

What to print (exactly one):
  --data TEXT              a new label carrying TEXT: digits, letters, space and - . / +,
                           at most 40 characters; lower case prints as capitals
                           (with --full-ascii: any ASCII character but " and ,)
  --format KIND NAME       the stored design of that kind and name
  --calibration coarse|fine  the print resolution calibration page

Values (at most one; the label prints once for each value, carrying it):
  --values FILE            one value a line; FILE "-" is standard input
  --records [KIND]         the barcode of every barcode record (of KIND only, when given);
                           a design's field tokens such as {名称} show the record's fields
  --copies N               copies of each label, 1-100000 (default 1)
  --stock BRAND PART       lay the labels out on that label sheet of the glabels
                           catalogue (e.g. --stock Avery L7160), one to a label,
                           on the sheet's paper; the label takes the sheet's label size

Bar options (each replaces the label's own):
  --variant N              wide-to-narrow ratio variant, 0-3
  --module N               module width in printer dots, 1-6
  --height TWIPS           bar height, 120-1000000
  --x TWIPS                the barcode's left in the label, 0-1000000
  --y TWIPS                the barcode's top in the label, 0-1000000
  --readable 0|1           characters under the bars, 0-1
  --centred 0|1            characters centred under the bars, 0-1
  --check-digit            add the modulo-43 check character to the bars
  --show-check-digit       add it and print it with the characters
  --full-ascii             Full ASCII: every ASCII character, as the standard pairs

Printer (each replaces the data folder's setting):
  --resolution TWIPS       twips per printer dot, 0.001-1440
  --printer-kind 0|1       0 page printer, 1 label printer, 0-1
  --data-dir DIR           the folder holding 记录资料 and 图形资料
                           (default: the one the window uses)

Output (none of these: the system's default printer):
  --pdf FILE               a PDF: A4 pages (a label printer: a page each label, its size)
  --png FILE               A4 PNG pages; later pages are FILE-2, FILE-3, ...
  --dpi N                  the PNG pages' dots per inch, 10-2400 (with --png only)
  --zpl FILE               ZPL for a label printer's raw queue: each label one graphic
                           at one dot per printer dot (列印解析度 1440/dpi), moved by the
                           default printer's offset

  --verify                 read every label back before printing; when one would not
                           scan, name it on standard error and print nothing

  --explain                print nothing; say what the bars will print (bar widths in dots
                           and mm, ratio, size, quiet zones), the default printer's dpi and
                           whether the print resolution fits it, and what may keep them from
                           scanning (with --data or --format only)

  --help                   this text
  --version                the program's version ({})

The messages follow the locale: Chinese when LC_ALL, LC_MESSAGES or LANG starts with "zh".

Exit status:
  0  printed (or --help, --version)
  2  a problem with the options or the values: one line on standard error, nothing printed
  3  a damaged data file, left as it is for the program to repair
  4  the output could not be written or printed
  5  --verify: a label would not scan, one line each on standard error; nothing printed
)";

// Must carry the same single "{}" as the English help, because say() fills both from one argument
// list.
constexpr const char* kBatchHelpChinese = R"(用法：kestrin-print [选项]...
不开视窗列印 Code 39 标签：存为 PDF、存为 PNG 页面，或送到系统的预设印表机。
它读取资料夹中的设定、条码格式和条码记录，但从不修改它们。

列印什么（三者恰好给一个）：
  --data 文字              新标签，条码为该文字：数字、字母、空格和 - . / +，
                           最多 40 个字元；小写字母印为大写
                           （加 --full-ascii：除 " 和 , 以外的任何 ASCII 字元）
  --format 类别 名称       该类别和名称的条码格式
  --calibration coarse|fine  列印解析度校正页（coarse 粗调，fine 细调）

条码值（至多给一个；每个值列印一次标签，条码为该值）：
  --values 档案            每行一个值；档案为 "-" 时读标准输入
  --records [类别]         每笔条码记录的条码（给出类别时只取该类别）；
                           条码格式中 {名称} 等栏位显示该笔记录的内容
  --copies N               每张标签的份数，1-100000（预设 1）
  --stock 厂牌 型号        把标签排在 glabels 目录中的该标签纸上（例如 --stock Avery
                           L7160），每格一张，用该标签纸的纸张；标签取标签纸的标签大小

条码选项（给出时取代标签本身的值）：
  --variant N              宽窄比例变化，0-3
  --module N               模组宽度（印表机点数），1-6
  --height 缇              条码高度，120-1000000
  --x 缇                   条码在标签中的左边位置，0-1000000
  --y 缇                   条码在标签中的上边位置，0-1000000
  --readable 0|1           条码下方是否印字元，0-1
  --centred 0|1            字元是否置中，0-1
  --check-digit            加上模 43 检查码
  --show-check-digit       加上检查码，并印在字元中
  --full-ascii             全 ASCII：任何 ASCII 字元，以标准的两字元组合编码

印表机（给出时取代资料夹中的设定）：
  --resolution 缇          每个印表机点的缇数，0.001-1440
  --printer-kind 0|1       0 一般印表机，1 标签印表机，0-1
  --data-dir 资料夹        存放 记录资料 和 图形资料 的资料夹
                           （预设：视窗程式所用的资料夹）

输出（都不给：系统的预设印表机）：
  --pdf 档案               PDF 档案：A4 页（标签印表机：每张标签一页，标签大小）
  --png 档案               A4 的 PNG 页面；其后各页为 档案-2、档案-3……
  --dpi N                  PNG 页面每英寸点数，10-2400（仅与 --png 同用）
  --zpl 档案               给标签印表机原始伫列的 ZPL：每张标签一个图形，一个像素一个
                           印表机点（列印解析度 1440/dpi），按预设印表机的位移移动

  --verify                 列印前逐一检查标签能否扫描；有标签无法扫描时，在标准错误
                           输出列出，不列印任何东西

  --explain                不列印；说明条码将如何印出（线条的点数与毫米、宽窄比、尺寸、
                           静区）、预设印表机的 dpi 与 列印解析度 是否相合，以及可能影响
                           扫描的问题（仅与 --data 或 --format 同用）

  --help                   本说明
  --version                程式版本（{}）

讯息语言随语系设定：LC_ALL、LC_MESSAGES 或 LANG 以 "zh" 开头时为中文，否则为英文。

结束状态：
  0  已列印（或 --help、--version）
  2  选项或条码值有误：标准错误输出一行说明，不列印任何东西
  3  资料档已损坏，原样保留，由程式本身修复
  4  无法写入输出或无法列印
  5  --verify：有标签无法扫描，标准错误输出每个一行；不列印任何东西
)";

// Here the "{}" is on the second line, not on the --version line, and it takes the version.
constexpr const char* kDesignerHelpEnglish = R"(Usage: kestrin [--help | --version]
Kestrin Vorlana {}: designs and prints Code 39 barcode labels.
Started without options, it opens its window. A second start on the same data folder brings
the open window forward instead. Printing from scripts: kestrin-print --help.

  --help, -h               this text
  --version                the program's version

Exit status:
  0  the window was closed (or --help, --version, or the open window came forward)
  1  the data folder is open in another kestrin, which does not answer
)";

// Carries its one "{}" in the same place as the English text, so the same single argument serves
// both.
constexpr const char* kDesignerHelpChinese = R"(用法：kestrin [--help | --version]
Kestrin Vorlana {}：设计并列印 Code 39 条码标签。
不带选项启动时开启程式视窗。同一资料夹再次启动时，将已开启的视窗移到最前面。
从指令码列印：kestrin-print --help。

  --help, -h               本说明
  --version                程式版本

结束状态：
  0  视窗已关闭（或 --help、--version，或已开启的视窗已移到最前面）
  1  资料夹已由另一个 kestrin 开启，而它没有回应
)";

// Sized by Text::Count, so more rows than that do not compile. Fewer rows leave zeroed rows whose
// Text is the first value, and inOrder() rejects those. The arguments each pattern takes are
// listed beside its Text in the header.
constexpr std::array<Entry, static_cast<std::size_t>(Text::Count)> kTable{{
    {Text::MissingValue, "{}: missing value", "{}：缺少值"},
    {Text::ExpectedNumber, "{}: expected a whole number from {} to {}, got \"{}\"", "{}：应为 {} 到 {} 的整数，而不是“{}”"},
    {Text::EmptyValue, "{}: empty value", "{}：值不能为空"},
    {Text::OnlyOneSource, "{}: give only one of --data, --format and --calibration",
     "{}：--data、--format 和 --calibration 只能给一个"},
    {Text::ExpectedCoarseOrFine, "{}: expected coarse or fine, got \"{}\"", "{}：应为 coarse 或 fine，而不是“{}”"},
    {Text::ExpectedResolution, "{}: expected twips per dot from 0.001 to 1440, got \"{}\"",
     "{}：应为每点 0.001 到 1440 缇，而不是“{}”"},
    {Text::UnknownOption, "unknown option {}", "未知的选项 {}"},
    {Text::UnexpectedArgument, "unexpected argument \"{}\"", "多余的参数“{}”"},
    {Text::OptionProblem, "{}: {}", "{}：{}"},
    {Text::NeedsASource, "give one of --data TEXT, --format KIND NAME and --calibration coarse|fine",
     "请给出 --data 文字、--format 类别 名称 或 --calibration coarse|fine 其中之一"},
    {Text::ValuesOrRecords, "give at most one of --values and --records", "--values 和 --records 至多给一个"},
    {Text::CalibrationAlone, "--calibration prints its own pages: no --values or --records",
     "--calibration 列印自己的页面：不能同时给 --values 或 --records"},
    {Text::PdfOrPng, "give at most one of --pdf FILE, --png FILE --dpi N and --zpl FILE",
     "--pdf 档案、--png 档案 --dpi N 和 --zpl 档案 至多给一个"},
    {Text::PngNeedsDpi, "--png needs --dpi N", "--png 需要 --dpi N"},
    {Text::DpiNeedsPng, "--dpi goes with --png", "--dpi 只能与 --png 同用"},
    {Text::ExplainNeedsALabel, "--explain describes a label: give --data or --format", "--explain 说明一张标签：请给出 --data 或 --format"},
    {Text::ExplainOneLabel, "--explain describes one label: no --values or --records",
     "--explain 只说明一张标签：不能同时给 --values 或 --records"},
    {Text::ExplainPrintsNothing, "--explain prints nothing: no --pdf, --png, --zpl or --copies",
     "--explain 不列印：不能同时给 --pdf、--png、--zpl 或 --copies"},
    {Text::ZplNeedsLabels, "--zpl sends labels: not with --calibration", "--zpl 送出标签：不能与 --calibration 同用"},
    {Text::VerifyNeedsALabel, "--verify reads labels back: not with --calibration", "--verify 检查标签能否扫描：不能与 --calibration 同用"},
    {Text::StockNeedsLabels, "--stock lays out labels: not with --calibration or --zpl",
     "--stock 排列标签：不能与 --calibration 或 --zpl 同用"},
    {Text::CannotEncode, "Code 39 cannot encode the character \"{}\"", "Code 39 无法编码字元“{}”"},
    {Text::TooLong, "at most {} characters", "最多 {} 个字元"},
    {Text::OnLine, "line {}: {}", "第 {} 行：{}"},
    {Text::InRecord, "record {}: {}", "第 {} 笔记录：{}"},
    {Text::DamagedSettings, "the settings file {} is damaged", "设定档 {} 已损坏"},
    {Text::DamagedLayouts, "the layout records file {} is damaged", "排版记录档 {} 已损坏"},
    {Text::DamagedRecords, "the barcode records file {} is damaged", "条码记录档 {} 已损坏"},
    {Text::NoSuchDesign, "--format: no stored design of kind \"{}\" named \"{}\"", "--format：没有类别为“{}”、名称为“{}”的条码格式"},
    {Text::UnreadableDesign, "--format: the stored design's label record cannot be read", "--format：无法读取该条码格式的标签记录"},
    {Text::CannotReadValues, "--values: cannot read {}", "--values：无法读取 {}"},
    {Text::BadValues, "--values {}: {}", "--values {}：{}"},
    {Text::NoRecords, "--records: no barcode records", "--records：没有条码记录"},
    {Text::NoRecordsOfKind, "--records: no barcode records of kind \"{}\"", "--records：没有类别为“{}”的条码记录"},
    {Text::NoSuchStock, "--stock: no label sheet \"{} {}\" in the catalogue (is glabels-data installed?)",
     "--stock：目录中没有标签纸“{} {}”（是否已安装 glabels-data？）"},
    {Text::StockNotLaidOut, "--stock: {} {} is {}", "--stock：{} {} 无法使用（{}）"},
    {Text::NoFolder, "{}: the folder {} does not exist", "{}：资料夹 {} 不存在"},
    {Text::IsAFolder, "{}: {} is a folder", "{}：{} 是资料夹"},
    {Text::CannotWrite, "cannot write the file {}", "无法写入档案 {}"},
    {Text::NoPrinter, "no printer is installed", "没有安装印表机"},
    {Text::PrinterFailed, "the printer could not print: {}", "印表机无法列印：{}"},
    {Text::TitleCoarseCalibration, "Coarse calibration page", "粗调校正页"},
    {Text::TitleFineCalibration, "Fine calibration page", "细调校正页"},
    {Text::SubjectData, "Code 39 label {} ({} printed)", "Code 39 标签 {}（共 {} 张）"},
    {Text::SubjectValues, "Code 39 labels {} ({} printed)", "Code 39 标签 {}（共 {} 张）"},
    {Text::SubjectDesign, "Code 39 labels of the design {} {} ({} printed)", "条码格式 {} {} 的 Code 39 标签（共 {} 张）"},
    {Text::SubjectDesignValues, "Code 39 labels of the design {} {}: {} ({} printed)",
     "条码格式 {} {} 的 Code 39 标签：{}（共 {} 张）"},
    {Text::SubjectCalibration, "Print resolution calibration at {} twips per dot", "列印解析度校正，每点 {} 缇"},
    {Text::TitleNoBarcode, "Labels without a barcode", "无条码的标签"},
    {Text::SubjectNoBarcode, "Labels without a barcode ({} printed)", "无条码的标签（共 {} 张）"},
    {Text::BatchHelp, kBatchHelpEnglish, kBatchHelpChinese},
    {Text::DesignerHelp, kDesignerHelpEnglish, kDesignerHelpChinese},
    {Text::Version, "{} (Kestrin Vorlana) {}", "{}（Kestrin Vorlana）{}"},
}};

// The table is in the order of the enumeration, so that a look-up is an index.
constexpr bool inOrder() {
    // Compares each row's Text with its index. For example, TooLong is the value at index 22, so a
    // row for it placed at index 21 stops the build.
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        if (static_cast<std::size_t>(kTable[i].text) != i) return false;
    }
    return true;
}
// Evaluated at compile time, so a table that is out of step with the enumeration never builds.
static_assert(inOrder(), "the message table must follow the order of Text");

// Only called with a non-empty value, so value[1] is at worst the terminating NUL, and "z" on its
// own reads as English.
bool startsWithZh(const char* value) { return value[0] == 'z' && value[1] == 'h'; }

}  // namespace

// The first variable that is set and not empty decides alone, even when it names neither language.
// LC_ALL="C" with LANG="zh_CN.UTF-8" gives English, while an empty LC_ALL is passed over and the
// same LANG gives Chinese. When all three are unset or empty, the answer is English.
Language languageFor(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && *value) return startsWithZh(value) ? Language::Chinese : Language::English;
    }
    return Language::English;
}

// Reads the variables on each call, so a change to the environment takes effect on the next call.
Language languageOfEnvironment() {
    return languageFor(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// Scans the pattern and never the output, so an argument that itself contains "{}" is copied
// unchanged. Spare arguments are dropped, and a "{}" left without an argument becomes empty.
// Example: ExpectedNumber with --copies, 1, 100000 and abc gives: --copies: expected a whole
// number from 1 to 100000, got "abc".
std::string say(Language language, Text text, std::initializer_list<std::string_view> args) {
    // Indexes the table directly, so the caller must pass a real Text value below Count.
    const Entry& entry = kTable[static_cast<std::size_t>(text)];
    const std::string_view pattern = language == Language::Chinese ? entry.chinese : entry.english;
    std::string out;
    auto arg = args.begin();
    std::size_t from = 0;
    // Each search starts just past the previous pair, so "{}{}" takes two arguments, and the text
    // between pairs is copied in order.
    for (std::size_t at = pattern.find("{}"); at != std::string_view::npos; at = pattern.find("{}", from)) {
        out.append(pattern.substr(from, at - from));
        if (arg != args.end()) out.append(*arg++);
        from = at + 2;
    }
    // Appends whatever follows the last pair, or the whole pattern when it has no pair.
    out.append(pattern.substr(from));
    return out;
}

// The macro expands to a string literal, so the view stays valid for the whole run.
std::string_view programVersion() { return KESTRIN_VERSION; }

}  // namespace kestrin::cli
