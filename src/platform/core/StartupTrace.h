#pragma once
// The pieces of start-up, timed on the monotonic clock from main() until the first scene's first
// frame is drawn; the app logs them then (benchmarks read that line) and the trace stops.
#include <string>

namespace fw::startup {

/// Ends the piece in progress: the time since the last mark (or since main) goes to `piece`.
/// Marks of the same name add up. Nothing once the trace is finished.
void Mark(const char* piece);
/// The time passed since the last mark, without ending a piece.
double SinceMarkMs();
/// Milliseconds since main() started.
double SinceMainMs();
/// The monotonic clock now, in milliseconds (the clock a launcher outside the process reads too).
double MonotonicMs();
/// "name N.N ms, name N.N ms", in the order the pieces first ended.
std::string Pieces();
/// Stops the trace: later marks are ignored.
void Finish();
bool finished();

}  // namespace fw::startup
