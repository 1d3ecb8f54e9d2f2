// The list of managers and subjects, on its own: what a walk sees when its callbacks change the list.
// (Subjects and the managers are tested with real observers and components in their own tests.)
#include "objects/SafeList.h"

#include <gtest/gtest.h>

namespace
{
struct Entry
{
    int id;
};
} // namespace

TEST(SafeList, AWalkSkipsWhatItsCallbacksRemoveOrClearAndCompactsWhenTheOutermostWalkEnds)
{
    Entry a{1}, b{2}, c{3}, late{4};
    SafeList<Entry> list;
    for (Entry* entry : {&a, &b, &c, &b})
    {
        list.Add(entry);
    }
    std::vector<int> visited;
    list.ForEach(
        [&](Entry& entry)
        {
            visited.push_back(entry.id);
            if (entry.id == 1)
            {
                list.RemoveAll(&b);
                list.Add(&late);
                // A walk inside the walk (an event raised from an update) sees the same list and leaves
                // the blanks to the outer one.
                int inner = 0;
                list.ForEach([&inner](Entry&) { ++inner; });
                EXPECT_EQ(inner, 3) << "a, c and late";
                EXPECT_EQ(list.Slots().size(), 5u) << "still blanked, not erased";
            }
        });
    EXPECT_EQ(visited, (std::vector<int>{1, 3})) << "b removed before its turn, late added during the walk";
    EXPECT_EQ(list.Slots(), (std::vector<Entry*>{&a, &c, &late}));

    list.Add(&a);
    list.RemoveFirst(&a);
    EXPECT_EQ(list.Entries(), (std::vector<Entry*>{&c, &late, &a})) << "only the first registration goes";

    visited.clear();
    list.ForEach(
        [&](Entry& entry)
        {
            visited.push_back(entry.id);
            list.Clear();
        });
    EXPECT_EQ(visited, std::vector<int>{3}) << "a clear during the walk ends what the walk visits";
    EXPECT_TRUE(list.Slots().empty());
}

TEST(SafeList, AVisitThatAnswersTrueStopsTheWalk)
{
    Entry a{1}, b{2}, c{3};
    SafeList<Entry> list;
    for (Entry* entry : {&a, &b, &c})
    {
        list.Add(entry);
    }
    std::vector<int> visited;
    EXPECT_TRUE(list.VisitUntil(
        [&visited](Entry& entry)
        {
            visited.push_back(entry.id);
            return entry.id == 2;
        }));
    EXPECT_EQ(visited, (std::vector<int>{1, 2}));
    EXPECT_FALSE(list.VisitUntil([](Entry&) { return false; }));
}
