// Input: per-frame keyboard and mouse state that gameplay polls, and keyboard and mouse events for the
// level loaded last. Its observers are level event managers, attached and detached by the object manager.
// The engine updates it once per frame after the game-state update, so what behaviors read in a frame
// describes the events gathered at the end of the previous frame. A gamepad arrives as the keys it holds
// (the platform's input source makes them); only its coming and going is told on the trace here. Depends
// on the platform's input source, and on the collider manager for the point query of a left click. The
// camera lives above input: graphics hands in its conversion from window pixels to the world. Closing the
// window is only asked of the engine (engine/Quit.h), which shuts the window down after this update.
#pragma once

#include "math/Vector2d.h"
#include "objects/Subject.h"

#include <array>
#include <cstdint>

class InputManager : public Subject
{
public:
    // Scancodes 0..281 are tracked; 0..3 are never valid keys.
    static constexpr int kKeyCount = 282;

    static InputManager& Instance();

    // Polls the platform's input source once: hides the cursor, clears the edge flags and handles every
    // pending event.
    void Update();

    bool IsKeyPressed(int scancode) const;
    bool IsKeyReleased(int scancode) const;
    // True when the platform's key state says down and the key had no key-up event this frame; writes a
    // conflict warning when the state and the events disagree.
    bool IsKeyDown(int scancode) const;
    // The mouse in world coordinates, through the camera.
    Vector2d GetMouseWorldPosition() const;
    // How window pixels become world coordinates: graphics sets its camera's conversion when it starts.
    // Until then every position is the world's origin, as with no camera.
    using ScreenToWorld = Vector2d (*)(float x, float y);
    void SetScreenToWorld(ScreenToWorld convert) { m_screenToWorld = convert; }
    // Whether a window pixel shows the picture or a letterbox bar: graphics sets its camera's test when
    // it starts. Until then every pixel is on the picture.
    using PictureTest = bool (*)(float x, float y);
    void SetPictureTest(PictureTest test) { m_onPicture = test; }
    // The mouse is over the picture, not over a bar of a window of another shape. A click in a bar
    // touches nothing, and nothing is under the mouse there.
    bool IsMouseOnPicture() const { return m_onPicture(m_mousePosition.x, m_mousePosition.y); }

    bool IsMousePressed(int button) const { return button >= 0 && button < 3 && m_mousePressed[button]; }
    bool IsMouseReleased(int button) const { return button >= 0 && button < 3 && m_mouseReleased[button]; }
    const Vector2d& GetMousePosition() const { return m_mousePosition; }
    // The last key pressed came from a gamepad: what the game shows the player to press follows the
    // input last used. False at start and after a key of the keyboard.
    bool LastInputWasPad() const { return m_lastInputWasPad; }

    // Back to the state of a fresh start (held keys cleared, no keyboard state): for a new run.
    void Reset();

private:
    InputManager() = default;

    void HandleKeyDown(int scancode, bool repeat);
    void HandleKeyUp(int scancode, bool repeat);
    void HandleMouseButton(int platformButton, bool down);
    void FetchKeyboardState();

    ScreenToWorld m_screenToWorld = [](float, float) { return Vector2d(0, 0); };
    PictureTest m_onPicture = [](float, float) { return true; };
    const std::uint8_t* m_keyboardState = nullptr;
    int m_keyboardStateCount = 0;
    std::array<bool, kKeyCount> m_pressed{};
    std::array<bool, kKeyCount> m_released{};
    std::array<bool, kKeyCount> m_held{};
    std::array<int, kKeyCount> m_downCount{};
    std::array<int, kKeyCount> m_upCount{};
    std::uint32_t m_mouseButtons = 0;
    std::array<bool, 3> m_mousePressed{};
    std::array<bool, 3> m_mouseReleased{};
    Vector2d m_mousePosition;
    bool m_lastInputWasPad = false;
    int m_mouseX = 0;
    int m_mouseY = 0;
};

// The same queries on the one instance.
bool IsKeyPressed(int scancode);
bool IsKeyReleased(int scancode);
bool IsKeyDown(int scancode);
Vector2d GetMouseWorldPosition();
