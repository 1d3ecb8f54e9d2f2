// Fuzz support: a private game tree for one fuzzing process and a silenced trace log.
#pragma once

#include "engine/FileUtils.h"
#include "support/DdsBuilder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

// Creates <tmp>/glooptown-fuzz-<pid>/{Game,Assets} once, makes Game the working directory and sends the
// trace to nowhere (fuzzers run millions of loads).
inline void EnterFuzzTree()
{
    static bool entered = false;
    if (entered)
    {
        return;
    }
    entered = true;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("glooptown-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Game");
    std::filesystem::create_directories(root / "Assets" / "Levels");
    std::filesystem::create_directories(root / "Assets" / "Resources" / "Archetypes");
    std::filesystem::current_path(root / "Game");
    static std::ostringstream sink;
    std::cout.rdbuf(sink.rdbuf());
    std::atexit([] { std::filesystem::remove_all(std::filesystem::current_path().parent_path()); });
}

inline void WriteGameFile(const std::string& gamePath, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(ToPlatformPath(gamePath), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Keeps the silenced trace from growing without end.
inline void ForgetTrace()
{
    if (auto* buffer = dynamic_cast<std::stringbuf*>(std::cout.rdbuf()))
    {
        buffer->str("");
    }
}
