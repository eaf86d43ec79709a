/*
 * Checks where the scenery of an area is placed and how its colliders and pivots are set. The
 * fixture pins down what the result depends on: small object files, a camera, and a clock whose
 * second seeds the random generator. PlaceAreaDecor adds the rock, the trees and the grass to the
 * manager, and Layout reads them back as plain values for ExpectLayout to compare. With the seed
 * known, the expected spots are exact numbers. SetRockCollider is also tested by itself, frame by
 * frame.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "AreaDecor.h"
#include "Camera.h"
#include "CircleCollider.h"
#include "GameObjectManager.h"
#include "Random.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"

namespace {

// Every random number drawn after seed 1 of the game's generator; the
// layouts below were worked out by hand from it.
constexpr int kFirstDraws[] = {41, 18467, 6334};

// One placed object as the player would see it.
struct Placed {
    std::string name;
    float x;
    float y;
    int frame;  // -1: not checked (grass keeps its file's frame)
    // These four stay 0 for an object without a collider, since Layout fills them only when it
    // finds one.
    float offsetX = 0;
    float offsetY = 0;
    float radius = 0;
    float pivotY = 0;
};

// Starts each test with one rock, four trees and two grass patches to place at second 1. A test
// changes fields of decor or camera and places again.
class AreaDecorTest : public testing::Test {
protected:
    AreaDecorTest()
    {
        // A collider and pivot the table must overwrite, and a grass patch
        // without one that must keep its file's frame.
        const std::string withCircle =
            R"({"Transform":{"scale-x":10,"scale-y":10,"PivotX":3,"PivotY":4},"Sprite":{"FrameIndex":9},)"
            R"("Collider":{"Type":"Circle","OffsetX":1,"OffsetY":2,"RadiusOveride":99}})";
        tree.Write("data/rock10.json", withCircle);
        tree.Write("data/tree.json", withCircle);
        // Levels 1 to 3 have a grass file; a test below picks level 7 to have none.
        for (int level = 1; level <= 3; ++level) {
            tree.Write("data/movinggrass" + std::to_string(level) + ".json", R"({"Sprite":{"FrameIndex":2}})");
        }
        // The expected spots rest on this view. In x it runs from 352 - 540 + 200 = 12 to 352 +
        // 540 = 892, which is 881 choices. In y it runs a quarter of the height to each side of
        // -380, from -560 to -200, which is 361 choices.
        camera.position = {352, -380, 0, 1};
        camera.width = 1080;
        camera.height = 720;
        decor = {0, 4, 1, 2, 1, &manager, &camera};
        // Second 1 becomes seed 1, the one kFirstDraws belongs to.
        decor.clock = [] { return std::time_t{1}; };
    }

    // Keeps the manager's order, so two layouts can be compared index by index.
    std::vector<Placed> Layout() const
    {
        std::vector<Placed> out;
        for (const GameObject* object : manager.objects) {
            const auto* t = object->GetComponent<Transform>(ComponentType::Transform);
            const auto* s = object->GetComponent<Sprite>(ComponentType::Sprite);
            const auto* c = object->GetComponent<CircleCollider>(ComponentType::Collider);
            Placed p{object->name, t->position().x, t->position().y, s->frame};
            if (c) {
                p.offsetX = c->offset().x;
                p.offsetY = c->offset().y;
                p.radius = c->radius();
                p.pivotY = t->pivot.y;
                // The rock and tree files give a pivot x of 3, so 0 shows that it was overwritten.
                EXPECT_EQ(t->pivot.x, 0) << object->name;
            }
            EXPECT_EQ(t->position().w, 1) << object->name;
            out.push_back(p);
        }
        return out;
    }

    // Compares without tolerance, which works because the values are whole numbers a float holds
    // exactly. A wrong count leaves this function only; the calling test goes on.
    static void ExpectLayout(const std::vector<Placed>& got, const std::vector<Placed>& want)
    {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE("object " + std::to_string(i) + " " + want[i].name);
            EXPECT_EQ(got[i].name, want[i].name);
            EXPECT_EQ(got[i].x, want[i].x);
            EXPECT_EQ(got[i].y, want[i].y);
            // In a hand-written layout -1 marks grass, which must still show frame 2 from its
            // file. A layout taken from Layout carries the real frames, so there grass gets the
            // full comparison as well.
            if (want[i].frame >= 0) {
                EXPECT_EQ(got[i].frame, want[i].frame);
                EXPECT_EQ(got[i].offsetX, want[i].offsetX);
                EXPECT_EQ(got[i].offsetY, want[i].offsetY);
                EXPECT_EQ(got[i].radius, want[i].radius);
                EXPECT_EQ(got[i].pivotY, want[i].pivotY);
            } else {
                EXPECT_EQ(got[i].frame, 2);
            }
        }
    }

    TempGameTree tree;
    GameObjectManager manager;
    Camera camera;
    // Points at the manager and camera above, so these must outlive it.
    AreaDecor decor;
};

}  // namespace

TEST_F(AreaDecorTest, EachThemePlacesItsFramesCollidersAndPivotsAtTheSeededSpots)
{
    // The positions do not depend on the theme: every draw after the first
    // object follows from the x placed last.
    struct Case {
        int theme;
        int level;
        std::vector<Placed> want;
    };
    // The rock shows the arithmetic: x is 12 + 41 = 53 and y is -560 + 18467 % 361 = -560 + 56 =
    // -504. The third draw chooses among three rock frames per theme: 6334 % 3 = 1 gives frames 1,
    // 4 and 7 for themes 0, 1 and 2. A tree's frame is the theme or the theme plus 3. After the
    // frame come offset x, offset y, radius and pivot y.
    const Case cases[] = {
        {0, 1,
         {{"rock10", 53, -504, 1, 11, 16, 29, -25},
          {"tree", 78, -482, 3, -21, -80, 7, -118},
          {"tree", 477, -356, 0, -49, -87, 13, -132},
          {"tree", 888, -535, 0, -49, -87, 13, -132},
          {"tree", 89, -559, 3, -21, -80, 7, -118},
          {"movinggrass1", 852, -458, -1},
          {"movinggrass1", 189, -214, -1}}},
        {1, 2,
         {{"rock10", 53, -504, 4, 6, 25, 24, -23},
          {"tree", 78, -482, 4, -14, -95, 11, -137},
          {"tree", 477, -356, 1, 7, -85, 15, -128},
          {"tree", 888, -535, 1, 7, -85, 15, -128},
          {"tree", 89, -559, 4, -14, -95, 11, -137},
          {"movinggrass2", 852, -458, -1},
          {"movinggrass2", 189, -214, -1}}},
        {2, 3,
         {{"rock10", 53, -504, 7, 15, 14, 27, -37},
          {"tree", 78, -482, 5, -3, -91, 5, -127},
          {"tree", 477, -356, 2, -14, -95, 11, -137},
          {"tree", 888, -535, 2, -14, -95, 11, -137},
          {"tree", 89, -559, 5, -3, -91, 5, -127},
          {"movinggrass3", 852, -458, -1},
          {"movinggrass3", 189, -214, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("theme " + std::to_string(c.theme));
        // Placing adds to what the manager holds, so without this the second theme would be
        // compared with 14 objects instead of 7.
        manager.objects.clear();
        decor.theme = c.theme;
        decor.level = c.level;
        PlaceAreaDecor(&decor);
        ExpectLayout(Layout(), c.want);
    }
}

TEST_F(AreaDecorTest, TheSameSecondGivesTheSameLayoutAnotherSecondMovesTheFirstObject)
{
    PlaceAreaDecor(&decor);
    const std::vector<Placed> first = Layout();
    manager.objects.clear();
    // Draws made in between must not leak into the next placement.
    Rand();
    PlaceAreaDecor(&decor);
    ExpectLayout(Layout(), first);

    manager.objects.clear();
    // Only the second changes, so a different x below must come from the seed.
    decor.clock = [] { return std::time_t{2}; };
    PlaceAreaDecor(&decor);
    ASSERT_FALSE(manager.objects.empty());
    const auto* t = manager.objects[0]->GetComponent<Transform>(ComponentType::Transform);
    EXPECT_NE(t->position().x, first[0].x);
}

TEST_F(AreaDecorTest, ObjectsLandInTheCurrentViewWithBoundsTruncatedTowardZero)
{
    // The first object takes xLo + 41 mod nx and yLo + 18467 mod ny.
    struct Case {
        const char* what;
        Vec4 position;
        float x;
        float y;
    };
    // In the last row -352.5 - 540 + 200 = -692.5 becomes -692, where rounding down would give
    // -693. The y bounds -79.1 and 280.9 become -79 and 280, leaving 360 choices instead of 361,
    // so 18467 % 360 = 107 puts the object at y 28.
    const Case cases[] = {
        {"whole units", {352, -380, 0, 1}, 12 + 41, -560 + 56},
        {"fractions drop toward zero on both sides", {352.75f, -380.75f, 0, 1}, 12 + 41, -560 + 56},
        {"negative x bound moves up, positive y bound down", {-352.5f, 100.9f, 0, 1}, -692 + 41, -79 + 18467 % 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager.objects.clear();
        camera.position = c.position;
        PlaceAreaDecor(&decor);
        ASSERT_FALSE(manager.objects.empty());
        const auto* t = manager.objects[0]->GetComponent<Transform>(ComponentType::Transform);
        EXPECT_EQ(t->position().x, c.x);
        EXPECT_EQ(t->position().y, c.y);
    }

    // The next area: everything lands in the moved view, the old area's
    // objects stay where they were.
    manager.objects.clear();
    camera.position = {352, -380, 0, 1};
    PlaceAreaDecor(&decor);
    const std::vector<Placed> before = Layout();
    // Shifts the x bounds from 12 and 892 to 1260 and 2140. The manager is not cleared, so the new
    // objects follow the old ones in the list.
    camera.Move(1248);
    PlaceAreaDecor(&decor);
    const std::vector<Placed> all = Layout();
    ASSERT_EQ(all.size(), 2 * before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(all[i].x, before[i].x);
        const Placed& moved = all[before.size() + i];
        EXPECT_GE(moved.x, 1260);
        EXPECT_LE(moved.x, 2140);
        EXPECT_GE(moved.y, -560);
        EXPECT_LE(moved.y, -200);
    }
    // The clock still says second 1, so the first draw is 41 again.
    EXPECT_EQ(all[before.size()].x, 1260 + 41);
}

TEST_F(AreaDecorTest, AViewWithoutChoicesPlacesNothingButStillSeedsFromTheClock)
{
    struct Case {
        const char* what;
        float width;
        float height;
        int counts;
        std::size_t placed;
    };
    // At width 200 both x bounds are 452, one choice; at 199 they are 452.5 and 451.5, which
    // truncate to 452 and 451, none. Height -8 puts the low y bound at -378, past the high one at
    // -382. Converting NaN or 1e30 to int is undefined in C++, so such widths must be ruled out
    // before the conversion. A full set is 4 trees, 1 rock and 2 grass patches, 7 in all.
    const Case cases[] = {
        {"one choice in x: all on the left bound", 200, 720, 1, 7},
        {"no choice in x", 199, 720, 1, 0},
        {"one choice in y (no height)", 1080, 0, 1, 7},
        {"a negative height gives no choice in y", 1080, -8, 1, 0},
        {"a width that is not a number", std::numeric_limits<float>::quiet_NaN(), 720, 1, 0},
        {"a width beyond int", 1e30f, 720, 1, 0},
        {"level 4: no scenery at all", 1080, 720, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager.objects.clear();
        camera.width = c.width;
        camera.height = c.height;
        decor.treeCount = c.counts * 4;
        decor.rockCount = c.counts;
        decor.grassCount = c.counts * 2;
        PlaceAreaDecor(&decor);
        EXPECT_EQ(manager.objects.size(), c.placed);
        if (c.placed == 0) {
            // Getting the first three numbers of seed 1 shows that the generator was seeded and
            // that nothing was drawn from it since.
            for (const int draw : kFirstDraws) {
                EXPECT_EQ(Rand(), draw);
            }
        } else if (c.width == 200) {
            for (const Placed& p : Layout()) {
                EXPECT_EQ(p.x, 352 - 100 + 200);
            }
        }
    }
    decor.camera = nullptr;
    manager.objects.clear();
    PlaceAreaDecor(&decor);
    EXPECT_TRUE(manager.objects.empty());
    // Without a camera the seed is still set, although nothing is placed.
    EXPECT_EQ(Rand(), kFirstDraws[0]);
    // Passing null leaves nothing to compare; the call only has to return.
    PlaceAreaDecor(nullptr);
}

TEST_F(AreaDecorTest, AnObjectThatCannotBeCreatedDrawsNoNumbers)
{
    // Without a rock file the first tree takes the spot the rock would have
    // had, exactly as if the level had no rocks.
    decor.rockCount = 0;
    PlaceAreaDecor(&decor);
    const std::vector<Placed> rockless = Layout();
    ASSERT_EQ(rockless.size(), 6u);
    EXPECT_EQ(rockless[0].x, 53);
    EXPECT_EQ(rockless[0].y, -504);

    manager.objects.clear();
    // No rock was created in this test so far, so the manager has no earlier one to copy once the
    // file is gone.
    tree.Remove("data/rock10.json");
    // Three failed tries in a row must leave the generator untouched, or the first tree would land
    // somewhere else.
    decor.rockCount = 3;
    PlaceAreaDecor(&decor);
    ExpectLayout(Layout(), rockless);

    // No grass file for the level: trees and rock placed, nothing else.
    manager.objects.clear();
    decor.level = 7;
    decor.rockCount = 0;
    PlaceAreaDecor(&decor);
    // Two grass patches are still asked for but have no file, and the rock count is 0, so the four
    // trees remain.
    EXPECT_EQ(manager.objects.size(), 4u);
}

TEST(SetRockCollider, EachFrameGetsItsRowAndOtherFramesChangeNothing)
{
    struct Row {
        int frame;
        float offsetX, offsetY, radius, pivotY;
    };
    // Frames 0 to 8 have a row of their own. For -1 and 9 the expected numbers are the starting
    // values set in the loop.
    const Row rows[] = {
        {0, 0, 17, 13, -14},  {1, 11, 16, 29, -25}, {2, 6, 8, 39, -29},   {3, 4, 17, 13, -18},  {4, 6, 25, 24, -23},
        {5, 12, 27, 31, -28}, {6, -3, 19, 13, -22}, {7, 15, 14, 27, -37}, {8, 12, 14, 36, -45},
        // Outside the sheet: what the file gave stays.
        {-1, 1, 2, 5, 4},     {9, 1, 2, 5, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("frame " + std::to_string(row.frame));
        Sprite sprite;
        sprite.frame = row.frame;
        CircleCollider collider;
        // None of the rows for frames 0 to 8 contains these starting values in the same column, so
        // a field left unset is noticed.
        collider.SetOffset({1, 2, 0, 1});
        collider.SetRadius(5);
        Transform transform;
        transform.pivot = {3, 4, 0, 1};
        SetRockCollider(&sprite, &collider, &transform);
        EXPECT_EQ(collider.offset(), (Vec4{row.offsetX, row.offsetY, 0, 1}));
        EXPECT_EQ(collider.radius(), row.radius);
        // A known frame also moves pivot x to 0: frame 4 turns 3, 4 into 0, -23, while frame 9
        // leaves 3, 4.
        EXPECT_EQ(transform.pivot, (Vec4{row.frame >= 0 && row.frame <= 8 ? 0.0f : 3.0f, row.pivotY, 0, 1}));
        // A rock without a collider still gets its pivot.
        Transform alone;
        SetRockCollider(&sprite, nullptr, &alone);
        EXPECT_EQ(alone.pivot.y, row.frame >= 0 && row.frame <= 8 ? row.pivotY : 0.0f);
    }
    // With no sprite there is no frame to look up, and the call must simply return.
    SetRockCollider(nullptr, nullptr, nullptr);
}
