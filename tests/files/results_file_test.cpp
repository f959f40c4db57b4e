// The results file: its text line by line (golden files), the name dialog, and the faults of
// a file that cannot be written, after which the dialogue goes on with both models kept.
#include "files/results_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "numerics/process/autocovariance.h"
#include "records/number_notation.h"
#include "support/golden_text.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::matchesGolden;
using testing::ScriptedProgram;

// Models are set up by hand, turned into text by resultsFileText and compared with literals and
// golden files. The dialog tests then pass the same kind of models through writeResultsFile with
// scripted input, and check the transcript, the files on disk and the models left in the program
// state. The model helpers build on each other: setAutoregressive starts from setWhiteNoise, which
// starts from resetModel, so a test that needs a sampling rate sets it last. Each dialog test
// writes inside its own temporary folder, apart from the case that aims at a device.
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// A specified model as the model dialog leaves it: orders, coefficients, roots in both forms,
// gamma(0..p+q+1) with unit variance.
void setWhiteNoise(ArmaModel& model) {
    resetModel(model);
    // Index 0 of each lag polynomial holds the leading 1, so the model's own coefficients start at
    // index 1.
    model.alpha[0] = 1.0;
    model.mu[0] = 1.0;
    model.parametersSet = true;
    model.rootsReady = true;
    // The highest lag is p + q + 1, here 0 + 0 + 1. ASSERT_TRUE returns from the enclosing void
    // function only, so a test that calls this helper still runs on after a failure.
    ASSERT_TRUE(computeAutocovariances(model, 1));
}

// AR(1) with its pole at (degrees 0 or 180, modulus) or AR(2) with a conjugate pair.
void setAutoregressive(ArmaModel& model, double degrees, double modulus, bool pair) {
    setWhiteNoise(model);
    const double radians = degrees * kRadiansPerDegree;
    // Roots are numbered from 1, as in the printed pole(1). The same root is stored twice, and the
    // polar form holds the angle in degrees first and the modulus second; both must describe the
    // same point.
    model.poles[1] = {modulus * std::cos(radians), modulus * std::sin(radians)};
    model.polarPoles[1] = {degrees, modulus};
    if (pair) {
        model.arOrder = 2;
        model.poles[2] = {model.poles[1].re, -model.poles[1].im};
        model.polarPoles[2] = {-degrees, modulus};
        // A conjugate pair z gives (1 - zL)(1 - z'L) = 1 - 2 Re(z) L + |z|^2 L^2. At 120 degrees
        // and modulus 0.9, Re(z) is -0.45, so alpha[1] is 0.9 and alpha[2] is 0.81.
        model.alpha[1] = -2.0 * model.poles[1].re;
        model.alpha[2] = modulus * modulus;
    } else {
        model.arOrder = 1;
        // The coefficient belongs to the polynomial 1 + alpha[1] L, hence the minus: a pole at
        // 0.81 gives -0.81.
        model.alpha[1] = -model.poles[1].re;
    }
    // The gammas left by setWhiteNoise belong to the old coefficients and must be computed again
    // once the order and alpha are in place.
    ASSERT_TRUE(computeAutocovariances(model, model.arOrder + 1));
}

void setSampleRate(ArmaModel& model, std::int16_t rate) {
    model.sampleRate = rate;
    // The two fields must agree: rate 4 goes with a band limit of 45 degrees. The rate must not be
    // zero.
    model.bandLimitDegrees = 180.0 / rate;
}

// Values are compared exactly, without a tolerance, because a model that was kept has not been
// recomputed. The context text tells which case of a table failed.
void expectSameModel(const ArmaModel& a, const ArmaModel& b, const std::string& context) {
    EXPECT_EQ(a.parametersSet, b.parametersSet) << context;
    EXPECT_EQ(a.rootsReady, b.rootsReady) << context;
    EXPECT_EQ(a.sampleRate, b.sampleRate) << context;
    EXPECT_EQ(a.varEpsilon, b.varEpsilon) << context;
    EXPECT_EQ(a.arOrder, b.arOrder) << context;
    EXPECT_EQ(a.maOrder, b.maOrder) << context;
    EXPECT_EQ(a.alpha, b.alpha) << context;
    EXPECT_EQ(a.mu, b.mu) << context;
    EXPECT_EQ(a.gamma, b.gamma) << context;
    // The bound is inclusive because slot 0 exists beside the roots numbered 1 to kMaxRoots.
    for (int i = 0; i <= kMaxRoots; ++i) {
        EXPECT_EQ(a.poles[i].re, b.poles[i].re) << context;
        EXPECT_EQ(a.polarPoles[i].im, b.polarPoles[i].im) << context;
    }
}

