#include "platform/GlGraphicsDevice.h"

#include "platform/GlApi.h"
#include "platform/RegularFile.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <tuple>

namespace
{
constexpr const char* kVertexShaderFile = "VertexShader.glsl";
constexpr const char* kPixelShaderFile = "PixelShader.glsl";

// The shaders' uniform blocks and their binding points: the pending quads (vertex stage) and the
// colour constants (pixel stage, register b2).
constexpr const char* kQuadBlock = "QuadBatch";
constexpr GLuint kQuadPoint = 1;
constexpr const char* kColourBlock = "ColourConstants";
constexpr GLuint kColourPoint = 3;
constexpr GLsizeiptr kQuadBlockBytes =
    static_cast<GLsizeiptr>(GlGraphicsDevice::kBatchQuads * sizeof(GlGraphicsDevice::QuadRecord));
// GL 3.3 and WebGL 2 both promise uniform blocks of at least 16 KiB.
static_assert(kQuadBlockBytes <= 16384, "a batch fits the smallest uniform block");

std::uint16_t Read16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// True when every texel of the image decodes fully opaque, so drawing it over anything at normal
// blending gives the texel itself.
bool IsOpaque(const TextureImage& image)
{
    switch (image.format)
    {
    case TexelFormat::Rgba8:
        for (std::size_t at = 3; at < image.rgba.size(); at += 4)
        {
            if (image.rgba[at] != 255)
            {
                return false;
            }
        }
        return true;
    case TexelFormat::Bc1:
        // Three-colour blocks (first endpoint not the larger) read index 3 as transparent black.
        for (std::size_t at = 0; at + 8 <= image.blocks.size(); at += 8)
        {
            const std::uint8_t* block = image.blocks.data() + at;
            if (Read16(block) > Read16(block + 2))
            {
                continue;
            }
            for (int texel = 0; texel < 16; ++texel)
            {
                if (((block[4 + texel / 4] >> (2 * (texel % 4))) & 3) == 3)
                {
                    return false;
                }
            }
        }
        return true;
    case TexelFormat::Bc2:
        for (std::size_t at = 0; at + 16 <= image.blocks.size(); at += 16)
        {
            for (int byte = 0; byte < 8; ++byte)
            {
                if (image.blocks[at + static_cast<std::size_t>(byte)] != 0xFF)
                {
                    return false;
                }
            }
        }
        return true;
    case TexelFormat::Bc3:
        for (std::size_t at = 0; at + 16 <= image.blocks.size(); at += 16)
        {
            const std::uint8_t* block = image.blocks.data() + at;
            // Only index 0 or 1 of a block whose endpoints are both 255, or index 7 of the six-step mode,
            // is certain to read 255.
            std::uint64_t indices = 0;
            for (int byte = 0; byte < 6; ++byte)
            {
                indices |= static_cast<std::uint64_t>(block[2 + byte]) << (8 * byte);
            }
            for (int texel = 0; texel < 16; ++texel)
            {
                const auto index = static_cast<int>((indices >> (3 * texel)) & 7);
                const bool sixSteps = block[0] <= block[1];
                const bool full = (index == 0 && block[0] == 255) || (index == 1 && block[1] == 255) ||
                                  (sixSteps && index == 7) ||
                                  (!sixSteps && index >= 2 && block[0] == 255 && block[1] == 255);
                if (!full)
                {
                    return false;
                }
            }
        }
        return true;
    }
    return false;
}

#ifdef __EMSCRIPTEN__
// A browser names its WebGL renderer only through the debug extension; without it, its plain name.
EM_JS(void, WebGlRendererName, (char* name, int size), {
    var renderer = String();
    try
    {
        var gl = GLctx;
        var debug = gl.getExtension('WEBGL_debug_renderer_info');
        renderer =
            String(debug ? gl.getParameter(debug.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER));
    }
    catch (error)
    {
        // No name: the device is taken by its extensions alone.
    }
    stringToUTF8(renderer, name, size);
});
#endif

// The texture rectangle of sheet cell `frame` in a grid of columns x rows, numbered row by row from the
// top-left; nothing for a grid without cells.
void CellRectangle(const FrameConstants& frame, float cell[4])
{
    if (!(frame.columns > 0.0f) || !(frame.rows > 0.0f))
    {
        std::fill(cell, cell + 4, 0.0f);
        return;
    }
    // Half a cell of slack keeps the row exact whatever the division rounds to.
    const float row = std::floor((frame.frame + 0.5f) / frame.columns);
    const float column = std::floor(frame.frame + 0.5f) - row * frame.columns;
    cell[0] = column / frame.columns;
    cell[1] = row / frame.rows;
    cell[2] = 1.0f / frame.columns;
    cell[3] = 1.0f / frame.rows;
}

SDL_Window* SdlWindowOf(NativeWindow* window)
{
    return reinterpret_cast<SDL_Window*>(window);
}

// A rectangle of window pixels (y down from the top) as GL counts it, from the bottom of a window
// `windowHeight` pixels high.
PictureRect GlRectangle(const PictureRect& rect, int windowHeight)
{
    return {rect.x, windowHeight - rect.y - rect.height, rect.width, rect.height};
}

// Where the player finds a shader file of the working directory.
std::string Shown(const char* path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

// The whole file at `path`; false with the reason when it cannot be read.
bool ReadWhole(const char* path, std::string& text, std::string& problem)
{
    // A shader is a few kilobytes; the limit only keeps a device or a pipe in its place from holding
    // the start-up.
    constexpr std::uint64_t kMaxShaderBytes = 1u << 20;
    std::vector<std::uint8_t> bytes;
    problem = ReadRegularFile(path, kMaxShaderBytes, bytes);
    if (!problem.empty())
    {
        problem = "it " + problem;
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

std::string ShaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.c_str();
}

std::string ProgramLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.c_str();
}

// Compiles one stage from its file; 0 after writing the reason to standard error.
// Compiles the shader file at `path`, with `defines` (lines of "#define") after the dialect line.
GLuint CompileShader(GLenum kind, const char* path, const char* defines = "")
{
    std::string source;
    std::string problem;
    if (!ReadWhole(path, source, problem))
    {
        std::cerr << "Graphics device: cannot read the shader file " << Shown(path) << ": " << problem
                  << "\n";
        return 0;
    }
    const GLuint shader = glCreateShader(kind);
    const char* texts[3] = {kShaderDialect, defines, source.c_str()};
    glShaderSource(shader, 3, texts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        std::cerr << "Graphics device: " << Shown(path) << " does not compile:\n"
                  << ShaderLog(shader) << "\n";
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

GlGraphicsDevice::~GlGraphicsDevice()
{
    Release();
}

bool GlGraphicsDevice::Setup(int width, int height, NativeWindow* window)
{
    Release();
    m_window = window;
    m_width = width;
    m_height = height;
    if (window == nullptr)
    {
        std::cerr << "Graphics device: there is no window to draw into\n";
        return false;
    }
    if (!CreateContext() || !BuildProgram())
    {
        Release();
        return false;
    }

    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_quadBlock);
    glBindBuffer(GL_UNIFORM_BUFFER, m_quadBlock);
    glBufferData(GL_UNIFORM_BUFFER, kQuadBlockBytes, nullptr, GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kQuadPoint, m_quadBlock);
    glGenBuffers(1, &m_colourBlock);
    glBindBuffer(GL_UNIFORM_BUFFER, m_colourBlock);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(ColourConstants), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    m_batch.reserve(kBatchQuads);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    m_blending = true;
    m_plainColour = true;
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
    m_glBlend = m_blend = BlendMode::Normal;
    m_batchState = BatchState{};
    glGenSamplers(1, &m_nearestSampler);
    glSamplerParameteri(m_nearestSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(m_nearestSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(m_nearestSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_nearestSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_nearest = false;
    m_viewport = m_windowPicture = PictureRect{0, 0, width, height};
    glViewport(0, 0, width, height);

    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
    {
        std::cerr << "Graphics device: set-up failed with GL error 0x" << std::hex << error << std::dec
                  << "\n";
        Release();
        return false;
    }
    return true;
}

bool GlGraphicsDevice::CreateContext()
{
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    const char* const wanted = "WebGL 2";
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    const char* const wanted = "OpenGL 3.3 core";
#endif
    m_context = SDL_GL_CreateContext(SdlWindowOf(m_window));
    if (m_context == nullptr)
    {
        std::cerr << "Graphics device: no " << wanted << " context: " << SDL_GetError() << "\n";
        return false;
    }
    if (SDL_GL_MakeCurrent(SdlWindowOf(m_window), m_context) != 0)
    {
        std::cerr << "Graphics device: cannot use the OpenGL context: " << SDL_GetError() << "\n";
        return false;
    }
#ifndef __EMSCRIPTEN__
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33)
    {
        std::cerr << "Graphics device: OpenGL 3.3 is needed, this context has " << epoxy_gl_version() / 10
                  << "." << epoxy_gl_version() % 10 << "\n";
        return false;
    }
#endif
    // The engine's frame limiter sets the pace, never the vertical blank.
    SDL_GL_SetSwapInterval(0);
#ifdef __EMSCRIPTEN__
    char named[256] = {};
    WebGlRendererName(named, static_cast<int>(sizeof named));
    const std::string renderer = named;
#else
    const auto* named = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = named != nullptr ? named : "";
#endif
    const bool blocks = GlHasExtension(kBlockTextureExtension);
    // A software rasteriser samples decoded texels far faster than it decodes blocks for every pixel.
    m_softwareRasteriser = !blocks || NamesSoftwareRasteriser(renderer.c_str());
    m_drawsBlockTextures = blocks && (!m_softwareRasteriser || m_choices.keepBlocksOnSoftware);
    int doubleBuffered = 0;
    m_doubleBuffered = SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffered) == 0 && doubleBuffered != 0;
    std::cerr << "GL version: " << glGetString(GL_VERSION) << "\n"
              << "GL renderer: " << renderer << "\n";
    if (m_softwareRasteriser)
    {
        std::cerr << "Graphics device: a software rasteriser, so textures are drawn uncompressed\n";
    }
    return true;
}

GLuint GlGraphicsDevice::LinkProgram(const char* pixelDefines, bool tinted)
{
    const GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, kVertexShaderFile);
    if (vertexShader == 0)
    {
        return 0;
    }
    const GLuint pixelShader = CompileShader(GL_FRAGMENT_SHADER, kPixelShaderFile, pixelDefines);
    if (pixelShader == 0)
    {
        glDeleteShader(vertexShader);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, pixelShader);
    glLinkProgram(program);
    glDeleteShader(vertexShader);
    glDeleteShader(pixelShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        std::cerr << "Graphics device: the shaders " << Shown(kVertexShaderFile) << " and "
                  << Shown(kPixelShaderFile) << " do not link:\n"
                  << ProgramLog(program) << "\n";
        glDeleteProgram(program);
        return 0;
    }
    // The untinted program never reads the colour constants, so the compiler may drop their block.
    for (const auto& [name, point, needed] :
         {std::tuple{kQuadBlock, kQuadPoint, true}, std::tuple{kColourBlock, kColourPoint, tinted}})
    {
        const GLuint index = glGetUniformBlockIndex(program, name);
        if (index == GL_INVALID_INDEX && needed)
        {
            std::cerr << "Graphics device: the shaders " << Shown(kVertexShaderFile) << " and "
                      << Shown(kPixelShaderFile) << " lack the constant block " << name << "\n";
            glDeleteProgram(program);
            return 0;
        }
        if (index != GL_INVALID_INDEX)
        {
            glUniformBlockBinding(program, index, point);
        }
    }
    glUseProgram(program);
    const GLint sheet = glGetUniformLocation(program, "sheet");
    if (sheet >= 0)
    {
        glUniform1i(sheet, 0);
    }
    return program;
}

bool GlGraphicsDevice::BuildProgram()
{
    // The pixel shader twice: as written, and with UNTINTED defined for quads drawn unchanged, which
    // then only copy their texel. A software rasteriser has fast paths for that alone.
    m_untintedProgram = LinkProgram("#define UNTINTED 1\n", false);
    m_program = m_untintedProgram != 0 ? LinkProgram("", true) : 0;
    m_usedProgram = m_program;
    return m_program != 0;
}

bool GlGraphicsDevice::CreateFrameTarget()
{
    glGenRenderbuffers(1, &m_colourBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colourBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_width, m_height);
    glGenFramebuffers(1, &m_frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colourBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        std::cerr << "Graphics device: cannot make a " << m_width << " x " << m_height
                  << " frame buffer, so the picture is not scaled to the window\n";
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_frameBuffer);
        glDeleteRenderbuffers(1, &m_colourBuffer);
        m_frameBuffer = m_colourBuffer = 0;
        return false;
    }
    return true;
}

bool GlGraphicsDevice::CreateVertexBuffer(const Vertex* vertices, std::size_t count)
{
    if (m_context == nullptr)
    {
        return false;
    }
    if (m_vertexBuffer == 0)
    {
        glGenBuffers(1, &m_vertexBuffer);
    }
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(20));
    return glGetError() == GL_NO_ERROR;
}

TextureHandle GlGraphicsDevice::CreateTexture(const TextureImage& image, const std::string& label)
{
    (void)label;
    if (m_context == nullptr || image.width == 0 || image.height == 0)
    {
        return 0;
    }
    const bool blocks = image.format != TexelFormat::Rgba8;
    const std::size_t blockBytes = image.format == TexelFormat::Bc1 ? 8 : 16;
    const std::size_t expected =
        blocks ? static_cast<std::size_t>((image.width + 3) / 4) * ((image.height + 3) / 4) * blockBytes
               : static_cast<std::size_t>(image.width) * image.height * 4;
    if ((blocks ? image.blocks.size() : image.rgba.size()) != expected || (blocks && !m_drawsBlockTextures))
    {
        return 0;
    }
    // Making a texture binds it: the pending quads are drawn with the texture they were asked for first.
    Flush();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    m_boundTexture = texture;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The image's first row is the top; it lands at texture coordinate 0, which the quad's top uses.
    if (blocks)
    {
        // BC1 keeps its one-bit alpha (transparent black), as the RGBA decoder reads it.
        const GLenum internal = image.format == TexelFormat::Bc1   ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
                                : image.format == TexelFormat::Bc2 ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
                                                                   : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, internal, static_cast<GLsizei>(image.width),
                               static_cast<GLsizei>(image.height), 0, static_cast<GLsizei>(expected),
                               image.blocks.data());
    }
    else
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(image.width),
                     static_cast<GLsizei>(image.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    }
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteTextures(1, &texture);
        m_boundTexture = 0;
        return 0;
    }
    // The GL texture name is the handle.
    TextureInfo& info = m_textures[texture];
    info.opaque = IsOpaque(image);
    info.width = image.width;
    info.height = image.height;
    info.coverage = TexelCoverage(image);
    return texture;
}

