#include "physics/ColliderManager.h"

#include "engine/Trace.h"
#include "objects/GameObject.h"
#include "objects/SafeList.h"
#include "physics/Collider.h"
#include "physics/ColliderGrid.h"
#include "physics/Collision.h"

#include <algorithm>

namespace
{
// One frame's walk over the pairs: the grid of its colliders and the objects whose shapes moved or
// changed since the grid last looked at them.
struct PairWalk
{
    ColliderGrid* grid = nullptr;
    std::vector<const GameObject*> changed;
};

struct ManagerState
{
    CollisionGroupTable groups;
    // Walked by slot (the grid files slots): every walk holds a SafeList::Walk, so a collider unregistered
    // meanwhile leaves a blank slot.
    SafeList<Collider> colliders;
    std::vector<GameObject*> hovered;
    // The grid of the frame's walk, kept between frames with its filing.
    ColliderGrid grid;
    // Counts every change of the collider list; the grid's filing is of the list as it was at
    // `gridListVersion`.
    std::uint64_t listVersion = 0;
    std::uint64_t gridListVersion = 0;
    bool gridFiled = false;
    // Objects moved or reshaped since the latest walk, for the grid to file again (compared, never
    // followed: one may be gone by then).
    std::vector<const GameObject*> movedSinceWalk;
    // Pair walks in progress (one, unless game code updates the manager from inside a collision).
    std::vector<PairWalk*> pairWalks;
};

ManagerState& State()
{
    static ManagerState state;
    return state;
}

// The game's groups after DEFAULT: each row is the group's flags against groups 0 to its own id.
const std::vector<std::vector<bool>> kGameGroupRows = {
    {1, 0},
    {1, 1, 0},
    {1, 1, 1, 1},
    {1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1},
    {0, 1, 1, 1, 0, 0, 0},
    {0, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Files again every object noted as moved since the last look; true when a shape's bounds changed.
bool RefileChanged(PairWalk& walk)
{
    bool changed = false;
    const std::vector<Collider*>& colliders = State().colliders.Slots();
    // Refiling runs no game code, so nothing is noted while the notes are read.
    for (const GameObject* owner : walk.changed)
    {
        changed = walk.grid->Refile(colliders, owner) || changed;
    }
    walk.changed.clear();
    return changed;
}

// Tests the collider in slot `first` against every later one whose shape may touch it, in list order.
// A contact may move any shape (the response, a behavior): then the later candidates are asked for
// again where the shapes are now, after the last one tested.
void TestAgainstLaterColliders(PairWalk& walk, std::size_t first, std::vector<std::uint32_t>& candidates)
{
    const std::vector<Collider*>& colliders = State().colliders.Slots();
    std::size_t last = first;
    bool ask = true;
    while (ask)
    {
        ask = false;
        walk.grid->CandidatesAfter(first, last, candidates);
        for (const std::uint32_t j : candidates)
        {
            // A response may have unregistered either collider of the walk.
            Collider* p = colliders[first];
            Collider* q = colliders[j];
            if (p == nullptr)
            {
                return;
            }
            last = j;
            // The pair test looks the groups up itself; the table is symmetric, so once is enough.
            if (q != nullptr && Collision::TestPair(*p, *q) && !walk.changed.empty() && RefileChanged(walk))
            {
                ask = true;
                break;
            }
        }
    }
}
} // namespace

void ColliderManager::Init()
{
    ManagerState& state = State();
    Trace::Stream() << "Manager Init : [COLLIDER]";
    Trace::Stream() << "\tPushing Collision Groups";
    state.groups.Reset();
    Trace::Stream() << "\t\tCollisionGroup Initialized : [" << CollisionGroupName(DEFAULT) << "]";
    for (std::size_t i = 0; i < kGameGroupRows.size(); ++i)
    {
        const int id = static_cast<int>(i) + 1;
        if (state.groups.AddGroup(id, kGameGroupRows[i]))
        {
            Trace::Stream() << "\t\tCollisionGroup Initialized : [" << CollisionGroupName(id) << "]";
        }
    }
}

bool ColliderManager::AddGroup(int id, const std::vector<bool>& row)
{
    return State().groups.AddGroup(id, row);
}

bool ColliderManager::GroupsInteract(int a, int b)
{
    return State().groups.GroupsInteract(a, b);
}

const CollisionGroupTable& ColliderManager::Groups()
{
    return State().groups;
}

void ColliderManager::Register(Collider* collider)
{
    ManagerState& state = State();
    state.colliders.Add(collider);
    ++state.listVersion;
}

void ColliderManager::Unregister(Collider* collider)
{
    ManagerState& state = State();
    state.colliders.RemoveAll(collider);
    state.hovered.clear();
    ++state.listVersion;
}

void ColliderManager::Update(const Point3d& mouse, bool pointing)
{
    ManagerState& state = State();
    state.hovered.clear();

    const SafeList<Collider>::Walk walk(state.colliders);
    const std::vector<Collider*>& colliders = state.colliders.Slots();
    const std::size_t count = colliders.size();
    // A walk started from inside another's collision gets a grid of its own.
    ColliderGrid nestedGrid;
    PairWalk pairWalk;
    const bool outermost = state.pairWalks.empty();
    pairWalk.grid = outermost ? &state.grid : &nestedGrid;
    // The kept filing serves while the list is the one it was made of; after a nested walk, whose grid
    // Resume notices, everything is filed afresh.
    const bool resumed = outermost && state.gridFiled && state.gridListVersion == state.listVersion &&
                         state.grid.Resume(colliders, count, state.movedSinceWalk);
    if (!resumed)
    {
        pairWalk.grid->Build(colliders, count);
    }
    if (outermost)
    {
        state.movedSinceWalk.clear();
        state.gridFiled = true;
        state.gridListVersion = state.listVersion;
    }
    state.pairWalks.push_back(&pairWalk);
    std::vector<std::uint32_t> candidates;
    for (std::size_t i = 0; i < count; ++i)
    {
        Collider* p = colliders[i];
        if (p == nullptr)
        {
            continue;
        }
        // The grid's bounds hold the shape where it is now: most shapes are told apart from the mouse
        // without building their outline.
        if (pointing && pairWalk.grid->MayContain(i, mouse.x, mouse.y) && p->ContainsPoint(mouse, false))
        {
            state.hovered.push_back(p->GetOwner());
        }
        TestAgainstLaterColliders(pairWalk, i, candidates);
    }
    state.pairWalks.pop_back();
    if (outermost)
    {
        // The walk files what it moves as it goes; a note left over is kept for the next frame.
        state.movedSinceWalk.insert(state.movedSinceWalk.end(), pairWalk.changed.begin(),
                                    pairWalk.changed.end());
    }
}

void ColliderManager::NoteShapeChanged(const GameObject* owner)
{
    ManagerState& state = State();
    if (state.pairWalks.empty())
    {
        // Far more notes than colliders (many frames without a walk): filing afresh is cheaper.
        if (state.movedSinceWalk.size() > 4 * state.colliders.Slots().size() + 1024)
        {
            state.movedSinceWalk.clear();
            state.gridFiled = false;
        }
        if (state.gridFiled)
        {
            state.movedSinceWalk.push_back(owner);
        }
        return;
    }
    for (PairWalk* walk : state.pairWalks)
    {
        walk->changed.push_back(owner);
    }
}

int ColliderManager::QueryPoint(const Point3d& point)
{
    int found = 0;
    State().colliders.ForEach(
        [&point, &found](Collider& collider)
        {
            if (collider.ContainsPoint(point, true))
            {
                ++found;
            }
        });
    return found;
}

bool ColliderManager::IsUnderMouse(const std::string& name)
{
    const std::vector<GameObject*>& hovered = State().hovered;
    return std::any_of(hovered.begin(), hovered.end(),
                       [&name](const GameObject* object) { return object->Name() == name; });
}

std::vector<Collider*> ColliderManager::Registered()
{
    return State().colliders.Entries();
}

const std::vector<GameObject*>& ColliderManager::Hovered()
{
    return State().hovered;
}

void ColliderManager::Clear()
{
    ManagerState& state = State();
    state.colliders.Clear();
    state.hovered.clear();
    ++state.listVersion;
}