// Binary mode keeps every byte as written. A file that cannot be opened gives an empty string, the
// same as an empty file.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ResultsFileText, WhiteNoiseWithoutEstimate) {
    ArmaModel specified{};
    ArmaModel estimated{};
    setWhiteNoise(specified);
    // A model that has only been reset adds no section of its own: the expected text ends after
    // the specified model's autocovariances.
    resetModel(estimated);
    const std::string text = resultsFileText(specified, estimated, SampledProcess{});
    EXPECT_EQ(text,
              "\n    THE PARAMETERS THE SPECIFIED MODEL\n\n      varEpsilon = 1.0000\n\n"
              "    The Autocovariances\n\n      gamma[0] =1.0000\n      gamma[1] =0.0000\n\n\n");
    EXPECT_TRUE(matchesGolden("dialogs/results_white_noise.txt", text));
}

TEST(ResultsFileText, EffectivePolesOnlyWhenSampledFaster) {
    const struct {
        const char* golden;
        double degrees, modulus;
        bool pair;
        std::int16_t rate;
    } cases[] = {
        {"dialogs/results_ar1_rate1.txt", 0.0, 0.81, false, 1},
        {"dialogs/results_ar1_rate2.txt", 0.0, 0.81, false, 2},
        {"dialogs/results_ar2_120_rate4.txt", 120.0, 0.9, true, 4},
        {"dialogs/results_ar2_200_rate2.txt", 200.0, 0.8, true, 2},
    };
    for (const auto& c : cases) {
        ArmaModel specified{};
        ArmaModel estimated{};
        setAutoregressive(specified, c.degrees, c.modulus, c.pair);
        setSampleRate(specified, c.rate);
        resetModel(estimated);
        const std::string text = resultsFileText(specified, estimated, SampledProcess{});
        EXPECT_TRUE(matchesGolden(c.golden, text));
        // Comparing two truth values checks both directions: the heading must be absent at rate 1
        // and present at rates 2 and 4.
        EXPECT_EQ(text.find("EFFECTIVE") != std::string::npos, c.rate > 1) << c.golden;
    }
}

TEST(ResultsFileText, RealEffectivePoleOfRateTwo) {
    ArmaModel specified{};
    ArmaModel estimated{};
    // The effective modulus is the rate-th root of the model's: the square root of 0.81 is 0.9,
    // and the angle stays 0.
    setAutoregressive(specified, 0.0, 0.81, false);
    setSampleRate(specified, 2);
    const std::string text = resultsFileText(specified, estimated, SampledProcess{});
    EXPECT_NE(text.find("    THE EFFECTIVE AUTOREGRESSIVE POLES\n\n      The sample rate is 2\n\n"
                        "      pole[1].re = 0.90000   pole[1].im = 0.00000\n\n"
                        "      pole(1).modu =   0.9000\n      pole(1).argu =   0.0000\n\n"),
              std::string::npos)
        << text;
}

