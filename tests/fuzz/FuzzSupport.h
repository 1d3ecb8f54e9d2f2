// Fuzz support: a private game tree for one fuzzing process and a silenced trace log.
#pragma once

#include "engine/FileUtils.h"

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

// Writes the working directory's five textures (1 x 1 uncompressed DDS files) so graphics can start in the
// fuzz tree.
inline void WriteWorkingDirectoryTextures()
{
    std::string dds(128, '\0');
    const auto put = [&dds](std::size_t at, std::uint32_t value)
    {
        for (std::size_t byte = 0; byte < 4; ++byte)
        {
            dds[at + byte] = static_cast<char>((value >> (8 * byte)) & 0xFF);
        }
    };
    put(0, 0x20534444); // "DDS "
    put(4, 124);
    put(12, 1);  // height
    put(16, 1);  // width
    put(76, 32); // pixel format size
    put(80, 0x41);
    put(88, 32);
    put(92, 0xFF);
    put(96, 0xFF00);
    put(100, 0xFF0000);
    put(104, 0xFF000000);
    dds += std::string("\x80\x80\x80\xFF", 4);
    for (const char* name :
         {"Box.DDS", "Circle.DDS", "please.DDS", "loadingScreenSquare.DDS", "Character_Gloop_ErrorGloop.DDS"})
    {
        std::ofstream(name, std::ios::binary) << dds;
    }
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
