#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

using JsonValue = rapidjson::Value;

// The one type-checked way the game reads data files. A value of the wrong
// JSON type reads as missing, a root that is not an object has no members,
// the first of duplicate keys wins, and nothing here can assert.
namespace JsonRead {

// The member's value, or null when `object` is null, not an object, or lacks the key.
const JsonValue* Find(const JsonValue* object, const char* key);
// The member when it is itself an object, else null.
const JsonValue* FindObject(const JsonValue* object, const char* key);
bool Has(const JsonValue* object, const char* key);

// Conversions of one value; `fallback` when the value is absent or of another type.
bool IsNumber(const JsonValue* value);
float ToFloat(const JsonValue* value, float fallback = 0.0f);
// A number truncated toward zero and clamped to the int range (NaN-free by JSON).
int ToTruncatedInt(const JsonValue* value, int fallback = 0);
// Only JSON integers within the 32-bit signed range.
bool IsInteger(const JsonValue* value);
int ToInteger(const JsonValue* value, int fallback = 0);
// True only for the literal true.
bool ToBool(const JsonValue* value);
bool IsString(const JsonValue* value);
std::string ToString(const JsonValue* value, const std::string& fallback = {});

// Keys that read as 0, false or "" when missing.
inline float Float(const JsonValue* object, const char* key) { return ToFloat(Find(object, key)); }
inline int TruncatedInt(const JsonValue* object, const char* key) { return ToTruncatedInt(Find(object, key)); }
inline int Integer(const JsonValue* object, const char* key) { return ToInteger(Find(object, key)); }
inline bool Bool(const JsonValue* object, const char* key) { return ToBool(Find(object, key)); }
inline std::string String(const JsonValue* object, const char* key) { return ToString(Find(object, key)); }

// Keys that leave the field unchanged when missing or mistyped; true when read.
bool ReadFloat(const JsonValue* object, const char* key, float& out);
bool ReadTruncatedInt(const JsonValue* object, const char* key, int& out);
bool ReadInteger(const JsonValue* object, const char* key, int& out);
bool ReadBool(const JsonValue* object, const char* key, bool& out);
bool ReadString(const JsonValue* object, const char* key, std::string& out);

// The elements of an array, in order; empty unless `value` is an array.
std::vector<const JsonValue*> Elements(const JsonValue* value);

// Member names in file order (duplicates kept); empty unless `object` is an object.
std::vector<std::string> MemberNames(const JsonValue* object);

}  // namespace JsonRead
