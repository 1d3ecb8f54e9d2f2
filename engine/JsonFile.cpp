/*
 * Loads game JSON into one shared document, reads it with type checks, and builds JSON text
 * through a shared writer. A successful JsonFile::Open replaces the document, and JsonReader
 * objects walk blocks of it by raw pointer, so they must be done before the next successful Open.
 * The typed reads look a key up, convert its value and report most failures through Fail, which
 * clears the reader's Ok() and names the shared file's path. The range and key checks go through
 * Note, which leaves Ok() alone. Writing is separate: it counts open objects until TakeWritten
 * closes them.
 */
#include "engine/JsonFile.h"

#include "engine/FileUtils.h"
#include "engine/Trace.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <rapidjson/error/en.h>
#include <sstream>
#include <vector>

namespace
{
struct LineAndColumn
{
    std::size_t line = 1;
    std::size_t column = 1;
};

LineAndColumn PositionOf(const std::vector<char>& text, std::size_t offset)
{
    LineAndColumn position;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    {
        if (text[i] == '\n')
        {
            ++position.line;
            position.column = 1;
        }
        else
        {
            ++position.column;
        }
    }
    return position;
}

// For problems of a file that was not read: the document and its path still belong to the file before.
void ReportFileProblem(const std::string& path, const std::string& problem)
{
    Trace::Stream() << "JSON ERROR: [" << path << "] " << problem << "\n";
}

// Words for the "found ..." part of error lines. A JSON value that passes none of the tests can
// only be an object.
const char* TypeName(const JsonValue& value)
{
    if (value.IsNull())
    {
        return "null";
    }
    if (value.IsBool())
    {
        return "a bool";
    }
    if (value.IsNumber())
    {
        return "a number";
    }
    if (value.IsString())
    {
        return "a string";
    }
    if (value.IsArray())
    {
        return "an array";
    }
    return "an object";
}
} // namespace

JsonFile& JsonFile::Shared()
{
    static JsonFile file;
    return file;
}

// The writer keeps a pointer to the buffer, so m_buffer must stay declared before m_writer in the
// class.
JsonFile::JsonFile() : m_writer(m_buffer) {}

bool JsonFile::Open(const std::string& path)
{
    // Cleared first, so that a file that cannot be opened does not inherit the flag of an earlier
    // parse failure.
    m_failedToParse = false;
    // Only a regular file is read, and never waited on: a pipe or a device in the data would freeze the
    // game, and a folder opens like a file and then reads as endless nothing.
    std::vector<std::uint8_t> bytes;
    const std::string problem = ReadRegularFile(ToPlatformPath(path), kMaxFileBytes, bytes);
    // A prefix test on the wording ReadRegularFile returns. If that wording changes, an oversized
    // file falls into the branch below and FailedToParse() stays false for it.
    const bool tooLarge = problem.rfind("is larger", 0) == 0;
    if (!problem.empty() && !tooLarge)
    {
        Trace::Stream() << "File :" << path << " failed to open";
        const bool isFolder = problem == "is a folder, not a file";
        // A missing file is told by the line above alone; anything stranger is named.
        if (problem != "is missing")
        {
            ReportFileProblem(path, problem);
        }
        Findings::Record(
            {path, "",
             isFolder ? "the path is a folder, not a file" : "the file cannot be opened: it " + problem});
        return false;
    }
    Trace::Stream() << "File: " << path << " opened successfully";

    if (tooLarge)
    {
        m_failedToParse = true;
        const std::string reason = "larger than " + std::to_string(kMaxFileBytes) + " bytes, not read";
        ReportFileProblem(path, "file: " + reason);
        Findings::Record({path, "", reason});
        return false;
    }
    const std::vector<char> text(bytes.begin(), bytes.end());

    // Parsed into a local document, so a syntax error leaves m_document and m_path as they were.
    // The length is passed because the bytes have no terminating zero.
    rapidjson::Document parsed;
    parsed.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (parsed.HasParseError())
    {
        m_failedToParse = true;
        const LineAndColumn where = PositionOf(text, parsed.GetErrorOffset());
        const std::string reason =
            std::string("is not valid JSON: ") + rapidjson::GetParseError_En(parsed.GetParseError()) +
            " (line " + std::to_string(where.line) + ", column " + std::to_string(where.column) + ")";
        Trace::Stream() << "JSON ERROR: [" << path << "] " << reason << "\n";
        Findings::Record({path, "", reason});
        return false;
    }
    // The previous document moves into the local one and is destroyed on return, which invalidates
    // every JsonValue pointer taken from it. The path changes along with it because ReportError
    // names m_path as the file at fault.
    m_document.Swap(parsed);
    m_path = path;
    return true;
}