void GlGraphicsDevice::DestroyTexture(TextureHandle texture)
{
    if (m_textures.erase(texture) == 0)
    {
        return;
    }
    Flush();
    ForgetResized(texture);
    if (m_boundTexture == texture)
    {
        // GL unbinds a texture it deletes.
        m_boundTexture = 0;
    }
    const GLuint name = texture;
    glDeleteTextures(1, &name);
}

void GlGraphicsDevice::BindTexture(TextureHandle texture, int slot)
{
    const GLuint name = m_textures.count(texture) != 0 ? texture : 0;
    if (slot == 0 && name == m_boundTexture)
    {
        return;
    }
    Flush();
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + slot));
    glBindTexture(GL_TEXTURE_2D, name);
    if (slot == 0)
    {
        m_boundTexture = name;
    }
}

void GlGraphicsDevice::Write(const TransformConstants& constants)
{
    m_transform = constants;
}

void GlGraphicsDevice::Write(const FrameConstants& constants)
{
    m_frame = constants;
}

void GlGraphicsDevice::Write(const ColourConstants& constants)
{
    // The pending quads were asked for with the colour before.
    Flush();
    m_plainColour =
        constants.red == 0.0f && constants.green == 0.0f && constants.blue == 0.0f && constants.alpha == 0.0f;
    // Orphaning: a fresh store each write, so the driver never waits for a draw still reading the old.
    glBindBuffer(GL_UNIFORM_BUFFER, m_colourBlock);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(constants), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(constants), &constants);
}

