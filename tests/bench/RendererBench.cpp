// The renderer's cost per frame for 100, 500 and 2,000 sprites: with the headless device (our own work
// per item: texture lookup, matrix product, constants, plus the device's recording) and with the OpenGL
// device on SDL's offscreen driver (Mesa's software renderer, so it includes the drawing itself).
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "physics/Transform.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/HeadlessGraphicsDevice.h"
#include "platform/HeadlessWindowSystem.h"
#include "platform/SdlWindowSystem.h"
#include "support/DdsBuilder.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace
{
// A 16 x 16 texture of one colour, 32-bit RGBA.
void WriteTexture(const std::string& path, std::uint8_t red)
{
    WriteBytes(path, DdsBuilder::Solid(16, 16, red, 40, 80, 255).Bytes());
}

// A game folder in a temporary tree with the working directory's files and eight sprite sheets.
class Scene
{
public:
    Scene(bool withShaders, int sprites)
    {
        m_root = std::filesystem::temp_directory_path() / ("glooptown-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_root / "Game");
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_root / "Game");
        for (const char* name : {"Box.DDS", "Circle.DDS", "please.DDS", "loadingScreenSquare.DDS",
                                 "Character_Gloop_ErrorGloop.DDS"})
        {
            WriteTexture(name, 200);
        }
        for (int sheet = 0; sheet < 8; ++sheet)
        {
            WriteTexture("Sheet" + std::to_string(sheet) + ".DDS", static_cast<std::uint8_t>(sheet * 30));
        }
        if (withShaders)
        {
            for (const char* name : {"VertexShader.glsl", "PixelShader.glsl"})
            {
                std::filesystem::copy_file(std::filesystem::path(GLOOPTOWN_SOURCE_DIR) / "Game" / name, name);
            }
        }
        m_quietTrace = std::cout.rdbuf(m_sink.rdbuf());
        Graphics::Init(true, 1280, 720, 32.0f, Point3d(0, 0, 0), TextureTable(), DrawList());
        // Sprites of one world unit spread over the view, each sheet 4 x 4 cells, every frame in use.
        for (int i = 0; i < sprites; ++i)
        {
            auto object = std::make_unique<GameObject>("Sprite");
            const auto x = static_cast<float>(i % 40) * 0.8f - 16.0f;
            const auto y = static_cast<float>(i / 40 % 20) * 0.9f - 9.0f;
            object->Add<Transform>(Point3d(x, y, static_cast<float>(i % 7)), 0.5f, 0.5f, 0.0f);
            auto* sprite = object->Add<Sprite>("Sheet" + std::to_string(i % 8) + ".DDS", 4, 4);
            sprite->SetFrame(static_cast<unsigned>(i % 16));
            Graphics::AddDrawItem(sprite->GetDrawItem());
            m_objects.push_back(std::move(object));
        }
    }

    ~Scene()
    {
        m_objects.clear();
        Graphics::Reset();
        std::cout.rdbuf(m_quietTrace);
        std::filesystem::current_path(m_previous);
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_previous;
    std::ostringstream m_sink;
    std::streambuf* m_quietTrace = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_objects;
};

void RenderHeadless(benchmark::State& state)
{
    HeadlessWindowSystem windows;
    HeadlessGraphicsDevice device;
    WindowSystem::Use(&windows);
    GraphicsDevice::Use(&device);
    {
        Scene scene(false, static_cast<int>(state.range(0)));
        for (auto _ : state)
        {
            Graphics::Render(0.016f);
            benchmark::DoNotOptimize(device.TakeDraws());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RenderOpenGl(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlWindowSystem windows;
    GlGraphicsDevice device;
    WindowSystem::Use(&windows);
    GraphicsDevice::Use(&device);
    {
        Scene scene(true, static_cast<int>(state.range(0)));
        std::vector<std::uint8_t> pixel;
        for (auto _ : state)
        {
            Graphics::Render(0.016f);
            // Reading a pixel waits until the frame is really drawn.
            device.ReadPixels(0, 0, 1, 1, pixel);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(RenderHeadless)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RenderOpenGl)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
