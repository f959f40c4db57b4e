// Every file the program writes, made to fail: the results file and each kind of figure file,
// plain and TeX, under a name in a missing folder, a name that is a folder, a path through a
// regular file, /dev/full, a folder without write permission or a read-only file (not as
// root) and a file-size limit. The user is told and asked for another name, an existing file
// stays as it was, nothing partial is left, the session goes on with its models and the figure
// number is not taken; another name typed then saves the file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "files/figure_checks.h"
#include "support/scripted_session.h"
#include "support/unprivileged_user.h"

namespace kaldervine {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;
using testing::ScriptedProgram;

struct FileKind {
    const char* name;
    std::vector<std::string> before;  // typed lines up to the file-name prompt
    std::vector<std::string> after;   // back to the main menu once the file is dealt with
    bool takesFigureNumber;
};

// From the main menu, with the AR(2) model of the typical experiment specified.
const std::vector<FileKind> kKinds = {
    {"spectrum", {"4", ""}, {}, true},
    {"continuous autocorrelation", {"3", "10", "", "y", ""}, {}, true},
    {"pole-zero", {"5", ""}, {}, false},
    // The spectrum figure comes first (its file declined), then the sampling dialog.
    {"misspecified spectrum", {"6", "", "", "", "3", "3", "2", "1", "n", "", ""}, {"5"}, true},
    {"misspecified autocorrelation",
     {"6", "", "", "", "2", "3", "2", "1", "n", "", "10", ""},
     {"5"},
     true},
    {"results", {"7", "1"}, {}, false},
};

struct Failure {
    const char* what;
    std::string name;   // relative to the scratch folder, or absolute
    bool existingFile;  // an old file of that name is there and must stay as it was
};

const std::string kOldText = "old\n";

// `goodFails`: under the file-size limit the last figure cannot be written either.
std::vector<std::string> sessionFor(const FileKind& kind, bool tex, const std::string& failing,
                                    const std::string& good, bool goodFails) {
    std::vector<std::string> lines = {"",  "1", "y",  tex ? "y" : "n", "6", "2", "y", "y",
                                      "2", "1", "30", "0.9",           "",  "",  "n", "",
                                      ""};
    lines.insert(lines.end(), kind.before.begin(), kind.before.end());
    lines.push_back(failing);
    lines.push_back("");  // the RETURN after the message
    lines.insert(lines.end(), kind.after.begin(), kind.after.end());
    // A spectrum figure that can be written: it takes the figure number the failed one left.
    for (const char* line : {"4", ""}) lines.emplace_back(line);
    lines.push_back(good);
    if (goodFails) lines.emplace_back("");
    for (const char* line : {"7", "3"}) lines.emplace_back(line);
    return lines;
}

// Files that a failed write could leave: the temporary ".name.XXXXXX" beside the target.
void expectNoTemporaryFiles(const fs::path& folder, const std::string& where) {
    for (const auto& entry :
         fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << where << entry.path();
    }
}

void runFailure(const FileKind& kind, bool tex, const Failure& failure, const fs::path& scratch,
                bool limitFileSize) {
    const std::string where = std::string(kind.name) + (tex ? " (TeX) " : " ") + failure.what;
    const std::string failing =
        failure.name.starts_with("/") ? failure.name : (scratch / failure.name).string();
    const std::string good = (scratch / "good.ps").string();
    fs::remove(good);
    if (failure.existingFile) testing::writeWholeFile(failing, kOldText);
    auto lines = sessionFor(kind, tex, failing, good, limitFileSize);
    ScriptedProgram program(std::deque<std::string>(lines.begin(), lines.end()));

    rlimit previous{};
    if (limitFileSize) {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        small.rlim_cur = kOldText.size();
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    int status = program.run();
    if (limitFileSize) ::setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_EQ(status, 0) << where << ": the session went on to its exit";
    EXPECT_TRUE(program.console.typedLines.empty()) << where;
    EXPECT_NE(program.console.transcript.find("[BEEP]\n    The file " + failing +
                                              " could not be written: "),
              std::string::npos)
        << where;
    EXPECT_TRUE(program.state.specifiedModel.parametersSet) << where;
    EXPECT_EQ(program.state.specifiedModel.arOrder, 2) << where;
    if (failure.existingFile) {
        EXPECT_EQ(testing::readWholeFile(failing), kOldText) << where;
    }
    expectNoTemporaryFiles(scratch, where);
    if (!limitFileSize) {
        EXPECT_NE(testing::readWholeFile(good).find("Figure 1."), std::string::npos)
            << where << ": the failed file took no number";
        EXPECT_EQ(program.state.figureNumber, 2) << where;
    }
}

class FailingFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(scratch.path / "a-folder");
        testing::writeWholeFile(scratch.path / "a-file", "a regular file\n");
    }
    ScratchFolder scratch;
};

