/*
 * Loads small JSON texts into a stats reader and checks which fields change. Each case gets a
 * fresh temporary tree, so no file carries over into the missing-file case. The loader's result,
 * the number of reads and both fields are then compared.
 */
#include "Stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TempGameTree.h"

namespace {

// A reader in the enemies' style: missing or mistyped keys leave the field.
class SampleStats : public Stats {
public:
    void Read(const JsonValue& root) override
    {
        // Counted before any key is looked up, so a root that parsed but filled nothing still
        // differs from a file that never reached the reader.
        ++reads;
        JsonRead::ReadInteger(&root, "Health", health);
        JsonRead::ReadFloat(&root, "Speed", speed);
    }

    int reads = 0;
    int health = 7;
    float speed = 2.5f;
};

}  // namespace

TEST(Stats, DesignFilesFillOnlyTheKeysTheyHoldWithTheRightType)
{
    struct Case {
        const char* what;
        const char* contents;  // null: no file
        bool read;
        int health;
        float speed;
    };
    // A whole number fits the float field, so Speed 3 gives 3.0, but Health 12.5 does not fit the
    // integer and leaves 7.
    const Case cases[] = {
        {"both keys", R"({"Health": 12, "Speed": 3})", true, 12, 3.0f},
        {"real speed", R"({"Speed": 4.5})", true, 7, 4.5f},
        {"integer key given a real", R"({"Health": 12.5, "Speed": 1})", true, 7, 1.0f},
        {"wrong types", R"({"Health": "12", "Speed": [1], "Other": 1})", true, 7, 2.5f},
        {"root is an array", R"([{"Health": 12}])", true, 7, 2.5f},
        {"root is a number", "42", true, 7, 2.5f},
        {"does not parse", R"({"Health": 12,})", false, 7, 2.5f},
        {"empty file", "", false, 7, 2.5f},
        {"missing file", nullptr, false, 7, 2.5f},
    };
    for (const Case& c : cases) {
        TempGameTree tree;
        if (c.contents) {
            tree.Write("data/design/Stats/Stats_Sample.json", c.contents);
        }
        SampleStats stats;
        EXPECT_EQ(Stats::ReadDesignFile(stats, "./Stats/Stats_Sample"), c.read) << c.what;
        EXPECT_EQ(stats.reads, c.read ? 1 : 0) << c.what;
        EXPECT_EQ(stats.health, c.health) << c.what;
        EXPECT_FLOAT_EQ(stats.speed, c.speed) << c.what;
    }
}

TEST(Stats, ObjectsCanBeDeletedThroughTheBase)
{
    // Held as the base type, so the reset runs the derived destructor through the base one.
    std::unique_ptr<Stats> stats = std::make_unique<SampleStats>();
    stats.reset();
    SUCCEED();
}
