/*
 * Looks for mistakes that show only when archetypes are compared with their files, and appends a
 * finding for each. Archetype and file are linked by name alone: FileOf takes the first file whose
 * stem equals the archetype's name, so the list must keep the order in which the game read it. The
 * scale and hazard checks skip an archetype that has no file.
 */
#include "check/ArchetypeChecks.h"

#include "engine/FileUtils.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/CollisionGroupTable.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <map>
#include <sstream>

namespace
{
// The file an archetype was read from: the first of its stem. The built-in lantern has none.
std::string FileOf(const std::string& name, const std::vector<std::string>& files)
{
    for (const std::string& file : files)
    {
        if (FileStem(file) == name)
        {
            return file;
        }
    }
    return "";
}

std::string Number(float value)
{
    std::ostringstream text;
    // A stream prints a float briefly, 0 as "0" and 1.5 as "1.5", where std::to_string would pad
    // it with zeros.
    text << value;
    return text.str();
}
} // namespace

void CheckArchetypeScales(const ObjectList& archetypes, const std::vector<std::string>& files,
                          std::vector<Finding>& findings)
{
    for (const GameObject* archetype : archetypes)
    {
        const auto* transform = archetype->GetComponent<Transform>();
        const std::string file = FileOf(archetype->GetName(), files);
        // An archetype without a sprite is not meant to be seen, so its scale is no problem here.
        if (transform == nullptr || archetype->GetComponent(SPRITE_RENDER) == nullptr || file.empty())
        {
            continue;
        }
        const Vector2d& scale = transform->GetScale();
        // One zero axis is enough to flatten the picture: 0 x 2 is reported. A negative scale
        // passes, since it only mirrors.
        if (scale.x == 0.0f || scale.y == 0.0f)
        {
            const bool acts = archetype->GetComponent<Collider>() != nullptr;
            findings.push_back({file, "Transform/Scale",
                                "is " + Number(scale.x) + " x " + Number(scale.y) +
                                    ", so no copy of it is drawn" +
                                    (acts ? " (its collider still acts: a hazard still kills)" : "") +
                                    "; give it the size of its picture in world units"});
        }
    }
}

void CheckArchetypeNames(const std::vector<std::string>& files, std::vector<Finding>& findings)
{
    std::map<std::string, std::string> first;
    for (const std::string& file : files)
    {
        const std::string stem = FileStem(file);
        // emplace leaves an existing entry alone, so later files are all compared with the first
        // one read: three files of one stem give two findings, both naming the first.
        const auto [it, added] = first.emplace(stem, file);
        if (!added)
        {
            findings.push_back({file, "",
                                "has the same name as " + it->second + ": the game builds \"" + stem +
                                    "\" from that one and takes only the scale and collider size of this "
                                    "one; rename one of the two files (and its root member)"});
        }
    }
}

void CheckHazardNames(const ObjectList& archetypes, const std::vector<std::string>& files,
                      std::vector<Finding>& findings)
{
    for (const GameObject* archetype : archetypes)
    {
        const auto* collider = archetype->GetComponent<Collider>();
        const std::string file = FileOf(archetype->GetName(), files);
        // The name may hold "DeathBox" anywhere, matching the substring test in Vozer's contact
        // handling.
        if (collider == nullptr || collider->GetGroup() != DEATH_ZONE || file.empty() ||
            archetype->GetName().find("DeathBox") != std::string::npos)
        {
            continue;
        }
        // The cast picks the block name for the finding's key, so that it points at the block to
        // edit; a collider that is not a box is reported as a circle.
        const std::string block =
            dynamic_cast<const BoxCollider*>(collider) != nullptr ? "BoxCollider" : "CircleCollider";
        findings.push_back({file, block + "/Group",
                            "puts \"" + archetype->GetName() +
                                "\" in the hazard group 7, but Vozer dies only on objects whose name holds "
                                "\"DeathBox\": name the file and its root member \"DeathBox_...\""});
    }
}
