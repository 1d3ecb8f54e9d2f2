#include "ui/BehaviorButton.h"

#include "audio/Audio.h"
#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "engine/Trace.h"
#include "graphics/Animation.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "math/MathUtils.h"
#include "objects/Event.h"
#include "objects/Level.h"
#include "physics/Transform.h"
#include "platform/PlatformTraits.h"
#include "ui/LevelScoreSystem.h"
#include "ui/MenuFocus.h"

#include <algorithm>
#include <cmath>

namespace
{
bool IsConfirmLevel(const std::string& levelName)
{
    return levelName.find("Conform") != std::string::npos;
}
} // namespace

BehaviorButton::BehaviorButton(GameObject* owner) : Behavior(owner, STATE_COUNT)
{
    StartFrom(IDLE);
}

BehaviorButton::BehaviorButton(const BehaviorButton& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_nextLevel(source.m_nextLevel), m_isLevelButton(source.m_isLevelButton)
{
    StartFrom(IDLE);
}

std::unique_ptr<Component> BehaviorButton::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorButton>(*this, newOwner);
}

bool BehaviorButton::ReadJSON(JsonReader& block)
{
    block.String("NextLevel", m_nextLevel);
    if (!m_nextLevel.empty())
    {
        block.Refer("NextLevel", ReferenceKind::GameState, m_nextLevel);
    }
    block.OptionalBool("IsLevelSelect", m_isLevelButton);
    // The stand-in is always made; it becomes the object's animation only when the object has none, so
    // showing a state always has an animation to load.
    if (GameObject* owner = GetOwner())
    {
        auto standIn = std::make_unique<Animation>(owner, "Nothing", Own<Sprite>(), kStandInFrames,
                                                   kStandInFrameSeconds);
        if (!owner->HasComponent(Animation::kType))
        {
            owner->Attach(std::move(standIn));
        }
        else
        {
            standIn->EndWithoutTrace();
            m_unusedStandIn = std::move(standIn);
        }
    }
    const bool animations = ReadAnimationsBlock(block);
    const bool audio = ReadAudioBlock(block);
    block.CheckKnownKeys({"NextLevel", "IsLevelSelect", "Animations", "Audio"});
    return block.Ok() && animations && audio;
}

void BehaviorButton::Lock()
{
    m_locked = true;
    m_nextState = LOCKED;
}

void BehaviorButton::Unlock()
{
    m_locked = false;
    m_nextState = IDLE;
}

void BehaviorButton::OnEnter()
{
    // In a browser page the main menu has no Exit: the button takes itself away before it is seen.
    if (!PlatformTraits::kGameCanBeQuit && GetOwner() != nullptr && GetOwner()->Name() == "ExitButton" &&
        m_currState == IDLE && !m_hidden)
    {
        m_hidden = true;
        Services().DestroyObject(GetOwner());
        return;
    }
    // A state without an animation shows nothing new and stays silent too.
    if (!ShowStateAnimation(m_currState))
    {
        return;
    }
    if (m_currState != LOCKED)
    {
        PlayStateSound(m_currState);
    }
}

void BehaviorButton::OnUpdate(float dt)
{
    m_pressTimer = std::max(0.0f, m_pressTimer - dt);
    if (GetOwner() == nullptr)
    {
        return;
    }
    ShowLockedFocus(m_currState == LOCKED && MenuFocus::HasKeyFocus(*GetOwner()));
    Shake(dt);
    const bool hovered = MenuFocus::ShowsHover(*GetOwner());
    if (hovered && m_currState == IDLE)
    {
        m_nextState = HOVERED;
    }
    else if (!hovered && m_currState == HOVERED)
    {
        m_nextState = IDLE;
    }
}

void BehaviorButton::OnExit()
{
    if (m_currState != LOCKED && m_currState != -1)
    {
        StopSound(m_currState);
    }
}

bool BehaviorButton::OnNotify(Subject* sender, Event* event)
{
    if (event == nullptr)
    {
        return false;
    }
    if (IsOwnComponent(sender, ANIMATION))
    {
        if (m_currState == PRESSED && GetOwner() != nullptr)
        {
            Act();
        }
        return m_currState >= IDLE && m_currState < STATE_COUNT;
    }
    // The keys may have taken the hover look from the button under a resting mouse; a click still counts.
    const bool clickable = m_currState == HOVERED || (m_currState == IDLE && MenuFocus::KeysHideHover());
    if (IsOwnComponent(sender, COLLIDER) && event->name == "PointOccupied" && clickable)
    {
        Press();
    }
    return false;
}

bool BehaviorButton::Press()
{
    if (m_locked || m_pressTimer > 0.0f || (m_currState != IDLE && m_currState != HOVERED) ||
        m_nextState == PRESSED)
    {
        return false;
    }
    m_pressTimer = kClickGuardSeconds;
    m_nextState = PRESSED;
    return true;
}

void BehaviorButton::ShowLockedFocus(bool focused)
{
    auto* transform = Own<Transform>();
    if (transform == nullptr || focused == m_grown)
    {
        return;
    }
    m_grown = focused;
    if (GetStateAnimation(LOCKED_FOCUSED) != nullptr)
    {
        ShowStateAnimation(focused ? LOCKED_FOCUSED : LOCKED);
        return;
    }
    if (focused)
    {
        m_restingScale = transform->GetScale();
        transform->SetScale(m_restingScale.x * kLockedFocusGrowth, m_restingScale.y * kLockedFocusGrowth);
    }
    else
    {
        transform->SetScale(m_restingScale);
    }
}

