#include "print/record_list_print.h"

#include "engine/barcode_drawing.h"

namespace kestrin::print {

RecordListPlan recordListPlan(const document::Label& design, const std::vector<storage::BarcodeFields>& records,
                              const BatchSettings& settings) {
    // A record that cannot be printed is named by its place in the list printed.
    std::vector<storage::BarcodeRow> rows;
    rows.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) rows.push_back({records[i], i});
    const ValueList list = recordValues(rows, cli::Language::Chinese, engine::isFullAscii(design));
    if (!list.error.empty()) return {{}, list.error};
    return {batchPlan(design, list.values, 1, settings, list.records), {}};
}

}  // namespace kestrin::print
