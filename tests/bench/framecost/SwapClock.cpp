// Loaded into a program with LD_PRELOAD by FrameCost.sh: at every SDL_GL_SwapWindow it writes one line,
// "wall_ns process_cpu_ns", to the file GLOOPTOWN_SWAP_LOG names, so the script can tell what each frame
// cost in processor time (every thread of the process, the software renderer's included). The program
// measured is not changed and knows nothing of it.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

using SwapFunction = void (*)(void*);

namespace
{
long long Nanoseconds(clockid_t clock)
{
    struct timespec now;
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
} // namespace

extern "C" void SDL_GL_SwapWindow(void* window)
{
    static SwapFunction swap = nullptr;
    static int log = -2;
    if (swap == nullptr)
    {
        swap = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    }
    if (log == -2)
    {
        const char* path = std::getenv("GLOOPTOWN_SWAP_LOG");
        log = path != nullptr ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    swap(window);
    if (log >= 0)
    {
        // One write a line: a process killed at the end of the run loses nothing already swapped.
        char line[64];
        const int length = std::snprintf(line, sizeof line, "%lld %lld\n", Nanoseconds(CLOCK_MONOTONIC),
                                         Nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
        if (length > 0 && write(log, line, static_cast<std::size_t>(length)) < 0)
        {
            log = -1;
        }
    }
}
