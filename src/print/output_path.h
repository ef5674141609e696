#pragma once
// The file a batch job writes to, looked at before anything is drawn: a job that cannot be
// written says so in one line instead of drawing a whole document into nowhere.

#include <string>

#include "common/cli_text.h"

namespace kestrin::print {

// "" when path can be written, else the problem, naming option. An existing file is left
// as it is; a new one is created to find out and removed again.
std::string outputPathProblem(const std::string& option, const std::string& path, cli::Language language);

}  // namespace kestrin::print
