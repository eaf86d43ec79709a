#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <vector>

#include "GameObject.h"
#include "ObjectReader.h"
#include "SpriteSource.h"
#include "Tilemap.h"

namespace {

using Grid = std::vector<std::vector<int>>;

struct ReadResult {
    GameObject object{"tiles"};
    Tilemap* tilemap = nullptr;
};

std::unique_ptr<ReadResult> Read(const char* json)
{
    rapidjson::Document doc;
    doc.Parse(json);
    EXPECT_FALSE(doc.HasParseError()) << json;
    auto result = std::make_unique<ReadResult>();
    ReadObject(doc, result->object);
    result->tilemap = result->object.GetComponent<Tilemap>(ComponentType::Tilemap);
    return result;
}

}  // namespace

TEST(Tilemap, GridCases)
{
    struct Case {
        const char* json;
        int width;
        int height;
        Grid data;
    };
    const Case cases[] = {
        {R"({"Tilemap": {"Width": 3, "Height": 2, "Data": [[0, 1, 2], [3, 4, 5]]}})", 3, 2, {{0, 1, 2}, {3, 4, 5}}},
        {R"({"Tilemap": {"Width": 0, "Height": 2, "Data": [[1], [2]]}})", 0, 2, {{}, {}}},
        {R"({"Tilemap": {"Width": 2, "Height": 0, "Data": [[1, 2]]}})", 2, 0, {}},
        {R"({"Tilemap": {"Width": -3, "Height": -1, "Data": [[1]]}})", 0, 0, {}},
        // Ragged rows: the missing cells read 0, the excess is ignored.
        {R"({"Tilemap": {"Width": 3, "Height": 3, "Data": [[1], [2, 3, 4, 5], []]}})", 3, 3, {{1, 0, 0}, {2, 3, 4}, {0, 0, 0}}},
        {R"({"Tilemap": {"Width": 2, "Height": 1, "Data": [[1, 2], [3, 4], [5, 6]]}})", 2, 1, {{1, 2}}},
        // Elements that are not integers and rows that are not arrays read 0.
        {R"({"Tilemap": {"Width": 2, "Height": 2, "Data": [[1.5, "x"], 7]}})", 2, 2, {{0, 0}, {0, 0}}},
        {R"({"Tilemap": {"Width": 2, "Height": 1, "Data": "none"}})", 2, 1, {{0, 0}}},
        {R"({"Tilemap": {"Width": 2.0, "Height": 1}})", 0, 1, {{}}},
        // A grid too large to hold is refused.
        {R"({"Tilemap": {"Width": 2147483647, "Height": 2147483647}})", 0, 0, {}},
    };
    for (const Case& c : cases) {
        const auto result = Read(c.json);
        ASSERT_NE(result->tilemap, nullptr) << c.json;
        EXPECT_EQ(result->tilemap->width, c.width) << c.json;
        EXPECT_EQ(result->tilemap->height, c.height) << c.json;
        EXPECT_EQ(result->tilemap->data, c.data) << c.json;
        EXPECT_EQ(result->object.layer, 0) << c.json;
        EXPECT_EQ(result->tilemap->alpha, 1.0f);
        EXPECT_EQ(result->tilemap->frame, 0);
        EXPECT_EQ(result->tilemap->owner, &result->object);
    }
}

TEST(Tilemap, SourceCases)
{
    struct Case {
        const char* json;
        bool hasSource;
        int cols;
        int rows;
    };
    const Case cases[] = {
        {R"({"Tilemap": {"SpriteSource": {"FileName": "t.png", "MaxCol": 4.9, "MaxRow": 2}}})", true, 4, 2},
        {R"({"Tilemap": {"SpriteSource": {"FileName": "t.png"}}})", true, 0, 0},
        {R"({"Tilemap": {"SpriteSource": {"MaxCol": 4, "MaxRow": 2}}})", false, 0, 0},
        {R"({"Tilemap": {"SpriteSource": {"FileName": null, "MaxCol": 4, "MaxRow": 2}}})", false, 0, 0},
        {R"({"Tilemap": {}})", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto result = Read(c.json);
        ASSERT_NE(result->tilemap, nullptr) << c.json;
        const SpriteSource* source = result->tilemap->source;
        EXPECT_EQ(source != nullptr, c.hasSource) << c.json;
        if (source) {
            EXPECT_EQ(source->cols, c.cols) << c.json;
            EXPECT_EQ(source->rows, c.rows) << c.json;
            EXPECT_EQ(source->HasCells(), c.cols >= 1 && c.rows >= 1) << c.json;
        }
    }
}

TEST(Tilemap, CloneCopiesCellsAndSharesTheSource)
{
    const auto result = Read(
        R"({"Tilemap": {"SpriteSource": {"FileName": "t.png", "MaxCol": 2, "MaxRow": 2},
            "Width": 3, "Height": 2, "Data": [[0, 1, 2], [3, 4, 5]]}})");
    GameObject clone(result->object);
    auto* copy = clone.GetComponent<Tilemap>(ComponentType::Tilemap);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, result->tilemap);
    EXPECT_EQ(copy->owner, &clone);
    EXPECT_EQ(copy->source, result->tilemap->source);
    EXPECT_EQ(copy->data, result->tilemap->data);
    EXPECT_EQ(copy->width, 3);
    EXPECT_EQ(copy->height, 2);
    copy->data[1][2] = 42;
    EXPECT_EQ(result->tilemap->data[1][2], 5);
    EXPECT_EQ(clone.layer, 0);
}

TEST(Tilemap, EmptyGridClonesEmpty)
{
    const auto result = Read(R"({"Tilemap": {"Width": 0, "Height": 0}})");
    const auto copy = result->tilemap->Clone();
    const auto* tilemap = dynamic_cast<const Tilemap*>(copy.get());
    ASSERT_NE(tilemap, nullptr);
    EXPECT_TRUE(tilemap->data.empty());
    EXPECT_EQ(tilemap->type, ComponentType::Tilemap);
}

TEST(Tilemap, FinalizeReleasesTheGrid)
{
    const auto result = Read(R"({"Tilemap": {"Width": 2, "Height": 2}})");
    result->tilemap->Finalize();
    EXPECT_TRUE(result->tilemap->data.empty());
}

TEST(Tilemap, ObjectWithoutBlockHasNone)
{
    const auto result = Read(R"({"Sprite": {}})");
    EXPECT_EQ(result->tilemap, nullptr);
}
