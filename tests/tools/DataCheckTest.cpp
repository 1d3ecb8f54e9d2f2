// The data checker over a small sound game tree and over copies of it broken in one way each: every
// kind of mistake a level author makes gives exactly its own finding (file, key and reason), and the
// checker program fails on it.
#include "check/DataCheck.h"

#include "check/DataNote.h"
#include "engine/FileUtils.h"
#include "engine/TraceCapture.h"
#include "game/Engine.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/DevDraw.h"
#include "graphics/Graphics.h"
#include "objects/ObjectList.h"
#include "support/DdsBuilder.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"
#include "support/SoundFiles.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// Paths are relative to the game's folder, which lies beside Assets. They also serve as the
// expected file of a finding, which is compared exactly, so their spelling must match what the
// checker reports.
const std::string kStates = "..\\Assets\\Levels\\GameStates.txt";
const std::string kLevel = "..\\Assets\\Levels\\One.json";
const std::string kLevelTwo = "..\\Assets\\Levels\\Two.json";
const std::string kSign = "..\\Assets\\Resources\\Archetypes\\Sign.json";
const std::string kSplash = "..\\Assets\\Resources\\Archetypes\\Splash.json";
const std::string kStopMusic = "..\\Assets\\Resources\\Archetypes\\StopMusic.json";
const std::string kCog = "..\\Assets\\Resources\\Archetypes\\Cog.json";
const std::string kSignTexture = "..\\Assets\\Resources\\Art\\Sign.DDS";

const std::string kSoundStates = "[GS_One,One]\n[GS_Two,Two]\n[GS_QUIT,~]\n";
// The cases edit this text by literal search, so its spacing, line breaks and order are part of
// their contract. The two signs pair through CogID -1 and 1, a greater z lies further back, and
// StopMusic stays last because new entries are inserted before it.
const std::string kSoundLevel = R"({"One": {
    "IsGameLevel": true,
    "Main Camera": {"CameraSize": 32},
    "Sign": {"Translation": {"x": -4, "y": 0, "z": 1}, "Scale": {"x": 1, "y": 1}, "NextLevel": "GS_Two", "CogID": -1},
    "Sign": {"Translation": {"x": 4, "y": 0, "z": 1}, "Scale": {"x": 1, "y": 1}, "NextLevel": "GS_Two", "CogID": 1},
    "Floor": {"Translation": {"x": 0, "y": -2, "z": 0}},
    "Vozer": {"Translation": {"x": 0, "y": 0, "z": 0}},
    "Background": {"Translation": {"x": 0, "y": 0, "z": 10}},
    "StopMusic": {}
}})";
// Has no Vozer, no exit and no IsGameLevel, and must still give no finding.
const std::string kSoundLevelTwo = R"({"Two": {"Main Camera": {"CameraSize": 32}, "Splash": {}}})";
// In a raw string the doubled backslashes stay doubled, as JSON needs them. A case that searches
// for such a path in an ordinary literal must therefore write four.
const std::string kSoundSign = R"({"Sign": {
    "Transform": {"Translation": {"x": 0, "y": 0, "z": 0}, "Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Sprite": {"SpriteFile": "..\\Assets\\Resources\\Art\\Sign.DDS", "Rows": 1, "Columns": 2},
    "Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 0.1, "FrictionFactor": 1, "Type": 0, "ApplyGravity": false},
    "BoxCollider": {"HalfScale": {"x": 1, "y": 1}, "Group": 0, "IsTrigger": true},
    "RigidBody": {},
    "BehaviorLoadLevel": {"NextLevel": "", "IsPrevLevelSign": false}
}})";
const std::string kVozer = "..\\Assets\\Resources\\Archetypes\\Vozer.json";
const std::string kSoundVozer = R"({"Vozer": {
    "Transform": {"Rotation": 0},
    "BoxCollider": {"HalfScale": {"x": 0.5, "y": 0.5}, "Group": 1, "IsTrigger": false},
    "BehaviorVozer": {"Speed": 5, "JumpHeight": 5, "Animations": [], "Audio": []}
}})";
// The half width of 4 matters to the case that walls in an exit: a second floor at x = -6 reaches
// from -10 to -2 and so covers the sign at x = -4.
const std::string kFloor = "..\\Assets\\Resources\\Archetypes\\Floor.json";
const std::string kSoundFloor = R"({"Floor": {
    "Transform": {"Rotation": 0},
    "BoxCollider": {"HalfScale": {"x": 4, "y": 0.5}, "Group": 0, "IsTrigger": false}
}})";
const std::string kBackground = "..\\Assets\\Resources\\Archetypes\\Background.json";
const std::string kSoundBackground = R"({"Background": {
    "Transform": {"Scale": {"x": 16, "y": 9}, "Rotation": 0},
    "Sprite": {"SpriteFile": "..\\Assets\\Resources\\Art\\Back.DDS", "Rows": 1, "Columns": 1}
}})";
const std::string kSoundSplash = R"({"Splash": {
    "Transform": {"Rotation": 0},
    "BehaviorSplashScreen": {"Duration": 3, "NextLevel": "GS_One"}
}})";
// Neither sound level places a cog, yet a mistake in this file must be found, so archetypes are
// checked whether or not they are used.
const std::string kSoundCog = R"({"Cog": {
    "Transform": {"Rotation": 0},
    "BehaviorCollectable": {"Animations": [], "Audio": []}
}})";
// Theme is the name of the sound file without its folder and extension; WriteSoundTree supplies
// Music\Theme.wav for it.
const std::string kSoundStopMusic = R"({"StopMusic": {
    "Transform": {"Rotation": 0},
    "BehaviorStopAudioTrack": {"TrackName": "Theme"}
}})";

