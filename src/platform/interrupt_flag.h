// Interrupts (SIGINT, SIGTERM) turned into a flag for work without a console, such as the run
// command's sweep, which stops between cells when the flag is set.
#pragma once

#include <atomic>

namespace kaldervine {

// Installs the handlers and clears the flag; returns the flag they set. Until
// releaseInterruptFlag, an interrupt does not end the program but only sets the flag.
const std::atomic<bool>& catchInterruptsAsFlag();
// Puts the default handlers back.
void releaseInterruptFlag();
// The signal number that set the flag, 0 when none came.
int interruptSignal();

}  // namespace kaldervine
