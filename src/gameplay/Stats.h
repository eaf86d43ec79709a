#pragma once

#include <string>

#include "JsonRead.h"

// Mix-in of every class that takes tunable numbers from a design file.
// Readers go through JsonRead, so a key of the wrong type, or a root that is
// not an object, reads as missing and leaves the field as it was.
class Stats {
public:
    virtual ~Stats() = default;
    virtual void Read(const JsonValue& root) = 0;

    // Loads "../data/design/" + name + ".json" and hands its root to Read;
    // a missing or unparsable file leaves every field as it was (false).
    static bool ReadDesignFile(Stats& stats, const std::string& name);

protected:
    Stats() = default;
    Stats(const Stats&) = default;
    Stats& operator=(const Stats&) = default;
};
