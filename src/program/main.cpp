// The program's entry: the command line first, answered before the terminal is touched;
// then a console on the terminal and the graphics window on the display.
#include "program/command_line.h"
#include "program/program.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALDERVINE_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KALDERVINE_LEAK_CHECKED 1
#endif

#ifdef KALDERVINE_LEAK_CHECKED
// The sanitizer build's leak check ignores libdbus, whose session connection SDL's X11 driver
// opens and which keeps its buffers for the life of the process (SDL cannot shut it down);
// the count of what it ignored is not printed on the user's standard error.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

int main(int argc, char** argv) {
    const kaldervine::CommandLine line = kaldervine::parseCommandLine(argc, argv);
    const int status = kaldervine::answerCommandLine(line, stdout, stderr);
    if (status >= 0) return status;
    return kaldervine::runProgram(line.fitMethod, line.noWindow);
}
