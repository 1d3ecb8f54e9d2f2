#include "graphics/DrawList.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
// Items drawn at matrices of their own, at the given z values, inserted in that order; the answer is
// the indices of the inserted z values in drawing order.
std::vector<int> OrderOf(const std::vector<float>& zs)
{
    std::vector<Matrix3d> matrices;
    for (const float z : zs)
    {
        matrices.push_back(Matrix3d::Translation(Point3d(0, 0, z)));
    }
    std::vector<DrawItem> items(zs.size());
    DrawList list;
    for (std::size_t i = 0; i < zs.size(); ++i)
    {
        items[i].world = &matrices[i];
        list.Insert(&items[i]);
    }
    std::vector<int> order;
    for (const DrawList::Entry& entry : list.Entries())
    {
        order.push_back(static_cast<int>(entry.item - items.data()));
    }
    return order;
}
} // namespace

TEST(DrawListTest, ItemsGoAfterEveryItemOfLargerOrEqualZ)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::vector<float> zs;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"larger z first", {1, 3, 2, 0, 5}, {4, 1, 2, 0, 3}},
        {"equal z keep insertion order", {2, 1, 2, 1, 2, 3}, {5, 0, 2, 4, 1, 3}},
        {"many of one z, one in front", {0, 0, 0, 0, -1, 0, 0}, {0, 1, 2, 3, 5, 6, 4}},
        // A z that is not a number is smaller than nothing: it goes last, and later items still go
        // before the first item of smaller z from the front, whatever lies behind it.
        {"not a number", {2, nan, 1, 3, 0}, {3, 0, 1, 2, 4}},
        {"not a number behind many",
         {5, 4, 3, 2, 1, nan, nan, nan, nan, nan, 4.5f},
         {0, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(OrderOf(c.zs), c.order) << c.what;
    }
}

TEST(DrawListTest, RemovingAnItemLeavesTheOthersInOrderAndItsCopySlotForTheNext)
{
    Matrix3d back = Matrix3d::Translation(Point3d(0, 0, 2));
    Matrix3d front = Matrix3d::Translation(Point3d(0, 0, 1));
    DrawItem a;
    DrawItem b;
    DrawItem c;
    a.world = &back;
    b.world = &front;
    c.world = &back;
    DrawList list;
    list.Insert(&a);
    list.Insert(&b);
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_FALSE(list.Remove(&a)) << "only once";
    list.Insert(&c);
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.Entries()[0].item, &c);
    EXPECT_EQ(list.Entries()[1].item, &b);
    EXPECT_NE(list.Entries()[0].place, list.Entries()[1].place) << "each entry has its own copy";
}
