// Test support: a behavior that records what reaches it, for tests of the object manager's wiring and of
// the level loader's pairing. Registered under the component name "ProbeBehavior".
#pragma once

#include "behaviors/Behavior.h"

#include <string>
#include <vector>

class ProbeBehavior : public Behavior
{
public:
    explicit ProbeBehavior(GameObject* owner);
    ProbeBehavior(const ProbeBehavior& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;

    // Adds "ProbeBehavior" to the component registry.
    static void Register();

    std::vector<std::string> m_heard;
    int m_updates = 0;
    // "Tag" of its block, copied by clones.
    std::string m_tag;

protected:
    void OnUpdate(float dt) override;
};