void GlGraphicsDevice::BindConstants(ConstantBlock block, ShaderStage stage, int slot)
{
    if (stage == ShaderStage::Vertex && (slot == 1 || slot == 2))
    {
        // The quads gather what these registers hold when each is asked for.
        m_vertexRegisters[slot - 1] = block;
        m_vertexRegisterBound[slot - 1] = true;
    }
    else if (stage == ShaderStage::Pixel && slot == 2)
    {
        Flush();
        glBindBufferBase(GL_UNIFORM_BUFFER, kColourPoint,
                         block == ConstantBlock::Colour ? m_colourBlock : static_cast<GLuint>(0));
    }
}

bool GlGraphicsDevice::NamesSoftwareRasteriser(const char* renderer)
{
    std::string name = renderer != nullptr ? renderer : "";
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader"})
    {
        if (name.find(software) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

void GlGraphicsDevice::SetBlend(BlendMode mode)
{
    // Quads keep the mode they were asked with; a batch ends where the way of drawing changes.
    m_blend = mode;
}

void GlGraphicsDevice::Clear(float red, float green, float blue, float alpha)
{
    // A window of the picture's own size is drawn into straight. Any other size (a resized window,
    // fullscreen over a desktop of another size or shape) is drawn straight at its letterbox's size, or
    // gets the picture at its own size through the offscreen buffer, scaled into the letterbox at Present.
    int windowWidth = m_width;
    int windowHeight = m_height;
    SDL_GL_GetDrawableSize(SdlWindowOf(m_window), &windowWidth, &windowHeight);
    m_direct = windowWidth == m_width && windowHeight == m_height;
    m_windowPicture = Letterbox(windowWidth, windowHeight, m_width, m_height);
    // The offscreen buffer is made the first time it is needed: a game that never scales keeps its memory.
    if (!m_direct && m_frameBuffer == 0 &&
        (!m_choices.pictureAtOwnSize || m_frameTargetFailed || !CreateFrameTarget()))
    {
        m_frameTargetFailed = true;
        m_direct = true;
    }
    m_presented = false;
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, m_direct ? 0 : m_frameBuffer);
    // Straight into a window of another size (or no offscreen buffer to be had): the bars black, the
    // picture drawn at the letterbox's size in its place.
    m_viewport = m_direct ? GlRectangle(m_windowPicture, windowHeight) : PictureRect{0, 0, m_width, m_height};
    const bool bars = m_direct && !(m_viewport == PictureRect{0, 0, windowWidth, windowHeight});
    if (bars)
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
    }
    glViewport(m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
    if (bars)
    {
        glDisable(GL_SCISSOR_TEST);
    }
    m_clearedBlack = red == 0.0f && green == 0.0f && blue == 0.0f;
    m_drawnSinceClear = false;
}

void GlGraphicsDevice::DrawQuad()
{
    if (m_context == nullptr)
    {
        return;
    }
    // What the vertex registers hold now: the combined matrix's x, y and w rows (the shader drops z)
    // and the sheet cell's texture rectangle; zero for a register holding no block of that kind.
    QuadRecord quad{};
    if (m_vertexRegisterBound[0] && m_vertexRegisters[0] == ConstantBlock::Transform)
    {
        std::copy(m_transform.combined, m_transform.combined + 8, quad.rows);
        std::copy(m_transform.combined + 12, m_transform.combined + 16, quad.rows + 8);
    }
    if (m_vertexRegisterBound[1] && m_vertexRegisters[1] == ConstantBlock::Frame)
    {
        CellRectangle(m_frame, quad.cell);
    }
    const auto found = m_textures.find(m_boundTexture);
    const TextureInfo* texture = found != m_textures.end() ? &found->second : nullptr;
    int wide = 0;
    int high = 0;
    if (m_choices.shortcuts && m_softwareRasteriser && texture != nullptr && texture->coverage.Known() &&
        QuadPieces::ResizedOnWholePixels(quad, m_viewport.width, m_viewport.height, texture->width,
                                         texture->height, wide, high))
    {
        if (const Resized* copy = ResizedFor(m_boundTexture, *texture, wide, high))
        {
            Flush();
            const unsigned source = m_boundTexture;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, copy->name);
            m_boundTexture = copy->name;
            DrawRecord(quad, &copy->info);
            Flush();
            glBindTexture(GL_TEXTURE_2D, source);
            m_boundTexture = source;
            return;
        }
    }
    DrawRecord(quad, texture);
}

void GlGraphicsDevice::DrawRecord(const QuadRecord& quad, const TextureInfo* texture)
{
    // Over the black of a fresh clear, adding a colour or laying it over gives the same pixel. Drawn
    // alone, since the next quad may lie over this one.
    const bool ontoClear = m_choices.shortcuts && m_clearedBlack && !m_drawnSinceClear && m_batch.empty();
    const BlendMode blend = ontoClear ? BlendMode::Normal : m_blend;
    const bool nearest =
        m_choices.shortcuts && texture != nullptr &&
        QuadPieces::TexelForPixel(quad, m_viewport.width, m_viewport.height, texture->width, texture->height);

    if (texture != nullptr && !texture->opaque && m_choices.shortcuts &&
        QuadPieces::Split(quad, m_viewport.width, m_viewport.height, texture->coverage, m_pieces))
    {
        Flush();
        // Opaque and partly clear pieces never overlap, so either may go first.
        for (const Coverage drawn : {Coverage::Opaque, Coverage::Mixed})
        {
            const bool blending = !(drawn == Coverage::Opaque && blend == BlendMode::Normal && m_plainColour);
            for (const QuadPiece& piece : m_pieces)
            {
                if (piece.coverage == drawn)
                {
                    Append(piece.quad, BatchState{blending, blend, nearest});
                }
            }
        }
        Flush();
        return;
    }
    const bool blending =
        !(blend == BlendMode::Normal && m_plainColour && texture != nullptr && texture->opaque);
    Append(quad, BatchState{blending, blend, nearest});
    if (ontoClear && m_blend != blend)
    {
        Flush();
    }
}

const GlGraphicsDevice::Resized* GlGraphicsDevice::ResizedFor(TextureHandle source, const TextureInfo& info,
                                                              int width, int height)
{
    for (Resized& copy : m_resized)
    {
        if (copy.source == source && copy.width == width && copy.height == height)
        {
            copy.used = ++m_resizedDraws;
            return &copy;
        }
    }
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width > largest || height > largest)
    {
        return nullptr;
    }
    Flush();
    Resized copy;
    copy.source = source;
    copy.width = width;
    copy.height = height;
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &copy.name);
    glBindTexture(GL_TEXTURE_2D, copy.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.name, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    std::vector<std::uint8_t> texels;
    if (complete)
    {
        // The source over the whole copy, filtered as the quad filters it, its top row (texture
        // coordinate 0) into the copy's row 0, and nothing blended.
        glViewport(0, 0, width, height);
        glDisable(GL_BLEND);
        glUseProgram(m_untintedProgram);
        glBindSampler(0, 0);
        glBindTexture(GL_TEXTURE_2D, source);
        QuadRecord whole{};
        whole.rows[0] = 1.0f;
        whole.rows[5] = -1.0f;
        whole.rows[11] = 1.0f;
        whole.cell[2] = 1.0f;
        whole.cell[3] = 1.0f;
        glBindBuffer(GL_UNIFORM_BUFFER, m_quadBlock);
        glBufferData(GL_UNIFORM_BUFFER, kQuadBlockBytes, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof whole, &whole);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, 1);
        // What a large copy holds tells which of its parts are empty or opaque; an opaque one is never cut.
        if (!info.opaque && static_cast<float>(width) >= QuadPieces::kLeastSplitPixels &&
            static_cast<float>(height) >= QuadPieces::kLeastSplitPixels)
        {
            texels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        }
    }
    // Back to the frame as it was.
    glBindFramebuffer(GL_FRAMEBUFFER, m_direct ? 0 : m_frameBuffer);
    glDeleteFramebuffers(1, &target);
    glViewport(m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
    m_blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glUseProgram(m_usedProgram);
    glBindSampler(0, m_nearest ? m_nearestSampler : 0);
    glBindTexture(GL_TEXTURE_2D, m_boundTexture);
    if (!complete || glGetError() != GL_NO_ERROR)
    {
        glDeleteTextures(1, &copy.name);
        return nullptr;
    }
    // A small or opaque copy is never cut up: its coverage stays unknown.
    TextureImage image;
    image.width = static_cast<std::uint32_t>(width);
    image.height = static_cast<std::uint32_t>(height);
    image.rgba = std::move(texels);
    copy.info.opaque = info.opaque;
    copy.info.width = image.width;
    copy.info.height = image.height;
    copy.info.coverage = TexelCoverage(image);
    copy.used = ++m_resizedDraws;
    const auto texelsOf = [](const Resized& kept)
    { return static_cast<std::size_t>(kept.width) * static_cast<std::size_t>(kept.height); };
    std::size_t held = texelsOf(copy);
    for (const Resized& kept : m_resized)
    {
        held += texelsOf(kept);
    }
    while (held > kMostResizedTexels && !m_resized.empty())
    {
        const auto oldest =
            std::min_element(m_resized.begin(), m_resized.end(),
                             [](const Resized& a, const Resized& b) { return a.used < b.used; });
        held -= texelsOf(*oldest);
        glDeleteTextures(1, &oldest->name);
        m_resized.erase(oldest);
    }
    m_resized.push_back(std::move(copy));
    return &m_resized.back();
}

