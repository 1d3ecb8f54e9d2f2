// One frame of the real level 1-1 and of copies of it with 10 and 100 times its objects (the argument),
// laid side by side so that each copy plays on its own and only the first is in view: the update
// (behaviors, physics, animation, collisions, particles) and the draw submission with the headless
// device (our own work per item, without the software rasteriser). LevelFrameOpenGl draws the same
// frames at 1920 x 1080 with the OpenGL device on SDL's offscreen driver (Mesa's software renderer), the
// rasterising included. Runs against the staged tree, or the one GLOOPTOWN_BENCH_STAGE names.
#include "game/Engine.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Graphics.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"
#include "physics/ColliderManager.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/SdlWindowSystem.h"
#include "support/HeadlessGame.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <sstream>
#include <streambuf>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

constexpr const char* kLevel = "Lvl01-01_V2";
// A level is 32 world units wide and 18 high: copies stand this far apart, ten to a row.
constexpr float kCopyStepX = 34.0f;
constexpr float kCopyStepY = 20.0f;
constexpr int kCopiesPerRow = 10;
constexpr float kFrameSeconds = 0.017f;

// Swallows the trace: a benchmark of thousands of frames must not keep it.
class NullBuffer : public std::streambuf
{
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The level file with every placed object written `copies` times, each copy moved by its place in the
// grid of copies; the level's own settings (camera, flags) once.
std::string CopiedLevel(const std::string& source, int copies)
{
    rapidjson::Document document;
    document.Parse(source.c_str());
    rapidjson::Value& level = document[kLevel];
    rapidjson::Document::AllocatorType& allocator = document.GetAllocator();
    rapidjson::Value copied(rapidjson::kObjectType);
    for (int copy = 0; copy < copies; ++copy)
    {
        const float dx = static_cast<float>(copy % kCopiesPerRow) * kCopyStepX;
        const float dy = static_cast<float>(copy / kCopiesPerRow) * -kCopyStepY;
        for (auto member = level.MemberBegin(); member != level.MemberEnd(); ++member)
        {
            const bool placed = member->value.IsObject() && member->value.HasMember("Translation");
            if (!placed && copy > 0)
            {
                continue;
            }
            rapidjson::Value value(member->value, allocator);
            if (placed)
            {
                rapidjson::Value& at = value["Translation"];
                at["x"].SetFloat(at["x"].GetFloat() + dx);
                at["y"].SetFloat(at["y"].GetFloat() + dy);
            }
            copied.AddMember(rapidjson::Value(member->name, allocator), value, allocator);
        }
    }
    rapidjson::Document out;
    out.SetObject();
    out.AddMember(rapidjson::Value(kLevel, out.GetAllocator()), rapidjson::Value(copied, out.GetAllocator()),
                  out.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    out.Accept(writer);
    return buffer.GetString();
}

// A game tree beside the staged one: its own Levels folder with one state, the staged art, archetypes,
// sound and working-directory files linked in.
class CopiedLevelTree
{
public:
    explicit CopiedLevelTree(int copies)
    {
        const char* chosen = std::getenv("GLOOPTOWN_BENCH_STAGE");
        const fs::path stage = chosen != nullptr ? chosen : GLOOPTOWN_STAGE_DIR;
        m_root = fs::temp_directory_path() / ("glooptown-levelframe-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "Game");
        fs::create_directories(m_root / "Assets" / "Levels");
        fs::create_directory_symlink(stage / "Assets" / "Resources", m_root / "Assets" / "Resources");
        for (const fs::directory_entry& entry : fs::directory_iterator(stage / "Game"))
        {
            fs::create_symlink(entry.path(), m_root / "Game" / entry.path().filename());
        }
        const std::string name = std::string(kLevel);
        std::ofstream(m_root / "Assets" / "Levels" / "GameStates.txt")
            << "[GS_" << name << "," << name << "]\n";
        std::ofstream(m_root / "Assets" / "Levels" / (name + ".json"))
            << CopiedLevel(ReadText(stage / "Assets" / "Levels" / (name + ".json")), copies);
        m_previous = fs::current_path();
        fs::current_path(m_root / "Game");
    }
    ~CopiedLevelTree()
    {
        fs::current_path(m_previous);
        std::error_code error;
        fs::remove_all(m_root, error);
    }
    CopiedLevelTree(const CopiedLevelTree&) = delete;
    CopiedLevelTree& operator=(const CopiedLevelTree&) = delete;

private:
    fs::path m_root;
    fs::path m_previous;
};

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Processor time of the whole process (the software renderer's threads included), in milliseconds.
double ProcessMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time)
    { return static_cast<double>(time.tv_sec) * 1000.0 + time.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The headless game, drawing with `device` (the recording one when null) through `windows`.
void PlayLevelFrames(benchmark::State& state, GraphicsDevice* device, WindowSystem* windows)
{
    NullBuffer nothing;
    std::streambuf* trace = std::cout.rdbuf(&nothing);
    {
        const CopiedLevelTree tree(static_cast<int>(state.range(0)));
        HeadlessGame game;
        if (device != nullptr)
        {
            GraphicsDevice::Use(device);
            WindowSystem::Use(windows);
        }
        Engine::Init();
        if (device != nullptr)
        {
            Graphics::Restart(1920, 1080);
        }
        // Into the level, and a second to settle: everyone on the floor, the music started.
        for (int frame = 0; frame < 60; ++frame)
        {
            Engine::Update();
        }
        const Level* level = Factory::GetCurrentLevel();
        const double objects = level != nullptr ? static_cast<double>(level->activeList->Size()) : 0.0;

        std::vector<std::uint8_t> pixel;
        const double processorBefore = ProcessMilliseconds();
        std::chrono::steady_clock::duration update{};
        std::chrono::steady_clock::duration submission{};
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            GSM::Update(kFrameSeconds);
            const auto updated = std::chrono::steady_clock::now();
            Graphics::Render(kFrameSeconds);
            if (device != nullptr)
            {
                // Reading a pixel waits until the frame is really drawn.
                device->ReadPixels(0, 0, 1, 1, pixel);
            }
            const auto submitted = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(game.Device().TakeDraws());
            update += updated - start;
            submission += submitted - updated;
        }
        const auto frames = static_cast<double>(state.iterations());
        state.counters["processor_ms"] = (ProcessMilliseconds() - processorBefore) / frames;
        state.counters["objects"] = objects;
        state.counters["colliders"] = static_cast<double>(ColliderManager::Registered().size());
        state.counters["update_ms"] = Milliseconds(update) / frames;
        // Every run reports the same counters (the CSV reporter insists): the render call is the draw
        // submission alone with the recording device, submission and rasterising with OpenGL.
        state.counters["render_ms"] = Milliseconds(submission) / frames;
        Engine::Shutdown();
        Engine::RequestQuit(false);
        GraphicsDevice::Use(nullptr);
        WindowSystem::Use(nullptr);
    }
    std::cout.rdbuf(trace);
}

void LevelFrame(benchmark::State& state)
{
    PlayLevelFrames(state, nullptr, nullptr);
}

void LevelFrameOpenGl(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlWindowSystem windows;
    GlGraphicsDevice device;
    PlayLevelFrames(state, &device, &windows);
}
} // namespace

BENCHMARK(LevelFrame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
// Long enough for many frames even at 100 copies, so the figure is of frames, not of the first one.
BENCHMARK(LevelFrameOpenGl)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