void BehaviorButton::Refuse()
{
    auto* transform = Own<Transform>();
    if (!m_locked || transform == nullptr)
    {
        return;
    }
    if (m_refuseTimer <= 0.0f)
    {
        m_restingX = transform->GetTranslation().x;
    }
    m_refuseTimer = kRefuseSeconds;
    Audio::PlaySound(kRefuseSound, 0.7f);
}

void BehaviorButton::Shake(float dt)
{
    auto* transform = Own<Transform>();
    if (m_refuseTimer <= 0.0f || transform == nullptr)
    {
        return;
    }
    m_refuseTimer = std::max(0.0f, m_refuseTimer - dt);
    // Three quick side-to-side swings that die away, then back to rest exactly.
    const float left = m_refuseTimer / kRefuseSeconds;
    const float swing = 0.18f * left * std::sin((1.0f - left) * 6.0f * kPi);
    Point3d place = transform->GetTranslation();
    place.x = m_refuseTimer > 0.0f ? m_restingX + swing : m_restingX;
    transform->SetTranslation(place);
}

namespace
{
// Restarting a podium means playing again the level it celebrates, not watching the podium again. The
// pause menu lies over the podium's level; every level is played as the state "GS_" + its name.
std::string RestartTarget(const std::string& nextLevel)
{
    const Level* under = Services().GetPreviousLevel();
    const std::string finished = Services().GetLevelScoreSystem()->GetLastFinishedLevel();
    if (nextLevel != "GS_RESTART" || Services().GetCurrentLevelName() != "Pause" || under == nullptr ||
        under->name.find("_Transition") == std::string::npos || finished.empty())
    {
        return nextLevel;
    }
    return "GS_" + finished;
}

// The options screen's own buttons: the volumes step by a fifth, the window flips between fullscreen
// and windowed. True when `name` was one of them.
bool ActOnOption(const std::string& name)
{
    constexpr float kVolumeStep = 0.2f;
    // Steps land on whole fifths, so five presses always reach silence or full volume.
    const auto stepped = [](float volume, float step)
    { return std::clamp(std::round((volume + step) / kVolumeStep) * kVolumeStep, 0.0f, 1.0f); };
    if (name == "MusicDown" || name == "MusicUp")
    {
        Audio::SetMusicVolume(stepped(Audio::MusicVolume(), name == "MusicUp" ? kVolumeStep : -kVolumeStep));
        return true;
    }
    if (name == "SoundDown" || name == "SoundUp")
    {
        Audio::SetSoundVolume(stepped(Audio::SoundVolume(), name == "SoundUp" ? kVolumeStep : -kVolumeStep));
        return true;
    }
    if (name == "FullscreenButton")
    {
        Graphics::ToggleFullscreen();
        return true;
    }
    return false;
}
} // namespace

void BehaviorButton::Act()
{
    const std::string& name = GetOwner()->Name();
    const std::string level = Services().GetCurrentLevelName();
    // Dialog buttons only act where they belong: opening a dialog from inside a dialog, or closing one
    // that is not open, would take down the level whose button is being handled.
    if (name == "ResumePause")
    {
        Services().SetPaused(false);
    }
    else if (ActOnOption(name))
    {
        m_nextState = IDLE;
        // A volume is stepped by pressing again and again: no long guard between presses here.
        m_pressTimer = std::min(m_pressTimer, kOptionRepeatSeconds);
    }
    else if (name == "QuitPause" || name == "ExitButton" || name == "LevelSelectPause" ||
             name == "MainMenuPause" || name == "OptionsButton" || name == "OptionsPause")
    {
        if (!IsConfirmLevel(level))
        {
            const bool options = name == "OptionsButton" || name == "OptionsPause";
            const char* dialog = options                      ? "OptionsConform"
                                 : name == "LevelSelectPause" ? "LevelConform"
                                 : name == "MainMenuPause"    ? "MainConform"
                                                              : "QuitConform";
            Services().OpenConfirm(dialog);
        }
        m_nextState = IDLE;
        // The dialog puts this button's level to sleep before the button updates again, and a sleeping
        // level still shows: look idle behind the dialog now rather than pressed until it closes.
        ShowStateAnimation(IDLE);
    }
    else if (name == "QuitNo" || name == "OptionsBack")
    {
        if (IsConfirmLevel(level))
        {
            Services().CloseConfirm();
        }
    }
    else if (m_nextLevel.empty())
    {
        // Neither the archetype nor the level entry named a target: say so, and stay usable.
        Trace::Stream() << "BUTTON: [" << name << "] has no NextLevel to go to\n";
        m_nextState = IDLE;
    }
    else
    {
        Services().SetNextState(RestartTarget(m_nextLevel), false);
        if (level == "Pause")
        {
            Services().SetPaused(false);
        }
        if (IsConfirmLevel(level))
        {
            Services().CloseConfirm();
            Services().SetPaused(false);
        }
    }
}
