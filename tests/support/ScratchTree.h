// Test support: a throw-away game tree in a temporary folder. The working directory is its "Game"
// folder while the tree lives, so the game's "..\Assets\..." paths resolve inside it. Like a staged
// tree, its Game folder holds the five working-directory textures (small solid-colour DDS files, see
// WriteWorkingDirectoryTextures), so graphics can start in it.
#pragma once

#include <filesystem>
#include <string>

class ScratchTree
{
public:
    ScratchTree();
    ~ScratchTree();
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    // Writes `content` to the game path `gamePath` ("..\Assets\Levels\A.json"), creating folders.
    void Write(const std::string& gamePath, const std::string& content) const;
    void MakeFolder(const std::string& gamePath) const;
    // The tree's root, which holds "Game" and "Assets".
    const std::filesystem::path& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_previousDirectory;
};