void GlGraphicsDevice::ForgetResized(TextureHandle source)
{
    for (auto copy = m_resized.begin(); copy != m_resized.end();)
    {
        if (copy->source == source)
        {
            glDeleteTextures(1, &copy->name);
            copy = m_resized.erase(copy);
        }
        else
        {
            ++copy;
        }
    }
}

void GlGraphicsDevice::Append(const QuadRecord& quad, const BatchState& state)
{
    if (!m_batch.empty() && !(state == m_batchState))
    {
        Flush();
    }
    m_batchState = state;
    m_batch.push_back(quad);
    if (m_batch.size() == kBatchQuads)
    {
        Flush();
    }
}

void GlGraphicsDevice::Flush()
{
    if (m_batch.empty())
    {
        return;
    }
    const BatchState& state = m_batchState;
    if (state.blending != m_blending)
    {
        state.blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        m_blending = state.blending;
    }
    if (state.blending && state.blend != m_glBlend)
    {
        if (state.blend == BlendMode::Additive)
        {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ZERO);
        }
        else
        {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
        }
        m_glBlend = state.blend;
    }
    if (state.nearest != m_nearest)
    {
        // Texture unit 0 samples through the nearest sampler, or through the texture's own linear one.
        glBindSampler(0, state.nearest ? m_nearestSampler : 0);
        m_nearest = state.nearest;
    }
    const unsigned program = m_plainColour && m_choices.shortcuts ? m_untintedProgram : m_program;
    if (program != m_usedProgram)
    {
        glUseProgram(program);
        m_usedProgram = program;
    }
    glBindBuffer(GL_UNIFORM_BUFFER, m_quadBlock);
    glBufferData(GL_UNIFORM_BUFFER, kQuadBlockBytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(m_batch.size() * sizeof(QuadRecord)),
                    m_batch.data());
    // Instances are drawn in order, each over the ones before: the picture of one draw per quad.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(m_batch.size()));
    m_batch.clear();
    m_drawnSinceClear = true;
    ++m_batchesDrawn;
}

