#include "ui/MenuFocus.h"

#include "behaviors/GameServices.h"
#include "input/InputManager.h"
#include "input/MenuKeys.h"
#include "objects/GameObject.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"
#include "physics/ColliderManager.h"
#include "physics/Transform.h"
#include "platform/Scancodes.h"
#include "ui/BehaviorButton.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The buttons that lead back from their screens, by the names the pause menu, the dialogs and the level
// select give them.
const char* const kBackButtons[] = {"QuitNo", "OptionsBack", "ResumePause", "BackButton"};
// A dialog asks before something that cannot be undone: its first focus is the answer that keeps things.
const char* const kSafeAnswer = "QuitNo";
// A button this far across the way the focus moves counts as much as one this much further along it.
constexpr float kAcrossWeight = 2.0f;
// Buttons closer along the way than this (world units) sit beside the focus, not past it.
constexpr float kMinimumStep = 0.01f;

struct FocusState
{
    // The level whose buttons the focus is on; compared, never followed.
    const Level* level = nullptr;
    // The focused button's object name (buttons of a screen have names of their own).
    std::string focused;
    bool keysLead = true;
    // The mouse at the latest update, in window pixels; unknown until the platform first tells where it is.
    Vector2d mouse;
    bool mouseKnown = false;
    // The screen asleep under the dialog opened over it, and its focus then; compared, never followed.
    const Level* below = nullptr;
    std::string belowFocused;
};

FocusState& State()
{
    static FocusState state;
    return state;
}

struct MenuButton
{
    const std::string* name;
    BehaviorButton* behavior;
    Point3d at;
};

// The buttons of the active list as it was at one change of it: asked every frame, and a level of
// thousands of objects changes its list far less often than that.
struct ButtonsFound
{
    // Compared, never followed.
    const ObjectList* list = nullptr;
    std::uint64_t change = 0;
    struct Found
    {
        const std::string* name;
        BehaviorButton* behavior;
        const Transform* transform;
    };
    std::vector<Found> buttons;
};

std::vector<MenuButton> ButtonsOf(const Level& level)
{
    static ButtonsFound found;
    const ObjectList& list = *level.activeList;
    if (found.list != &list || found.change != list.LastChange())
    {
        found.list = &list;
        found.change = list.LastChange();
        found.buttons.clear();
        for (GameObject* object : list)
        {
            auto* behavior = object->GetComponent<BehaviorButton>();
            const auto* transform = object->GetComponent<Transform>();
            if (behavior != nullptr && transform != nullptr)
            {
                found.buttons.push_back({&object->Name(), behavior, transform});
            }
        }
    }
    std::vector<MenuButton> buttons;
    buttons.reserve(found.buttons.size());
    for (const ButtonsFound::Found& button : found.buttons)
    {
        buttons.push_back({button.name, button.behavior, button.transform->GetTranslation()});
    }
    return buttons;
}

MenuButton* Named(std::vector<MenuButton>& buttons, const std::string& name)
{
    for (MenuButton& button : buttons)
    {
        if (*button.name == name)
        {
            return &button;
        }
    }
    return nullptr;
}

std::string FirstFocus(const Level& level, std::vector<MenuButton>& buttons)
{
    if (level.name.find("Conform") != std::string::npos && Named(buttons, kSafeAnswer) != nullptr)
    {
        return kSafeAnswer;
    }
    for (const MenuButton& button : buttons)
    {
        if (!button.behavior->IsLocked())
        {
            return *button.name;
        }
    }
    return *buttons.front().name;
}

// The nearest button past `from` in the direction (dx, dy), preferring those in line with it. Left and
// right stay within the row (no more across than along); up and down reach as far to the side as it
// takes, as from a long row of levels down to the way back under it.
MenuButton* Neighbour(std::vector<MenuButton>& buttons, const MenuButton& from, float dx, float dy)
{
    const bool sideways = dy == 0.0f;
    MenuButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (MenuButton& button : buttons)
    {
        const float x = button.at.x - from.at.x;
        const float y = button.at.y - from.at.y;
        const float along = x * dx + y * dy;
        const float across = std::fabs(x * dy - y * dx);
        if (along < kMinimumStep || (sideways && across > along))
        {
            continue;
        }
        const float score = along + kAcrossWeight * across;
        if (score < bestScore)
        {
            bestScore = score;
            best = &button;
        }
    }
    return best;
}

bool IsPressing(const BehaviorButton& button)
{
    return button.GetCurrentState() == BehaviorButton::PRESSED ||
           button.GetNextState() == BehaviorButton::PRESSED;
}

void ChangeScreen(FocusState& state, const Level* level)
{
    if (level != nullptr && level == state.below)
    {
        state.focused = state.belowFocused;
        state.below = nullptr;
    }
    else
    {
        // The screen left behind stays asleep under the new one when it is the new one's previous level.
        const bool under = state.level != nullptr && Services().GetPreviousLevel() == state.level;
        state.below = under ? state.level : nullptr;
        state.belowFocused = under ? state.focused : std::string();
        state.focused.clear();
    }
    state.level = level;
}

