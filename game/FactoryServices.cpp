#include "behaviors/GameServices.h"
#include "game/Engine.h"
#include "game/Factory.h"
#include "game/GSM.h"

namespace
{
// What the behaviors and menus ask of the object manager, the state manager and the engine.
class GameProvider final : public GameServices
{
public:
    GameObject* SpawnObject(const std::string& name, const Point3d& position, const Vector2d& scale,
                            float rotation) override
    {
        return Factory::SpawnObject(name, position, scale, rotation);
    }
    GameObject* CreateObject(const std::string& name, const Point3d& position, float rotation) override
    {
        return Factory::CreateObject(name, position, rotation);
    }
    void ActivateObject(GameObject* object) override { Factory::ActivateObject(object); }
    void DestroyObject(GameObject* object) override { Factory::DestroyObject(object); }
    GameObject* FindActiveObject(const std::string& name) override { return Factory::FindActiveObject(name); }
    std::string GetCurrentLevelName() override { return Factory::GetCurrentLevelName(); }
    Level* GetCurrentLevel() override { return Factory::GetCurrentLevel(); }
    Level* GetPreviousLevel() override { return Factory::GetPreviousLevel(); }
    bool IsPaused() override { return Factory::IsPaused(); }
    void SetPaused(bool paused) override { Factory::SetPaused(paused); }
    void OpenConfirm(const std::string& name) override { Factory::OpenConfirm(name); }
    void CloseConfirm() override { Factory::CloseConfirm(); }
    LevelScoreSystem* GetLevelScoreSystem() override { return Factory::GetLevelScoreSystem(); }
    void SetNextState(const std::string& name, bool transition) override
    {
        GSM::SetNextState(name, transition);
    }
    bool KeyBindingHeld(int index) override { return Engine::KeyBindingHeld(index); }
};
} // namespace

void Factory::InstallGameServices()
{
    static GameProvider provider;
    InstallServices(provider);
}

namespace
{
// Installed as the program starts, so even a behavior made before the object manager's Init (a tool, a
// test) reaches the game.
[[maybe_unused]] const bool installedAtStart = (Factory::InstallGameServices(), true);
} // namespace
