// Engine core: access to the game's JSON files (archetypes and levels) and the reading rules every
// component follows. One shared JsonFile holds the document last opened; the archetype loader hands each
// component a JsonReader over its own block (JsonReader::ForMember) when it calls ReadJSON.
//
// Bad data never crashes the game and never passes silently: a file that is not JSON, a missing
// required key, a value of the wrong type or a number no float can hold writes one trace line naming
// the file, the block and the key, and the reader reports failure so the caller skips what it was
// building. Documents are parsed iteratively (deep nesting cannot overflow the stack) and our readers
// only ever descend the few fixed levels of the formats.
#pragma once

#include "engine/Findings.h"
#include "math/Point3d.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <string>
#include <vector>

using JsonValue = rapidjson::Value;
using JsonMember = rapidjson::Value::Member;

class JsonFile
{
public:
    // Data files of this game are a few kilobytes; anything beyond this is refused unread.
    static constexpr long kMaxFileBytes = 16L * 1024 * 1024;

    static JsonFile& Shared();

    // Opens and parses the file at the game path `path`. On success writes
    // "File: " path " opened successfully", replaces the document and returns true. A file that cannot
    // be opened writes "File :" path " failed to open" (and, for a folder, "JSON ERROR: [" path
    // "] is a folder, not a file"); a file that opens but is too large or not valid JSON writes the
    // success line, then a "JSON ERROR: " line naming it with the reason (and the line and column of a
    // syntax error). In both failures the previous document stays and the result is false.
    bool Open(const std::string& path);
    // Parses `text` as if it were the content of the file at `path`, without touching the disk (the
    // level editor's unsaved level): the same lines and findings as Open for a file that opened.
    bool OpenText(const std::string& path, const std::string& text);
    // True when the last Open failed after opening the file (too large, or not JSON).
    bool FailedToParse() const { return m_failedToParse; }
    const std::string& Path() const { return m_path; }
    const rapidjson::Document& Document() const { return m_document; }

    // The member of the root object named `name`, or null (root not an object, or no such member).
    const JsonValue* RootMember(const std::string& name) const;

    // Reports a problem of the open file: writes "JSON ERROR: [" path "] " where ": " problem "\n" to
    // the trace, where `where` names the block and key in words, and records the finding with `key`,
    // the same place as a "/"-separated path.
    void ReportError(const std::string& where, const std::string& key, const std::string& problem) const;

    // The shared writer behind the components' WriteJSON. Nothing in the game saves its text.
    void BeginBlock(const char* key);
    void EndBlock();
    void WriteInt(const char* key, int value);
    void WriteInt64(const char* key, long long value);
    void WriteDouble(const char* key, double value);
    void WriteString(const char* key, const std::string& value);
    void WriteBool(const char* key, bool value);
    void WriteVector3(const char* key, const Tuple4& value);
    void WriteVector2(const char* key, const Vector2d& value);
    // The text written since the last call, as one JSON object; the writer starts afresh.
    std::string TakeWritten();

private:
    JsonFile();
    void StartWriting();
    bool ParseText(const std::string& path, const std::vector<char>& text);

    rapidjson::Document m_document;
    std::string m_path;
    bool m_failedToParse = false;
    rapidjson::StringBuffer m_buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> m_writer;
    int m_writeDepth = 0;
};

// Reads the keys of one block (an object value) under the game's reading rules: keys match exactly;
// numbers read as float from any JSON number that a float can hold; integers must be whole and fit 32
// bits; strings and bools must have those types; vectors are objects with "x", "y" (and "z").
// Every failed read writes its trace line, leaves the output unchanged and clears Ok().
class JsonReader
{
public:
    // `block` may be null or not an object: every required read then fails. `blockName` names the block
    // in error lines (e.g. "Physics" or "Vozer/Translation").
    JsonReader(const JsonValue* block, std::string blockName);
    JsonReader(const JsonValue* block, std::string blockName, std::string consequence);
    // A component's block as the loader hands it to ReadJSON: the member's value, named after its key.
    static JsonReader ForMember(const JsonMember& member);

