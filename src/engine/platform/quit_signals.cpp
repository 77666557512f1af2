#include "engine/platform/quit_signals.h"

#include <csignal>

namespace Engine {

namespace {
volatile std::sig_atomic_t g_quitSignal = 0;
bool g_installed = false;

extern "C" void OnQuitSignal(int signal) {
    if (g_quitSignal) {
        // A second one while quitting: the quit may be stuck, so this one ends the process
        // the default way (both calls are safe inside a handler).
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_quitSignal = 1;
}
}  // namespace

void InstallQuitSignalHandlers() {
    if (g_installed) return;
    g_installed = true;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking wait returns and the loop sees the flag
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalReceived() {
    return g_quitSignal != 0;
}

}  // namespace Engine