// Moving the mouse or pressing one of its buttons hands it the lead. The first position the platform
// reports is where the pointer rested when the window appeared over it, not a move of the player's.
void FollowMouse(FocusState& state)
{
    const InputManager& input = InputManager::Instance();
    const Vector2d mouse = input.GetMousePosition();
    const bool moved = !(mouse == state.mouse);
    const bool clicked = input.IsMousePressed(0) || input.IsMousePressed(1) || input.IsMousePressed(2);
    if ((moved && state.mouseKnown) || clicked)
    {
        state.keysLead = false;
    }
    state.mouseKnown = state.mouseKnown || moved || clicked;
    state.mouse = mouse;
}

const MenuButton* UnderMouse(const std::vector<MenuButton>& buttons)
{
    for (const MenuButton& button : buttons)
    {
        if (ColliderManager::IsUnderMouse(*button.name))
        {
            return &button;
        }
    }
    return nullptr;
}

bool AnyMenuKeyPressed()
{
    for (const MenuKey key :
         {MenuKey::Up, MenuKey::Down, MenuKey::Left, MenuKey::Right, MenuKey::Press, MenuKey::Back})
    {
        if (IsMenuKeyPressed(key))
        {
            return true;
        }
    }
    return false;
}

bool BackPressed(const Level& level)
{
    // On the pause menu Escape is the pause key, which resumes the game by itself.
    return IsMenuKeyPressed(MenuKey::Back) && !(level.name == "Pause" && IsKeyPressed(Scancode::kEscape));
}

void FollowKeys(FocusState& state, const Level& level, std::vector<MenuButton>& buttons)
{
    MenuButton* focused = Named(buttons, state.focused);
    // While the mouse leads the focus only shows on the button under it; the first key shows it
    // wherever it is, before it moves or presses anything.
    const bool shown = state.keysLead || UnderMouse(buttons) == focused;
    struct Way
    {
        MenuKey key;
        float dx;
        float dy;
    };
    constexpr Way kWays[] = {
        {MenuKey::Up, 0, 1}, {MenuKey::Down, 0, -1}, {MenuKey::Left, -1, 0}, {MenuKey::Right, 1, 0}};
    for (const Way& way : kWays)
    {
        if (IsMenuKeyPressed(way.key))
        {
            state.keysLead = true;
            const MenuButton* next = shown ? Neighbour(buttons, *focused, way.dx, way.dy) : nullptr;
            if (next != nullptr)
            {
                state.focused = *next->name;
            }
            return;
        }
    }
    if (IsMenuKeyPressed(MenuKey::Press))
    {
        state.keysLead = true;
        if (shown && focused->behavior->IsLocked())
        {
            focused->behavior->Refuse();
        }
        else if (shown)
        {
            focused->behavior->Press();
        }
        return;
    }
    if (BackPressed(level))
    {
        for (const char* name : kBackButtons)
        {
            if (MenuButton* back = Named(buttons, name))
            {
                state.keysLead = true;
                state.focused = name;
                back->behavior->Press();
                return;
            }
        }
    }
}
} // namespace

void MenuFocus::Update()
{
    FocusState& state = State();
    const Level* level = Services().GetCurrentLevel();
    if (level != state.level)
    {
        ChangeScreen(state, level);
    }
    FollowMouse(state);
    std::vector<MenuButton> buttons = level != nullptr ? ButtonsOf(*level) : std::vector<MenuButton>();
    if (buttons.empty())
    {
        // Keys used where there is nothing to focus (Escape in a level) still lead on the next screen.
        state.keysLead = state.keysLead || AnyMenuKeyPressed();
        return;
    }
    if (Named(buttons, state.focused) == nullptr)
    {
        state.focused = FirstFocus(*level, buttons);
    }
    if (!state.keysLead)
    {
        if (const MenuButton* hovered = UnderMouse(buttons))
        {
            state.focused = *hovered->name;
        }
    }
    for (const MenuButton& button : buttons)
    {
        // A press is under way and the screen is about to change: no second choice meanwhile.
        if (IsPressing(*button.behavior))
        {
            return;
        }
    }
    FollowKeys(state, *level, buttons);
}

bool MenuFocus::HasKeyFocus(const GameObject& button)
{
    const FocusState& state = State();
    return state.keysLead && state.level != nullptr && state.level == Services().GetCurrentLevel() &&
           button.Name() == state.focused;
}

bool MenuFocus::ShowsHover(const GameObject& button)
{
    const FocusState& state = State();
    if (state.keysLead && state.level != nullptr && state.level == Services().GetCurrentLevel())
    {
        return button.Name() == state.focused;
    }
    return ColliderManager::IsUnderMouse(button.Name());
}

bool MenuFocus::KeysHideHover()
{
    const FocusState& state = State();
    return state.keysLead && InputManager::Instance().GetMousePosition() == state.mouse;
}

void MenuFocus::Reset()
{
    State() = FocusState();
}