// What the case changes in the sound tree, after it has been written.
using Breakage = std::function<void(const ScratchTree&)>;

// Runs before each breakage and puts the whole tree back, so that one case cannot leak into the
// next. Files with fixed names are simply overwritten, but a file that a case adds under a new
// name has to be removed here. A new case that writes outside the folders cleared below needs its
// own cleaning.
void WriteSoundTree(const ScratchTree& tree)
{
    // A case may add a folder of archetypes; the next starts without it.
    std::filesystem::remove_all(tree.Root() / "Assets" / "Resources" / "Archetypes" / "More");
    // Cases add Pop.wav and a second Theme.wav under this folder. The one sound the tree needs is
    // written again at the end.
    std::filesystem::remove_all(tree.Root() / "Assets" / "Resources" / "Audio");
    // Repeated on each call because a case overwrites Box.DDS with a truncated file and the cases
    // after it still expect a single finding.
    WriteWorkingDirectoryTextures();
    tree.Write(kStates, kSoundStates);
    tree.Write(kLevel, kSoundLevel);
    tree.Write(kLevelTwo, kSoundLevelTwo);
    // No line of the state file names these four levels. Each holds just a camera, under an outer
    // key that repeats the file's name as in One.json and Two.json.
    for (const char* overlay : {"Pause", "LevelConform", "MainConform", "QuitConform"})
    {
        tree.Write(std::string("..\\Assets\\Levels\\") + overlay + ".json",
                   std::string("{\"") + overlay + "\": {\"Main Camera\": {\"CameraSize\": 32}}}");
    }
    tree.Write(kSign, kSoundSign);
    tree.Write(kSplash, kSoundSplash);
    tree.Write(kStopMusic, kSoundStopMusic);
    tree.Write(kCog, kSoundCog);
    tree.Write(kVozer, kSoundVozer);
    tree.Write(kFloor, kSoundFloor);
    tree.Write(kBackground, kSoundBackground);
    tree.MakeFolder("..\\Assets\\Resources\\Art");
    // The sign's sheet has 1 row and 2 columns, so 4 x 2 pixels divide into two frames of 2 x 2.
    // The case with a width of 5 breaks exactly this.
    WriteBytes("../Assets/Resources/Art/Sign.DDS", DdsBuilder::Solid(4, 2, 200, 120, 40, 255).Bytes());
    WriteBytes("../Assets/Resources/Art/Back.DDS", DdsBuilder::Solid(4, 4, 40, 80, 160, 255).Bytes());
    // The built-in lantern's sheets, which no archetype names.
    tree.MakeFolder("..\\Assets\\Resources\\Art\\Environments");
    // The names come from the factory's own constants, so the test follows if they change. They
    // are game paths and are converted before the file is written.
    for (const char* sheet : {Factory::kLanternTexture, Factory::kLitLanternTexture})
    {
        WriteBytes(ToPlatformPath(sheet), DdsBuilder::Solid(4, 4, 250, 200, 90, 255).Bytes());
    }
    WriteSound(tree, "Music\\Theme.wav", 800);
}

// The sound file with its first `from` replaced by `to`.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to)
{
    std::string result = text;
    const std::size_t at = result.find(from);
    // Reports a search text that no longer occurs, which would otherwise leave the file sound and
    // make the case fail for a puzzling reason. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
    {
        result.replace(at, from.size(), to);
    }
    return result;
}

// Nothing is written until the returned function is called, so it captures copies of its
// arguments. The replacement happens then too, which puts a failed search under the trace name of
// the case that is running. The file is always rebuilt from the sound text, so two rewrites of one
// file do not add up: the later one wins.
Breakage Rewrite(const std::string& file, const std::string& sound, const std::string& from,
                 const std::string& to)
{
    return [=](const ScratchTree& tree) { tree.Write(file, Replaced(sound, from, to)); };
}

const std::string kLampSwitch = "..\\Assets\\Resources\\Archetypes\\More\\Lamp Switch (Light).json";
// The delimiter "lamp" is needed because the name ends in a bracket followed by a quote, which
// would close a plain raw string early.
const std::string kSoundLampSwitch = R"lamp({"Lamp Switch (Light)": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "BoxCollider": {"HalfScale": {"x": 0.5, "y": 0.5}, "Group": 0, "IsTrigger": true},
    "BehaviorSwitch": {"ResetTimer": 0.5, "Animations": [], "Audio": []}
}})lamp";

// Lanterns (and a light switch) placed in level One before its music stopper.
Breakage Lanterns(const std::string& entries)
{
    // The entries must end with a comma, since StopMusic follows them directly. The switch
    // archetype is written even when the entries place no switch; an archetype that no level uses
    // is no mistake.
    return [entries](const ScratchTree& tree)
    {
        tree.Write(kLampSwitch, kSoundLampSwitch);
        tree.Write(kLevel, Replaced(kSoundLevel, R"("StopMusic": {})", entries + R"( "StopMusic": {})"));
    };
}

// Takes the bytes by value and keeps a copy, because the breakage runs long after the list of
// cases was built. The tree argument goes unused: the path is relative to the current folder.
Breakage SignTexture(std::vector<std::uint8_t> bytes)
{
    return [bytes](const ScratchTree&) { WriteBytes("../Assets/Resources/Art/Sign.DDS", bytes); };
}

