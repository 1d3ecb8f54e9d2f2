// Platform: the process around the game on a POSIX system. The entry point calls both set-ups first,
// before anything opens a file or a connection: a standard descriptor that was closed by whoever
// started the game would otherwise be taken by the next file or by the X connection, and the trace
// would be written into it. Writes to a standard stream whose reader has gone, or whose disk is full,
// fail quietly instead of ending the game (the trace log drops what it cannot write). SIGTERM, SIGINT
// and a hang-up of the terminal end the game: the frame finishes and shutdown runs, and a game that
// cannot get there within two seconds (still loading) ends by the signal itself. A signal the game was
// started with ignored (nohup) stays ignored.
#pragma once

namespace ProcessSetup
{
// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed. False when one of them stays
// closed (the system has no /dev/null or no descriptor left).
bool OpenClosedStandardDescriptors();
// Ignores SIGPIPE and catches SIGHUP, SIGTERM and SIGINT (and SIGALRM, which ends the grace period).
// Called before SDL starts, so that SDL installs no handlers of its own.
void InstallSignalHandlers();
// True once for every stop signal that arrived since the last call (several count as one). Polled by
// the input source on the main thread.
bool TakeStopSignal();
} // namespace ProcessSetup
