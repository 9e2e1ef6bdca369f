#include "platform/app/Interrupt.h"

#include <csignal>

namespace fw::app {
namespace {

volatile std::sig_atomic_t gSignal = 0;

void OnSignal(int signal) { gSignal = signal; }

}  // namespace

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Back to the default after the first: a second Ctrl-C kills a run that does not stop.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int InterruptSignal() { return gSignal; }

const char* InterruptName() {
    switch (gSignal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "";
    }
}

int InterruptExitCode() { return 128 + gSignal; }

}  // namespace fw::app