// Five bytes fewer than a valid file: the header stays whole and still promises the full image, so
// the finding is about the length and not about the kind of file.
std::vector<std::uint8_t> Truncated()
{
    std::vector<std::uint8_t> bytes = DdsBuilder::Solid(4, 2, 200, 120, 40, 255).Bytes();
    bytes.resize(bytes.size() - 5);
    return bytes;
}

// ATI2 keeps a 4 x 4 block in 16 bytes, so the data has the right length and the format is all
// there is to complain about.
std::vector<std::uint8_t> Unsupported()
{
    DdsBuilder builder = DdsBuilder::Compressed("ATI2", 4, 4, std::vector<std::uint8_t>(16, 0));
    return builder.Bytes();
}

// Longer than the 128 bytes that a DDS file spends on its magic and header, so the file is refused
// for its content and not for its shortness.
std::vector<std::uint8_t> RandomBytes()
{
    std::vector<std::uint8_t> bytes(200);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : bytes)
    {
        // The arithmetic wraps at 32 bits, which is well defined for unsigned numbers, and gives
        // the same bytes on each run. The low bits of such a generator repeat quickly, so the byte
        // is taken from bit 16 up. The first state is 3554416254 and its byte 220, not the 68 of
        // the "D" that opens a DDS file.
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

// One mistake and the single finding it must give. A breakage that causes a second finding as a
// side effect fails its case, so each edit has to leave the rest of the tree sound.
struct BrokenCase
{
    const char* name;
    Breakage breakage;
    std::string file;
    std::string key;
    // Any telling part of the message will do; it is searched for, not compared whole.
    std::string reason;
};

// Serves as the failure text of the assertions, so that an unexpected finding can be read straight
// from the test log. No findings give an empty text.
std::string Describe(const std::vector<Finding>& findings)
{
    std::string text;
    for (const Finding& finding : findings)
    {
        text += "\n  [" + finding.file + "] " + finding.key + ": " + finding.reason;
    }
    return text;
}

// Builds the list afresh on each call. The first entry has a second use: it is the breakage on
// which the checker program itself is run, so whatever stands there must make the program fail.
std::vector<BrokenCase> BrokenCases()
{
    const std::string sheetKey = "Sprite/SpriteFile";
    // A valid animation, so that three of them in the cog's list are wrong by their number alone:
    // the behavior has 2 states.
    const std::string oneFrame =
        R"({"AnimationName": "Spin", "FrameCount": 1, "FrameDuration": 0.1, "IsLooping": true})";
    return {
        {"TextureOfRandomBytes", SignTexture(RandomBytes()), kSign, sheetKey, "is not a DDS file"},
        {"TruncatedTexture", SignTexture(Truncated()), kSign, sheetKey, "ends before its image does"},
        {"UnsupportedTexture", SignTexture(Unsupported()), kSign, sheetKey,
         "in a format the game does not read"},
        {"TextureTooNarrowForItsColumns", SignTexture(DdsBuilder::Solid(5, 2, 1, 2, 3, 255).Bytes()), kSign,
         sheetKey, "5 x 2 pixels, which does not divide into 1 row(s) and 2 column(s)"},
        {"MissingTexture", Rewrite(kSign, kSoundSign, "Art\\\\Sign.DDS", "Art\\\\Sing.DDS"), kSign, sheetKey,
         "missing or unreadable"},
        {"SpriteBeforeTransform",
         Rewrite(
             kSign, kSoundSign,
             R"("Transform": {"Translation": {"x": 0, "y": 0, "z": 0}, "Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Sprite": {"SpriteFile": "..\\Assets\\Resources\\Art\\Sign.DDS", "Rows": 1, "Columns": 2},)",
             R"("Sprite": {"SpriteFile": "..\\Assets\\Resources\\Art\\Sign.DDS", "Rows": 1, "Columns": 2},
    "Transform": {"Translation": {"x": 0, "y": 0, "z": 0}, "Scale": {"x": 1, "y": 1}, "Rotation": 0},)"),
         kSign, "Sprite", "is read before the object has a \"Transform\""},
        {"MisspeltKey",
         Rewrite(kLevel, kSoundLevel, R"("Translation": {"x": 4)", R"("Tranlsation": {"x": 4)"), kLevel,
         "One/Sign/Tranlsation", "did you mean \"Translation\"?"},
        {"MisspeltComponentKey", Rewrite(kSign, kSoundSign, "\"Translation\"", "\"Tarnslation\""), kSign,
         "Transform/Tarnslation", "did you mean \"Translation\"?"},
        {"KeyInABlockWithoutKeys",
         Rewrite(kSign, kSoundSign, "\"RigidBody\": {}", "\"RigidBody\": {\"Mass\": 1}"), kSign,
         "RigidBody/Mass", "is not a key of this block"},
        {"SecondCollider",
         Rewrite(kSign, kSoundSign, "\"RigidBody\": {}",
                 "\"RigidBody\": {}, \"CircleCollider\": {\"Radius\": 1, \"Group\": 0, \"IsTrigger\": true}"),
         kSign, "CircleCollider", "is a second COLLIDER component of the object and is ignored"},
        {"ColliderGroupOutsideTheTable", Rewrite(kSign, kSoundSign, "\"Group\": 0", "\"Group\": 9"), kSign,
         "BoxCollider/Group", "is 9 but must be from 0 to 8"},
        {"UnknownBodyType", Rewrite(kSign, kSoundSign, "\"Type\": 0", "\"Type\": 3"), kSign, "Physics/Type",
         "is 3 but must be from 0 to 2"},
        {"BoxWithoutWidth", Rewrite(kSign, kSoundSign, R"("HalfScale": {"x": 1)", R"("HalfScale": {"x": 0)"),
         kSign, "BoxCollider/HalfScale", "yet touching it still counts (a hazard still kills)"},
        {"SplashOfNoTime", Rewrite(kSplash, kSoundSplash, "\"Duration\": 3", "\"Duration\": 0"), kSplash,
         "BehaviorSplashScreen/Duration", "is 0 but must be above 0"},
        {"MoreAnimationsThanStates",
         Rewrite(kCog, kSoundCog, "\"Animations\": []",
                 "\"Animations\": [" + oneFrame + ", " + oneFrame + ", " + oneFrame + "]"),
         kCog, "BehaviorCollectable/Animations", "has 3 elements but the behavior has 2 states"},
        {"MisspeltComponent",
         Rewrite(kSplash, kSoundSplash, "\"BehaviorSplashScreen\"", "\"BehaviorSplashScren\""), kSplash,
         "BehaviorSplashScren", "did you mean \"BehaviorSplashScreen\"?"},
        {"SheetWithoutRows", Rewrite(kSign, kSoundSign, "\"Rows\": 1", "\"Rows\": 0"), kSign, "Sprite/Rows",
         "must be at least 1"},
        {"WrongType", Rewrite(kSplash, kSoundSplash, "\"Duration\": 3", "\"Duration\": \"3\""), kSplash,
         "BehaviorSplashScreen/Duration", "expected a number, found a string"},
        {"NotJson", Rewrite(kLevelTwo, kSoundLevelTwo, "\"Splash\": {}", "\"Splash\": {"), kLevelTwo, "",
         "is not valid JSON"},
        {"EntryNamesNoArchetype", Rewrite(kLevel, kSoundLevel, "\"StopMusic\": {}", "\"StopMusik\": {}"),
         kLevel, "One/StopMusik", "no archetype is named \"StopMusik\""},
        {"StateWithoutLevelFile", Rewrite(kStates, kSoundStates, "[GS_QUIT", "[GS_Gone,Gone]\n[GS_QUIT"),
         "..\\Assets\\Levels\\Gone.json", "", "the file cannot be opened"},
        {"MalformedStateLine", Rewrite(kStates, kSoundStates, "[GS_QUIT", "[GS_Bad,]\n[GS_QUIT"), kStates,
         "line 3", "has no level file"},
        {"ExitToNoState", Rewrite(kLevel, kSoundLevel, "\"GS_Two\"", "\"GS_Tow\""), kLevel,
         "One/Sign/NextLevel", "\"GS_Tow\" is not a game state of the state file (did you mean \"GS_Two\"?)"},
        {"SplashToNoState", Rewrite(kSplash, kSoundSplash, "\"GS_One\"", "\"GS_Won\""), kSplash,
         "BehaviorSplashScreen/NextLevel", "\"GS_Won\" is not a game state"},
        {"UnknownSoundKey", Rewrite(kStopMusic, kSoundStopMusic, "\"Theme\"", "\"Theem\""), kStopMusic,
         "BehaviorStopAudioTrack/TrackName", "\"Theem\" is not a sound key"},
        {"CogWithoutPartner", Rewrite(kLevel, kSoundLevel, ", \"CogID\": 1}", "}"), kLevel, "One/Sign/CogID",
         "no object of the level has CogID 1 to pair with this one's -1"},
        {"NoVozer",
         Rewrite(kLevel, kSoundLevel, R"("Vozer": {"Translation": {"x": 0, "y": 0, "z": 0}},)", ""), kLevel,
         "One", "has no Vozer"},
        {"TwoVozers",
         Rewrite(kLevel, kSoundLevel, R"("StopMusic": {})",
                 R"("Vozer": {"Translation": {"x": 2, "y": 0, "z": 0}}, "StopMusic": {})"),
         kLevel, "One/Vozer", "is a second Vozer: both obey the keys"},
        {"NoExit",
         [](const ScratchTree& tree)
         {
             // The level is written out anew because Rewrite changes a single place and the exits
             // are two separate entries. Vozer stays, or his absence would be a second finding.
             tree.Write(kLevel, R"({"One": {"IsGameLevel": true, "Main Camera": {"CameraSize": 32},
                 "Vozer": {"Translation": {"x": 0, "y": 0, "z": 0}}, "StopMusic": {}}})");
         },
         kLevel, "One", "has no exit: it cannot be finished"},
        {"ExitWithoutNextLevel",
         Rewrite(kLevel, kSoundLevel, R"("NextLevel": "GS_Two", "CogID": -1)", R"("CogID": -1)"), kLevel,
         "One/Sign", "leads into the development sandbox"},
        {"ExitToItsOwnState", Rewrite(kLevel, kSoundLevel, "\"GS_Two\"", "\"GS_One\""), kLevel,
         "One/Sign/NextLevel", "\"GS_One\" is this level's own state"},
        {"VozerInsideTheFloor",
         Rewrite(kLevel, kSoundLevel, R"("x": 0, "y": 0, "z": 0}},
    "Background")",
                 R"("x": 0, "y": -1.8, "z": 0}},
    "Background")"),
         kLevel, "One/Vozer/Translation", "Vozer starts inside \"Floor\""},
        {"WallOverTheExit",
         Rewrite(kLevel, kSoundLevel, R"("StopMusic": {})",
                 R"("Floor": {"Translation": {"x": -6, "y": 0, "z": 0}}, "StopMusic": {})"),
         kLevel, "One/Sign/Translation", "the exit lies inside the 2nd \"Floor\""},
        {"EntryOfScaleZero",
         Rewrite(kLevel, kSoundLevel, R"("Scale": {"x": 1, "y": 1}, "NextLevel": "GS_Two", "CogID": -1)",
                 R"("Scale": {"x": 0, "y": 1}, "NextLevel": "GS_Two", "CogID": -1)"),
         kLevel, "One/Sign/Scale", "a scale of 0 x 1, so it is not drawn (its collider still acts"},
        {"FirstEntryWithoutScale",
         Rewrite(kLevel, kSoundLevel, R"("Scale": {"x": 1, "y": 1}, "NextLevel": "GS_Two", "CogID": -1)",
                 R"("NextLevel": "GS_Two", "CogID": -1)"),
         kLevel, "One/Sign", "gives no \"Scale\" and no entry before it did"},
        {"ArchetypeOfScaleZero",
         Rewrite(kSign, kSoundSign, R"("Scale": {"x": 1, "y": 1})", R"("Scale": {"x": 1, "y": 0})"), kSign,
         "Transform/Scale", "is 1 x 0, so no copy of it is drawn"},
        {"BackdropOverTheLevel", Rewrite(kLevel, kSoundLevel, R"("z": 10)", R"("z": 0.5)"), kLevel,
         "One/Background/Translation", "is not above that of \"Sign\""},
        {"VozerBehindTheBackdrop",
         Rewrite(kLevel, kSoundLevel, R"("x": 0, "y": 0, "z": 0}},
    "Background")",
                 R"("x": 0, "y": 0, "z": 20}},
    "Background")"),
         kLevel, "One/Background/Translation", "drawn over him and hides the player"},
        {"CogIdZero",
         Rewrite(kLevel, kSoundLevel, R"("StopMusic": {})", R"("Cog": {"CogID": 0}, "StopMusic": {})"),
         kLevel, "One/Cog/CogID", "is 0, which pairs nothing"},
        {"SecondDriverOfACogId",
         Rewrite(kLevel, kSoundLevel, R"("StopMusic": {})", R"("Cog": {"CogID": 1}, "StopMusic": {})"),
         kLevel, "One/Cog/CogID", "CogID 1 is already given to \"Sign\""},
        {"LanternPairedWithWhatIsNoLightSwitch",
         Lanterns(R"("Light": {"Translation": {"x": 0, "y": 3, "z": 1}, "CogID": -1},)"), kLevel,
         "One/Light/CogID", "pairs \"Light\" with \"Sign\", which is not a \"(Light)\" switch or pad"},
        {"LanternWithThePositiveId",
         Lanterns(
             R"("Light": {"Translation": {"x": 0, "y": 3, "z": 1}, "CogID": 5},)"
             "\"Lamp Switch (Light)\": {\"Translation\": {\"x\": 2, \"y\": 0, \"z\": 1}, \"CogID\": -5},"),
         kLevel, "One/Light/CogID", "a lantern is the driven one of its pair: give the lantern -5"},
        {"UnpairedLanternAmongPairedOnes",
         Lanterns(R"("Light": {"Translation": {"x": 0, "y": 3, "z": 1}, "CogID": -5},)"
                  "\"Lamp Switch (Light)\": {\"Translation\": {\"x\": 2, \"y\": 0, \"z\": 1}, \"CogID\": 5},"
                  R"("Light": {"Translation": {"x": 6, "y": 3, "z": 1}},)"),
         kLevel, "One/Light", "the 2nd \"Light\" has no CogID, and every \"(Light)\" switch or pad"},
        {"SameArchetypeNameInTwoFolders",
         [](const ScratchTree& tree)
         { tree.Write("..\\Assets\\Resources\\Archetypes\\More\\Cog.json", kSoundCog); },
         "..\\Assets\\Resources\\Archetypes\\More\\Cog.json", "", "has the same name as " + kCog},
        {"HazardNamedOtherwise", Rewrite(kFloor, kSoundFloor, "\"Group\": 0", "\"Group\": 7"), kFloor,
         "BoxCollider/Group", "Vozer dies only on objects whose name holds \"DeathBox\""},
        {"StateLineWithoutBracket", Rewrite(kStates, kSoundStates, "[GS_QUIT", "GS_Extra,Two]\n[GS_QUIT"),
         kStates, "line 3", "has no \"[\", so the game skips it and its state does not exist"},
        {"SameStateTwice", Rewrite(kStates, kSoundStates, "[GS_QUIT", "[GS_Two,Two]\n[GS_QUIT"), kStates,
         "line 3", "declares GS_Two again (first on line 2)"},
        {"StateWithoutPrefix", Rewrite(kStates, kSoundStates, "[GS_QUIT", "[Extra,Two]\n[GS_QUIT"), kStates,
         "line 3", "does not begin with \"GS_\""},
        {"LastStateLineWithoutLineBreak", Rewrite(kStates, kSoundStates, "[GS_QUIT,~]\n", "[GS_QUIT,~]"),
         kStates, "line 3", "has no line break at its end, so the game never reads it"},
        {"EmptySound",
         [](const ScratchTree& tree) { tree.Write("..\\Assets\\Resources\\Audio\\Pop.wav", ""); },
         "..\\Assets\\Resources\\Audio\\Pop.wav", "", "the sound cannot be decoded"},
        {"TextNamedWav",
         [](const ScratchTree& tree)
         { tree.Write("..\\Assets\\Resources\\Audio\\Pop.wav", "not a sound at all\n"); },
         "..\\Assets\\Resources\\Audio\\Pop.wav", "", "the sound cannot be decoded"},
        {"HeaderOnlyWav",
         [](const ScratchTree& tree)
         {
             // The length is given because the header contains zero bytes: without it the string
             // would end at the first of them, five characters in. The 36 bytes stop right after
             // the format chunk, so no samples follow.
             tree.Write(
                 "..\\Assets\\Resources\\Audio\\Pop.wav",
                 std::string(
                     "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0",
                     36));
         },
         "..\\Assets\\Resources\\Audio\\Pop.wav", "", "the sound cannot be decoded"},
        {"SameSoundKeyTwice", [](const ScratchTree& tree) { WriteSound(tree, "Sfx\\Theme.wav", 100); },
         "..\\Assets\\Resources\\Audio\\Sfx\\Theme.wav", "", "has the sound key \"Theme\" of"},
        {"CorruptLanternSheet",
         [](const ScratchTree&) { WriteBytes(ToPlatformPath(Factory::kLitLanternTexture), RandomBytes()); },
         Factory::kLitLanternTexture, "", "the game draws this texture by name, and it is not a DDS file"},
        {"CorruptBuiltInTexture", [](const ScratchTree&) { WriteBytes("Box.DDS", Truncated()); }, "Box.DDS",
         "", "ends before its image does"},
        {"SameKeyTwiceInAnEntry",
         Rewrite(kLevel, kSoundLevel, R"("Translation": {"x": 4, "y": 0, "z": 1},)",
                 R"("Translation": {"x": 4, "y": 0, "z": 1}, "Translation": {"x": 5, "y": 0, "z": 1},)"),
         kLevel, "One/Sign/Translation", "is given twice in one block"},
        {"SameKeyTwiceInAComponent",
         Rewrite(kSplash, kSoundSplash, "\"Duration\": 3", "\"Duration\": 3, \"Duration\": 4"), kSplash,
         "Splash/BehaviorSplashScreen/Duration", "is given twice in one block"},
        {"ScaleNoNumberHolds",
         Rewrite(kLevel, kSoundLevel, R"("z": 10}})", R"("z": 10}, "Scale": {"x": 3e38, "y": 1}})"), kLevel,
         "One/Background/Scale", "too large for any number the game holds"},
        {"LevelPastTheMostObjects",
         [](const ScratchTree& tree)
         {
             // The added tiles alone equal the limit, and the level's own objects push the total
             // past it. The limit is reached among the tiles, which is why the finding names
             // Floor, and it must be reported once however many entries lie beyond it.
             std::string tiles;
             for (std::size_t i = 0; i < Factory::kMaxLevelObjects; ++i)
             {
                 // At y = -5 the tiles lie well below Vozer at 0 and the signs, so they give no
                 // finding about an overlap.
                 tiles += R"("Floor": {"Translation": {"x": 0, "y": -5, "z": 0}},)";
             }
             tree.Write(kLevel, Replaced(kSoundLevel, R"("StopMusic": {})", tiles + R"("StopMusic": {})"));
         },
         kLevel, "One/Floor",
         "is past the " + std::to_string(Factory::kMaxLevelObjects) + " objects a level may hold"},
        {"ObjectOutsideTheView", Rewrite(kLevel, kSoundLevel, R"("x": 4, "y": 0)", R"("x": 40, "y": 0)"),
         kLevel, "One/Sign/Translation", "outside the camera's view"},
    };
}

