// The `glooptown` command on the player's PATH. It starts the installed game, which lives in its own
// folder beside its data. Started from a terminal, it simply becomes the game, so the trace shows
// where the player sent it. Started from the desktop, it keeps the trace in a capped file under the
// player's state folder instead of the system journal, and stays beside the game only to copy the
// trace, pass on the signals that ask it to stop, and end the way the game ended.
// Depends on POSIX only; the game itself never links it.
#pragma once

#include "launcher/TraceFile.h"

#include <filesystem>
#include <string>

namespace launcher
{

// The folder of the last run's trace: $XDG_STATE_HOME/glooptown, or ~/.local/state/glooptown when
// the variable is unset or not an absolute path, as the XDG base directory rules ask. Empty when
// neither is known.
std::filesystem::path TraceFolder(const char* xdgStateHome, const char* home);

// Creates `folder` and any missing parents with owner-only permissions. Returns false with a
// message in `error`.
bool MakeFolder(const std::filesystem::path& folder, std::string& error);

// Refuses a trace folder that another user could steer or read, as ssh does for its own files: it
// must be a real folder (not a link), owned by this user and open to nobody else (mode 0700).
// Returns false with a message in `error`.
bool IsPrivateFolder(const std::filesystem::path& folder, std::string& error);

// True when any standard stream is a terminal: the player started the game from a shell.
bool StartedFromTerminal();

// Replaces this process with the game. Returns only if that failed, with a message in `error`.
void StartGame(const std::filesystem::path& game, std::string& error);

// Runs the game with its standard output going into `trace`, passes SIGTERM, SIGINT, SIGHUP and
// SIGQUIT on to it, waits until it has ended and its output is all in the finished file, and
// returns its wait status (as `waitpid` gives it). A process the game left behind holding its
// output does not keep the launcher waiting once the game itself has ended, and the game is asked
// to stop (SIGTERM) if the launcher dies first. If the game cannot be started, it ends with
// status 127 and says why on standard error.
int RunWithTrace(const std::filesystem::path& game, TraceFile& trace);

// Ends this process as the game ended: with its exit code, or by its signal.
[[noreturn]] void ExitLike(int waitStatus);

} // namespace launcher
