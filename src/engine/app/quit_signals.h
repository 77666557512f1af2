#pragma once
// SIGINT and SIGTERM as a quit request. The handlers only set a flag (nothing else is safe in
// a signal handler); the main loop reads it and goes through the ordinary quit path, so
// OnAppQuit runs and progress is saved.

namespace Engine {

// Installs the handlers (once; later calls do nothing).
void InstallQuitSignalHandlers();
// Whether a quit signal arrived since start-up.
bool QuitSignalReceived();

}  // namespace Engine
