/*
 * Steps an object's sprite through its frames by counting time down. ReadBlock fills the settings
 * from JSON, and TakeSprite settles whether the object or the animation owns a newly made sheet.
 * LoadFrom copies another animation's settings and leaves this one stopped at frame 0, so Start
 * has to follow before it plays. Update then runs the time down and calls Step once it is used up,
 * which moves the sprite on and notifies observers at the end of the run.
 */
#include "graphics/Animation.h"

#include "engine/JsonFile.h"
#include "graphics/AnimationManager.h"
#include "graphics/Sprite.h"
#include "objects/Event.h"
#include "objects/GameObject.h"

Animation::Animation(GameObject* owner) : Component(ANIMATION, owner) {}

Animation::Animation(GameObject* owner, const std::string& name, Sprite* sprite, unsigned frameCount,
                     float frameDuration)
    : Component(ANIMATION, owner), m_name(name), m_sprite(sprite), m_frameCount(frameCount),
      m_frameDuration(frameDuration)
{
}

Animation::Animation(GameObject* owner, const std::string& name, std::unique_ptr<Sprite> sheet,
                     unsigned frameCount, float frameDuration)
    : Animation(owner, name, static_cast<Sprite*>(nullptr), frameCount, frameDuration)
{
    TakeSprite(std::move(sheet));
}

Animation::Animation(const Animation& source, GameObject* newOwner)
    : Component(kType, newOwner), m_name(source.m_name), m_frameCount(source.m_frameCount),
      m_frameDuration(source.m_frameDuration), m_looping(source.m_looping)
{
    // The source's handle may be empty, in which case the copy has no sheet either.
    if (const Sprite* sheet = source.GetSprite())
    {
        TakeSprite(CloneOf(*sheet, newOwner));
    }
}

Animation::~Animation()
{
    // The manager's list holds bare pointers, so this entry must go before the memory does.
    // Removing an animation that is not listed changes nothing.
    AnimationManager::Remove(this);
    // An object's animation never frees its sheet in the trace's eyes; a behavior's state template (which
    // has no object) is destroyed by its behavior together with its sheet, and that is told.
    if (m_ownedSprite != nullptr && GetOwner() != nullptr)
    {
        m_ownedSprite->EndWithoutTrace();
    }
}

Sprite* Animation::GetSprite() const
{
    return m_sprite.Get();
}

void Animation::TakeSprite(std::unique_ptr<Sprite> sprite)
{
    GameObject* owner = GetOwner();
    // Once attached, the object owns the sprite and m_ownedSprite stays null, so the destructor
    // leaves it alone.
    if (owner != nullptr && !owner->HasComponent(Sprite::kType))
    {
        m_sprite = &owner->Attach(std::move(sprite));
        return;
    }
    m_ownedSprite = std::move(sprite);
    m_sprite = m_ownedSprite.get();
}

std::unique_ptr<Component> Animation::Clone(GameObject* newOwner) const
{
    return std::make_unique<Animation>(*this, newOwner);
}

void Animation::Update(float dt)
{
    if (dt < 0.0f)
    {
        return;
    }
    // A long dt is caught up one frame per call: with 0.1 left, a duration of 0.1 and a dt of
    // 0.35, the time falls to -0.25, Step brings it to -0.15, and the next call steps again.
    m_timeLeft -= dt;
    if (m_timeLeft > 0.0f)
    {
        return;
    }
    Step();
}

void Animation::Step()
{
    ++m_frame;
    // With 4 frames, stepping on from frame 3 gives 4, which becomes 0 when looping and 3 when
    // not. Observers are notified in both cases, so a looping animation tells them once per lap.
    if (m_frame >= m_frameCount)
    {
        if (m_looping)
        {
            m_frame = 0;
        }
        else
        {
            // With no frames at all this wraps to the largest frame, which no sheet shows.
            m_frame = m_frameCount - 1;
            m_playing = false;
        }
        Event finished(GetOwner(), "Animation: " + m_name + " Finished");
        Notify(this, &finished);
    }
    // Read after the notification, so an animation that has just ended, or that an observer
    // stopped, takes the other branch.
    if (m_playing)
    {
        // The frame goes to the object's Sprite component, not to m_sprite, which may be another
        // sheet. Without an owner only the counters move.
        if (Sprite* sprite = GetOwner() != nullptr ? GetOwner()->GetComponent<Sprite>() : nullptr)
        {
            sprite->SetFrame(m_frame);
        }
        // The overshoot below zero carries into the next frame.
        m_timeLeft += m_frameDuration;
    }
    else
    {
        m_timeLeft = 0.0f;
    }
}

