// The typed input cut after every line of whole sessions: each cut ends the program cleanly,
// with the window closed, the console black and cleared, no partial file, and the status of
// the place where the input ran out (0 at the main menu, 3 inside a dialogue).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "files/figure_checks.h"
#include "support/binary_run.h"
#include "support/experiment_sessions.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

namespace fs = std::filesystem;
using testing::BinaryOptions;
using testing::ProgramEnded;
using testing::ScratchFolder;
using testing::ScriptedProgram;
using testing::Session;

constexpr auto kCutTimeLimit = std::chrono::seconds(20);

std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        contents[entry.path().string()] = testing::readWholeFile(entry.path());
    }
    return contents;
}

void emptyFolder(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

int statusAtCut(const Session& session, std::size_t cut) {
    return session.lines[cut].atMainMenu ? 0 : 3;
}

// Every file of a cut session is one the whole session writes, whole.
void expectOnlyCompleteFiles(const fs::path& folder,
                             const std::map<std::string, std::string>& complete,
                             const std::string& where) {
    for (const auto& [name, text] : folderContents(folder)) {
        auto found = complete.find(name);
        ASSERT_NE(found, complete.end()) << where << ": unexpected file " << name;
        EXPECT_EQ(text, found->second) << where << ": partial " << name;
    }
}

// The whole session in an emptied folder: it ends at its exit entry having written every
// file it names; returns the files.
std::map<std::string, std::string> runWholeSession(const Session& session, const fs::path& folder) {
    emptyFolder(folder);
    ScriptedProgram program(testing::typedLines(session, session.lines.size()));
    EXPECT_EQ(program.run(), 0) << session.name;
    EXPECT_TRUE(program.state.quitRequested) << session.name;
    EXPECT_TRUE(program.console.typedLines.empty()) << session.name;
    EXPECT_EQ(program.console.transcript.find("could not be written"), std::string::npos);
    auto contents = folderContents(folder);
    EXPECT_EQ(contents.size(), session.writtenFiles.size()) << session.name;
    for (const auto& name : session.writtenFiles) {
        EXPECT_FALSE(contents[name].empty()) << session.name << ": " << name;
    }
    return contents;
}

TEST(EndOfInput, TheWholeSessionsRunToTheirEndAndWriteTheirFiles) {
    ScratchFolder scratch;
    for (const Session& session : testing::experimentSessions(scratch.path.string())) {
        runWholeSession(session, scratch.path);
    }
}

TEST(EndOfInput, EveryCutEndsTheRunCleanlyWithTheStatusOfItsPlace) {
    ScratchFolder scratch;
    for (const Session& session : testing::experimentSessions(scratch.path.string())) {
        const auto complete = runWholeSession(session, scratch.path);
        for (std::size_t cut = 0; cut < session.lines.size(); ++cut) {
            const std::string where = session.name + " cut before line " + std::to_string(cut);
            emptyFolder(scratch.path);
            ScriptedProgram program(testing::typedLines(session, cut));
            auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(program.run(), statusAtCut(session, cut)) << where;
            EXPECT_LT(std::chrono::steady_clock::now() - start, kCutTimeLimit) << where;
            EXPECT_FALSE(program.window.open) << where;
            EXPECT_EQ(program.console.idle, nullptr) << where;
            EXPECT_TRUE(program.console.transcript.ends_with("[BLACK][CLEAR]\n")) << where;
            EXPECT_FALSE(program.state.quitRequested) << where;
            const std::string& error = program.console.errorTranscript;
            if (statusAtCut(session, cut) == 0) {
                EXPECT_EQ(error, "") << where;
            } else {
                EXPECT_TRUE(error.starts_with("kaldervine: the input ended at \"")) << where;
                EXPECT_EQ(error.find('\n'), error.size() - 1) << where << ": one line";
            }
            expectOnlyCompleteFiles(scratch.path, complete, where);
        }
    }
}

// The real binary on a terminal, its figures in SDL's offscreen driver: the input cut while a
// figure is on show, at a file name, inside the sampling dialog and at the main menu.
TEST(EndOfInput, TheBinaryEndsCleanlyWhereverTheInputIsCut) {
    ScratchFolder scratch;
    const Session session = testing::experimentSessions(scratch.path.string()).front();
    std::size_t fileName = 0;  // the name of the spectrum's file, typed after its figure
    while (session.lines[fileName].text != session.writtenFiles.front()) ++fileName;
    const std::size_t cuts[] = {fileName - 1, fileName, fileName + 4, 2, 1};
    for (std::size_t cut : cuts) {
        emptyFolder(scratch.path);
        BinaryOptions options;
        options.terminal = true;
        options.environment = {"SDL_VIDEODRIVER=offscreen"};
        options.workingDirectory = scratch.path.string();
        auto run = testing::runBinary(testing::typedInput(session, cut), options);
        const std::string where = "cut before line " + std::to_string(cut);
        EXPECT_EQ(run.exitStatus, statusAtCut(session, cut)) << where << "\n" << run.output;
        // Inside a dialogue the line on standard error (the same terminal) comes last.
        const std::string_view given = "\x1b[37;40m\x1b[2J\x1b[H\x1b[0m\x1b[2J\x1b[H";
        const std::size_t reset = run.output.rfind(given);
        ASSERT_NE(reset, std::string::npos) << where;
        const std::string after = run.output.substr(reset + given.size());
        if (statusAtCut(session, cut) == 0) {
            EXPECT_EQ(after, "") << where;
        } else {
            EXPECT_TRUE(after.starts_with("kaldervine: the input ended at \"")) << where << after;
            EXPECT_EQ(after.find('\n'), after.size() - 1) << where << ": one line";
        }
        EXPECT_EQ(run.output.find("FATAL"), std::string::npos) << where;
        for (const auto& [name, text] : folderContents(scratch.path)) {
            EXPECT_FALSE(fs::path(name).filename().string().starts_with(".")) << where << name;
        }
    }
}

}  // namespace
}  // namespace kaldervine
