/*
 * Looks up and converts values in a parsed JSON tree, testing the type before each rapidjson
 * getter is called. Find is the base of the keyed calls: it gives null for a missing key, and the
 * type tests and conversions accept that null and answer false or the fallback. The Read functions
 * join both steps and write their output only on success. Returned pointers lead into the
 * document, so they are valid only while it lives unchanged.
 */
#include "JsonRead.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

namespace JsonRead {

const JsonValue* Find(const JsonValue* object, const char* key)
{
    if (!object || !object->IsObject() || !key) {
        return nullptr;
    }
    const rapidjson::SizeType length = static_cast<rapidjson::SizeType>(std::strlen(key));
    // A linear walk gives the first of duplicate keys, the rule for every file.
    for (auto it = object->MemberBegin(); it != object->MemberEnd(); ++it) {
        // Equal lengths are required first, which keeps memcmp inside the name and stops "x" from
        // matching "x2".
        if (it->name.GetStringLength() == length && std::memcmp(it->name.GetString(), key, length) == 0) {
            return &it->value;
        }
    }
    return nullptr;
}

const JsonValue* FindObject(const JsonValue* object, const char* key)
{
    const JsonValue* value = Find(object, key);
    return (value && value->IsObject()) ? value : nullptr;
}

bool Has(const JsonValue* object, const char* key)
{
    // A member whose value is JSON null still counts as present, since only the lookup is tested.
    return Find(object, key) != nullptr;
}

bool IsNumber(const JsonValue* value)
{
    return value && value->IsNumber();
}

float ToFloat(const JsonValue* value, float fallback)
{
    if (!IsNumber(value)) {
        return fallback;
    }
    const double d = value->GetDouble();
    // Clamped before the cast, because converting a double outside the float range is undefined;
    // 1e300 becomes FLT_MAX.
    if (d > FLT_MAX) {
        return FLT_MAX;
    }
    if (d < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(d);
}

int ToTruncatedInt(const JsonValue* value, int fallback)
{
    if (!IsNumber(value)) {
        return fallback;
    }
    // Integers skip the float path, which rounds above 2^24: 16777217 stays exact, while
    // 16777217.0 comes out as 16777216.
    if (value->IsInt()) {
        return value->GetInt();
    }
    // Through the float the field would have held, then toward zero.
    const double d = std::trunc(static_cast<double>(ToFloat(value)));
    // Both limits are exact as doubles and are tested before the cast, which would be undefined
    // beyond them. So 3e9 gives INT_MAX, and -2.7 gives -2.
    if (d >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (d <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(d);
}

bool IsInteger(const JsonValue* value)
{
    // A number written with a fraction part, such as 5.0, is stored as a double and fails this
    // test.
    return value && value->IsInt();
}

int ToInteger(const JsonValue* value, int fallback)
{
    return IsInteger(value) ? value->GetInt() : fallback;
}

bool ToBool(const JsonValue* value)
{
    return value && value->IsTrue();
}

bool IsString(const JsonValue* value)
{
    return value && value->IsString();
}

std::string ToString(const JsonValue* value, const std::string& fallback)
{
    if (!IsString(value)) {
        return fallback;
    }
    // The explicit length keeps text that follows an embedded zero character.
    return std::string(value->GetString(), value->GetStringLength());
}

bool ReadFloat(const JsonValue* object, const char* key, float& out)
{
    const JsonValue* value = Find(object, key);
    // Tested here because the fallback of ToFloat, 0, could not be told apart from a stored 0.
    if (!IsNumber(value)) {
        return false;
    }
    out = ToFloat(value);
    return true;
}

bool ReadTruncatedInt(const JsonValue* object, const char* key, int& out)
{
    const JsonValue* value = Find(object, key);
    if (!IsNumber(value)) {
        return false;
    }
    out = ToTruncatedInt(value);
    return true;
}

bool ReadInteger(const JsonValue* object, const char* key, int& out)
{
    const JsonValue* value = Find(object, key);
    if (!IsInteger(value)) {
        return false;
    }
    out = value->GetInt();
    return true;
}

bool ReadBool(const JsonValue* object, const char* key, bool& out)
{
    const JsonValue* value = Find(object, key);
    // ToBool alone would turn a mistyped value into false and overwrite the caller's default.
    if (!value || !value->IsBool()) {
        return false;
    }
    out = value->IsTrue();
    return true;
}

bool ReadString(const JsonValue* object, const char* key, std::string& out)
{
    const JsonValue* value = Find(object, key);
    if (!IsString(value)) {
        return false;
    }
    out = ToString(value);
    return true;
}

std::vector<std::string> MemberNames(const JsonValue* object)
{
    std::vector<std::string> names;
    if (!object || !object->IsObject()) {
        return names;
    }
    names.reserve(object->MemberCount());
    for (auto it = object->MemberBegin(); it != object->MemberEnd(); ++it) {
        names.emplace_back(it->name.GetString(), it->name.GetStringLength());
    }
    return names;
}

std::vector<const JsonValue*> Elements(const JsonValue* value)
{
    std::vector<const JsonValue*> elements;
    if (!value || !value->IsArray()) {
        return elements;
    }
    elements.reserve(value->Size());
    for (auto it = value->Begin(); it != value->End(); ++it) {
        elements.push_back(&*it);
    }
    return elements;
}

}  // namespace JsonRead
