// glooptown: starts the installed game from the PATH or the desktop menu. The game sits at a fixed
// place relative to this program (GLOOPTOWN_GAME_FROM_LAUNCHER, set by the install rules), so the
// installed tree can be moved as a whole.
#include "launcher/Launcher.h"
#include "launcher/TraceFile.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace
{

std::filesystem::path InstalledGame()
{
    std::error_code code;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", code);
    if (code)
    {
        return {};
    }
    return (self.parent_path() / GLOOPTOWN_GAME_FROM_LAUNCHER).lexically_normal();
}

const char* Home()
{
    if (const char* home = std::getenv("HOME"))
    {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user != nullptr ? user->pw_dir : nullptr;
}

// A standard stream closed by whoever started us would otherwise be taken by the trace pipe.
void OpenClosedStandardStreams()
{
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream)
    {
        if (fcntl(stream, F_GETFD) < 0 && open("/dev/null", O_RDWR) != stream)
        {
            std::_Exit(127);
        }
    }
}

[[noreturn]] void Become(const std::filesystem::path& game)
{
    std::string error = "cannot find the game next to the glooptown command";
    if (!game.empty())
    {
        launcher::StartGame(game, error);
    }
    std::fprintf(stderr, "glooptown: %s\n", error.c_str());
    std::exit(127);
}

} // namespace

int main()
{
    OpenClosedStandardStreams();
    const std::filesystem::path game = InstalledGame();
    if (game.empty() || launcher::StartedFromTerminal())
    {
        Become(game);
    }
    const std::filesystem::path folder = launcher::TraceFolder(std::getenv("XDG_STATE_HOME"), Home());
    std::string error = "no home folder to keep the trace in";
    launcher::TraceFile trace;
    // A folder another user planted or can write to could turn the trace into theirs to read or aim.
    if (folder.empty() || !launcher::MakeFolder(folder, error) || !launcher::IsPrivateFolder(folder, error) ||
        !trace.Open(folder / "trace.txt", launcher::TraceFile::Limits{}, error))
    {
        // Playing matters more than where the trace goes.
        std::fprintf(stderr, "glooptown: the trace stays on standard output: %s\n", error.c_str());
        Become(game);
    }
    launcher::ExitLike(launcher::RunWithTrace(game, trace));
}
