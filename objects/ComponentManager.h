// Game objects: the manager of one kind of component (behaviors, physics bodies, animations, particle
// emitters): a process-wide list of the components of active objects, updated once a frame by the
// object manager in its fixed order. The list holds non-owning pointers: the object manager adds an
// object's component when the object is activated and removes it when the object is put to sleep or
// destroyed. It is a SafeList, so components activated or put to sleep from inside an update are first
// updated next frame, or not updated again.
//
//   using AnimationManager = ComponentManager<Animation, "ANIMATION", &Animation::IsPlaying>;
//
// names the component class, the name its start-up trace line shows, and, optionally, what a component
// must answer true to before it is updated (animations update only while playing).
#pragma once

#include "engine/Trace.h"
#include "objects/SafeList.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// A manager's name as a template argument: the text of its start-up line "Manager Init : [" name "]".
template <std::size_t N>
struct ManagerName
{
    constexpr ManagerName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

template <class T, ManagerName Name, bool (T::*Due)() const = nullptr>
class ComponentManager
{
public:
    // Writes "Manager Init : [" name "]" without a line break; once, during the object manager's start-up.
    static void Init() { Trace::Stream() << "Manager Init : [" << Name.text << "]"; }
    // Appends, with no test for duplicates.
    static void Add(T* component) { List().Add(component); }
    // Removes every entry of `component`.
    static void Remove(const T* component) { List().RemoveAll(component); }
    // Updates every listed component (that is due), in order.
    static void UpdateAll(float dt)
    {
        List().ForEach(
            [dt](T& component)
            {
                if constexpr (Due != nullptr)
                {
                    if (!(component.*Due)())
                    {
                        return;
                    }
                }
                component.Update(dt);
            });
    }
    static std::vector<T*> Registered() { return List().Entries(); }
    static void Clear() { List().Clear(); }

private:
    // Never destroyed: components still alive when the process ends may leave it from their destructors.
    static SafeList<T>& List()
    {
        static SafeList<T>* list = new SafeList<T>;
        return *list;
    }
};