TEST_F(FailingFiles, EveryFileKindInBothFormsFailsWithoutHarm) {
    const std::vector<Failure> failures = {
        {"in a missing folder", "missing/name", false},
        {"that is a folder", "a-folder", false},
        {"through a regular file", "a-file/name", false},
        {"on a full disk", "/dev/full", false},
    };
    for (const FileKind& kind : kKinds) {
        for (bool tex : {false, true}) {
            for (const Failure& failure : failures) {
                runFailure(kind, tex, failure, scratch.path, false);
            }
        }
    }
    EXPECT_TRUE(fs::is_directory(scratch.path / "a-folder"));
    EXPECT_EQ(testing::readWholeFile(scratch.path / "a-file"), "a regular file\n");
}

// The name asked again after a failure saves the file, which takes the number the failed one
// did not: figure 1 for an ordinary figure.
TEST_F(FailingFiles, AnotherNameTypedAfterAFailureSavesTheFile) {
    const std::string failing = (scratch.path / "missing" / "name").string();
    const std::string retried = (scratch.path / "retried").string();
    for (const FileKind& kind : kKinds) {
        for (bool tex : {false, true}) {
            const std::string where = std::string(kind.name) + (tex ? " (TeX)" : "");
            fs::remove(retried);
            auto lines = sessionFor(kind, tex, failing, retried, false);
            // The RETURN that gave up becomes the second name; the spectrum's file is declined.
            auto gaveUp = std::find(lines.begin(), lines.end(), failing) + 1;
            *gaveUp = retried;
            lines[lines.size() - 3] = "";
            ScriptedProgram program(std::deque<std::string>(lines.begin(), lines.end()));
            EXPECT_EQ(program.run(), 0) << where;
            EXPECT_TRUE(program.console.typedLines.empty()) << where;
            const std::string& transcript = program.console.transcript;
            EXPECT_NE(transcript.find(" could not be written: No such file or directory\n\n"
                                      "    Name the "),
                      std::string::npos)
                << where;
            EXPECT_NE(transcript.find(" written to " + retried + "\n"), std::string::npos) << where;
            const std::string text = testing::readWholeFile(retried);
            if (kind.takesFigureNumber) {
                EXPECT_NE(text.find("Figure 1."), std::string::npos) << where;
                EXPECT_EQ(program.state.figureNumber, 2) << where;
            } else {
                EXPECT_FALSE(text.empty()) << where;
                EXPECT_EQ(program.state.figureNumber, 1) << where;
            }
        }
    }
}

// The file-size limit stands for a disk that fills during the write: an old file survives.
TEST_F(FailingFiles, AWriteCutShortLeavesTheOldFileAsItWas) {
    std::signal(SIGXFSZ, SIG_IGN);
    for (const FileKind& kind : kKinds) {
        for (bool tex : {false, true}) {
            runFailure(kind, tex, {"cut short", "existing", true}, scratch.path, true);
        }
    }
    std::signal(SIGXFSZ, SIG_DFL);
}

TEST_F(FailingFiles, AFolderWithoutWritePermissionLeavesTheOldFileAsItWas) {
    const fs::path locked = scratch.path / "locked";
    fs::create_directory(locked);
    auto writeIntoTheLockedFolder = [&] {
        for (const FileKind& kind : kKinds) {
            for (bool tex : {false, true}) {
                fs::permissions(locked, fs::perms::owner_all);
                testing::writeWholeFile(locked / "name", kOldText);
                fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
                runFailure(kind, tex, {"in a read-only folder", "locked/name", false}, scratch.path,
                           false);
                EXPECT_EQ(testing::readWholeFile(locked / "name"), kOldText);
            }
        }
        fs::permissions(locked, fs::perms::owner_all);
    };
    // Root writes into any folder: the sessions run as the user nobody.
    testing::runAsUnprivilegedUser(scratch.path, writeIntoTheLockedFolder);
}

// Renaming over a read-only file would side-step its permissions: it is refused and kept.
TEST_F(FailingFiles, AFileWithoutWritePermissionIsRefusedAndKept) {
    const fs::path readOnly = scratch.path / "read-only.ps";
    auto writeOverTheReadOnlyFile = [&] {
        for (const FileKind& kind : kKinds) {
            for (bool tex : {false, true}) {
                fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_write);
                testing::writeWholeFile(readOnly, kOldText);
                fs::permissions(readOnly, fs::perms::owner_read);
                runFailure(kind, tex, {"that is read-only", "read-only.ps", false}, scratch.path,
                           false);
                EXPECT_EQ(testing::readWholeFile(readOnly), kOldText) << kind.name;
            }
        }
    };
    testing::writeWholeFile(readOnly, kOldText);
    testing::runAsUnprivilegedUser(scratch.path, writeOverTheReadOnlyFile);
}

}  // namespace
}  // namespace kaldervine