    bool IsObject() const { return m_block != nullptr && m_block->IsObject(); }
    const JsonValue* Block() const { return m_block; }
    const std::string& BlockName() const { return m_blockName; }
    // The first member named `key`, or null.
    const JsonValue* Find(const char* key) const;
    bool Has(const char* key) const { return Find(key) != nullptr; }

    // Required keys: false (and reported) when missing or malformed.
    bool Float(const char* key, float& out);
    bool Int(const char* key, int& out);
    bool Unsigned(const char* key, unsigned& out);
    bool Bool(const char* key, bool& out);
    bool String(const char* key, std::string& out);
    bool Point(const char* key, Point3d& out);
    // Reads "x", "y" and requires "z" too; a vector keeps z = 0.
    bool Vector3(const char* key, Vector3d& out);
    bool Vector2(const char* key, Vector2d& out);
    // An array of objects or of strings; `out` points at the array value.
    bool Array(const char* key, const JsonValue*& out);

    // Optional keys: true and untouched when absent; false (and reported) when present but malformed.
    bool OptionalFloat(const char* key, float& out);
    bool OptionalInt(const char* key, int& out);
    bool OptionalBool(const char* key, bool& out);
    bool OptionalString(const char* key, std::string& out);
    bool OptionalPoint(const char* key, Point3d& out);
    bool OptionalVector3(const char* key, Vector3d& out);
    bool OptionalVector2(const char* key, Vector2d& out);

    // The same conversions for a value already found (walking members in file order); `key` names it
    // in the error line.
    bool FloatValue(const JsonValue& value, const char* key, float& out);
    bool IntValue(const JsonValue& value, const char* key, int& out);
    bool UnsignedValue(const JsonValue& value, const char* key, unsigned& out);
    bool BoolValue(const JsonValue& value, const char* key, bool& out);
    bool StringValue(const JsonValue& value, const char* key, std::string& out);
    bool PointValue(const JsonValue& value, const char* key, Point3d& out);
    bool Vector3Value(const JsonValue& value, const char* key, Vector3d& out);
    bool Vector2Value(const JsonValue& value, const char* key, Vector2d& out);

    // False once any read of this reader failed (or the block is not an object).
    bool Ok() const { return m_ok; }
    // What the caller does about a failed read, added to every error line ("the block is skipped" unless
    // set otherwise).
    void SetConsequence(std::string consequence) { m_consequence = std::move(consequence); }
    // Reports a problem with `key` of this block and clears Ok().
    void Fail(const char* key, const std::string& problem);
    // Records a problem with `key` of this block for the data checker, without a trace line: the game
    // plays on with such data (a value outside its range, an unknown key, a texture that shows the error
    // texture) or meets it in silence, and the trace keeps only the lines the game has always written.
    // An empty key names the block itself.
    void Note(const std::string& key, const std::string& problem) const;
    // Notes every key of the block that is not in `known`, naming the nearest known key. The
    // table of a component's keys lives next to the component's reading.
    void CheckKnownKeys(const std::vector<std::string>& known) const;
    // Range checks of a number the game plays on with. Each notes when the block's `key` holds a number
    // outside the range, naming the range and `meaning`: what such a value does in the game. A key that
    // is missing or not a number is left to the read that reports it.
    void CheckAbove(const char* key, double minimum, const std::string& meaning) const;
    void CheckAtLeast(const char* key, double minimum, const std::string& meaning) const;
    void CheckBetween(const char* key, double low, double high, const std::string& meaning) const;
    // Records that the string at `key` of this block names something defined elsewhere.
    void Refer(const std::string& key, ReferenceKind kind, const std::string& name) const;
    // The "/"-separated path of `key` in this block, as findings name it.
    std::string KeyPath(const std::string& key) const;

private:
    const JsonValue* Required(const char* key);
    // The number at `key`, or null when the block has none there.
    const JsonValue* NumberAt(const char* key) const;
    void NoteOutOfRange(const char* key, const std::string& range, const std::string& meaning) const;
    bool Number(const JsonValue& value, const char* key, float& out);

    const JsonValue* m_block;
    std::string m_blockName;
    std::string m_consequence = "the block is skipped";
    bool m_ok;
};
