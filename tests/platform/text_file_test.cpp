// Whole-file replacement: the new text complete, or the old file untouched and no debris.
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/unprivileged_user.h"

namespace kaldervine {
namespace {

namespace fs = std::filesystem;

// Exercises replaceFileContents against real files in a folder that the fixture makes afresh for
// each test and removes afterwards. A test sets up one starting state, such as a plain file, a
// link, a hard link or a read-only file, calls the function, and then looks at the result from
// outside. It checks the text through contents(), the kind and mode of the file through the file
// system, and leftover files through entries(). The reason string is filled by the call and
// compared with the system's own wording, so the expected texts are those of an English locale on
// Linux.
class TextFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process number keeps test programs running at the same time apart, and the test name
        // does the same for tests within one program.
        folder = fs::temp_directory_path() /
                 ("kaldervine-text-file-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run that was killed could bear the same name, and its files
        // would upset the counts of entries().
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string contents(const fs::path& path) {
        // A file that cannot be opened reads as empty text, so a missing file fails a comparison
        // with expected text instead of throwing.
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts the names directly in the folder, hidden ones included but not those in subfolders. A
    // leftover temporary file therefore shows up as one entry too many, whatever it is called.
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
};

TEST_F(TextFileTest, ReplacesAnExistingFileWholeAndKeepsItsMode) {
    fs::path file = folder / "results.txt";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the replacement starts.
    std::ofstream(file) << "old text\n";
    ::chmod(file.c_str(), 0640);
    std::string reason;
    ASSERT_TRUE(replaceFileContents(file.string(), "new\ntext\n", reason)) << reason;
    EXPECT_EQ(contents(file), "new\ntext\n");
    struct stat status {};
    ::stat(file.c_str(), &status);
    // The mask drops the file-type bits of st_mode and leaves the permissions. 0640 is set by
    // chmod beforehand because it differs from the 0644 that a new file gets under the common
    // umask 022, so a mode that was not carried over would be noticed.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(), 1u) << "no temporary file left behind";
}

TEST_F(TextFileTest, ASymbolicLinkStillPointsAtTheReplacedFile) {
    fs::path file = folder / "target.ps";
    std::ofstream(file) << "old";
    fs::create_symlink(file, folder / "link.ps");
    std::string reason;
    ASSERT_TRUE(replaceFileContents((folder / "link.ps").string(), "new", reason)) << reason;
    // Both checks are needed: a rename over the link's own name would give the right text when
    // read through the link, yet turn the link into a plain file and leave the target old.
    EXPECT_TRUE(fs::is_symlink(folder / "link.ps"));
    EXPECT_EQ(contents(file), "new");
}

// Each link is made in the folder, pointing at `pointsAt`; the text must land in `lands`.
TEST_F(TextFileTest, SymbolicLinksAreWrittenThroughDanglingOrNot) {
    const struct {
        const char* what;
        bool targetExists;
        bool absolute;
        bool throughSecondLink;
    } cases[] = {
        {"a link to an existing file", true, false, false},
        {"a dangling link", false, false, false},
        {"a dangling link by an absolute path", false, true, false},
        {"a link to a dangling link", false, false, true},
        {"a link to a link to an existing file", true, true, true},
    };
    for (const auto& c : cases) {
        // The cases share one test and so one folder; it is emptied here because a target or link
        // from the case before would change what the next one tests.
        fs::remove_all(folder);
        fs::create_directories(folder / "figures");
        const fs::path target = folder / "figures" / "spectrum.ps";
        if (c.targetExists) std::ofstream(target) << "old";
        // A relative link is resolved from the folder that holds the link, not from the working
        // directory, so "figures/spectrum.ps" in link.ps leads to the target wherever the tests
        // are started.
        const fs::path pointsAt = c.absolute ? target : fs::path("figures/spectrum.ps");
        fs::path link = folder / "link.ps";
        fs::create_symlink(pointsAt, link);
        // The chain is then second.ps to link.ps to figures/spectrum.ps, and the text is written
        // through the outer link. Both links must survive, hence the two is_symlink checks below.
        if (c.throughSecondLink) {
            fs::create_symlink("link.ps", folder / "second.ps");
            link = folder / "second.ps";
        }
        std::string reason;
        ASSERT_TRUE(replaceFileContents(link.string(), "new", reason)) << c.what << ": " << reason;
        EXPECT_TRUE(fs::is_symlink(folder / "link.ps")) << c.what;
        EXPECT_TRUE(fs::is_symlink(link)) << c.what;
        EXPECT_EQ(contents(target), "new") << c.what;
        // The one entry expected is the target itself, also in the dangling cases, where the
        // replacement has to create it.
        EXPECT_EQ(
            std::distance(fs::directory_iterator(folder / "figures"), fs::directory_iterator()), 1)
            << c.what << ": no temporary file left beside the target";
    }
}

TEST_F(TextFileTest, ALoopOfLinksIsRefused) {
    // The two links point at each other, so following either never reaches a file. Both must still
    // be there afterwards, which is the count of 2.
    fs::create_symlink("b", folder / "a");
    fs::create_symlink("a", folder / "b");
    std::string reason;
    EXPECT_FALSE(replaceFileContents((folder / "a").string(), "text", reason));
    EXPECT_EQ(reason, "Too many levels of symbolic links");
    EXPECT_EQ(entries(), 2u);
}

// Renaming a new file over one name would leave the other names with the old text.
TEST_F(TextFileTest, AFileWithOtherHardLinksIsWrittenInPlace) {
    const fs::path first = folder / "results.txt";
    const fs::path second = folder / "copy.txt";
    // The old text is 18 bytes and the new one 4, so writing in place without shortening the file
    // would leave 14 old bytes at its end and fail the comparison.
    std::ofstream(first) << "a longer old text\n";
    fs::create_hard_link(first, second);
    std::string reason;
    ASSERT_TRUE(replaceFileContents(second.string(), "new\n", reason)) << reason;
    EXPECT_EQ(contents(first), "new\n");
    EXPECT_EQ(contents(second), "new\n");
    // Equal texts alone could also come from two separate files; equivalence and a link count of 2
    // show that both names still lead to one file.
    EXPECT_TRUE(fs::equivalent(first, second));
    EXPECT_EQ(fs::hard_link_count(first), 2u);
    EXPECT_EQ(entries(), 2u);
}

// The temporary file must not be longer than the name: 255 bytes is the system's limit.
TEST_F(TextFileTest, ANameNearTheSystemsLimitIsWrittenAndReplaced) {
    // At 250 bytes a temporary name made by adding more than 5 characters to the file's name would
    // already be refused, and at 255 adding a single one would be. The first call creates the file
    // and the second replaces it, so both paths meet the limit.
    for (std::size_t length : {250u, 255u}) {
        const fs::path file = folder / std::string(length, 'f');
        std::string reason;
        ASSERT_TRUE(replaceFileContents(file.string(), "first", reason))
            << length << ": " << reason;
        ASSERT_TRUE(replaceFileContents(file.string(), "second", reason))
            << length << ": " << reason;
        EXPECT_EQ(contents(file), "second") << length;
        fs::remove(file);
    }
    EXPECT_EQ(entries(), 0u);
}

// The rename would side-step the file's permissions; the user is refused as by any editor.
TEST_F(TextFileTest, AFileTheUserMayNotWriteIsRefusedWithTheSystemsReason) {
    const fs::path file = folder / "read-only.ps";
    std::ofstream(file) << "keep me";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink("read-only.ps", folder / "link.ps");
    // Root passes the permission checks on files, so the refusal can be seen only when the calls
    // are made as an ordinary user.
    testing::runAsUnprivilegedUser(folder, [&] {
        // The link is tried as well because permissions count on the file it leads to, not on the
        // link.
        for (const fs::path& name : {file, folder / "link.ps"}) {
            std::string reason;
            EXPECT_FALSE(replaceFileContents(name.string(), "new", reason)) << name;
            EXPECT_EQ(reason, "Permission denied") << name;
        }
        EXPECT_EQ(contents(file), "keep me");
        EXPECT_EQ(entries(), 2u);
    });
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
        // A fresh string for each case keeps the reason of one failure from passing for that of
        // the next.
        std::string reason;
        EXPECT_FALSE(replaceFileContents(c.name, "text", reason)) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
    EXPECT_EQ(contents(existing), "keep me");
    // Only "plain" may remain: the absent folder "missing" must not have been created on the way
    // to the refusal.
    EXPECT_EQ(entries(), 1u);
    EXPECT_TRUE(fs::is_character_file("/dev/full"))
        << "a device is written in place, never replaced";
}

}  // namespace
}  // namespace kaldervine
