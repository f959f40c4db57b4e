// The interrupt flag: the one state a signal handler may touch, so it lives at namespace scope.
#include "platform/interrupt_flag.h"

#include <csignal>

namespace kaldervine {
namespace {

std::atomic<bool> interrupted{false};
std::atomic<int> interruptNumber{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

extern "C" void setInterruptFlag(int signalNumber) {
    interruptNumber.store(signalNumber);
    interrupted.store(true);
}

void install(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

const std::atomic<bool>& catchInterruptsAsFlag() {
    interrupted.store(false);
    interruptNumber.store(0);
    install(setInterruptFlag);
    return interrupted;
}

void releaseInterruptFlag() {
    install(SIG_DFL);
}

int interruptSignal() {
    return interruptNumber.load();
}

}  // namespace kaldervine
