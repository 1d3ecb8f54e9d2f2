#include "support/GameReset.h"

#include "audio/Audio.h"
#include "engine/Engine.h"
#include "engine/GSM.h"
#include "engine/TraceCapture.h"
#include "graphics/Graphics.h"
#include "input/InputManager.h"
#include "objects/Factory.h"
#include "physics/MathUtils.h"
#include "ui/LevelTracker.h"

#include <gtest/gtest.h>

namespace
{
// The C runtime's generator starts from seed 1 in every fresh process.
constexpr std::uint32_t kFreshProcessSeed = 1;

// Every test starts from the fresh state, so a test that forgets to clean up, or a shuffled order, can
// never make another test pass or fail.
class ResetBeforeEachTest : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { ResetGameState(); }
};

[[maybe_unused]] const bool g_resetInstalled = []
{
    testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    return true;
}();
} // namespace

void ResetGameState()
{
    TraceCapture quiet;
    GSM::Reset();
    Factory::Reset();
    Graphics::Reset();
    InputManager::Instance().Reset();
    InputManager::Instance().CopyObserversFrom(Subject());
    LevelTracker::Instance().Clear();
    Audio::Shutdown();
    Engine::Reset();
    SeedRandomWith(kFreshProcessSeed);
}
