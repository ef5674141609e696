/*
 * Checks outputPathProblem, which answers for an output option such as --pdf or --png whether its
 * path can be written: an empty string when it can, else one message naming the option and the
 * fault, in English or Chinese. Each test works in a fresh folder under the system temp directory,
 * made in SetUp and removed with its contents in TearDown.
 */
#include "print/output_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kestrin::print {
namespace {

namespace fs = std::filesystem;

class OutputPath : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name in the folder name keep separate runs and separate
        // tests from sharing files.
        folder_ = fs::temp_directory_path() / ("kestrin-output-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string at(const std::string& name) const { return (folder_ / name).string(); }
    fs::path folder_;
};

TEST_F(OutputPath, AWritablePlaceIsFineAndLeftAsItWas) {
    EXPECT_EQ(outputPathProblem("--pdf", at("new.pdf"), cli::Language::English), "");
    EXPECT_FALSE(fs::exists(at("new.pdf")));  // the probe leaves nothing behind
    // A file that already has content lets the test see that probing it neither truncates nor
    // rewrites it.
    std::ofstream(at("old.pdf")) << "kept";
    EXPECT_EQ(outputPathProblem("--pdf", at("old.pdf"), cli::Language::English), "");
    std::ifstream in(at("old.pdf"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
}

TEST_F(OutputPath, APlaceThatCannotBeWrittenIsNamed) {
    // sub is a folder, so a path naming it gets the is-a-folder message rather than the
    // missing-folder one.
    fs::create_directories(folder_ / "sub");
    struct Case { std::string option, path; cli::Language language; std::string problem; };
    const Case cases[] = {
        {"--pdf", at("missing/x.pdf"), cli::Language::English, "--pdf: the folder " + at("missing") + " does not exist"},
        {"--png", at("missing/x.png"), cli::Language::Chinese, "--png：资料夹 " + at("missing") + " 不存在"},
        {"--pdf", at("sub"), cli::Language::English, "--pdf: " + at("sub") + " is a folder"},
        // Nobody, not even the superuser, creates files in /proc.
        {"--pdf", "/proc/x.pdf", cli::Language::English, "--pdf: cannot write the file /proc/x.pdf"},
        {"--pdf", "/proc/x.pdf", cli::Language::Chinese, "--pdf：无法写入档案 /proc/x.pdf"},
    };
    for (const Case& c : cases) EXPECT_EQ(outputPathProblem(c.option, c.path, c.language), c.problem);
}

}  // namespace
}  // namespace kestrin::print
