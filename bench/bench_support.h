#pragma once
// What the benchmarks share: a user interface that says nothing and a fresh data folder.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/ui.h"
#include "document/label_page.h"
#include "storage/file_system.h"

namespace kestrin::bench {

class SilentUi final : public Ui {
public:
    void message(MessageIcon, std::string_view, std::string_view) override {}
    void beep() override {}
    void endProgram() override {}
};

// A data folder of its own under the temporary folder, with 记录资料 made; gone with the object.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrin-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        std::filesystem::create_directories(storage::recordsFolder(path_));
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Every index a label can take (1..250 less the five never given out), scattered over the
// paper, each with a barcode and a text item; `more` adds to each label after that.
inline void fillEveryLabel(document::LabelPage& page,
                           const std::function<void(document::LabelPage&, int index)>& more = {}) {
    for (int n = 0; auto made = page.createLabel(); ++n) {
        const int i = *made;
        document::Label& label = page.label(i);
        label.left = (n * 937) % 9000;
        label.top = (n * 613) % 15000;
        label.data = "KV-" + std::to_string(1000 + n);
        page.addTextItem(i, 1800, 60);
        if (more) more(page, i);
    }
}

}  // namespace kestrin::bench
