// Handles: a stored reference that resolves to null once its object or component is destroyed, even
// when a new one takes its place in memory and in the handle table; and the places that keep one.
#include "objects/Handle.h"

#include "engine/TraceCapture.h"
#include "graphics/Animation.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "physics/Transform.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>
#include <memory>

TEST(Handle, ResolvesWhileItsObjectLivesAndNeverToTheOneThatTakesItsPlace)
{
    TraceCapture quiet;
    Handle<GameObject> none;
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(none.Get(), nullptr);

    auto door = std::make_unique<GameObject>("Door");
    const Handle<GameObject> toDoor(door.get());
    EXPECT_FALSE(toDoor.Empty());
    EXPECT_EQ(toDoor.Get(), door.get());
    const GameObject copy(*door);
    EXPECT_EQ(Handle<const GameObject>(&copy).Get(), &copy) << "a copy is a thing of its own";
    EXPECT_EQ(toDoor.Get(), door.get());

    // A destroyed object gives its slot to the next one made: the new object does not answer to the
    // old handle.
    const std::uint32_t slot = door->HandleIndex();
    door.reset();
    EXPECT_EQ(toDoor.Get(), nullptr);
    EXPECT_FALSE(toDoor.Empty()) << "it was given an object, which is gone";
    const GameObject successor("Door");
    ASSERT_EQ(successor.HandleIndex(), slot);
    EXPECT_EQ(toDoor.Get(), nullptr);
    EXPECT_FALSE(Handle<const GameObject>(&successor).Get() == nullptr);
}

TEST(Handle, AComponentHandleGoesNullWithItsComponent)
{
    TraceCapture quiet;
    GameObject object("Lamp");
    Sprite* sprite = object.Add<Sprite>();
    const Handle<Sprite> toSprite(sprite);
    EXPECT_EQ(toSprite.Get(), sprite);
    object.RemoveComponent(sprite);
    EXPECT_EQ(toSprite.Get(), nullptr);
}

// A behavior's state template shows its own sheet; the object's animation loaded from it keeps that
// sheet by handle, so it cannot reach the sheet once the template is gone.
TEST(Handle, AnAnimationLoadedFromATemplateLetsGoOfTheTemplatesSheet)
{
    TraceCapture quiet;
    GameObject object("Vozer");
    Animation* playing = object.Add<Animation>();
    auto sheet = std::make_unique<Sprite>(nullptr);
    {
        const Animation state(nullptr, "Run", sheet.get(), 4, 0.1f);
        playing->LoadFrom(state);
    }
    EXPECT_EQ(playing->GetSprite(), sheet.get());
    sheet.reset();
    EXPECT_EQ(playing->GetSprite(), nullptr);
    EXPECT_EQ(playing->GetName(), "Run");
}

// A sprite is drawn at its object's Transform: once that Transform is gone the sprite's draw item
// draws nothing instead of reading a freed matrix.
TEST(Handle, ASpriteWhoseTransformIsGoneIsNotDrawn)
{
    HeadlessGame game;
    ScratchTree tree;
    TraceCapture quiet;
    Graphics::Init(false, 1920, 1080, 0.0f, Point3d(0, 0, 0), TextureTable(), DrawList());
    Graphics::HideLoadingScreen();
    GameObject object("Sign");
    Transform* place = object.Add<Transform>(Point3d(1, 2, 0), 1.0f, 1.0f, 0.0f);
    Sprite* sprite = object.Add<Sprite>("Sign.DDS", 1u, 1u);
    Graphics::AddDrawItem(sprite->GetDrawItem());
    game.Device().TakeDraws();

    Graphics::Render(0.0f);
    EXPECT_EQ(game.Device().TakeDraws().size(), 1u);
    EXPECT_EQ(sprite->GetDrawItem()->World(), &place->GetMatrix());

    object.RemoveComponent(place);
    EXPECT_EQ(sprite->GetDrawItem()->World(), nullptr);
    Graphics::Render(0.0f);
    EXPECT_TRUE(game.Device().TakeDraws().empty());
    Graphics::RemoveSprite(sprite);
}