// The object test comes first because RapidJSON's FindMember may only be called on an object. The
// pointer returned belongs to the open document.
const JsonValue* JsonFile::RootMember(const std::string& name) const
{
    if (!m_document.IsObject())
    {
        return nullptr;
    }
    const auto it = m_document.FindMember(name.c_str());
    return it == m_document.MemberEnd() ? nullptr : &it->value;
}

void JsonFile::ReportError(const std::string& where, const std::string& key, const std::string& problem) const
{
    Trace::Stream() << "JSON ERROR: [" << m_path << "] " << where << ": " << problem << "\n";
    Findings::Record({m_path, key, problem});
}

// Opens the root object on the first write after a start or a TakeWritten. Depth 0 means nothing
// is open, 1 means the root alone, and each BeginBlock adds one, so a first BeginBlock leaves the
// depth at 2.
void JsonFile::StartWriting()
{
    if (m_writeDepth == 0)
    {
        m_writer.StartObject();
        m_writeDepth = 1;
    }
}

void JsonFile::BeginBlock(const char* key)
{
    StartWriting();
    m_writer.Key(key);
    m_writer.StartObject();
    ++m_writeDepth;
}

void JsonFile::EndBlock()
{
    // The root is left for TakeWritten to close, so an EndBlock without a matching BeginBlock does
    // nothing.
    if (m_writeDepth > 1)
    {
        m_writer.EndObject();
        --m_writeDepth;
    }
}

// As in the other value writers, the key must come directly before its value, since the RapidJSON
// writer expects them in turn inside an object.
void JsonFile::WriteInt(const char* key, int value)
{
    StartWriting();
    m_writer.Key(key);
    m_writer.Int(value);
}

void JsonFile::WriteInt64(const char* key, long long value)
{
    StartWriting();
    m_writer.Key(key);
    m_writer.Int64(value);
}

void JsonFile::WriteDouble(const char* key, double value)
{
    StartWriting();
    m_writer.Key(key);
    m_writer.Double(value);
}

