/*
 * Checks how a tilemap is read from JSON, copied, emptied and limited in size. Seven of the tests
 * go through Read, which parses a string, hands it to ReadObject and looks up the Tilemap
 * component the object then has. The last two take the longer way: they write a file into a
 * temporary game tree and ask a GameObjectManager for the object by name, twice. Missing or
 * malformed cells are expected to read 0, while a size beyond the caps gives an empty grid and not
 * an error.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameObject.h"
#include "GameObjectManager.h"
#include "ObjectReader.h"
#include "SpriteSource.h"
#include "TempGameTree.h"
#include "Tilemap.h"

namespace {

using Grid = std::vector<std::vector<int>>;

// Keeps the object together with a pointer to its own tilemap, so the pointer is good only while
// this result lives.
struct ReadResult {
    GameObject object{"tiles"};
    // Null when the object came out without a tilemap.
    Tilemap* tilemap = nullptr;
};

// The result lives on the heap because the tilemap's owner points back at the object: the object
// needs one fixed address, and GridCases compares it. A parse error marks the test as failed but
// does not stop it.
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

// Returns the fixture byte for byte; binary mode keeps line endings as they are on disk. A file
// that cannot be opened is reported by name and gives an empty string.
std::string DamagedFixture(const char* name)
{
    std::ifstream in(std::filesystem::path(HEXFORGE_SOURCE_DIR) / "tests" / "fixtures" / "damaged" / name,
                     std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives a size and no "Data", so an accepted grid holds only cells the reader filled in itself.
std::string SizedTilemap(long long width, long long height)
{
    return R"({"Tilemap": {"Width": )" + std::to_string(width) + R"(, "Height": )" + std::to_string(height) + "}}";
}

// A level's map: 9 rows of 13 columns per area and one more.
std::string LevelTilemap(int areas)
{
    // For 20 areas this is 13 * 21 + 1 = 274 columns, or 2466 cells in 9 rows.
    const int width = 13 * (areas + 1) + 1;
    std::string data;
    for (int i = 0; i < 9; ++i) {
        data += i ? ",[" : "[";
        for (int j = 0; j < width; ++j) {
            // Numbers the cells in row order modulo 7, which keeps them within the 7 columns of
            // the sheet. With 274 columns row 1 starts with 274 % 7 = 1, not 0, so neighbouring
            // rows differ.
            data += (j ? "," : "") + std::to_string((i * width + j) % 7);
        }
        data += "]";
    }
    return R"({"Tilemap": {"SpriteSource": {"FileName": "tiles.png", "MaxCol": 7, "MaxRow": 1}, "Width": )" +
           std::to_string(width) + R"(, "Height": 9, "Data": [)" + data + "]}}";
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
    // A negative side counts as 0, and so does 2.0, because it is written as a floating-point
    // number. The sides are judged apart: width 2.0 with height 1 still leaves one row, an empty
    // one, just as width 0 with height 2 leaves two.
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
    // A source needs a "FileName" that is a string; without it the two counts have no effect. The
    // fraction of 4.9 is dropped, giving 4 columns. A file name alone still makes a source, but
    // one of 0 by 0 cells.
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
    // Copying the object copies its components too, and the copied tilemap must name the clone as
    // its owner, not the object it came from.
    GameObject clone(result->object);
    auto* copy = clone.GetComponent<Tilemap>(ComponentType::Tilemap);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, result->tilemap);
    EXPECT_EQ(copy->owner, &clone);
    // The pointers are compared, not the contents: both tilemaps use one and the same source.
    EXPECT_EQ(copy->source, result->tilemap->source);
    EXPECT_EQ(copy->data, result->tilemap->data);
    EXPECT_EQ(copy->width, 3);
    EXPECT_EQ(copy->height, 2);
    // This cell held 5. Finding 5 still in the original after 42 went into the copy shows that the
    // rows are not shared.
    copy->data[1][2] = 42;
    EXPECT_EQ(result->tilemap->data[1][2], 5);
    EXPECT_EQ(clone.layer, 0);
}

TEST(Tilemap, EmptyGridClonesEmpty)
{
    const auto result = Read(R"({"Tilemap": {"Width": 0, "Height": 0}})");
    // Clones the component by itself, with no object around it. The cast gives null if the clone
    // is of another type.
    const auto copy = result->tilemap->Clone();
    const auto* tilemap = dynamic_cast<const Tilemap*>(copy.get());
    ASSERT_NE(tilemap, nullptr);
    EXPECT_TRUE(tilemap->data.empty());
    EXPECT_EQ(tilemap->type, ComponentType::Tilemap);
}

TEST(Tilemap, FinalizeReleasesTheGrid)
{
    const auto result = Read(R"({"Tilemap": {"Width": 2, "Height": 2}})");
    // Before this call the grid has two rows of two zeros, so the empty grid below is the work of
    // Finalize.
    result->tilemap->Finalize();
    EXPECT_TRUE(result->tilemap->data.empty());
}

TEST(Tilemap, ObjectWithoutBlockHasNone)
{
    const auto result = Read(R"({"Sprite": {}})");
    EXPECT_EQ(result->tilemap, nullptr);
}

TEST(Tilemap, SizeCaps)
{
    constexpr long long side = Tilemap::kMaxSide;
    constexpr long long cells = Tilemap::kMaxCells;
    struct Case {
        long long width;
        long long height;
        bool accepted;
    };
    // Division rounds down, so one row more than cells / side goes over the cell cap. The rows
    // with 90 and 91 are fixed numbers: they hold only while kMaxCells lies from 8190 (90 * 91,
    // accepted) to 8280, one less than 91 * 91. A zero or negative side does not excuse the other
    // one from its cap.
    const Case cases[] = {
        {side, cells / side, true},
        {cells / side, side, true},
        {side, 0, true},
        {0, side, true},
        {90, 91, true},  // just under the cell cap, the squarest grid
        {side + 1, 1, false},
        {1, side + 1, false},
        {0, side + 1, false},
        {side + 1, 0, false},
        {91, 91, false},  // each side well under its cap, the product over
        {side, cells / side + 1, false},
        {2147483647, 0, false},
        {0, 2147483647, false},
        {2147483647, 1, false},
        {-5, side + 1, false},
        {side + 1, -5, false},
    };
    for (const Case& c : cases) {
        const std::string json = SizedTilemap(c.width, c.height);
        const auto result = Read(json.c_str());
        ASSERT_NE(result->tilemap, nullptr) << json;
        const Tilemap& tilemap = *result->tilemap;
        EXPECT_EQ(Tilemap::WithinCaps(c.width, c.height), c.accepted) << json;
        // A refusal clears both sides, also the one within its cap: side + 1 by 1 ends as 0 by 0.
        EXPECT_EQ(tilemap.width, c.accepted ? c.width : 0) << json;
        EXPECT_EQ(tilemap.height, c.accepted ? c.height : 0) << json;
        // The row count follows the height alone, so width 0 at full height still means that many
        // empty rows.
        ASSERT_EQ(tilemap.data.size(), static_cast<std::size_t>(tilemap.height)) << json;
        for (const auto& row : tilemap.data) {
            ASSERT_EQ(row.size(), static_cast<std::size_t>(tilemap.width)) << json;
        }
    }
}

// The damaged files, through the object manager as the game reads them: an
// empty grid for the file and for its clone, nothing allocated for the rows.
TEST(Tilemap, DamagedFilesReadAsAnEmptyGrid)
{
    TempGameTree tree;
    GameObjectManager manager;
    for (const char* fixture : {"tilemap-height-only.json", "tilemap-100M.json"}) {
        // The manager finds an object by its file name without the extension, so the fixture is
        // stored and asked for under the same stem.
        const std::string name = std::filesystem::path(fixture).stem().string();
        tree.Write("data/" + name + ".json", DamagedFixture(fixture));
        for (int copy = 0; copy < 2; ++copy) {
            GameObject* object = manager.CreateObject(name);
            ASSERT_NE(object, nullptr) << fixture;
            const auto* tilemap = object->GetComponent<Tilemap>(ComponentType::Tilemap);
            ASSERT_NE(tilemap, nullptr) << fixture;
            EXPECT_EQ(tilemap->width, 0) << fixture;
            EXPECT_EQ(tilemap->height, 0) << fixture;
            EXPECT_TRUE(tilemap->data.empty()) << fixture;
            // An empty vector can still hold storage; a capacity of 0 shows that this one holds
            // none.
            EXPECT_EQ(tilemap->data.capacity(), 0u) << fixture;
            EXPECT_EQ(object->layer, 0) << fixture;
        }
    }
}

TEST(Tilemap, BiggestLevelMapIsKeptWhole)
{
    TempGameTree tree;
    GameObjectManager manager;
    constexpr int areas = 20;
    // Must stay the same formula as in LevelTilemap, or the checks below look at the wrong
    // columns.
    constexpr int width = 13 * (areas + 1) + 1;
    tree.Write("data/tilemap.json", LevelTilemap(areas));
    for (int copy = 0; copy < 2; ++copy) {
        GameObject* object = manager.CreateObject("tilemap");
        ASSERT_NE(object, nullptr);
        const auto* tilemap = object->GetComponent<Tilemap>(ComponentType::Tilemap);
        ASSERT_NE(tilemap, nullptr);
        EXPECT_EQ(tilemap->width, width);
        EXPECT_EQ(tilemap->height, 9);
        ASSERT_EQ(tilemap->data.size(), 9u);
        for (int i = 0; i < 9; ++i) {
            ASSERT_EQ(tilemap->data[static_cast<std::size_t>(i)].size(), static_cast<std::size_t>(width));
            // The step is 273, so j is 0 and then 273. The last cell of the last row is number
            // 2465 and holds 2465 % 7 = 1.
            for (int j = 0; j < width; j += width - 1) {  // both ends of every row
                EXPECT_EQ(tilemap->data[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)],
                          (i * width + j) % 7)
                    << i << ", " << j;
            }
        }
    }
}
