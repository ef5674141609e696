#pragma once
// Printing a list of barcode records with one stored design: one label for each record, its
// barcode the record's and its field tokens showing the record's fields, laid out as the batch
// printer lays out its labels.

#include <string>
#include <vector>

#include "document/label.h"
#include "print/batch_job.h"
#include "print/print_job.h"
#include "storage/barcode_records.h"

namespace kestrin::print {

struct RecordListPlan {
    PrintPlan plan;
    std::string error;  // the first record whose barcode cannot be printed; plan empty then
};

// The plan for the records in their order, one label each.
RecordListPlan recordListPlan(const document::Label& design, const std::vector<storage::BarcodeFields>& records,
                              const BatchSettings& settings);

}  // namespace kestrin::print
