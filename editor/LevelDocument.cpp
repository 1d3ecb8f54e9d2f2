/*
 * Reads a level file into an editable document and works out where its entries stand. Parse finds
 * the level's object and sends each of its members through ReadMember, where an EntryReader sorts
 * known keys into typed fields and keeps the rest as JSON text, in order, so that nothing read is
 * dropped. Entries may leave out their placement: Resolve carries it forward from earlier entries,
 * and MakePlacementExplicit writes the carried values into one entry. The order of members
 * therefore has meaning and must be kept.
 */
#include "editor/LevelDocument.h"

#include "editor/JsonText.h"

#include <cfloat>
#include <cmath>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <set>

namespace
{
using Value = rapidjson::Value;

// The loader reads a number as a float only when a float can hold it.
bool IsGameFloat(const Value& value)
{
    if (!value.IsNumber())
    {
        return false;
    }
    const double number = value.GetDouble();
    // Whole numbers pass as well; 1e39 is finite as a double but beyond FLT_MAX, about 3.4e38, and
    // fails.
    return std::isfinite(number) && std::fabs(number) <= static_cast<double>(FLT_MAX);
}

// The first member named `key`, as the loader's lookups find it.
const Value* FirstMember(const Value& object, const char* key)
{
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// True when the loader reads `value` as a point (or, without z, a vector): the first "x", "y" (and
// "z") are numbers a float holds. Other members are ignored by the loader.
bool LoaderReadsVector(const Value& value, bool withZ)
{
    if (!value.IsObject())
    {
        return false;
    }
    for (const char* axis : {"x", "y", "z"})
    {
        // The axes are tried in order with z last, so a two-axis vector is complete once z comes
        // up.
        if (!withZ && axis[0] == 'z')
        {
            break;
        }
        const Value* number = FirstMember(value, axis);
        if (number == nullptr || !IsGameFloat(*number))
        {
            return false;
        }
    }
    return true;
}

// A vector the document holds as typed values: exactly the axes it needs, each once. Anything more is
// kept as text so writing it back loses nothing.
bool IsPlainVector(const Value& value, bool withZ)
{
    // Once every needed axis is known to be present, an exact member count rules out both extras
    // and repeats. For a scale, {"x": 1, "y": 2, "z": 0} has three members, so it is readable but
    // not plain.
    return LoaderReadsVector(value, withZ) && value.MemberCount() == (withZ ? 3u : 2u);
}

// Fills one LevelMember from its JSON fields, fed in file order. It keeps a reference to the
// member and uses the addresses of its fields as keys, so the member must neither move nor die
// while the reader is in use.
class EntryReader
{
public:
    explicit EntryReader(LevelMember& member) : m_member(member) {}

    void Read(const char* key, const Value& value)
    {
        const std::string name = key;
        if (name == "Translation")
        {
            Point(m_member.translation, key, value);
        }
        else if (name == "Scale")
        {
            Vector(m_member.scale, key, value);
        }
        else if (name == "MoveGoal")
        {
            Point(m_member.moveGoal, key, value);
        }
        else if (name == "Rotation")
        {
            Float(m_member.rotation, key, value);
        }
        else if (name == "MovementSpeed")
        {
            Float(m_member.movementSpeed, key, value);
        }
        else if (name == "PauseTime")
        {
            Float(m_member.pauseTime, key, value);
        }
        else if (name == "NextLevel")
        {
            String(m_member.nextLevel, key, value);
        }
        else if (name == "PrevLevel")
        {
            String(m_member.prevLevel, key, value);
        }
        else if (name == "CogID")
        {
            Int(m_member.cogId, key, value);
        }
        else if (name == "CameraSize")
        {
            Int(m_member.cameraSize, key, value);
        }
        else if (name == "ID")
        {
            Int(m_member.id, key, value);
        }
        else
        {
            KeepAsText(key, value);
        }
    }

private:
    // A second copy of a key stays text after the first; the loader reads the first of most keys.
    template <typename T>
    bool IsFirst(const std::optional<T>& field) const
    {
        // An empty field alone does not prove a first copy, since an earlier one may have been
        // kept as text. Without the second test a later copy would become the typed value, ahead
        // of the one that came first.
        return !field.has_value() && !m_textKeys.contains(&field);
    }

    void KeepAsText(const char* key, const Value& value)
    {
        m_member.otherFields.push_back({key, JsonText::Value(value)});
    }

    // Marks the whole entry, not just the field, so Resolve passes over it. The value is still
    // kept as text and stays in the document.
    void Refused(const void* field, const char* key, const Value& value)
    {
        m_member.refusedByLoader = true;
        m_textKeys.insert(field);
        KeepAsText(key, value);
    }

    // Three outcomes: a first, plain point becomes typed; one that is readable but repeated or has
    // extra members stays as text; an unreadable one refuses the entry. Unlike in Later, an
    // unreadable copy refuses the entry even after a good first one.
    void Point(std::optional<DocumentPoint>& field, const char* key, const Value& value)
    {
        if (IsFirst(field) && IsPlainVector(value, true))
        {
            field = DocumentPoint{value["x"].GetDouble(), value["y"].GetDouble(), value["z"].GetDouble()};
            return;
        }
        if (!LoaderReadsVector(value, true))
        {
            Refused(&field, key, value);
            return;
        }
        m_textKeys.insert(&field);
        KeepAsText(key, value);
    }

    void Vector(std::optional<DocumentVector>& field, const char* key, const Value& value)
    {
        if (IsFirst(field) && IsPlainVector(value, false))
        {
            field = DocumentVector{value["x"].GetDouble(), value["y"].GetDouble()};
            return;
        }
        if (!LoaderReadsVector(value, false))
        {
            Refused(&field, key, value);
            return;
        }
        m_textKeys.insert(&field);
        KeepAsText(key, value);
    }

    void Float(std::optional<double>& field, const char* key, const Value& value)
    {
        if (IsFirst(field) && IsGameFloat(value))
        {
            field = value.GetDouble();
            return;
        }
        Later(&field, key, value, IsGameFloat(value));
    }

    void String(std::optional<std::string>& field, const char* key, const Value& value)
    {
        if (IsFirst(field) && value.IsString())
        {
            field = std::string(value.GetString(), value.GetStringLength());
            return;
        }
        Later(&field, key, value, value.IsString());
    }

    void Int(std::optional<int>& field, const char* key, const Value& value)
    {
        // IsInt looks at the stored type, so 3.0 does not fit an int field, nor does a whole
        // number beyond 32 bits.
        if (IsFirst(field) && value.IsInt())
        {
            field = value.GetInt();
            return;
        }
        Later(&field, key, value, value.IsInt());
    }

    // A key the loader looks up by name: only its first copy counts, and that one is refused when its
    // value does not fit.
    void Later(const void* field, const char* key, const Value& value, bool fits)
    {
        // Only a bad first copy refuses the entry. "Rotation": "a" followed by "Rotation": 5 is
        // refused at the first and keeps both as text; in the reverse order 5 is typed and "a" is
        // merely kept.
        if (!fits && !m_textKeys.contains(field) && !HasTyped(field))
        {
            Refused(field, key, value);
            return;
        }
        m_textKeys.insert(field);
        KeepAsText(key, value);
    }

    // Later gets its field as a bare address, so the address is matched here to learn whether that
    // optional is filled. A new field routed through Later needs its own line, or a bad second
    // copy would refuse the entry. Points and vectors never come through Later and are not listed.
    bool HasTyped(const void* field) const
    {
        const LevelMember& m = m_member;
        return (field == &m.rotation && m.rotation) || (field == &m.movementSpeed && m.movementSpeed) ||
               (field == &m.pauseTime && m.pauseTime) || (field == &m.nextLevel && m.nextLevel) ||
               (field == &m.prevLevel && m.prevLevel) || (field == &m.cogId && m.cogId) ||
               (field == &m.cameraSize && m.cameraSize) || (field == &m.id && m.id);
    }

    LevelMember& m_member;
    // Fields whose first copy was kept as text: later copies follow it as text.
    std::set<const void*> m_textKeys;
};

LevelMember ReadMember(const char* name, const Value& value)
{
    LevelMember member;
    member.name = name;
    if (member.name == "IsGameLevel" && value.IsBool())
    {
        member.kind = LevelMember::Kind::GameLevelFlag;
        member.isGameLevel = value.GetBool();
        return member;
    }
    // An "IsGameLevel" that is not a bool is kept raw even when it is an object, so it is never
    // taken for an entry.
    if (!value.IsObject() || member.name == "IsGameLevel")
    {
        member.kind = LevelMember::Kind::Raw;
        member.rawJson = JsonText::Value(value);
        return member;
    }
    EntryReader reader(member);
    for (const auto& field : value.GetObject())
    {
        reader.Read(field.name.GetString(), field.value);
    }
    return member;
}
} // namespace

// Sets translation and scale so the new entry does not take them from its neighbours. Rotation
// stays unset, so Resolve still gives it the last one carried from earlier entries.
LevelMember LevelMember::Object(std::string archetype, DocumentPoint place, DocumentVector size)
{
    LevelMember member;
    member.name = std::move(archetype);
    member.translation = place;
    member.scale = size;
    return member;
}

// On failure `out` is left as it was and `problem` holds a phrase without a subject, to be put
// after the name of the file.
bool LevelDocument::Parse(const std::string& text, const std::string& levelName, LevelDocument& out,
                          std::string& problem)
{
    rapidjson::Document json;
    json.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (json.HasParseError())
    {
        problem = std::string("is not JSON: ") + rapidjson::GetParseError_En(json.GetParseError()) +
                  " (at byte " + std::to_string(json.GetErrorOffset()) + ")";
        return false;
    }
    if (!json.IsObject())
    {
        problem = "has a root that is not an object";
        return false;
    }
    const Value* level = FirstMember(json, levelName.c_str());
    if (level == nullptr || !level->IsObject())
    {
        problem = "has no object member named [" + levelName + "] (it must be named after the file)";
        return false;
    }
    LevelDocument document;
    document.m_levelName = levelName;
    bool before = true;
    for (const auto& root : json.GetObject())
    {
        // Compared by address, not by name: a second root member with the level's name is kept
        // among the others. With "A", the level, then "B", A is stored as standing before the
        // level and B as after it.
        if (&root.value == level)
        {
            before = false;
            continue;
        }
        document.m_otherRoot.push_back({std::string(root.name.GetString(), root.name.GetStringLength()),
                                        JsonText::Value(root.value), before});
    }
    for (const auto& member : level->GetObject())
    {
        document.m_members.push_back(ReadMember(member.name.GetString(), member.value));
    }
    // The document is built apart and moved out only when complete.
    out = std::move(document);
    return true;
}

// Each entry overrides only what it states. If entry 0 has translation (1, 2, 0) and scale (2, 2)
// and entry 1 has only translation (5, 2, 0), Resolve(1) gives (5, 2, 0) with scale (2, 2). What
// no entry states keeps the default of ResolvedPlacement, and an index past the end gives the
// state after the last member.
ResolvedPlacement LevelDocument::Resolve(std::size_t index) const
{
    ResolvedPlacement carried;
    for (std::size_t i = 0; i <= index && i < m_members.size(); ++i)
    {
        const LevelMember& member = m_members[i];
        // Flags, raw members and refused entries neither change nor reset what is carried.
        if (member.kind != LevelMember::Kind::Entry || member.refusedByLoader)
        {
            continue;
        }
        carried.translation = member.translation.value_or(carried.translation);
        carried.scale = member.scale.value_or(carried.scale);
        carried.rotation = member.rotation.value_or(carried.rotation);
    }
    return carried;
}

// Fixes the entry's translation and scale so that later edits to the entries before it no longer
// shift them. Entries after it resolve as before, because the values written are the ones already
// being carried.
void LevelDocument::MakePlacementExplicit(std::size_t index)
{
    if (index >= m_members.size() || m_members[index].kind != LevelMember::Kind::Entry)
    {
        return;
    }
    // Must be taken before the fields are filled in, as they are filled from it.
    const ResolvedPlacement placement = Resolve(index);
    bool anyRotationBefore = false;
    for (std::size_t i = 0; i < index; ++i)
    {
        anyRotationBefore = anyRotationBefore || m_members[i].rotation.has_value();
    }
    LevelMember& member = m_members[index];
    if (!member.translation)
    {
        member.translation = placement.translation;
    }
    if (!member.scale)
    {
        member.scale = placement.scale;
    }
    // Shipped levels never turn an object: a rotation is written only where one was carried.
    if (!member.rotation && anyRotationBefore)
    {
        member.rotation = placement.rotation;
    }
}
