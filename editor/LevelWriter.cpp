/*
 * Turns a level document back into JSON text by joining strings. WriteLevelDocument puts the level
 * between the root members marked as before it and the others, and calls WriteMemberValue for each
 * member of the level. Parts held as raw JSON are copied as they are, while typed values are
 * formatted through JsonText.
 */
#include "editor/LevelWriter.h"

#include "editor/JsonText.h"

namespace
{
std::string Point(const DocumentPoint& point)
{
    return "{\"x\": " + JsonText::Number(point.x) + ", \"y\": " + JsonText::Number(point.y) +
           ", \"z\": " + JsonText::Number(point.z) + "}";
}

std::string Vector(const DocumentVector& vector)
{
    return "{\"x\": " + JsonText::Number(vector.x) + ", \"y\": " + JsonText::Number(vector.y) + "}";
}

class FieldList
{
public:
    // Only the key is quoted here, so the value must already be JSON text. The separator goes in
    // front of each field but the first, and a list with no fields gives "{}".
    void Add(const char* key, const std::string& value)
    {
        m_text += (m_text.empty() ? "" : ", ") + JsonText::Quoted(key) + ": " + value;
    }
    std::string Object() const { return "{" + m_text + "}"; }

private:
    std::string m_text;
};
} // namespace

std::string WriteMemberValue(const LevelMember& member)
{
    switch (member.kind)
    {
    case LevelMember::Kind::GameLevelFlag:
        return member.isGameLevel ? "true" : "false";
    case LevelMember::Kind::Raw:
        return member.rawJson;
    case LevelMember::Kind::Entry:
        break;
    }
    // Only an Entry gets this far. A field that is not set is left out instead of being written
    // with a default, and the order of the checks below is the order in the file.
    FieldList fields;
    if (member.translation)
    {
        fields.Add("Translation", Point(*member.translation));
    }
    if (member.scale)
    {
        fields.Add("Scale", Vector(*member.scale));
    }
    if (member.rotation)
    {
        fields.Add("Rotation", JsonText::Number(*member.rotation));
    }
    if (member.moveGoal)
    {
        fields.Add("MoveGoal", Point(*member.moveGoal));
    }
    if (member.movementSpeed)
    {
        fields.Add("MovementSpeed", JsonText::Number(*member.movementSpeed));
    }
    if (member.pauseTime)
    {
        fields.Add("PauseTime", JsonText::Number(*member.pauseTime));
    }
    if (member.nextLevel)
    {
        fields.Add("NextLevel", JsonText::Quoted(*member.nextLevel));
    }
    if (member.prevLevel)
    {
        fields.Add("PrevLevel", JsonText::Quoted(*member.prevLevel));
    }
    if (member.cogId)
    {
        fields.Add("CogID", JsonText::Integer(*member.cogId));
    }
    if (member.cameraSize)
    {
        fields.Add("CameraSize", JsonText::Integer(*member.cameraSize));
    }
    if (member.id)
    {
        fields.Add("ID", JsonText::Integer(*member.id));
    }
    // These follow the typed fields, wherever they stood in the text that was read.
    for (const RawField& other : member.otherFields)
    {
        fields.Add(other.key.c_str(), other.json);
    }
    return fields.Object();
}

std::string WriteLevelDocument(const LevelDocument& document)
{
    std::string lines;
    // Putting the comma before each line but the first avoids a trailing comma, which JSON does
    // not allow.
    auto addLine = [&lines](const std::string& line) { lines += (lines.empty() ? "" : ",\n") + line; };
    for (const auto& other : document.OtherRootMembers())
    {
        if (other.before)
        {
            addLine("    " + JsonText::Quoted(other.name) + ": " + other.json);
        }
    }
    std::string level = "    " + JsonText::Quoted(document.LevelName()) + ": {";
    std::string members;
    for (const LevelMember& member : document.Members())
    {
        // The first member brings the line break after the opening brace, so a level without
        // members still closes properly on the next line.
        members += (members.empty() ? "\n" : ",\n") + std::string("        ") +
                   JsonText::Quoted(member.name) + ": " + WriteMemberValue(member);
    }
    addLine(level + members + "\n    }");
    for (const auto& other : document.OtherRootMembers())
    {
        if (!other.before)
        {
            addLine("    " + JsonText::Quoted(other.name) + ": " + other.json);
        }
    }
    return "{\n" + lines + "\n}\n";
}
