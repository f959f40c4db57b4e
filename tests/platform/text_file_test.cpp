// Whole-file replacement: the new text complete, or the old file untouched and no debris.
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kaldervine {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("kaldervine-text-file-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
};

TEST_F(TextFileTest, ReplacesAnExistingFileWholeAndKeepsItsMode) {
    fs::path file = folder / "results.txt";
    std::ofstream(file) << "old text\n";
    ::chmod(file.c_str(), 0640);
    std::string reason;
    ASSERT_TRUE(replaceFileContents(file.string(), "new\ntext\n", reason)) << reason;
    EXPECT_EQ(contents(file), "new\ntext\n");
    struct stat status {};
    ::stat(file.c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(), 1u) << "no temporary file left behind";
}

TEST_F(TextFileTest, ASymbolicLinkStillPointsAtTheReplacedFile) {
    fs::path file = folder / "target.ps";
    std::ofstream(file) << "old";
    fs::create_symlink(file, folder / "link.ps");
    std::string reason;
    ASSERT_TRUE(replaceFileContents((folder / "link.ps").string(), "new", reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(folder / "link.ps"));
    EXPECT_EQ(contents(file), "new");
}

TEST_F(TextFileTest, FailuresLeaveNothingBehindAndSayWhy) {
    fs::path existing = folder / "plain";
    std::ofstream(existing) << "keep me";
    const struct {
        std::string name;
        const char* reason;
    } cases[] = {
        {(folder / "missing" / "file.txt").string(), "No such file or directory"},
        {folder.string(), "Is a directory"},
        {(existing / "file.txt").string(), "Not a directory"},
        {"/dev/full", "No space left on device"},
        {"", "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(replaceFileContents(c.name, "text", reason)) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
    EXPECT_EQ(contents(existing), "keep me");
    EXPECT_EQ(entries(), 1u);
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << "a device is written in place, never replaced";
}

}  // namespace
}  // namespace kaldervine
