// Hostile typed input: the fuzzer's seed corpus and every case it found run as whole
// sessions, and the confinement that keeps the fuzzer's file names inside its scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/figure_checks.h"
#include "support/experiment_sessions.h"
#include "support/hostile_session.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

const fs::path kCorpus = fs::path(KALDERVINE_TEST_DATA) / ".." / ".." / "fuzz" / "corpus";

// The scripted sessions are the seeds, typed with names relative to the working folder.
// KALDERVINE_UPDATE_CORPUS=1 in the environment writes them.
TEST(HostileInput, TheSeedCorpusHoldsTheScriptedSessions) {
    const bool update = std::getenv("KALDERVINE_UPDATE_CORPUS") != nullptr;
    for (const auto& session : testing::experimentSessions("")) {
        const std::string input = testing::typedInput(session, session.lines.size());
        const fs::path seed = kCorpus / ("session-" + session.name);
        if (update) testing::writeWholeFile(seed, input);
        EXPECT_EQ(testing::readWholeFile(seed), input) << seed;
    }
}

TEST(HostileInput, EveryCorpusInputEndsCleanly) {
    ScratchFolder scratch;
    ASSERT_TRUE(testing::prepareScratchFolder(scratch.path.string()));
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        auto run =
            testing::runHostileSession(testing::readWholeFile(entry.path()), scratch.path.string());
        EXPECT_TRUE(run.status == 0 || run.status == 3) << entry.path() << ": " << run.status;
        EXPECT_FALSE(run.windowOpen) << entry.path();
        EXPECT_FALSE(run.nonFiniteShown) << entry.path();
        EXPECT_TRUE(run.transcript.ends_with("[BLACK][CLEAR]\n")) << entry.path();
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

// An estimate with a unit root has an infinite spectrum at frequency 0: its figures are
// reported as impossible instead of drawn.
TEST(HostileInput, AnEstimateWithAUnitRootShowsNoNonFiniteNumber) {
    ScratchFolder scratch;
    ASSERT_TRUE(testing::prepareScratchFolder(scratch.path.string()));
    auto run = testing::runHostileSession(
        testing::readWholeFile(kCorpus / "case-estimate-with-a-unit-root"), scratch.path.string());
    EXPECT_FALSE(run.nonFiniteShown);
}

TEST(HostileInput, NonFiniteNumbersAreFoundAsWordsOnly) {
    EXPECT_TRUE(testing::showsNonFiniteNumber("    alpha(1) =    nan\n"));
    EXPECT_TRUE(testing::showsNonFiniteNumber("      gamma[0] =-inf"));
    EXPECT_TRUE(testing::showsNonFiniteNumber("inf 0 moveto"));
    EXPECT_TRUE(testing::showsNonFiniteNumber("(-nan) show"));
    EXPECT_FALSE(
        testing::showsNonFiniteNumber("  can be represented exactly only via an "
                                      "infinite-order ARMA model. we infer"));
}

// Whatever is typed at a file-name prompt, the name stays a known name in the scratch folder.
TEST(HostileInput, ConfinedFileNamesStayInsideTheScratchFolder) {
    const std::string scratch = "/tmp/kaldervine-scratch";
    const std::string typed[] = {
        "../escape",  "/etc/passwd", "/dev/full", "a/../../b",           "..",
        "/",          ".",           "~root/x",   std::string(300, '/'), std::string("\0/x", 3),
        "results.txt"};
    for (const std::string& name : typed) {
        fs::path confined = testing::confinedFileName(name, scratch);
        bool known = false;
        for (std::string_view allowed : testing::kConfinedNames) {
            known = known || confined == fs::path(scratch) / allowed;
        }
        EXPECT_TRUE(known) << name << " -> " << confined;
    }
    EXPECT_EQ(testing::confinedFileName("", scratch), "") << "the empty name still declines";
}

// The typical experiment typing names that point outside the scratch folder at every file
// prompt: every one of them is confined, and nothing appears where they point.
TEST(HostileInput, FileNamesTypedInASessionCannotLeaveTheScratchFolder) {
    ScratchFolder scratch;
    ScratchFolder outside;
    ASSERT_TRUE(testing::prepareScratchFolder(scratch.path.string()));
    auto session = testing::experimentSessions("").front();
    const std::string escapes[] = {outside.path.string() + "/absolute",
                                   "../" + outside.path.filename().string() + "/relative",
                                   outside.path.string(), "/dev/full"};
    std::size_t next = 0;
    for (auto& line : session.lines) {
        for (const auto& name : session.writtenFiles) {
            if (line.text == name) line.text = escapes[next++ % std::size(escapes)];
        }
    }
    ASSERT_EQ(next, session.writtenFiles.size());
    const std::string input = testing::typedInput(session, session.lines.size());
    auto run = testing::runHostileSession(input, scratch.path.string());
    EXPECT_TRUE(run.status == 0 || run.status == 3) << run.status;
    EXPECT_TRUE(fs::is_empty(outside.path));
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path)) {
        EXPECT_EQ(entry.path().parent_path(), scratch.path) << entry.path();
    }
    // The prompts were met (a name that cannot be written takes the next line as its RETURN,
    // so the session strays from its script) and no message names a path outside.
    EXPECT_NE(run.transcript.find("    Name the PostScript File = "), std::string::npos);
    EXPECT_EQ(run.transcript.find(outside.path.string()), std::string::npos);
    EXPECT_EQ(run.transcript.find("/dev/full"), std::string::npos);
}

}  // namespace
}  // namespace kaldervine
