/*
 * Keeps two lists of findings, one from start-up and one from the current level, and draws their
 * count and first entry in a box at the top of the picture. A watcher turns what the loaders
 * reported into findings through the data checker, stores them, and has the note drawn before each
 * render. Both lists live in one static state: a new report replaces the earlier one of its kind,
 * and Clear empties both. Install registers the watcher; without it the setters and Draw must be
 * called directly.
 */
#include "check/DataNote.h"

#include "check/DataCheck.h"
#include "game/LoadWatcher.h"
#include "graphics/DevDraw.h"

#include <algorithm>
#include <utility>

namespace
{
struct NoteState
{
    std::vector<Finding> startup;
    std::vector<Finding> level;
};

// Built on the first call, so it can be used whatever order the program's other statics start in.
NoteState& State()
{
    static NoteState state;
    return state;
}

constexpr float kMargin = 16.0f;
constexpr float kPadding = 12.0f;
constexpr float kTitleHeight = 26.0f;
constexpr float kLineHeight = 20.0f;
constexpr float kLineGap = 8.0f;
constexpr float kPictureWidth = 1920.0f;
// The first finding takes at most this many lines; the rest is cut with "...".
constexpr std::size_t kMaxLines = 4;

class NoteWatcher : public LoadWatcher
{
public:
    void StartupRead(const FindingCollector& heard) override
    {
        DataNote::SetStartupFindings(FindingsHeard(heard));
    }
    void LevelRead(const std::string& levelName, const FindingCollector& heard) override
    {
        DataNote::SetLevelFindings(FindingsOfCurrentLevel(levelName, heard));
    }
    void BeforeRender() override { DataNote::Draw(); }
};

NoteWatcher g_noteWatcher;

std::string Describe(const Finding& finding)
{
    return "[" + finding.file + "] " + (finding.key.empty() ? "" : finding.key + ": ") + finding.reason;
}

// Breaks `text` into lines that fit `width` pixels at `height`, at spaces where it can.
std::vector<std::string> Wrap(const std::string& text, float width, float height)
{
    // The width of an "M" stands for every character. The floor of 1 keeps the division below
    // finite when the measured width is 0.
    const float advance = std::max(1.0f, DevDraw::TextWidth("M", height));
    // At least 8 characters a line, so every pass of the loop moves forward.
    const std::size_t perLine = std::max<std::size_t>(8, static_cast<std::size_t>(width / advance));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size() && lines.size() < kMaxLines)
    {
        std::size_t end = std::min(text.size(), start + perLine);
        if (end < text.size())
        {
            // The search includes position `end`, so a word that ends exactly at the limit stays
            // whole. Without a space after `start` the word itself is cut.
            const std::size_t space = text.rfind(' ', end);
            if (space != std::string::npos && space > start)
            {
                end = space;
            }
        }
        lines.push_back(text.substr(start, end - start));
        start = end;
        while (start < text.size() && text[start] == ' ')
        {
            ++start;
        }
    }
    // Text is left over only when kMaxLines stopped the loop. Three characters give way to the
    // dots, so a full line does not grow.
    if (start < text.size() && !lines.empty())
    {
        std::string& last = lines.back();
        last = last.substr(0, last.size() > 3 ? last.size() - 3 : 0) + "...";
    }
    return lines;
}
} // namespace

void DataNote::SetStartupFindings(std::vector<Finding> findings)
{
    State().startup = std::move(findings);
}

void DataNote::SetLevelFindings(std::vector<Finding> findings)
{
    State().level = std::move(findings);
}

std::vector<Finding> DataNote::Shown()
{
    // The first level loads while the start-up is still heard: a problem told twice is one.
    std::vector<Finding> shown = State().startup;
    for (const Finding& finding : State().level)
    {
        // `shown` grows during the loop, so repeats within the level's own list are dropped too.
        // Repeats within the start-up list stay.
        const bool told = std::any_of(shown.begin(), shown.end(),
                                      [&finding](const Finding& other) {
                                          return other.file == finding.file && other.key == finding.key &&
                                                 other.reason == finding.reason;
                                      });
        if (!told)
        {
            shown.push_back(finding);
        }
    }
    return shown;
}

void DataNote::Draw()
{
    const std::vector<Finding> shown = Shown();
    if (shown.empty())
    {
        return;
    }
    const std::string title = std::to_string(shown.size()) +
                              (shown.size() == 1 ? " data problem" : " data problems") +
                              " (glooptown_datacheck lists them all)";
    const float textWidth = kPictureWidth - 2.0f * (kMargin + kPadding);
    const std::vector<std::string> lines = Wrap(Describe(shown.front()), textWidth, kLineHeight);
    const float height = kPadding * 2.0f + kTitleHeight + kLineGap +
                         static_cast<float>(lines.size()) * (kLineHeight + kLineGap);
    const Vector2d corner(kMargin, kMargin);
    const Vector2d opposite(kPictureWidth - kMargin, kMargin + height);
    DevDraw::Rect(DevDraw::Space::Picture, corner, opposite, {0.1f, 0.05f, 0.05f, 0.8f});
    DevDraw::Frame(DevDraw::Space::Picture, corner, opposite, 3.0f, {1.0f, 0.45f, 0.3f, 1.0f});
    float y = kMargin + kPadding;
    DevDraw::Text(DevDraw::Space::Picture, Vector2d(kMargin + kPadding, y), kTitleHeight,
                  {1.0f, 0.8f, 0.3f, 1.0f}, title);
    y += kTitleHeight + kLineGap;
    for (const std::string& line : lines)
    {
        DevDraw::Text(DevDraw::Space::Picture, Vector2d(kMargin + kPadding, y), kLineHeight, {1, 1, 1, 1},
                      line);
        y += kLineHeight + kLineGap;
    }
}

void DataNote::Clear()
{
    State() = NoteState();
}

void DataNote::Install()
{
    LoadWatcher::Use(&g_noteWatcher);
}

void DataNote::Uninstall()
{
    // Removes only its own watcher; one that was put in its place meanwhile stays.
    if (LoadWatcher::Current() == &g_noteWatcher)
    {
        LoadWatcher::Use(nullptr);
    }
}
