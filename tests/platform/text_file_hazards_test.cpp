// Names that are not plain files and saves that meet trouble: a FIFO with no reader, a linked
// file on a full file system, a signal in the middle of a save, a name longer than the system
// takes. None may hang the program, cut the name, or lose the old contents or leave debris.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "entry/file_output.h"
#include "platform/console.h"
#include "platform/text_file.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

namespace fs = std::filesystem;

constexpr int kSkipStatus = 77;  // the child could not make its private mount

std::string contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool hiddenTemporaryIn(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(".kv")) return true;
    }
    return false;
}

class TextFileHazards : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("kaldervine-hazards-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(TextFileHazards, AFifoWithoutAReaderIsRefusedAtOnceAndOneWithAReaderIsWritten) {
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string reason;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(replaceFileContents(fifo, "text\n", reason));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(reason, "No such device or address");
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(replaceFileContents(fifo, "text\n", reason)) << reason;
    char bytes[16] = {};
    EXPECT_EQ(::read(reader, bytes, sizeof bytes), 5);
    EXPECT_STREQ(bytes, "text\n");
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// What the child checks on its full tmpfs; its exit status is the first check that failed.
int fillAndReplaceLinkedFile(const fs::path& mountPoint) {
    if (::unshare(CLONE_NEWNS) != 0) return kSkipStatus;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kSkipStatus;
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) return kSkipStatus;
    const std::string old(1000, 'o');
    { std::ofstream(mountPoint / "results") << old; }
    if (::link((mountPoint / "results").c_str(), (mountPoint / "other").c_str()) != 0) return 1;
    {
        std::ofstream filler(mountPoint / "filler");
        const std::string block(4096, 'f');
        for (int i = 0; i < 64 && filler; ++i) filler << block << std::flush;
    }
    std::string reason;
    if (replaceFileContents(mountPoint / "results", std::string(20000, 'n'), reason)) return 2;
    if (reason != "No space left on device") return 3;
    if (contents(mountPoint / "results") != old || contents(mountPoint / "other") != old) return 4;
    return 0;
}

TEST_F(TextFileHazards, ALinkedFileOnAFullFileSystemKeepsItsOldContents) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(fillAndReplaceLinkedFile(folder));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kSkipStatus) {
        GTEST_SKIP() << "no private mount namespace (unshare -m needs root)";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 link, 2 written, 3 reason, 4 old contents lost";
}

// A save of a large text in a child with the console's signal handlers; SIGTERM comes once
// its hidden temporary is there. True when the signal came in time (else the save was done).
bool interruptSave(const fs::path& folder, int& status) {
    const pid_t child = ::fork();
    if (child == 0) {
        Console console;
        console.outputFd = ::open("/dev/null", O_WRONLY);
        catchInterrupts(console);
        std::string reason;
        replaceFileContents(folder / "results", std::string(std::size_t{256} << 20, 'x'), reason);
        ::_exit(0);
    }
    bool seen = false;
    while (!seen && ::waitpid(child, &status, WNOHANG) == 0) seen = hiddenTemporaryIn(folder);
    if (seen) ::kill(child, SIGTERM);
    if (seen) ::waitpid(child, &status, 0);
    return seen;
}

TEST_F(TextFileHazards, ASignalDuringASaveLeavesNoHiddenTemporary) {
    // A signal that comes as the save ends (the rename done) ends the program all the same:
    // that attempt does not count, the next is made. No attempt may leave the temporary.
    bool interrupted = false;
    for (int attempt = 0; attempt < 10 && !interrupted; ++attempt) {
        fs::remove(folder / "results");
        int status = 0;
        const bool signalled = interruptSave(folder, status);
        EXPECT_FALSE(hiddenTemporaryIn(folder)) << attempt;
        interrupted = signalled && WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM &&
                      !fs::exists(folder / "results");
    }
    EXPECT_TRUE(interrupted) << "the signal never came during the save";
}

TEST_F(TextFileHazards, ANameLongerThanTheSystemTakesIsRefusedNotCut) {
    const std::string name = (folder / std::string(4000, 'a')).string();
    std::string reason;
    EXPECT_FALSE(replaceFileContents(name, "text\n", reason));
    EXPECT_EQ(reason, "File name too long");
    // Typed at a file prompt, the whole name reaches the system.
    Console console;
    testing::openTestConsole(console, {name, ""});
    std::string typed = readLine(console, kMaxNameLength);
    EXPECT_EQ(typed, name);
    EXPECT_FALSE(saveTextFile(console, "    Name = ", typed, "text\n", "Results"));
    EXPECT_NE(console.transcript.find(" could not be written: File name too long\n"),
              std::string::npos);
    EXPECT_TRUE(fs::is_empty(folder)) << "nothing written under a shorter name";
}

}  // namespace
}  // namespace kaldervine
