/*
 * Checks that a timer counts down only while running, tells its observers one update after it has
 * passed zero and then stops, and that a copy carries on from the same state.
 */
#include "objects/Timer.h"

#include "objects/Event.h"

#include <gtest/gtest.h>

namespace
{
struct ZeroListener : Observer
{
    bool OnNotify(Subject* sender, Event* event) override
    {
        EXPECT_EQ(sender, nullptr);
        heard += event->name == "Time reached zero." ? 1 : 0;
        return false;
    }
    int heard = 0;
};
} // namespace

TEST(Timer, CountsDownAndReportsZeroOneUpdateLate)
{
    Timer timer(nullptr);
    ZeroListener listener;
    timer.AddObserver(&listener);
    timer.Update(0.25f);
    EXPECT_FLOAT_EQ(timer.GetRemaining(), 0.0f) << "not running: untouched";

    timer.SetAndStart(1.0f);
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f, -0.25f};
    for (float remaining : expected)
    {
        timer.Update(0.25f);
        EXPECT_FLOAT_EQ(timer.GetRemaining(), remaining);
        EXPECT_EQ(listener.heard, 0);
    }
    // The update that began at 0.0 still counted on to -0.25; this one begins below zero, so it
    // reports, resets to 0 and stops.
    timer.Update(0.25f);
    EXPECT_EQ(listener.heard, 1);
    EXPECT_FLOAT_EQ(timer.GetRemaining(), 0.0f);
    EXPECT_FALSE(timer.IsRunning());
    timer.Update(0.25f);
    EXPECT_EQ(listener.heard, 1);
}

TEST(Timer, CopyKeepsFieldsAndObservers)
{
    Timer timer(nullptr);
    ZeroListener listener;
    timer.AddObserver(&listener);
    timer.SetAndStart(0.0f);
    // Takes the timer to -0.1 without a report, so the one event heard comes from the copy.
    timer.Update(0.1f);
    Timer copy(timer);
    copy.Update(0.1f);
    EXPECT_EQ(listener.heard, 1);
}
