// The console's side of the signals: the handlers' flags as the console's wait for a line sees
// them. The handlers themselves are installed by catchInterrupts and catchStops (console.h);
// only console.cpp and tests include this header.
#pragma once

#include "platform/console.h"

namespace kaldervine {

// Brackets the console's poll for input: a signal that comes meanwhile is handed to the wait
// instead of ending the program at once.
void markWaitingForLine(bool waiting);
// Empties the signal pipe, whose bytes only wake the poll; the flags below say what came.
void drainSignalPipe(const Console& console);
// The interrupt handed to the wait (its signal number), or 0 when none came. It stays taken:
// a second interrupt ends the program at once.
int pendingInterrupt();
// Whether the program was continued after a stop since the last call.
bool takeContinued();

}  // namespace kaldervine