void GlGraphicsDevice::Present()
{
    if (m_context == nullptr)
    {
        return;
    }
    Flush();
    if (!m_direct)
    {
        // The picture keeps its shape: scaled into its letterbox, the bars black. A back buffer holds
        // nothing certain after a swap, so the bars are cleared every frame they exist.
        int windowWidth = m_width;
        int windowHeight = m_height;
        SDL_GL_GetDrawableSize(SdlWindowOf(m_window), &windowWidth, &windowHeight);
        m_windowPicture = Letterbox(windowWidth, windowHeight, m_width, m_height);
        const PictureRect target = GlRectangle(m_windowPicture, windowHeight);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frameBuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        if (!(target == PictureRect{0, 0, windowWidth, windowHeight}))
        {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBlitFramebuffer(0, 0, m_width, m_height, target.x, target.y, target.x + target.width,
                          target.y + target.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    SDL_GL_SwapWindow(SdlWindowOf(m_window));
    m_presented = true;
    glBindFramebuffer(GL_FRAMEBUFFER, m_direct ? 0 : m_frameBuffer);
}

bool GlGraphicsDevice::ReadWindowPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba)
{
    int windowWidth = 0;
    int windowHeight = 0;
    if (m_context != nullptr)
    {
        SDL_GL_GetDrawableSize(SdlWindowOf(m_window), &windowWidth, &windowHeight);
    }
    if (m_context == nullptr || !m_presented || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x + width > windowWidth || y + height > windowHeight)
    {
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(m_doubleBuffered ? GL_FRONT : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, windowHeight - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_direct ? 0 : m_frameBuffer);
    rgba.resize(bottomUp.size());
    for (int row = 0; row < height; ++row)
    {
        const std::uint8_t* from = bottomUp.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes;
        std::copy(from, from + rowBytes, rgba.data() + static_cast<std::size_t>(row) * rowBytes);
    }
    return glGetError() == GL_NO_ERROR;
}

bool GlGraphicsDevice::ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba)
{
    // A picture drawn straight into a window of another size exists only at the letterbox's size.
    const bool pictureSize = m_viewport.width == m_width && m_viewport.height == m_height;
    if (m_context == nullptr || !pictureSize || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x + width > m_width || y + height > m_height)
    {
        return false;
    }
    Flush();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    if (m_direct)
    {
        // A presented frame has moved to the front buffer of a double-buffered window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(m_presented && m_doubleBuffered ? GL_FRONT : GL_BACK);
    }
    else
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frameBuffer);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom; callers count from the top.
    // In a window of another size the picture lies at its letterbox's place.
    const int left = m_direct ? m_viewport.x : 0;
    const int bottom = m_direct ? m_viewport.y : 0;
    glReadPixels(left + x, bottom + m_height - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    rgba.resize(bottomUp.size());
    for (int row = 0; row < height; ++row)
    {
        const std::uint8_t* from = bottomUp.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes;
        std::copy(from, from + rowBytes, rgba.data() + static_cast<std::size_t>(row) * rowBytes);
    }
    return glGetError() == GL_NO_ERROR;
}

void GlGraphicsDevice::Release()
{
    if (m_context != nullptr)
    {
        SDL_GL_MakeCurrent(SdlWindowOf(m_window), m_context);
        for (const auto& [name, info] : m_textures)
        {
            glDeleteTextures(1, &name);
        }
        glDeleteSamplers(1, &m_nearestSampler);
        for (const Resized& copy : m_resized)
        {
            glDeleteTextures(1, &copy.name);
        }
        glDeleteBuffers(1, &m_quadBlock);
        glDeleteBuffers(1, &m_colourBlock);
        glDeleteBuffers(1, &m_vertexBuffer);
        glDeleteVertexArrays(1, &m_vertexArray);
        glDeleteFramebuffers(1, &m_frameBuffer);
        glDeleteRenderbuffers(1, &m_colourBuffer);
        glDeleteProgram(m_program);
        glDeleteProgram(m_untintedProgram);
        SDL_GL_MakeCurrent(SdlWindowOf(m_window), nullptr);
        SDL_GL_DeleteContext(m_context);
    }
    m_textures.clear();
    m_resized.clear();
    m_context = nullptr;
    m_window = nullptr;
    m_direct = false;
    m_presented = false;
    m_viewport = m_windowPicture = PictureRect{};
    m_frameTargetFailed = false;
    m_drawsBlockTextures = false;
    m_softwareRasteriser = false;
    m_clearedBlack = false;
    m_drawnSinceClear = false;
    m_nearest = false;
    m_nearestSampler = 0;
    m_program = m_untintedProgram = m_usedProgram = m_vertexArray = m_vertexBuffer = m_frameBuffer =
        m_colourBuffer = 0;
    m_quadBlock = m_colourBlock = 0;
    m_batch.clear();
    m_boundTexture = 0;
    m_blend = BlendMode::Normal;
    m_batchState = BatchState{};
    m_vertexRegisterBound[0] = m_vertexRegisterBound[1] = false;
}