void JsonFile::WriteString(const char* key, const std::string& value)
{
    StartWriting();
    m_writer.Key(key);
    // The explicit size keeps any zero bytes inside the string.
    m_writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void JsonFile::WriteBool(const char* key, bool value)
{
    StartWriting();
    m_writer.Key(key);
    m_writer.Bool(value);
}

// Written as a nested object with the "x", "y" and "z" keys that PointValue and Vector3Value
// require.
void JsonFile::WriteVector3(const char* key, const Tuple4& value)
{
    BeginBlock(key);
    WriteDouble("x", value.x);
    WriteDouble("y", value.y);
    WriteDouble("z", value.z);
    EndBlock();
}

void JsonFile::WriteVector2(const char* key, const Vector2d& value)
{
    BeginBlock(key);
    WriteDouble("x", value.x);
    WriteDouble("y", value.y);
    EndBlock();
}

std::string JsonFile::TakeWritten()
{
    // Closes whatever is still open, blocks first and the root last. After BeginBlock("A") and
    // WriteInt("b", 1) the depth is 2, so two objects end and the text holds A with b inside it.
    // With nothing written the loop is skipped and the result is empty.
    while (m_writeDepth > 0)
    {
        m_writer.EndObject();
        --m_writeDepth;
    }
    // Copied out before the buffer is cleared, since GetString points into it. The writer needs
    // its Reset too: it remembers that a root was completed and accepts no second one.
    std::string text = m_buffer.GetString();
    m_buffer.Clear();
    m_writer.Reset(m_buffer);
    return text;
}

JsonReader::JsonReader(const JsonValue* block, std::string blockName)
    : JsonReader(block, std::move(blockName), "the block is skipped")
{
}

// A value that is not an object is reported once, here, and a null block only makes Ok() false,
// without a line. Required counts on this and stays silent for both.
JsonReader::JsonReader(const JsonValue* block, std::string blockName, std::string consequence)
    : m_block(block), m_blockName(std::move(blockName)), m_consequence(std::move(consequence)),
      m_ok(block != nullptr && block->IsObject())
{
    if (block != nullptr && !block->IsObject())
    {
        JsonFile::Shared().ReportError("block [" + m_blockName + "]", m_blockName,
                                       std::string("must be an object, found ") + TypeName(*block) + "; " +
                                           m_consequence);
    }
}

// The reader points at the member's value, so the member must outlive it.
JsonReader JsonReader::ForMember(const JsonMember& member)
{
    const std::string name = member.name.IsString() ? member.name.GetString() : "";
    return JsonReader(&member.value, name);
}

const JsonValue* JsonReader::Find(const char* key) const
{
    if (!IsObject())
    {
        return nullptr;
    }
    const auto it = m_block->FindMember(key);
    return it == m_block->MemberEnd() ? nullptr : &it->value;
}

// Joins the problem and the consequence. A missing "Mass" in block "Physics" gives "block
// [Physics] key [Mass]: required key is missing; the block is skipped" in the trace after the
// file's path, and a finding under "Physics/Mass".
void JsonReader::Fail(const char* key, const std::string& problem)
{
    m_ok = false;
    JsonFile::Shared().ReportError("block [" + m_blockName + "] key [" + key + "]", KeyPath(key),
                                   problem + "; " + m_consequence);
}

void JsonReader::Note(const std::string& key, const std::string& problem) const
{
    Findings::Record({JsonFile::Shared().Path(), KeyPath(key), problem});
}

void JsonReader::CheckKnownKeys(const std::vector<std::string>& known) const
{
    if (!IsObject())
    {
        return;
    }
    for (const JsonMember& member : m_block->GetObject())
    {
        // Built with its length, so a name holding a zero byte is compared whole. The comparison
        // is exact, including case.
        const std::string name(member.name.GetString(), member.name.GetStringLength());
        if (std::find(known.begin(), known.end(), name) == known.end())
        {
            Note(name, "is not a key of this block and is ignored" + Findings::DidYouMean(name, known));
        }
    }
}

// Gives null both for a missing key and for a value of another type, which is what keeps the range
// checks quiet about them.
const JsonValue* JsonReader::NumberAt(const char* key) const
{
    const JsonValue* value = Find(key);
    return value != nullptr && value->IsNumber() ? value : nullptr;
}

// The caller must already know that `key` holds a number, since the result of NumberAt is used
// without a test. Streaming the value gives "is -1 but must be above 0" where std::to_string would
// print -1.000000.
void JsonReader::NoteOutOfRange(const char* key, const std::string& range, const std::string& meaning) const
{
    std::ostringstream text;
    text << "is " << NumberAt(key)->GetDouble() << " but must be " << range << ": " << meaning;
    Note(key, text.str());
}

// The minimum itself is out of range: with minimum 0, a value of 0 is noted and 0.5 is not.
void JsonReader::CheckAbove(const char* key, double minimum, const std::string& meaning) const
{
    if (const JsonValue* value = NumberAt(key); value != nullptr && !(value->GetDouble() > minimum))
    {
        std::ostringstream range;
        range << "above " << minimum;
        NoteOutOfRange(key, range.str(), meaning);
    }
}

// Unlike CheckAbove, this accepts the minimum itself.
void JsonReader::CheckAtLeast(const char* key, double minimum, const std::string& meaning) const
{
    if (const JsonValue* value = NumberAt(key); value != nullptr && value->GetDouble() < minimum)
    {
        std::ostringstream range;
        range << minimum << " or more";
        NoteOutOfRange(key, range.str(), meaning);
    }
}

// Both ends are allowed: from 0 to 1, the values 0 and 1 pass and 1.5 is noted.
void JsonReader::CheckBetween(const char* key, double low, double high, const std::string& meaning) const
{
    if (const JsonValue* value = NumberAt(key);
        value != nullptr && (value->GetDouble() < low || value->GetDouble() > high))
    {
        std::ostringstream range;
        range << "from " << low << " to " << high;
        NoteOutOfRange(key, range.str(), meaning);
    }
}

void JsonReader::Refer(const std::string& key, ReferenceKind kind, const std::string& name) const
{
    Findings::Refer({JsonFile::Shared().Path(), KeyPath(key), kind, name});
}

// Block "Vozer/Physics" with key "Mass" gives "Vozer/Physics/Mass". Without a block name the key
// stands alone, with no leading slash.
std::string JsonReader::KeyPath(const std::string& key) const
{
    if (key.empty())
    {
        return m_blockName;
    }
    return m_blockName.empty() ? key : m_blockName + "/" + key;
}

const JsonValue* JsonReader::Required(const char* key)
{
    if (!IsObject())
    {
        // No report here, or every required read of a malformed block would repeat the
        // constructor's line.
        m_ok = false;
        return nullptr;
    }
    const JsonValue* value = Find(key);
    if (value == nullptr)
    {
        Fail(key, "required key is missing");
    }
    return value;
}

bool JsonReader::Number(const JsonValue& value, const char* key, float& out)
{
    if (!value.IsNumber())
    {
        Fail(key, std::string("expected a number, found ") + TypeName(value));
        return false;
    }
    const double number = value.GetDouble();
    // Tested as a double before the cast, because converting a value beyond float's range is
    // undefined in C++. 1e39 is refused, while a tiny 1e-50 passes and becomes 0.
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(FLT_MAX))
    {
        Fail(key, "number is too large for the game");
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool JsonReader::FloatValue(const JsonValue& value, const char* key, float& out)
{
    return Number(value, key, out);
}

bool JsonReader::IntValue(const JsonValue& value, const char* key, int& out)
{
    // RapidJSON decides by how the number was written: 5 passes, but 5.0 is held as a double and
    // is refused, as is 3000000000. The error then says "found a number".
    if (!value.IsInt())
    {
        Fail(key, std::string("expected a whole number that fits 32 bits, found ") + TypeName(value));
        return false;
    }
    out = value.GetInt();
    return true;
}

bool JsonReader::UnsignedValue(const JsonValue& value, const char* key, unsigned& out)
{
    // Takes 0 to 4294967295, so values above the int limit pass here but -1 does not.
    if (!value.IsUint())
    {
        Fail(key, std::string("expected a whole number from 0 that fits 32 bits, found ") + TypeName(value));
        return false;
    }
    out = value.GetUint();
    return true;
}

bool JsonReader::BoolValue(const JsonValue& value, const char* key, bool& out)
{
    if (!value.IsBool())
    {
        Fail(key, std::string("expected a bool, found ") + TypeName(value));
        return false;
    }
    out = value.GetBool();
    return true;
}

bool JsonReader::StringValue(const JsonValue& value, const char* key, std::string& out)
{
    if (!value.IsString())
    {
        Fail(key, std::string("expected a string, found ") + TypeName(value));
        return false;
    }
    out.assign(value.GetString(), value.GetStringLength());
    return true;
}

// Reads through a nested reader named after the key, so a bad "x" is reported under the full path
// with the same consequence. All three parts are read even after one fails, which reports each bad
// one. The work is done on a copy, so `out` never ends up half changed.
bool JsonReader::PointValue(const JsonValue& value, const char* key, Point3d& out)
{
    JsonReader vector(&value, m_blockName + "/" + key, m_consequence);
    Point3d point = out;
    vector.Float("x", point.x);
    vector.Float("y", point.y);
    vector.Float("z", point.z);
    if (!vector.Ok())
    {
        // Only the flag is passed up: the nested reader has already reported, and calling Fail
        // here would report the problem twice.
        m_ok = false;
        return false;
    }
    out = point;
    return true;
}

bool JsonReader::Vector3Value(const JsonValue& value, const char* key, Vector3d& out)
{
    JsonReader vector(&value, m_blockName + "/" + key, m_consequence);
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    vector.Float("x", x);
    vector.Float("y", y);
    vector.Float("z", z);
    if (!vector.Ok())
    {
        m_ok = false;
        return false;
    }
    // z had to be a valid number but its value is dropped: x 1, y 2, z 9 gives Vector3d(1, 2).
    out = Vector3d(x, y);
    return true;
}

// Works like PointValue with two parts; a "z" in the object is neither required nor noted.
bool JsonReader::Vector2Value(const JsonValue& value, const char* key, Vector2d& out)
{
    JsonReader vector(&value, m_blockName + "/" + key, m_consequence);
    Vector2d read = out;
    vector.Float("x", read.x);
    vector.Float("y", read.y);
    if (!vector.Ok())
    {
        m_ok = false;
        return false;
    }
    out = read;
    return true;
}

// The pattern of the required reads below: Required reports a missing key, the conversion reports
// a wrong value, and the && keeps a null pointer from being dereferenced.
bool JsonReader::Float(const char* key, float& out)
{
    const JsonValue* value = Required(key);
    return value != nullptr && FloatValue(*value, key, out);
}

bool JsonReader::Int(const char* key, int& out)
{
    const JsonValue* value = Required(key);
    return value != nullptr && IntValue(*value, key, out);
}

bool JsonReader::Unsigned(const char* key, unsigned& out)
{
    const JsonValue* value = Required(key);
    return value != nullptr && UnsignedValue(*value, key, out);
}

bool JsonReader::Bool(const char* key, bool& out)
{
    const JsonValue* value = Required(key);
    return value != nullptr && BoolValue(*value, key, out);
}

bool JsonReader::String(const char* key, std::string& out)
{
    const JsonValue* value = Required(key);
    return value != nullptr && StringValue(*value, key, out);
}

bool JsonReader::Point(const char* key, Point3d& out)
{
    const JsonValue* value = Required(key);
    return value != nullptr && PointValue(*value, key, out);
}

bool JsonReader::Vector3(const char* key, Vector3d& out)
{
    const JsonValue* value = Required(key);
    return value != nullptr && Vector3Value(*value, key, out);
}

bool JsonReader::Vector2(const char* key, Vector2d& out)
{
    const JsonValue* value = Required(key);
    return value != nullptr && Vector2Value(*value, key, out);
}

// Checks only that the value is an array: it may be empty, and its elements are left to the
// caller. `out` points into the open document.
bool JsonReader::Array(const char* key, const JsonValue*& out)
{
    const JsonValue* value = Required(key);
    if (value == nullptr)
    {
        return false;
    }
    if (!value->IsArray())
    {
        Fail(key, std::string("expected an array, found ") + TypeName(*value));
        return false;
    }
    out = value;
    return true;
}

// Only an absent key counts as optional. A key set to null is present and fails with "expected a
// number, found null". On a block that is not an object Find returns null, so the result is true
// while Ok() is already false.
bool JsonReader::OptionalFloat(const char* key, float& out)
{
    const JsonValue* value = Find(key);
    return value == nullptr || FloatValue(*value, key, out);
}

bool JsonReader::OptionalInt(const char* key, int& out)
{
    const JsonValue* value = Find(key);
    return value == nullptr || IntValue(*value, key, out);
}

bool JsonReader::OptionalBool(const char* key, bool& out)
{
    const JsonValue* value = Find(key);
    return value == nullptr || BoolValue(*value, key, out);
}

bool JsonReader::OptionalString(const char* key, std::string& out)
{
    const JsonValue* value = Find(key);
    return value == nullptr || StringValue(*value, key, out);
}

// Once the key is present, "x", "y" and "z" are all required.
bool JsonReader::OptionalPoint(const char* key, Point3d& out)
{
    const JsonValue* value = Find(key);
    return value == nullptr || PointValue(*value, key, out);
}

bool JsonReader::OptionalVector3(const char* key, Vector3d& out)
{
    const JsonValue* value = Find(key);
    return value == nullptr || Vector3Value(*value, key, out);
}

bool JsonReader::OptionalVector2(const char* key, Vector2d& out)
{
    const JsonValue* value = Find(key);
    return value == nullptr || Vector2Value(*value, key, out);
}
