// An object list owns what it holds: an object moved out with Take lives on with its new owner, and
// whatever the list still holds dies with it, in list order.
#include "objects/ObjectList.h"

#include "engine/TraceCapture.h"
#include "objects/Handle.h"

#include <gtest/gtest.h>
#include <regex>

namespace
{
// The names in the "GameObject Destructed" lines of `trace`, in order.
std::vector<std::string> Destructed(const std::string& trace)
{
    const std::regex line(R"(GameObject Destructed : \[\d+\]\t\|   Name : \[(\w+)\])");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), line); it != std::sregex_iterator(); ++it)
    {
        names.push_back((*it)[1]);
    }
    return names;
}
} // namespace

TEST(ObjectList, ItOwnsWhatItHoldsUntilTakenAndDeletesTheRestInOrder)
{
    TraceCapture trace;
    Handle<GameObject> kept;
    std::unique_ptr<GameObject> taken;
    {
        ObjectList list("ActiveList");
        for (const char* name : {"First", "Second", "Third"})
        {
            list.Add(std::make_unique<GameObject>(name));
        }
        GameObject* second = list.Find("Second");
        kept = Handle<GameObject>(second);
        taken = list.Take(second);
        EXPECT_EQ(taken.get(), second);
        EXPECT_FALSE(list.Contains(second));
        EXPECT_EQ(list.Take(second), nullptr) << "a list hands back only what it holds";
        EXPECT_FALSE(list.Delete(second));
        EXPECT_EQ(list.Size(), 2u);
        trace.Take();
    }
    EXPECT_EQ(Destructed(trace.Take()), (std::vector<std::string>{"First", "Third"}));
    EXPECT_EQ(kept.Get(), taken.get()) << "the taken object lives on with its new owner";

    ObjectList other("SleepList");
    other.Add(std::move(taken));
    EXPECT_TRUE(other.Delete(kept.Get()));
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(Destructed(trace.Take()), std::vector<std::string>{"Second"});
}
