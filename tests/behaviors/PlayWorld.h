// Test support for the gameplay behaviors: a whole game started headless over a scratch tree (or over
// the staged game data), stepped one frame at a time in the engine's order (the game-state update with
// the object manager, then the input update), with keys fed through the platform's input source.
#pragma once

#include "engine/TraceCapture.h"
#include "math/Point3d.h"
#include "objects/GameObject.h"
#include "platform/Scancodes.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <filesystem>
#include <memory>
#include <string>

class Physics;
class Transform;

class PlayWorld
{
public:
    // The player's keys.
    static constexpr int kRight = Scancode::kD;
    static constexpr int kLeft = Scancode::kA;
    static constexpr int kJump = Scancode::kW;
    static constexpr int kKick = Scancode::kSpace;

    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // A scratch tree to write fixture files into before Start.
    PlayWorld();
    // The game data of the staged tree whose Game folder is `gameFolder`.
    explicit PlayWorld(const std::filesystem::path& gameFolder);
    ~PlayWorld();
    PlayWorld(const PlayWorld&) = delete;
    PlayWorld& operator=(const PlayWorld&) = delete;

    // Writes a fixture file at the game path `gamePath` (scratch tree only).
    void Write(const std::string& gamePath, const std::string& content) const;
    // Starts graphics, the object manager and the game state manager, which loads and activates the
    // state file's first state. False when there is no state to run.
    bool Start();

    // One frame: the game-state update, then the input update.
    void Frame();
    void Frames(int count);
    // Runs frames until `done` holds (checked after each frame) or `limit` frames have passed; true when
    // it held.
    template <class Condition>
    bool RunUntil(Condition done, int limit)
    {
        for (int frame = 0; frame < limit; ++frame)
        {
            Frame();
            if (done())
            {
                return true;
            }
        }
        return false;
    }

    // Key events, seen by gameplay from the frame after the next input update.
    void Press(int scancode);
    void Release(int scancode);

    // The current level's active object of that name; stops the test (by a null result) when absent.
    static GameObject* Find(const std::string& name);
    static Transform& TransformOf(const GameObject& object);
    static Physics& PhysicsOf(const GameObject& object);
    static Point3d Position(const std::string& name);

    HeadlessGame& Game() { return m_game; }
    TraceCapture& Trace() { return m_trace; }

private:
    HeadlessGame m_game;
    std::unique_ptr<ScratchTree> m_tree;
    std::filesystem::path m_previousDirectory;
    TraceCapture m_trace;
};
