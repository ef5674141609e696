#include "print/output_path.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kestrin::print {

std::string outputPathProblem(const std::string& option, const std::string& path, cli::Language language) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return cli::say(language, cli::Text::NoFolder, {option, folder.string()});
    if (fs::is_directory(file, ec)) return cli::say(language, cli::Text::IsAFolder, {option, path});
    const bool existed = fs::exists(file, ec);
    // Permission bits do not tell (the superuser, read-only mounts): opening for append does,
    // without changing a file that is there.
    const bool writable = static_cast<bool>(std::ofstream(file, std::ios::binary | std::ios::app));
    if (!existed) fs::remove(file, ec);
    if (!writable) {
        return cli::say(language, cli::Text::OptionProblem, {option, cli::say(language, cli::Text::CannotWrite, {path})});
    }
    return {};
}

}  // namespace kestrin::print
