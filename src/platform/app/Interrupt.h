#pragma once
// Ctrl-C and SIGTERM. The handler only notes the signal; the frame loops and the scenario
// harness look at it and end the run the normal way, so the scratch folder is removed and the
// store is closed.
namespace fw::app {

/// Catches SIGINT and SIGTERM from now on. A second signal ends the process at once, for a
/// run that is stuck where nobody looks at the note.
void CatchInterrupts();
/// The signal that asked the run to stop, or 0.
int InterruptSignal();
inline bool Interrupted() { return InterruptSignal() != 0; }
/// "SIGINT" or "SIGTERM" (empty when there was none).
const char* InterruptName();
/// The exit status of a run a signal stopped: 128 + the signal, as a shell reports it.
int InterruptExitCode();

}  // namespace fw::app
