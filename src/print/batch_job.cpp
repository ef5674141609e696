/*
 * Works out a batch print from stored settings and command-line options: the settings, the label
 * from a stored design or from the --data text, the values from lines of text or from records, the
 * document's title and subject, and the print plan. Both plans share planRun, which copies the
 * label once per value and asks a slot source for each copy's page and place. batchPlan's source
 * is a SimpleSheet flowing from the stored arrangement start. stockPlan's source cycles through a
 * catalogue sheet's places. Values are checked one by one, and the first bad one ends the list
 * with an error.
 */
#include "print/batch_job.h"

#include <algorithm>

#include "common/utf8.h"
#include "document/record_fields.h"
#include "storage/settings_keys.h"

namespace kestrin::print {

BatchSettings batchSettings(const std::vector<storage::SettingsEntry>& entries, const BatchOptions& options) {
    namespace keys = storage::keys;
    BatchSettings s;
    // The option wins, then the stored value lastReadable finds, then the default.
    s.resolution = options.resolution.value_or(
        storage::lastReadable(entries, keys::列印解析度, storage::readPrintResolution).value_or(storage::kDefaultPrintResolution));
    // The device setting is read as its leading whole number and mapped to a printer kind.
    const auto kind = storage::lastReadable(entries, keys::印表装置, [](std::string_view v) -> std::optional<storage::PrinterKind> {
        return storage::printerKindOf(storage::leadingWholeNumber(v));
    });
    s.printerKind = options.printerKind.value_or(kind.value_or(storage::PrinterKind::Page));
    // Only parts 2 and 3, the start left and top, are taken; the gaps keep their defaults.
    if (const auto texts = storage::lastReadable(entries, keys::列印排列, storage::readPrintArrangement)) {
        s.start.startLeft = boxValue((*texts)[2]);
        s.start.startTop = boxValue((*texts)[3]);
    }
    return s;
}

std::optional<document::Label> labelForFormat(const std::vector<storage::LayoutRecord>& records, const BatchOptions& options,
                                          const document::PictureLookup& pictures) {
    document::Label label;
    // A design whose records do not apply gives nothing rather than a blank label. The overrides
    // go on afterwards, so the options win over the design.
    if (!document::applyRecords(records, label, false, pictures)) return std::nullopt;
    options.overrides.applyTo(label);
    return label;
}

document::Label labelForData(const BatchOptions& options, const BatchSettings& settings) {
    document::Label label;
    // A label printer's label starts at the fixed label-printer width; a page printer keeps the
    // Label default.
    if (settings.printerKind == storage::PrinterKind::Label) label.width = document::kLabelPrinterLabelWidth;
    label.data = options.data;
    options.overrides.applyTo(label);
    return label;
}

namespace {

std::string asTheBoxTakesIt(const std::string& value, bool fullAscii) {
    // Without Full ASCII the value is put in capitals as the input box would: "ab12" becomes
    // "AB12".
    return fullAscii ? value : utf8::asciiUpper(value);
}

}  // namespace

ValueList readValueLines(std::string_view text, cli::Language language, bool fullAscii) {
    ValueList list;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline empties text, so the loop ends after it.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const std::string value(line);
        if (const std::string problem = barcodeValueProblem(value, language, fullAscii); !problem.empty()) {
            // The first bad line returns an empty value list with the error; values already read
            // are dropped.
            return {{}, cli::say(language, cli::Text::OnLine, {std::to_string(lineNumber), problem}), {}};
        }
        list.values.push_back(asTheBoxTakesIt(value, fullAscii));
    }
    return list;
}

storage::BarcodeRecordsFile::RecordFilter recordKindFilter(const std::string& kind) {
    if (kind.empty()) return {};
    // Field 1 holds the kind and field 0 the barcode value, as recordValues reads it.
    return [kind](const storage::BarcodeFields& fields) { return fields[1] == kind; };
}

ValueList recordValues(const std::vector<storage::BarcodeRow>& records, cli::Language language, bool fullAscii) {
    ValueList list;
    for (const storage::BarcodeRow& record : records) {
        const std::string& value = record.fields[0];
        if (const std::string problem = barcodeValueProblem(value, language, fullAscii); !problem.empty()) {
            // record.lineNumber counts from zero and is shown counting from one.
            return {{}, cli::say(language, cli::Text::InRecord, {std::to_string(record.lineNumber + 1), problem}), {}};
        }
        list.values.push_back(asTheBoxTakesIt(value, fullAscii));
        document::RecordFields& fields = list.records.emplace_back();
        // Copies the first fields.size() fields of the row, giving one record for each value, in
        // the same order.
        std::copy_n(record.fields.begin(), fields.size(), fields.begin());
    }
    return list;
}

