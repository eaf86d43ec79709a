/*
 * Turns the JSON text of a bank into a SoundBank value. A wrong format or version refuses the
 * whole text, while a bad entry is dropped and the rest kept. Parse walks the sections in turn,
 * with the helpers reading ids, finite numbers, variant tables and groups. Sound names used by
 * events are not matched against the sounds here, so a name without a sound shows up only when it
 * is looked up through FindSound.
 */
#include "SoundBank.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "JsonFile.h"
#include "JsonRead.h"

namespace {

// Takes an id as a number or as a string. A missing value, a negative number or one beyond 32 bits
// gives nothing, which callers can tell apart from an id of 0.
std::optional<AkUInt32> IdOf(const JsonValue* value)
{
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->IsUint()) {
        return value->GetUint();
    }
    if (value->IsString()) {
        return SoundBank::ParseId(value->GetString());
    }
    return std::nullopt;
}

// A finite number, else the fallback.
float NumberOr(const JsonValue* object, const char* key, float fallback)
{
    const float v = JsonRead::ToFloat(JsonRead::Find(object, key), fallback);
    return std::isfinite(v) ? v : fallback;
}

// Keys are state ids written as strings, since JSON has no other keys. When two spellings give one
// id, such as "1" and then "0x1", emplace keeps the first.
std::map<AkUInt32, std::string> Variants(const JsonValue* object)
{
    std::map<AkUInt32, std::string> variants;
    const JsonValue* table = JsonRead::FindObject(object, "Variants");
    if (table == nullptr) {
        return variants;
    }
    for (auto it = table->MemberBegin(); it != table->MemberEnd(); ++it) {
        const auto state = SoundBank::ParseId(it->name.GetString());
        if (state && it->value.IsString()) {
            variants.emplace(*state, it->value.GetString());
        }
    }
    return variants;
}

// Entries without a usable Id are dropped, and a missing or unreadable Default becomes 0.
// Duplicate ids stay in the list.
std::vector<BankGroup> Groups(const JsonValue* root, const char* key)
{
    std::vector<BankGroup> groups;
    const JsonValue* list = JsonRead::Find(root, key);
    if (list == nullptr || !list->IsArray()) {
        return groups;
    }
    for (const JsonValue& entry : list->GetArray()) {
        const auto id = IdOf(JsonRead::Find(&entry, "Id"));
        if (!id) {
            continue;
        }
        BankGroup group;
        group.id = *id;
        group.name = JsonRead::String(&entry, "Name");
        group.defaultState = IdOf(JsonRead::Find(&entry, "Default")).value_or(0);
        groups.push_back(group);
    }
    return groups;
}

}  // namespace

