// Graphics: the component (ANIMATION) that steps its object's sprite through the cells of a sheet at a
// fixed rate. An object's own Animation is the one that plays; the animations behaviors keep per state
// are templates loaded into it (LoadFrom) when a state is shown. Passing the last frame raises
// "Animation: " + name + " Finished" to the observers (the object's behavior). The animation manager
// updates every playing animation of the active objects once a frame, after physics.
#pragma once

#include "objects/Component.h"

#include <memory>
#include <string>

class JsonReader;
class Sprite;

class Animation : public Component
{
public:
    static constexpr ComponentType kType = ANIMATION;

    explicit Animation(GameObject* owner);
    // An animation built in code over `sprite` (not owned): frame 0, not playing, looping.
    Animation(GameObject* owner, const std::string& name, Sprite* sprite, unsigned frameCount,
              float frameDuration);
    // The same over a sheet made for it: the owner takes the sheet if it has no sprite yet, otherwise
    // (and always for a behavior's state template, which has no owner) the animation keeps it.
    Animation(GameObject* owner, const std::string& name, std::unique_ptr<Sprite> sheet, unsigned frameCount,
              float frameDuration);
    // Name, frame count, duration and looping of `source`, stopped at frame 0, with a fresh clone of
    // the source's sprite for `newOwner`.
    Animation(const Animation& source, GameObject* newOwner);
    // Leaves the manager should its object not have done so; frees the sprite it made if no object
    // took that sprite (other sprites are not ours).
    ~Animation() override;

    // Steps at most one frame per call; a negative dt is ignored.
    void Update(float dt) override;
    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "AnimationName", "FrameCount", "FrameDuration", "IsLooping" (required) and an optional "Sprite"
    // sheet: the owner's own sprite when it shows the same file, else a new sprite (which becomes the
    // owner's sprite only if the owner has none yet).
    bool ReadJSON(JsonReader& block) override;
    // The same reader over `block` (an element of a behavior's "Animations" array). A state template has
    // no object of its own: `objectSprite` is the sprite of the behavior's object, taken as the sheet when
    // it shows the same file.
    bool ReadBlock(JsonReader block, Sprite* objectSprite = nullptr);

    // time left = frame duration; playing.
    void Start();
    // Not playing; the owner's sprite goes back to frame 0.
    void Stop();
    // Name, sprite, frame count, duration and looping of `other`, at frame 0 and not playing.
    void LoadFrom(const Animation& other);

    // The sheet this animation is made for (may be null, which the data must never leave, or gone with
    // the template it was loaded from).
    Sprite* GetSprite() const;
    const std::string& GetName() const { return m_name; }
    unsigned GetFrame() const { return m_frame; }
    unsigned GetFrameCount() const { return m_frameCount; }
    float GetTimeLeft() const { return m_timeLeft; }
    float GetFrameDuration() const { return m_frameDuration; }
    bool IsPlaying() const { return m_playing; }
    bool IsLooping() const { return m_looping; }

private:
    void Step();
    // Adopts `sprite`, made for this animation's owner, as its sheet: the owner takes it when it has no
    // sprite yet (the animation then only sees it), otherwise this animation keeps it.
    void TakeSprite(std::unique_ptr<Sprite> sprite);

    std::string m_name;
    // The sheet: the owner's sprite, one this animation keeps (TakeSprite), or, once loaded from a
    // behavior's state template, that template's. Held by handle, since the template belongs to the
    // behavior and may go first.
    Handle<Sprite> m_sprite;
    unsigned m_frame = 0;
    unsigned m_frameCount = 0;
    float m_timeLeft = 0.0f;
    float m_frameDuration = 0.0f;
    bool m_playing = false;
    bool m_looping = true;
    // A sprite this animation made that no object took; it lives as long as the animation.
    std::unique_ptr<Sprite> m_ownedSprite;
};
