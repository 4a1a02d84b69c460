#pragma once

namespace hog {

// SIGTERM and SIGINT ask the game to quit as its own Quit would, so that what it holds is
// saved before it ends. A second signal ends it at once. Blocking reads are interrupted
// rather than restarted, so a host waiting for input sees the signal.
void CatchQuitSignals();
// A quit signal has arrived.
bool QuitSignalled();
// Once a quit signal has arrived, asks the current engine to quit, with one line, unless
// a quit was asked already.
void QuitOnSignal();

} // namespace hog