void Animation::Start()
{
    // The frame index is left as it is; LoadFrom is what sets it back to 0.
    m_timeLeft = m_frameDuration;
    m_playing = true;
}

void Animation::Stop()
{
    m_playing = false;
    if (Sprite* sprite = GetOwner() != nullptr ? GetOwner()->GetComponent<Sprite>() : nullptr)
    {
        sprite->SetFrame(0);
    }
}

void Animation::LoadFrom(const Animation& other)
{
    m_name = other.m_name;
    // Only the handle is copied, so the sheet stays with its present owner and must outlive its
    // use here.
    m_sprite = other.m_sprite;
    m_frameCount = other.m_frameCount;
    m_frameDuration = other.m_frameDuration;
    m_looping = other.m_looping;
    m_frame = 0;
    m_timeLeft = 0.0f;
    m_playing = false;
}

namespace
{
// Frames past the sheet's last cell are refused by the sprite: the animation would stand still on them.
void CheckFramesFit(const JsonReader& block, const Sprite& sheet)
{
    unsigned frames = 0;
    const JsonValue* count = block.Find("FrameCount");
    // A missing or non-integer count is passed over silently, since ReadBlock has already checked
    // the required keys before it calls this.
    if (count == nullptr || !count->IsUint())
    {
        return;
    }
    frames = count->GetUint();
    // Widened before multiplying so that the product cannot overflow. A sheet of 2 rows and 4
    // columns has 8 cells: a count of 8 passes and 9 is noted.
    const unsigned long long cells = static_cast<unsigned long long>(sheet.GetRows()) * sheet.GetColumns();
    if (frames > cells)
    {
        block.Note("FrameCount", "is " + std::to_string(frames) + " but the sheet has only " +
                                     std::to_string(cells) + " cell(s) (\"Rows\" x \"Columns\")");
    }
}
} // namespace

bool Animation::ReadJSON(JsonReader& block)
{
    // This is only a note: reading goes on and ReadBlock decides the result.
    if (GetOwner() != nullptr && GetOwner()->GetComponent(SPRITE_RENDER) == nullptr && !block.Has("Sprite"))
    {
        block.Note("", "is read before the object has a \"Sprite\" and names no sheet of its own, so it "
                       "animates nothing: list \"Sprite\" before it");
    }
    return ReadBlock(block);
}

bool Animation::ReadBlock(JsonReader block, Sprite* objectSprite)
{
    // Values are read straight into the members, so a false return can leave some of them already
    // changed.
    block.String("AnimationName", m_name);
    block.Unsigned("FrameCount", m_frameCount);
    block.Float("FrameDuration", m_frameDuration);
    block.Bool("IsLooping", m_looping);
    if (!block.Ok())
    {
        return false;
    }
    block.CheckKnownKeys({"AnimationName", "FrameCount", "FrameDuration", "IsLooping", "Sprite"});
    // A zero count or a duration that is not positive is noted, but does not make the read fail.
    if (m_frameCount == 0)
    {
        block.Note("FrameCount", "must be at least 1");
    }
    if (m_frameDuration <= 0.0f)
    {
        block.Note("FrameDuration", "must be above 0 seconds");
    }
    const JsonValue* sheet = block.Find("Sprite");
    if (sheet == nullptr)
    {
        // Without a sheet of its own the animation steps the object's sprite.
        if (const Sprite* ownerSprite = GetOwner() != nullptr ? GetOwner()->GetComponent<Sprite>() : nullptr)
        {
            CheckFramesFit(block, *ownerSprite);
        }
        return true;
    }
    const std::string sheetName = block.BlockName() + "/Sprite";
    JsonReader sheetBlock(sheet, sheetName);
    std::string file;
    if (!sheetBlock.String("SpriteFile", file))
    {
        return false;
    }
    GameObject* owner = GetOwner();
    // A state template has no owner to ask, so the caller's sprite stands in for the object's own.
    Sprite* ownSprite = owner != nullptr ? owner->GetComponent<Sprite>() : objectSprite;
    // The same file means the existing sprite is shared and no second one is made. The sheet block
    // is then not read into a sprite, so its keys are checked here instead.
    if (ownSprite != nullptr && ownSprite->GetSpriteFile() == file)
    {
        Sprite::CheckKeys(sheetBlock);
        m_sprite = ownSprite;
        CheckFramesFit(block, *ownSprite);
        return true;
    }
    auto sprite = std::make_unique<Sprite>(owner);
    if (!sprite->ReadBlock(JsonReader(sheet, sheetName)))
    {
        return false;
    }
    TakeSprite(std::move(sprite));
    // The local pointer is empty after the move, so the sheet is reached through GetSprite, which
    // works whoever took it.
    CheckFramesFit(block, *GetSprite());
    return true;
}