// A pair 0.99999 at 0.01 degrees has gamma(0) near 8.2e11, beyond the fourth decimal of a
// 64-bit value: one line under the autocovariances says so. The pair at 30 degrees needs none.
TEST(ResultsFileText, UncertainLastDigitsAreSaidUnderTheAutocovariances) {
    const std::string note = "      Only the first 15 significant digits of each are certain\n";
    const struct {
        double degrees, modulus;
        bool uncertain;
    } cases[] = {{0.01, 0.99999, true}, {30.0, 0.9, false}};
    for (const auto& c : cases) {
        ArmaModel specified{};
        ArmaModel estimated{};
        setAutoregressive(specified, c.degrees, c.modulus, true);
        const std::string text = resultsFileText(specified, estimated, SampledProcess{});
        EXPECT_EQ(text.find(note) != std::string::npos, c.uncertain) << text;
        if (c.uncertain) {
            // The note must follow the last autocovariance directly, which for an AR(2) is
            // gamma[3] (p + q + 1 = 3), and come before the parameters. The number itself is
            // formatted by varianceText, so only its place is tested here.
            EXPECT_NE(text.find("      gamma[3] =" + varianceText(specified.gamma[3], 6) + "\n" +
                                note + "\n    The Autoregressive Parameters"),
                      std::string::npos)
                << text;
        }
    }
}

TEST(ResultsFileText, PoleAtTheOriginHasEffectiveModulusZero) {
    ArmaModel specified{};
    ArmaModel estimated{};
    // The cube root of modulus 0 is 0 and the origin has no angle of its own, so the text must
    // show plain zeros and no nan.
    setAutoregressive(specified, 0.0, 0.0, false);
    setSampleRate(specified, 3);
    const std::string text = resultsFileText(specified, estimated, SampledProcess{});
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_NE(text.find("      pole[1].re = 0.00000   pole[1].im = 0.00000\n\n"
                        "      pole(1).modu =   0.0000\n"),
              std::string::npos)
        << text;
}

TEST(ResultsFileText, EstimatedModelThatIsNotStationaryListsNoAutocovariances) {
    ArmaModel specified{};
    ArmaModel estimated{};
    setWhiteNoise(specified);
    // A unit root: 1 - L has no finite variance, and its system of equations is singular.
    resetModel(estimated);
    // The fields are filled one by one because setAutoregressive asserts that the autocovariances
    // can be computed, which fails for a unit root.
    estimated.parametersSet = true;
    estimated.arOrder = 1;
    estimated.alpha[0] = 1.0;
    estimated.alpha[1] = -1.0;
    estimated.mu[0] = 1.0;
    const std::string text = resultsFileText(specified, estimated, SampledProcess{});
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_TRUE(matchesGolden("dialogs/results_estimate_not_stationary.txt", text));
    // The test did not set this flag, so resultsFileText is expected to work out the estimated
    // model's roots and store them in the model it was given.
    EXPECT_TRUE(estimated.rootsReady);
}

// A folder of its own for each test, removed afterwards.
class ResultsFileDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place with a unique ending, so the pattern has to be a
        // modifiable string, and folder takes it only after the call succeeded.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kaldervine-results-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The session of the save entry with the given name typed; returns the transcript.
    std::string save(ScriptedProgram& p, const std::string& name) {
        // The name answers the first prompt. The empty line is a spare: a failed write asks again
        // and uses it up to leave, while a finished dialog leaves it in typedLines, which lets the
        // tests tell the two apart.
        p.type({name, ""});
        EXPECT_EQ(p.runDialogue([](ProgramState& s) {
            writeResultsFile(s.console, s.specifiedModel, s.estimatedModel, s.sampling);
        }),
                  -1);
        // The report of a written file waits for the next screen; it is part of what is shown.
        return p.console.transcript + p.console.pendingNotice;
    }

    std::string folder;
};

// The clear mark belongs to the first prompt only, so a failure report stays on the screen above
// the repeated question.
constexpr const char* kNamePrompt = "[CLEAR]\n    Name the File for the Results = ";
// After a failure the name is asked again, on the same screen.
constexpr const char* kNameAskedAgain = "\n\n    Name the File for the Results = ";

TEST_F(ResultsFileDialog, SavesUnderTheNameAsTyped) {
    ScriptedProgram p;
    setWhiteNoise(p.state.specifiedModel);
    // The blank in the name shows that the whole line is taken, and the exact path shows that no
    // extension is added.
    const std::string name = folder + "/white noise.res";
    EXPECT_EQ(save(p, name), std::string(kNamePrompt) + "    Results written to " + name + "\n");
    EXPECT_EQ(fileText(name),
              resultsFileText(p.state.specifiedModel, p.state.estimatedModel, p.state.sampling));
    EXPECT_EQ(p.console.typedLines.size(), 1u);  // no pause after a successful save
}

