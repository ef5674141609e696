#include "print/record_list_print.h"

namespace kestrin::print {

RecordListPlan recordListPlan(const document::Label& design, const std::vector<storage::BarcodeFields>& records,
                              const BatchSettings& settings) {
    const ValueList list = recordValues(records, "", cli::Language::Chinese);
    if (!list.error.empty()) return {{}, list.error};
    return {batchPlan(design, list.values, 1, settings, list.records), {}};
}

}  // namespace kestrin::print
