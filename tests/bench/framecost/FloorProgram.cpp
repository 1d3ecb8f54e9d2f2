// The floor the game's frame cost is measured against: the least a 2D game must do each frame on this
// machine. One opaque full-screen layer (a 1920 x 1080 RGBA8 texture, nearest filtering, no blending)
// drawn at 60 frames a second into a borderless window of the desktop's size, OpenGL 3.3 core, no
// vertical sync. Runs until it is ended by a signal or its window is closed.
#include <SDL.h>
#include <cstdint>
#include <cstdio>
#include <epoxy/gl.h>
#include <vector>

namespace
{
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kFrameSeconds = 1.0 / 60.0;

const char* const kVertexShader = R"(#version 330 core
out vec2 uv;
void main()
{
    // Two triangles covering the screen, from the vertex number alone.
    vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(1, 1), vec2(0, 1), vec2(0, 0));
    vec2 corner = corners[gl_VertexID];
    uv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* const kPixelShader = R"(#version 330 core
in vec2 uv;
uniform sampler2D layer;
out vec4 pixel;
void main()
{
    pixel = texture(layer, uv);
}
)";

GLuint Compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "floor: shader does not compile: %s\n", log);
    }
    return shader;
}
} // namespace

int main(int, char**)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("Frame cost floor", 0, 0, kWidth, kHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr)
    {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    std::fprintf(stderr, "floor: GL renderer %s\n", glGetString(GL_RENDERER));

    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kPixelShader));
    glLinkProgram(program);
    glUseProgram(program);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);

    // A picture with detail everywhere, so no texel is cheaper than another.
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            std::uint8_t* texel = &texels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            texel[0] = static_cast<std::uint8_t>(x * 7 + y);
            texel[1] = static_cast<std::uint8_t>(y * 5 + x / 3);
            texel[2] = static_cast<std::uint8_t>((x ^ y) & 0xFF);
            texel[3] = 255;
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glDisable(GL_BLEND);
    glViewport(0, 0, kWidth, kHeight);

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto now = [ticksPerSecond]
    { return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond; };
    double next = now();
    for (bool running = true; running;)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
            running = running && event.type != SDL_QUIT;
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        SDL_GL_SwapWindow(window);
        // The next frame starts one sixtieth of a second after this one did, or at once when late.
        next += kFrameSeconds;
        const double wait = next - now();
        if (wait > 0.0)
        {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
        else
        {
            next = now();
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
