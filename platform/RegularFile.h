// Platform: the one way the game reads a data file. Data comes from a folder anyone may have filled:
// a level can be a pipe that never answers, a sound a link to an endless device, a texture a sparse
// gigabyte. So a file is opened without waiting (a pipe would block in open), taken only when it is a
// regular file, and read only up to a size limit its kind of data never needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads at most `most` bytes from the start of the regular file at `path` (a platform path) into
// `bytes`; `length` is the whole file's size. Returns why it could not, in words for a level author
// ("is missing", "is a folder, not a file", "is not a regular file (a pipe, device or socket)",
// "cannot be read (" + the system's reason + ")"), or an empty string when it could.
std::string ReadRegularFileStart(const std::string& path, std::uint64_t most,
                                 std::vector<std::uint8_t>& bytes, std::uint64_t& length);

// Reads the whole regular file at `path`, refusing one larger than `limit` bytes ("is larger than N
// bytes, not read"); otherwise as ReadRegularFileStart.
std::string ReadRegularFile(const std::string& path, std::uint64_t limit, std::vector<std::uint8_t>& bytes);
