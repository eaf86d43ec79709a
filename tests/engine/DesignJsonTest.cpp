/*
 * Checks the loader for design JSON files against a temporary game tree, and the random generator
 * against a fixed sequence. Each successful load returns a separately owned document, while
 * unreadable or malformed input gives null.
 */
#include <gtest/gtest.h>

#include "DesignJson.h"
#include "JsonRead.h"
#include "Random.h"
#include "TempGameTree.h"

TEST(LoadDesignJson, PathsParsingAndOwnership)
{
    TempGameTree tree;
    tree.Write("data/design/Stats/Stats_Dog.json", R"({"Health":3})");
    tree.Write("data/design/Stats/Empty.json", "");
    tree.Write("data/design/Stats/Blank.json", " \n\t ");
    tree.Write("data/design/Stats/Array.json", "[1,2]");
    tree.Write("data/design/Stats/Trailing.json", R"({"a":1,})");

    // The name is relative to data/design, with an optional leading "./" and no extension.
    auto dog = LoadDesignJson("./Stats/Stats_Dog");
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(JsonRead::Integer(dog.get(), "Health"), 3);
    auto again = LoadDesignJson("Stats/Stats_Dog");
    ASSERT_NE(again, nullptr);
    // Releasing the first document must not disturb the second, which would fail if both shared
    // storage.
    dog.reset();
    EXPECT_EQ(JsonRead::Integer(again.get(), "Health"), 3);

    EXPECT_EQ(LoadDesignJson("./Stats/Empty"), nullptr);
    EXPECT_EQ(LoadDesignJson("./Stats/Blank"), nullptr);
    EXPECT_EQ(LoadDesignJson("./Stats/Trailing"), nullptr);
    EXPECT_EQ(LoadDesignJson("./Stats/Missing"), nullptr);
    // A root that is not an object still loads, and key lookups on it report absence.
    auto array = LoadDesignJson("./Stats/Array");
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(array->IsArray());
    EXPECT_FALSE(JsonRead::Has(array.get(), "Health"));

    // Not cached: a change on disk is seen by the next reader.
    tree.Write("data/design/Stats/Stats_Dog.json", R"({"Health":9})");
    EXPECT_EQ(JsonRead::Integer(LoadDesignJson("./Stats/Stats_Dog").get(), "Health"), 9);
}

TEST(LoadDesignJson, DeepNestingDoesNotExhaustTheStack)
{
    TempGameTree tree;
    // Parsing or freeing this recursively would use one stack frame per level, 200000 in all.
    tree.Write("data/design/deep.json", std::string(200000, '[') + std::string(200000, ']'));
    EXPECT_NE(LoadDesignJson("deep"), nullptr);
}

TEST(Random, ClassicSequenceAndSeeding)
{
    SeedRand(1);
    EXPECT_EQ(Rand(), 41);
    EXPECT_EQ(Rand(), 18467);
    EXPECT_EQ(Rand(), 6334);
    EXPECT_EQ(Rand(), 26500);
    // Reseeding restarts the sequence from its first value.
    SeedRand(1);
    EXPECT_EQ(Rand(), 41);
    for (int i = 0; i < 1000; ++i) {
        const int r = Rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, kRandMax);
    }
}
