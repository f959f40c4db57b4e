// The typed lines of the sessions that walk the whole program.
#include "support/experiment_sessions.h"

#include <initializer_list>

namespace kaldervine::testing {
namespace {

// Builds a session line by line; `menu` marks the answers typed at the main menu.
struct SessionBuilder {
    Session session;
    std::string folder;

    void type(std::initializer_list<const char*> lines) {
        for (const char* line : lines) session.lines.push_back({line, false});
    }
    void menu(const char* choice) { session.lines.push_back({choice, true}); }
    void file(const std::string& name) {
        std::string path = folder.empty() ? name : folder + "/" + name;
        session.lines.push_back({path, false});
        session.writtenFiles.push_back(path);
    }
};

// AR(2) by polar poles, PostScript on, the spectrum, the sampling dialog at rate 3 with
// p = 2 and q = 1, the misspecified spectrum and the two pole-zero diagrams with files, the
// results file, exit.
Session typicalExperiment(const std::string& folder) {
    SessionBuilder b{{"typical-experiment", {}, {}}, folder};
    b.type({""});
    b.menu("2");
    b.type({"y", "y", "2", "1", "30", "0.9", "", "", "n", "", ""});
    b.menu("1");
    b.type({"y", "n", "6"});
    b.menu("6");
    b.type({""});
    b.file("spectrum.ps");
    b.type({"", "1", "3", "2", "1", "n", "", "3", ""});
    b.file("misspecified.ps");
    b.type({"4", ""});
    b.file("pole-zero.ps");
    b.type({"5"});
    b.menu("7");
    b.type({"1"});
    b.file("results.txt");
    b.menu("7");
    b.type({"3"});
    return b.session;
}

// Poles in Cartesian form (a pair and a real root), zeros by their coefficients, the page
// dialog asked by the first plot, the spectrum and the pole-zero diagram without files.
Session cartesianSession(const std::string& folder) {
    SessionBuilder b{{"cartesian-form", {}, {}}, folder};
    b.type({""});
    b.menu("2");
    b.type({"y", "n", "y", "3", "1", "0.5", "0.5", "-0.4", "", ""});
    b.type({"y", "n", "n", "1", "1", "0.5", "", ""});
    b.menu("4");
    b.type({"n", "6", ""});
    b.menu("5");
    b.type({""});
    b.menu("7");
    b.type({"3"});
    return b.session;
}

// Poles by their coefficients with TeX-form figures: both autocorrelation figures, the
// pole-zero diagram, a contaminated estimate with its autocorrelation figure,
// the results file.
Session coefficientSession(const std::string& folder) {
    SessionBuilder b{{"coefficient-form", {}, {}}, folder};
    b.type({""});
    b.menu("1");
    b.type({"y", "y", "3.75"});
    b.menu("2");
    b.type({"y", "n", "n", "2", "1", "-1.5", "0.9", "n", "", ""});
    b.menu("3");
    b.type({"10", "", "y", ""});
    b.file("autocorrelation.tex");
    b.menu("5");
    b.type({""});
    b.file("pole-zero.tex");
    b.menu("6");  // the spectrum is held since choice 3: the explanatory screen comes at once
    b.type({"", "2", "2", "1", "1", "y", "0.5", "", "10", ""});
    b.file("misspecified-autocorrelation.tex");
    b.type({"5"});
    b.menu("7");
    b.type({"1"});
    b.file("results.txt");
    b.menu("7");
    b.type({"3"});
    return b.session;
}

}  // namespace

std::vector<Session> experimentSessions(const std::string& folder) {
    return {typicalExperiment(folder), cartesianSession(folder), coefficientSession(folder)};
}

std::deque<std::string> typedLines(const Session& session, std::size_t count) {
    std::deque<std::string> lines;
    for (std::size_t i = 0; i < count && i < session.lines.size(); ++i) {
        lines.push_back(session.lines[i].text);
    }
    return lines;
}

std::string typedInput(const Session& session, std::size_t count) {
    std::string input;
    for (const std::string& line : typedLines(session, count)) input += line + "\n";
    return input;
}

}  // namespace kaldervine::testing
