#include "platform/RegularFile.h"

#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

// Each of these would once hold the game for ever (a pipe with no writer blocks open(), an endless
// device fills memory) or cost it a gigabyte; each must come back at once with its reason.
TEST(RegularFile, OnlyARegularFileWithinTheLimitIsRead)
{
    TempFolder folder;
    const fs::path root = folder.Path();
    std::ofstream(root / "level.json") << "0123456789";
    fs::create_directory(root / "folder.json");
    ASSERT_EQ(mkfifo((root / "pipe.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root / "zero.wav");
    fs::create_symlink(root / "pipe.json", root / "link-to-pipe.json");
    {
        // A sparse file: huge by its size, nothing on disk.
        std::ofstream sparse(root / "sparse.wav");
    }
    fs::resize_file(root / "sparse.wav", std::uintmax_t{1} << 30);

    struct Case
    {
        const char* name;
        std::uint64_t limit;
        const char* problem;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"level.json", 10, "", 10},
        {"level.json", 9, "is larger than 9 bytes, not read", 0},
        {"missing.json", 100, "is missing", 0},
        {"folder.json", 100, "is a folder, not a file", 0},
        {"pipe.json", 100, "is not a regular file (a pipe, device or socket)", 0},
        {"link-to-pipe.json", 100, "is not a regular file (a pipe, device or socket)", 0},
        {"zero.wav", 100, "is not a regular file (a pipe, device or socket)", 0},
        {"sparse.wav", 1u << 20, "is larger than 1048576 bytes, not read", 0},
    };
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> bytes{1, 2, 3};
        EXPECT_EQ(ReadRegularFile((root / c.name).string(), c.limit, bytes), c.problem) << c.name;
        EXPECT_EQ(bytes.size(), c.bytes) << c.name;
    }
}

TEST(RegularFile, TheStartOfALongFileAndItsWholeLength)
{
    TempFolder folder;
    std::ofstream(folder.Path() / "texture.dds") << "DDS |header|texels";
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    EXPECT_EQ(ReadRegularFileStart((folder.Path() / "texture.dds").string(), 4, bytes, length), "");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "DDS ");
    EXPECT_EQ(length, 18u);

    if (geteuid() != 0)
    {
        // The system's reason is named (the super-user reads every file, so cannot see this).
        fs::permissions(folder.Path() / "texture.dds", fs::perms::none);
        EXPECT_EQ(ReadRegularFileStart((folder.Path() / "texture.dds").string(), 4, bytes, length),
                  "cannot be read (Permission denied)");
    }
}
