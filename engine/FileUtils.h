// Engine core: folder listing and file stems, shared by the archetype loader and the sound map.
// Paths are kept in the game's own form, with backslash separators ("..\Assets\Levels\"); only the
// file layer here maps them to the platform's separator when it touches the file system.
#pragma once

#include <string>
#include <vector>

// Naming mode of ListFiles that appends only the entry name instead of folder + name.
constexpr int kListNamesOnly = 2;

// Appends the files under `folder` (a game path ending in "\") to `list`. With `recurse` a
// sub-folder's files are listed at the sub-folder's place. Entries of each folder are taken in
// name order so the game behaves the same on every machine. Each folder is walked once however many
// links lead to it, and no deeper than 16 folders down, so a link loop cannot hold the game. A
// folder that cannot be read adds nothing;
// the result is false when `folder` itself cannot be read (missing, not a folder, no permission).
bool ListFiles(const std::string& folder, bool recurse, int mode, std::vector<std::string>& list);

// The name under which the game knows a file: the last path element without its extension.
// A path with no "." at all comes back whole.
std::string FileStem(const std::string& path);

// Maps a game path ("..\Assets\x.json") to the platform's form ("../Assets/x.json").
std::string ToPlatformPath(const std::string& gamePath);

// The absolute platform path that a game path resolves to from the working directory (the executable's
// folder), without a trailing separator: what a message shows the player as the place the game looked.
std::string ResolvedPath(const std::string& gamePath);

enum class PathKind
{
    File,
    Folder,
};
// Why the game cannot read `gamePath` as a `kind`: "is missing", "is a folder, not a file", "is not a
// folder", "is not a regular file (a pipe, device or socket)" or "cannot be read (" + the system's
// reason + ")". Empty when it can be read. Never waits on a pipe.
std::string PathProblem(const std::string& gamePath, PathKind kind);
