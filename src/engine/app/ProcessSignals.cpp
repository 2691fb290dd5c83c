#include "engine/app/ProcessSignals.h"

#include <csignal>

namespace sortie::engine {

namespace {

volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int signal) {
    if (quitSignal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    quitSignal = signal;
}

}  // namespace

void ProcessSignals::Install() {
    struct sigaction quit {};
    quit.sa_handler = OnQuitSignal;
    sigemptyset(&quit.sa_mask);
    // Blocking calls go on after the handler; the loop reads the request at its next step.
    quit.sa_flags = SA_RESTART;
    sigaction(SIGINT, &quit, nullptr);
    sigaction(SIGTERM, &quit, nullptr);
    IgnoreFileSizeLimit();
}

void ProcessSignals::IgnoreFileSizeLimit() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

int ProcessSignals::QuitSignal() {
    return quitSignal;
}

void ProcessSignals::ClearQuit() {
    quitSignal = 0;
}

}  // namespace sortie::engine