class DataCheckTest : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse, so the tree goes before the game
    // does. Each test gets a fresh pair; a test that starts or checks the game repeatedly calls
    // Restart in between.
    HeadlessGame m_game;
    ScratchTree m_tree;
};

// The checker program itself, on the current tree: its exit code.
int RunChecker(const ScratchTree& tree)
{
    // Both paths are quoted because either may contain spaces. The argument is the game's folder,
    // from which the relative asset paths start. The printed findings are dropped, as only the
    // exit code is wanted.
    const std::string command = std::string("\"") + GLOOPTOWN_DATACHECK_PROGRAM + "\" \"" +
                                (tree.Root() / "Game").string() + "\" 2> /dev/null";
    const int status = std::system(command.c_str());
    // On POSIX, system returns a wait status, from which the exit code has to be extracted. A
    // checker killed by a signal gives -1, which equals neither of the codes the tests expect, so
    // a crash cannot pass for a reported finding.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

// The ground the other tests stand on: exactly one finding per breakage means something only while
// the unbroken tree gives none.
TEST_F(DataCheckTest, SoundTreeHasNoFindingsAndPasses)
{
    WriteSoundTree(m_tree);
    const std::vector<Finding> findings = CheckGameData();
    EXPECT_TRUE(findings.empty()) << Describe(findings);
    EXPECT_EQ(RunChecker(m_tree), 0);
}

// World three's spring sits in the hazard group so that only Vozer meets it; its bounce tells it from a
// hazard misnamed.
TEST_F(DataCheckTest, ABouncingBoardInTheHazardGroupIsASpringNotAHazard)
{
    WriteSoundTree(m_tree);
    // The breakage is called at once instead of being stored. Group 7 without the bounce is the
    // case HazardNamedOtherwise, which must be flagged; here a Restitution of 14 makes the
    // difference.
    Rewrite(kFloor, kSoundFloor, R"("Transform": {"Rotation": 0},
    "BoxCollider": {"HalfScale": {"x": 4, "y": 0.5}, "Group": 0,)",
            R"("Transform": {"Rotation": 0},
    "Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 14, "FrictionFactor": 1, "Type": 0, "ApplyGravity": false},
    "BoxCollider": {"HalfScale": {"x": 4, "y": 0.5}, "Group": 7,)")(m_tree);
    const std::vector<Finding> findings = CheckGameData();
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

TEST_F(DataCheckTest, EachBreakageGivesExactlyItsFindingAndFails)
{
    for (const BrokenCase& broken : BrokenCases())
    {
        // Names the case in each failure below, including a failed search inside the breakage.
        SCOPED_TRACE(broken.name);
        WriteSoundTree(m_tree);
        broken.breakage(m_tree);
        const std::vector<Finding> findings = CheckGameData();
        // Must stop the test when the count differs, since the lines below read the first finding.
        // The cases after it are then not run.
        ASSERT_EQ(findings.size(), 1u) << Describe(findings);
        EXPECT_EQ(findings[0].file, broken.file);
        EXPECT_EQ(findings[0].key, broken.key);
        EXPECT_NE(findings[0].reason.find(broken.reason), std::string::npos) << findings[0].reason;
        // Starts the next case from a fresh game, so that nothing loaded from this broken tree is
        // carried over.
        m_game.Restart();
    }
    // After the loop the tree still holds the last case. The program is run on one breakage only,
    // which is enough to show that a finding becomes exit code 1.
    WriteSoundTree(m_tree);
    BrokenCases().front().breakage(m_tree);
    EXPECT_EQ(RunChecker(m_tree), 1);
}

// The editor checks the level file it saved while the game plays on: the running game's levels, camera,
// zoom and trace stay exactly as they were, and the check still finds the level's problem.
TEST_F(DataCheckTest, LevelFileIsCheckedWhileTheGameRunsWithoutTouchingIt)
{
    WriteSoundTree(m_tree);
    // Created before Init so that it holds the game's trace from the start.
    TraceCapture gameTrace;
    Engine::Init();
    GSM::SetNextState("GS_Two", true);
    Engine::Update();
    Engine::Update();
    // The comparisons below are worth something only if level Two is really the one running, so
    // the test ends here if the change of state has not taken effect after two updates.
    ASSERT_EQ(Factory::GetCurrentLevelName(), "Two");
    const Point3d cameraBefore = Graphics::GetCameraPosition();
    const Point3d targetBefore = Graphics::GetCameraMoveTarget();
    const float zoomBefore = GSM::GetCurrentState()->GetCameraZoom();
    const std::size_t levelsBefore = Factory::GetLevels().size();
    // Objects that the check builds must not end up in the running level's list, where they would
    // be updated and drawn; a changed count would show it.
    const std::size_t activeBefore = Factory::GetCurrentLevel()->activeList->Size();
    // Taken last, after the level change has written its own lines, so that any difference later
    // comes from the check.
    const std::string traceBefore = gameTrace.Text();

    // Breaks the level that is not being played. The search text begins with x 4, so it passes
    // over the first sign at -4 and hits the second.
    Rewrite(kLevel, kSoundLevel, R"("Translation": {"x": 4)", R"("Tranlsation": {"x": 4)")(m_tree);
    const std::vector<Finding> findings = CheckLevelFile("One");
    ASSERT_EQ(findings.size(), 1u) << Describe(findings);
    EXPECT_EQ(findings[0].key, "One/Sign/Tranlsation");

    EXPECT_EQ(gameTrace.Text(), traceBefore) << "the check writes nothing on the game's trace";
    EXPECT_EQ(Factory::GetCurrentLevelName(), "Two");
    EXPECT_EQ(Factory::GetLevels().size(), levelsBefore);
    EXPECT_EQ(Factory::GetCurrentLevel()->activeList->Size(), activeBefore);
    EXPECT_EQ(GSM::GetCurrentState()->GetCameraZoom(), zoomBefore);
    const Point3d cameraAfter = Graphics::GetCameraPosition();
    const Point3d targetAfter = Graphics::GetCameraMoveTarget();
    EXPECT_EQ(cameraAfter.x, cameraBefore.x);
    EXPECT_EQ(targetAfter.x, targetBefore.x);
    // The file of the running level can be checked as well, although a level of that name is
    // already loaded.
    EXPECT_TRUE(CheckLevelFile("Two").empty()) << "the level being played checks clean";
}

namespace
{
// The lines of text the developer's layer holds, in order, spaces put back where the lettering skips
// them (it has capitals only).
std::string LayerText()
{
    std::string text;
    std::string line;
    // A start point that no real line is expected to have, so the first character opens a new
    // line. The text therefore begins with an empty line, which does not matter to the searches
    // made in it.
    Vector2d lineAt(-1, -1);
    for (const DevDraw::Item& item : DevDraw::Items())
    {
        if (item.kind != DevDraw::Item::Kind::Character)
        {
            continue;
        }
        // The characters of a line share one start point and differ in their offset along it, so a
        // new start point means a new line.
        if (item.from.x != lineAt.x || item.from.y != lineAt.y)
        {
            text += line + "\n";
            line.clear();
            lineAt = item.from;
        }
        // Offset divided by the width of one character gives the column. With a width of 0.5, an
        // offset of 1.5 is column 3. Rounding is needed because the division may give 2.9999,
        // which a plain cast would turn into 2.
        const auto column =
            static_cast<std::size_t>(std::lround(item.offset / (item.size * DevDraw::kAdvance)));
        // Growing the line with spaces fills the columns no item was drawn for. The maximum keeps
        // a character that arrives out of order from cutting off those already placed.
        line.resize(std::max(line.size(), column + 1), ' ');
        line[column] = static_cast<char>(item.cell + DevDraw::kFirstCharacter);
    }
    // A line is stored when the next one begins, so the last has to be added here.
    return text + line;
}

// Brings an expected message into the capitals that the layer draws.
std::string Upper(std::string text)
{
    for (char& c : text)
    {
        // The cast to unsigned char matters: toupper is undefined for negative values, which a
        // plain char can hold.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Starts the game over the tree, with or without the note, and returns its whole start-up trace.
std::string StartGame(bool withNote)
{
    // The capture opens before the note is installed, so anything the note wrote while being
    // installed or during start-up would show in the returned text.
    TraceCapture trace;
    if (withNote)
    {
        DataNote::Install();
    }
    Engine::Init();
    return trace.Text();
}
} // namespace

// The author sees a level's data problems over it: the count and the first one, file and key, drawn in
// the developer's layer; the trace is the same as without the note, and sound data shows nothing.
TEST_F(DataCheckTest, TheGameShowsTheAuthorANoteOfTheDataProblemsOverTheLevel)
{
    WriteSoundTree(m_tree);
    StartGame(true);
    // Empties the layer first, so that whatever it holds afterwards was drawn by the note.
    DevDraw::Clear();
    DataNote::Draw();
    EXPECT_TRUE(DevDraw::Items().empty()) << LayerText();
    m_game.Restart();

    WriteSoundTree(m_tree);
    // Two problems of different origin: an exit to the level's own state, which belongs to level
    // One, and a wrong type in the splash archetype, which belongs to no single level. The end of
    // the test relies on this difference.
    Rewrite(kLevel, kSoundLevel, "\"GS_Two\"", "\"GS_One\"")(m_tree);
    Rewrite(kSplash, kSoundSplash, "\"Duration\": 3", "\"Duration\": \"3\"")(m_tree);
    const std::string withoutNote = StartGame(false);
    // Both runs must start from the same fresh game, or their traces would differ for reasons
    // unrelated to the note.
    m_game.Restart();
    const std::string withNote = StartGame(true);
    EXPECT_EQ(withNote, withoutNote) << "the note adds nothing to the trace";

    const std::vector<Finding> shown = DataNote::Shown();
    ASSERT_EQ(shown.size(), 2u) << Describe(shown);
    EXPECT_EQ(shown[0].file, kSplash) << "the archetypes' problems come first";
    EXPECT_EQ(shown[1].key, "One/Sign/NextLevel");
    DevDraw::Clear();
    DataNote::Draw();
    const std::string text = LayerText();
    EXPECT_NE(text.find("2 DATA PROBLEMS"), std::string::npos) << text;
    // Only the beginning of the message is looked for, up to the type that was expected; file and
    // key are what the author needs to find the place.
    EXPECT_NE(text.find(Upper("[" + kSplash + "] BehaviorSplashScreen/Duration: expected a number")),
              std::string::npos)
        << text;

    TraceCapture quiet;
    GSM::SetNextState("GS_Two", false);
    Engine::Update();
    // Of the two problems the one in level One goes when Two is entered, while the archetype's
    // stays: 2 becomes 1.
    EXPECT_EQ(DataNote::Shown().size(), 1u) << "the level left takes its problems with it";
}

// Correct files written in unusual ways are not flagged: a byte-order mark and CRLF line ends in the
// state file, tabs and CRLF in a level, a minified archetype, and a level filled with floor tiles up to
// the most objects a level may hold.
TEST_F(DataCheckTest, CorrectButUnusualFilesGiveNoFinding)
{
    WriteSoundTree(m_tree);
    // The mark is three bytes in front of the first bracket, so a reader that does not skip it
    // would see a first line that does not begin with "[". The comment line and the blank one must
    // not count as malformed states either.
    m_tree.Write(kStates, "\xEF\xBB\xBF[GS_One,One]\r\n> a comment\r\n\r\n[GS_Two,Two]\r\n[GS_QUIT,~]\r\n");
    std::string level = kSoundLevel;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\n", "\r\n"}, {"    ", "\t"}})
    {
        // The search goes on behind the inserted text. Starting again at the same place would find
        // the line feed inside the new CRLF and never end.
        for (std::size_t at = level.find(from); at != std::string::npos;
             at = level.find(from, at + to.size()))
        {
            level.replace(at, from.size(), to);
        }
    }
    std::string tiles;
    // A level of twenty thousand tiles is large but loads whole.
    for (std::size_t i = 0; i < 20000; ++i)
    {
        // The tiles fill a grid of 32 columns, x from -16 to 15, and 7 rows, y from -2 down to -8;
        // tile 33 lies at x = -15, y = -3. After 224 tiles the places repeat. The top row is level
        // with the sound floor, so no tile reaches Vozer or an exit.
        tiles += R"("Floor": {"Translation": {"x": )" + std::to_string(static_cast<int>(i % 32) - 16) +
                 R"(, "y": )" + std::to_string(-2 - static_cast<int>(i / 32) % 7) + R"(, "z": 0}},)";
    }
    // The search text still matches after the conversion, since it contains neither a line break
    // nor a run of four spaces.
    m_tree.Write(kLevel, Replaced(level, R"("StopMusic": {})", tiles + R"("StopMusic": {})"));
    m_tree.Write(
        kSplash,
        R"({"Splash":{"Transform":{"Rotation":0},"BehaviorSplashScreen":{"Duration":3,"NextLevel":"GS_One"}}})");
    const std::vector<Finding> findings = CheckGameData();
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}
