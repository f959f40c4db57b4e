// SIGPIPE held on the calling thread for a scope, so that a write to a connection whose other
// end has gone fails with EPIPE instead of ending the program at once.
#pragma once

#include <signal.h>

namespace kaldervine {

// The display's server gone, the next write of SDL's Xlib to its socket raises SIGPIPE, whose
// default action ends the program (status 141) before Xlib sees EPIPE and calls the handler of
// a lost connection, which ends the program its own way. While one of these lives, SIGPIPE is
// held on the thread that made it; one raised meanwhile is taken when it ends, unless the
// thread held SIGPIPE already. Every other write (the console's to a closed pipe) meets
// SIGPIPE as it always has.
struct HeldBrokenPipe {
    HeldBrokenPipe();
    ~HeldBrokenPipe();
    HeldBrokenPipe(const HeldBrokenPipe&) = delete;
    HeldBrokenPipe& operator=(const HeldBrokenPipe&) = delete;

    sigset_t before{};  // the thread's mask when it was made
};

}  // namespace kaldervine
