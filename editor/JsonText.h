// Level editor: the one way JSON values are spelled in a written level file, so that a saved file
// looks like the shipped ones: compact on one line with a space after every ":" and ",".
#pragma once

#include <rapidjson/document.h>
#include <string>

namespace JsonText
{
// A number the loader reads as a float, in the shortest text that reads back as the same double.
std::string Number(double value);
std::string Integer(long long value);
// A JSON string literal, quotes and escapes included.
std::string Quoted(const std::string& text);
// Any value; whole numbers stay whole and fractional ones keep a fraction, so a value the loader
// refuses for its type is not turned into one it takes.
std::string Value(const rapidjson::Value& value);
} // namespace JsonText
