/*
 * Builds a uniquely named game tree, moves the process into its Game folder and undoes both at the
 * end. The working directory belongs to the whole process, so trees alive together must be
 * destroyed in reverse order of creation.
 */
#include "support/ScratchTree.h"

#include "engine/FileUtils.h"
#include "support/DdsBuilder.h"

#include <fstream>
#include <random>

ScratchTree::ScratchTree()
{
    std::random_device device;
    const std::string name = "glooptown-test-" + std::to_string(device()) + std::to_string(device());
    m_root = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(m_root / "Game");
    std::filesystem::create_directories(m_root / "Assets");
    m_previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(m_root / "Game");
    // Has to follow the change of directory, since these textures belong in the working directory.
    WriteWorkingDirectoryTextures();
}

ScratchTree::~ScratchTree()
{
    std::error_code error;
    // Leaves the tree before deleting it; the error_code forms keep the destructor from throwing.
    std::filesystem::current_path(m_previousDirectory, error);
    std::filesystem::remove_all(m_root, error);
}

void ScratchTree::Write(const std::string& gamePath, const std::string& content) const
{
    const std::filesystem::path path = m_root / "Game" / ToPlatformPath(gamePath);
    // An output stream does not create missing folders, so they are made first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}

void ScratchTree::MakeFolder(const std::string& gamePath) const
{
    std::filesystem::create_directories(m_root / "Game" / ToPlatformPath(gamePath));
}