std::optional<AkUInt32> SoundBank::ParseId(const std::string& text)
{
    // The first character must be a digit because strtoull also takes leading blanks and a sign,
    // and would wrap "-1" round to a huge value.
    if (text.empty() || text.size() > 12 || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    // The base is fixed here because the automatic mode of strtoull reads a leading zero as octal:
    // "010" gives 10 and "0x10" gives 16.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // strtoull sets errno on overflow but does not clear it on success.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, hex ? 16 : 10);
    // The end check refuses trailing text such as "12ab"; the range check refuses "4294967296",
    // which fits the 64-bit result but not an id.
    if (errno != 0 || end == nullptr || *end != '\0' || value > 0xFFFFFFFFull) {
        return std::nullopt;
    }
    return static_cast<AkUInt32>(value);
}

// The match is exact and case-sensitive. The pointer leads into the sounds vector, so it is valid
// only until that vector grows or is destroyed.
const BankSound* SoundBank::FindSound(const std::string& soundName) const
{
    for (const BankSound& sound : sounds) {
        if (sound.name == soundName) {
            return &sound;
        }
    }
    return nullptr;
}

std::optional<SoundBank> SoundBank::Parse(const std::string& text)
{
    const JsonFile file = JsonFile::Parse(text);
    const JsonValue* root = &file.document;
    if (!file.parsed || !root->IsObject() || JsonRead::String(root, "Format") != "HexforgeBank" ||
        JsonRead::Integer(root, "Version") != kFormatVersion) {
        return std::nullopt;
    }
    SoundBank bank;
    bank.name = JsonRead::String(root, "Name");

    if (const JsonValue* list = JsonRead::Find(root, "Sounds"); list != nullptr && list->IsArray()) {
        for (const JsonValue& entry : list->GetArray()) {
            BankSound sound;
            sound.name = JsonRead::String(&entry, "Name");
            sound.file = JsonRead::String(&entry, "File");
            sound.mediaId = IdOf(JsonRead::Find(&entry, "Media")).value_or(0);
            sound.localized = JsonRead::Bool(&entry, "Localized");
            // The finite check has to come before the clamp, which would let a NaN through. A
            // Volume of 1.5 becomes 1.
            sound.volume = std::clamp(NumberOr(&entry, "Volume", 1.0f), 0.0f, 1.0f);
            sound.loop = JsonRead::Bool(&entry, "Loop");
            // Events refer to sounds by name, so the first sound of a name is kept and later ones
            // are dropped. A sound also needs a file or a nonzero media id to be loaded from.
            if (sound.name.empty() || (sound.file.empty() && sound.mediaId == 0) || bank.FindSound(sound.name)) {
                continue;
            }
            bank.sounds.push_back(std::move(sound));
        }
    }

    if (const JsonValue* list = JsonRead::Find(root, "Events"); list != nullptr && list->IsArray()) {
        for (const JsonValue& entry : list->GetArray()) {
            const auto id = IdOf(JsonRead::Find(&entry, "Id"));
            if (!id || *id == 0) {
                continue;
            }
            BankEvent event;
            event.id = *id;
            event.name = JsonRead::String(&entry, "Name");
            event.maxInstances = std::max(0, JsonRead::Integer(&entry, "MaxInstances"));
            // The first group key found decides the kind: an entry with both MusicGroup and
            // SwitchGroup is music, and its Play value is then not read.
            if (const auto group = IdOf(JsonRead::Find(&entry, "MusicGroup"))) {
                event.kind = BankEventKind::Music;
                event.group = *group;
                event.variants = Variants(&entry);
            } else if (const auto sw = IdOf(JsonRead::Find(&entry, "SwitchGroup"))) {
                event.kind = BankEventKind::Switch;
                event.group = *sw;
                event.variants = Variants(&entry);
                event.fallback = JsonRead::String(&entry, "Default");
            } else {
                event.kind = BankEventKind::Play;
                const JsonValue* play = JsonRead::Find(&entry, "Play");
                if (play != nullptr && play->IsString()) {
                    event.sounds.emplace_back(play->GetString());
                } else if (play != nullptr && play->IsArray()) {
                    for (const JsonValue& s : play->GetArray()) {
                        if (s.IsString()) {
                            event.sounds.emplace_back(s.GetString());
                        }
                    }
                }
            }
            // An event that names no sound is kept too, so its id is known although posting it
            // plays nothing.
            bank.events.push_back(std::move(event));
        }
    }

    if (const JsonValue* list = JsonRead::Find(root, "Parameters"); list != nullptr && list->IsArray()) {
        for (const JsonValue& entry : list->GetArray()) {
            const auto id = IdOf(JsonRead::Find(&entry, "Id"));
            if (!id) {
                continue;
            }
            BankParameter parameter;
            parameter.id = *id;
            parameter.name = JsonRead::String(&entry, "Name");
            parameter.min = NumberOr(&entry, "Min", 0.0f);
            parameter.max = NumberOr(&entry, "Max", 99.0f);
            // Max is read first because it stands in for a missing Default: with Max 10 and no
            // Default the parameter starts at 10, the top of its range.
            parameter.defaultValue = NumberOr(&entry, "Default", parameter.max);
            // The engine divides by max minus min, so an empty or reversed range must not get
            // through.
            if (!(parameter.max > parameter.min)) {
                continue;
            }
            bank.parameters.push_back(parameter);
        }
    }

    bank.stateGroups = Groups(root, "StateGroups");
    bank.switchGroups = Groups(root, "SwitchGroups");
    return bank;
}
