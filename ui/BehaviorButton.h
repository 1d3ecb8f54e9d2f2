// Menus and progression: a clickable menu button (main menu, level select, pause menu, confirm
// dialogs). It lights up while the mouse is over it, plays its press animation when clicked, and when
// that animation ends carries out its action: most buttons switch to the game state of their
// "NextLevel"; the pause-menu and dialog buttons, known by their object names, resume the game or open
// and close a confirm dialog instead. Level-select buttons ("IsLevelSelect") are locked and unlocked by
// the level tracker.
//
// Hovering is the menu focus's answer (ui/MenuFocus): the collider manager's is-under-mouse answer for
// the button's object name while the mouse leads, the keyboard's and gamepad's focus while they do; so
// every button of a screen needs a name of its own. A click is the "PointOccupied" event of the button's
// own collider (the input manager queries the colliders on a left click); the focus presses with Press.
#pragma once

#include "behaviors/Behavior.h"
#include "math/Vector2d.h"
#include "ui/LevelSelectButton.h"

#include <memory>
#include <string>

class BehaviorButton : public Behavior, public LevelSelectButton
{
public:
    enum State : int
    {
        IDLE = 0,
        PRESSED = 1,
        HOVERED = 2,
        LOCKED = 3,
        // Not a state of its own: the look of a locked button under the keys' focus, where it has one.
        LOCKED_FOCUSED = 4,
        STATE_COUNT = 5,
    };

    // Seconds after a click during which further clicks are ignored.
    static constexpr float kClickGuardSeconds = 2.0f;
    // The guard after an options button (a volume step, the window mode), which is pressed repeatedly.
    static constexpr float kOptionRepeatSeconds = 0.1f;
    // A locked button cannot show the hover look: with the focus on it, it shows its locked-focused look,
    // or without one stands this much larger.
    static constexpr float kLockedFocusGrowth = 1.15f;
    // A locked button pressed with the keys shakes its head for this long and buzzes.
    static constexpr float kRefuseSeconds = 0.4f;
    static constexpr const char* kRefuseSound = "Medal_Missed";
    // The stand-in animation of a button whose archetype has no "Animation" component, so that showing
    // a state always has an animation component to load.
    static constexpr unsigned kStandInFrames = 100;
    static constexpr float kStandInFrameSeconds = 0.05f;

    explicit BehaviorButton(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorButton(const BehaviorButton& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "NextLevel" (string, required), "IsLevelSelect" (bool, optional), then "Animations" and "Audio"
    // (idle, pressed, hovered, locked, locked and focused; elements past the fifth are not kept).
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // No contact changes it.
    ContactHearing HearsContacts() const override { return ContactHearing::None; }
    // What a click does on a hovered button, whatever the mouse does: from idle or hovered, once the click
    // guard has run out. A locked button is not pressed. True when the press starts.
    bool Press();
    // A press the button cannot take because it is locked: it shakes and buzzes so the player knows the
    // key was heard. Does nothing on a button that is not locked.
    void Refuse();
    bool IsRefusing() const { return m_refuseTimer > 0.0f; }

    // The level loader's per-object target.
    void SetNextLevel(const std::string& name) { m_nextLevel = name; }
    // Buttons name their targets per object, so one archetype serves every screen.
    bool TakesEntryKey(std::string_view key) const override { return key == "NextLevel"; }
    void TakeEntry(const LevelEntrySettings& settings) override
    {
        if (settings.nextLevel)
        {
            m_nextLevel = *settings.nextLevel;
        }
    }
    float GetPressTimer() const { return m_pressTimer; }
    bool IsLocked() const { return m_locked; }

    // The level tracker's view.
    bool IsLevelButton() const override { return m_isLevelButton; }
    std::string GetNextLevel() const override { return m_nextLevel; }
    void Lock() override;
    void Unlock() override;

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

private:
    // The action for the object's name, run once the press animation has ended.
    void Act();
    // Shows a locked button's focused look (or grows it) while the keys' focus is on it, and takes it
    // back after.
    void ShowLockedFocus(bool focused);
    // The shake of a refused press, about the place it had when refused.
    void Shake(float dt);

    std::string m_nextLevel;
    // Seconds before another click is accepted; 0 when clicks are accepted.
    float m_pressTimer = 0.0f;
    bool m_isLevelButton = false;
    bool m_locked = false;
    // The object's scale before ShowLockedFocus grew it; meaningful while m_grown.
    Vector2d m_restingScale;
    bool m_grown = false;
    float m_refuseTimer = 0.0f;
    bool m_hidden = false;
    // Where the button stood when the shake began.
    float m_restingX = 0.0f;
    // The "Nothing" stand-in made while reading, when the object already had an animation: never used,
    // kept so it dies with the button, without a word.
    std::unique_ptr<Animation> m_unusedStandIn;
};