TEST_F(ResultsFileDialog, EmptyNameWritesNothing) {
    ScriptedProgram p;
    setWhiteNoise(p.state.specifiedModel);
    const auto workingFolder = std::filesystem::current_path();
    // With the working folder moved to the empty one, a file created under some relative name
    // would show up in the check below.
    std::filesystem::current_path(folder);
    EXPECT_EQ(save(p, ""), kNamePrompt);
    // The old working folder must be back before TearDown deletes this one, or later tests would
    // run in a folder that no longer exists. The check above is an EXPECT, so this line is reached
    // even when it fails.
    std::filesystem::current_path(workingFolder);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_EQ(p.console.typedLines.size(), 1u);
}

TEST_F(ResultsFileDialog, FileThatCannotBeWrittenIsReportedAndTheModelsKept) {
    // A plain file and a folder are prepared so that each path below fails for a different reason:
    // a missing parent, a folder as the target, a file used as a parent, and a full device.
    std::ofstream(folder + "/plain") << "old";
    std::filesystem::create_directory(folder + "/sub");
    const struct {
        std::string name;
        const char* reason;
    } cases[] = {
        {folder + "/missing/results.txt", "No such file or directory"},
        {folder + "/sub", "Is a directory"},
        {folder + "/plain/results.txt", "Not a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const auto& c : cases) {
        ScriptedProgram p;
        setAutoregressive(p.state.specifiedModel, 120.0, 0.9, true);
        setSampleRate(p.state.specifiedModel, 4);
        const ArmaModel specifiedBefore = p.state.specifiedModel;
        EXPECT_EQ(save(p, c.name), std::string(kNamePrompt) + "[BEEP]\n    The file " + c.name +
                                       " could not be written: " + c.reason + kNameAskedAgain);
        // Both typed lines are gone: the name was asked a second time and the empty answer ended
        // the dialog.
        EXPECT_TRUE(p.console.typedLines.empty()) << c.name;
        expectSameModel(specifiedBefore, p.state.specifiedModel, c.name);
    }
    EXPECT_EQ(fileText(folder + "/plain"), "old");
    // The device must still be a character device afterwards: writing a temporary file and
    // renaming it over the target would have put a regular file in its place.
    struct stat status {};
    ASSERT_EQ(::stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_FALSE(std::filesystem::exists(folder + "/missing"));
    EXPECT_TRUE(std::filesystem::is_empty(folder + "/sub"));
}

// A file-size limit holds for root too: the new text cannot be written, and the file it was
// to replace keeps its old content, with no temporary file left beside it.
TEST_F(ResultsFileDialog, FailedWriteLeavesTheExistingFileIntact) {
    const std::string name = folder + "/results.txt";
    std::ofstream(name) << "the old results";
    ScriptedProgram p;
    setAutoregressive(p.state.specifiedModel, 120.0, 0.9, true);
    p.state.estimatedModel = p.state.specifiedModel;
    // With its roots marked as not ready, the estimated model still has work to be done on it
    // before the write fails.
    p.state.estimatedModel.rootsReady = false;

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // The text is much longer than 64 bytes, so the write must fail. Only the soft limit is
    // lowered, since a process without privileges could not raise the hard limit again.
    small.rlim_cur = 64;
    // By default SIGXFSZ ends the process. Ignored, it lets the write return the error that is
    // reported as File too large.
    auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, so nothing but the save runs under it, and the
    // results are checked after it is lifted.
    const std::string transcript = save(p, name);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(transcript, std::string(kNamePrompt) + "[BEEP]\n    The file " + name +
                              " could not be written: File too large" + kNameAskedAgain);
    EXPECT_EQ(fileText(name), "the old results");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(p.state.estimatedModel.parametersSet);
    EXPECT_TRUE(p.state.specifiedModel.parametersSet);
}

}  // namespace
}  // namespace kaldervine
