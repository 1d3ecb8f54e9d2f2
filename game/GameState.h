// Engine core: one game state (a splash screen, a menu, a level, the credits...) and the level file it
// loads on entry. "~" as the level file means the state has no level.
#pragma once

#include "math/Point3d.h"

#include <string>

class GameState
{
public:
    GameState(std::string levelFile, std::string name, int index);

    // Writes "\t[GS " name " LOAD]", loads the level file (unless "~") and puts the level left to sleep.
    void Load();
    // Writes "\t[GS " name " INIT]".
    void Init();
    // The installed development tool's frame; unless it holds the level still, the current level's
    // frame, then the development keys.
    void Update(float dt);
    // Writes "\t[GS " name " SHUTDOWN]\n\n".
    void Shutdown();

    const std::string& GetName() const { return m_name; }
    const std::string& GetLevelFile() const { return m_levelFile; }
    bool IsGameLevel() const { return m_isGameLevel; }
    int GetIndex() const { return m_index; }
    float GetCameraZoom() const { return m_cameraZoom; }
    // Set while the state's level file is read.
    void SetCameraZoom(float zoom) { m_cameraZoom = zoom; }

private:
    void HandleDevelopmentKeys();

    std::string m_levelFile;
    std::string m_name;
    bool m_isGameLevel = false;
    int m_index;
    Point3d m_position{0, 0, 0};
    float m_cameraZoom = 32.0f;
};
