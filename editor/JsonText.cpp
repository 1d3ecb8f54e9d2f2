/*
 * Spells numbers, strings and whole JSON trees as text. Value is the general entry: it sorts a
 * value by type, passes the simple ones to Integer, Number and Quoted, and calls itself for the
 * elements of arrays and the names and values of object members.
 */
#include "editor/JsonText.h"

#include <array>
#include <charconv>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace JsonText
{
std::string Number(double value)
{
    // The longest shortest form of a double, such as -2.2250738585072014e-308, takes 24
    // characters, so 64 is ample. to_chars writes no terminator, hence the end taken from
    // `result.ptr`.
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    std::string written(text.data(), result.ptr);
    return written == "-0" ? "0" : written;
}

std::string Integer(long long value)
{
    return std::to_string(value);
}

std::string Quoted(const std::string& text)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // The length is passed along, so a zero character inside the text is escaped instead of ending
    // it.
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string Value(const rapidjson::Value& value)
{
    if (value.IsNull())
    {
        return "null";
    }
    if (value.IsBool())
    {
        return value.GetBool() ? "true" : "false";
    }
    // The whole-number tests must come before IsNumber, which is true for them too and would send
    // them through a double, losing digits above 2^53.
    if (value.IsInt64())
    {
        return Integer(value.GetInt64());
    }
    if (value.IsUint64())
    {
        return std::to_string(value.GetUint64());
    }
    if (value.IsNumber())
    {
        std::string text = Number(value.GetDouble());
        // Number writes 5.0 as "5", which would read back as a whole number, so ".0" is added.
        // "0.25" and "1e+21" already show that they are fractional types.
        if (text.find_first_of(".e") == std::string::npos)
        {
            text += ".0";
        }
        return text;
    }
    if (value.IsString())
    {
        return Quoted(std::string(value.GetString(), value.GetStringLength()));
    }
    std::string text;
    if (value.IsArray())
    {
        text = "[";
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
        {
            text += (i == 0 ? "" : ", ") + Value(value[i]);
        }
        return text + "]";
    }
    text = "{";
    bool first = true;
    for (const auto& member : value.GetObject())
    {
        text += (first ? "" : ", ") + Value(member.name) + ": " + Value(member.value);
        first = false;
    }
    return text + "}";
}
} // namespace JsonText
