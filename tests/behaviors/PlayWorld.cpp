/*
 * Drives one headless game for a test. A world starts either from a scratch tree that takes
 * fixture files, or from an existing Game folder, which becomes the process's working directory
 * until the world is destroyed. Fixture files go in first, then Start, then frames; the lookups
 * read whatever level the engine is running at that moment.
 */
#include "PlayWorld.h"

#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Graphics.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <cstdlib>

PlayWorld::PlayWorld() : m_tree(std::make_unique<ScratchTree>()) {}

PlayWorld::PlayWorld(const std::filesystem::path& gameFolder)
    : m_previousDirectory(std::filesystem::current_path())
{
    std::filesystem::current_path(gameFolder);
}

PlayWorld::~PlayWorld()
{
    // The game restarts before the working directory goes back, so this still happens in the
    // folder it was played from.
    m_game.Restart();
    if (!m_previousDirectory.empty())
    {
        // The error_code overload reports failure instead of throwing, which a destructor must not
        // do.
        std::error_code error;
        std::filesystem::current_path(m_previousDirectory, error);
    }
}

void PlayWorld::Write(const std::string& gamePath, const std::string& content) const
{
    // A world opened on a game folder has no scratch tree, so writing there ends the process.
    if (m_tree == nullptr)
    {
        std::abort();
    }
    m_tree->Write(gamePath, content);
}

bool PlayWorld::Start()
{
    Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
    Factory::Init();
    return GSM::Init();
}

void PlayWorld::Frame()
{
    GSM::Update(kFrameSeconds);
    m_game.PumpInput();
}

void PlayWorld::Frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        Frame();
    }
}

void PlayWorld::Press(int scancode)
{
    m_game.Input().KeyDown(scancode);
}

void PlayWorld::Release(int scancode)
{
    m_game.Input().KeyUp(scancode);
}

GameObject* PlayWorld::Find(const std::string& name)
{
    return Factory::FindActiveObject(name);
}

Transform& PlayWorld::TransformOf(const GameObject& object)
{
    Transform* transform = object.GetComponent<Transform>();
    if (transform == nullptr)
    {
        std::abort();
    }
    return *transform;
}

Physics& PlayWorld::PhysicsOf(const GameObject& object)
{
    Physics* physics = object.GetComponent<Physics>();
    if (physics == nullptr)
    {
        std::abort();
    }
    return *physics;
}

Point3d PlayWorld::Position(const std::string& name)
{
    const GameObject* object = Find(name);
    if (object == nullptr)
    {
        std::abort();
    }
    return TransformOf(*object).GetTranslation();
}