DocumentInfo documentInfo(const BatchOptions& options, const std::vector<std::string>& values, Fixed4 resolution,
                          cli::Language language) {
    using cli::Text;
    const auto say = [language](Text text, std::initializer_list<std::string_view> args) { return cli::say(language, text, args); };
    if (options.source == BatchSource::Calibration) {
        const Text title = options.calibration == CalibrationPages::Coarse ? Text::TitleCoarseCalibration : Text::TitleFineCalibration;
        return {say(title, {}), say(Text::SubjectCalibration, {resolution.toString()})};
    }
    // With no values one label is printed, so 3 values with 2 copies count 6, and none with 2
    // copies count 2.
    const long long count = static_cast<long long>(std::max<std::size_t>(values.size(), 1)) * options.copies;
    const std::string printed = std::to_string(count);
    if (options.source == BatchSource::Format) {
        const std::string title = options.formatKind + " " + options.formatName;
        if (values.empty()) return {title, say(Text::SubjectDesign, {options.formatKind, options.formatName, printed})};
        return {title, say(Text::SubjectDesignValues, {options.formatKind, options.formatName, pdf::valueRange(values), printed})};
    }
    // With no values, the --data text stands for the one label.
    return pdf::labelsInfo(values.empty() ? std::vector<std::string>{options.data} : values, count, language);
}

namespace {

// Where the next label of a run goes.
struct RunSlot {
    int page = 0;
    int left = 0;
    int top = 0;
};

// The label once per value (once as it is when values is empty), each copies times in turn, at
// the places nextSlot gives; each is numbered by its value's place.
template <typename NextSlot>
PrintPlan planRun(const document::Label& label, const std::vector<std::string>& values, int copies,
                  const std::vector<document::RecordFields>& records, NextSlot nextSlot) {
    PrintPlan plan;
    // Each call of nextSlot advances the layout, so slots follow print order: every copy of value
    // 1, then those of value 2.
    const auto placeCopies = [&](int number, const std::shared_ptr<const document::Label>& printed) {
        for (int c = 0; c < copies; ++c) {
            const RunSlot slot = nextSlot();
            plan.push_back({number, printed, slot.page, slot.left, slot.top});
        }
    };
    // No values: one label, numbered 1, unchanged.
    if (values.empty()) placeCopies(1, std::make_shared<const document::Label>(label));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A fresh label for each value carries that value's data and record; the copies of one
        // value share it.
        auto printed = std::make_shared<document::Label>(label);
        printed->data = values[i];
        // Records fewer than values leave the later labels without record fields.
        if (i < records.size()) document::attachRecord(*printed, records[i]);
        placeCopies(static_cast<int>(i) + 1, printed);
    }
    return plan;
}

}  // namespace

PrintPlan batchPlan(const document::Label& label, const std::vector<std::string>& values, int copies,
                    const BatchSettings& settings, const std::vector<document::RecordFields>& records) {
    // The start is stored in box units and converted to twips for the sheet.
    SimpleSheet sheet(unitsToTwips(settings.start.startLeft), unitsToTwips(settings.start.startTop), label.width,
                      label.height, settings.printerKind);
    int page = 0;
    return planRun(label, values, copies, records, [&] {
        const SimpleSheet::Slot slot = sheet.next();
        // page starts at 0 and counts each new page the sheet reports before a slot.
        if (slot.newPageBefore) ++page;
        return RunSlot{page, slot.left, slot.top};
    });
}

PrintPlan stockPlan(const document::Label& label, const std::vector<std::string>& values, int copies,
                    const StockTemplate& stock, const std::vector<document::RecordFields>& records) {
    const std::vector<StockLabel> places = stockLabels(stock);
    // No places means no plan, which also keeps the modulo below from dividing by zero.
    if (places.empty()) return {};
    document::Label sized = label;
    // Every label takes the size of the sheet's first place.
    sized.width = places.front().width;
    sized.height = places.front().height;
    std::size_t placed = 0;
    return planRun(sized, values, copies, records, [&] {
        const StockLabel& place = places[placed % places.size()];
        // placed walks the places in order and wraps onto a new page: with 10 places, the 11th
        // label goes to place 0 on page 1.
        const int page = static_cast<int>(placed++ / places.size());
        return RunSlot{page, place.left, place.top};
    });
}

}  // namespace kestrin::print
