// Checks over the shipped game/data tree: every file the code or another file
// names exists with that exact case, parses, and follows the rules the game's
// code relies on. Later work adds its own rules here.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GameObject.h"
#include "JsonFile.h"
#include "JsonRead.h"
#include "ObjectReader.h"
#include "Tilemap.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(HEXFORGE_SOURCE_DIR) / "game";
const fs::path kData = kGame / "data";
const fs::path kAssets = kGame / "assets";

// The scene list in index order; the game's code refers to scenes by these numbers.
const std::vector<std::string> kSceneOrder = {
    "Scene_Splash",  "Scene_Level",  "Scene_Menu",    "Scene_Credits", "Scene_Controls",
    "Scene_ShootingRange", "Scene_Shop", "Scene_GameOver", "Scene_Level1", "Scene_Level2",
    "Scene_Level3",  "Scene_Level4", "Scene_Loading", "Scene_Opening", "Scene_Winning"};

// True when `relative` names an existing entry under `base`, every path
// component spelled with the case it has on disk.
bool ExistsWithExactCase(const fs::path& base, const std::string& relative)
{
    fs::path at = base;
    for (const fs::path& part : fs::path(relative).lexically_normal()) {
        const std::string name = part.string();
        if (name.empty() || name == ".") {
            continue;
        }
        if (name == "..") {
            at = at.parent_path();
            continue;
        }
        std::error_code error;
        bool found = false;
        for (const fs::directory_entry& entry : fs::directory_iterator(at, error)) {
            if (entry.path().filename().string() == name) {
                found = true;
                break;
            }
        }
        if (error || !found) {
            return false;
        }
        at /= name;
    }
    return true;
}

// "../data/" + name + ".json" as the game opens it from assets/.
std::string DataFile(const std::string& name)
{
    return "../data/" + name + ".json";
}

JsonFile ReadData(const std::string& name)
{
    return JsonFile::Read((kData / (name + ".json")).string());
}

bool IsObjectFile(const std::string& name)
{
    const JsonFile file = ReadData(name);
    return file.parsed && file.document.IsObject();
}

std::vector<std::string> MemberNamesOf(const std::string& name)
{
    const JsonFile file = ReadData(name);
    return file.parsed ? JsonRead::MemberNames(&file.document) : std::vector<std::string>{};
}

std::vector<std::string> SceneFiles()
{
    std::vector<std::string> files;
    for (const std::string& scene : kSceneOrder) {
        files.push_back(scene);
    }
    return files;
}

std::vector<std::string> PreloadGroups()
{
    return MemberNamesOf("PreLoader");
}

// The render layer an object file puts its object on (0 to 4).
int RenderLayerOf(const std::string& objectName)
{
    const JsonFile file = ReadData(objectName);
    GameObject object(objectName);
    ParseLayer(file.document, object);
    if (JsonRead::Has(&file.document, "Tilemap")) {
        object.layer = 0;
    }
    return object.layer >= 0 && object.layer <= 4 ? object.layer : 1;
}

const JsonValue* TransformOf(const JsonFile& file)
{
    return JsonRead::FindObject(&file.document, "Transform");
}

}  // namespace

TEST(ShippedData, EveryJsonFileParses)
{
    int count = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kData)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            ++count;
            EXPECT_TRUE(JsonFile::Read(entry.path().string()).parsed) << entry.path();
        }
    }
    EXPECT_GT(count, 0);
}

TEST(ShippedData, SceneListNamesTheFifteenScenesInIndexOrder)
{
    ASSERT_TRUE(ExistsWithExactCase(kAssets, "../data/scenemanager.json"));
    ASSERT_TRUE(IsObjectFile("scenemanager"));
    std::vector<std::string> indexed;
    for (const std::string& name : MemberNamesOf("scenemanager")) {
        if (name != "Scene_Win") {  // takes no index
            indexed.push_back(name);
        }
    }
    EXPECT_EQ(indexed, kSceneOrder);
}

TEST(ShippedData, EverySceneFileExistsAndIsAnObject)
{
    for (const std::string& scene : SceneFiles()) {
        EXPECT_TRUE(ExistsWithExactCase(kAssets, DataFile(scene))) << scene;
        EXPECT_TRUE(IsObjectFile(scene)) << scene;
    }
}

TEST(ShippedData, PreloadListAndGroupsAreObjects)
{
    ASSERT_TRUE(ExistsWithExactCase(kAssets, DataFile("PreLoader")));
    EXPECT_TRUE(IsObjectFile("PreLoader"));
    EXPECT_FALSE(PreloadGroups().empty());
    for (const std::string& group : PreloadGroups()) {
        EXPECT_TRUE(ExistsWithExactCase(kAssets, DataFile(group))) << group;
        EXPECT_TRUE(IsObjectFile(group)) << group;
    }
}

TEST(ShippedData, EveryObjectNamedBySceneAndPreloadFilesExists)
{
    std::vector<std::string> lists = SceneFiles();
    for (const std::string& group : PreloadGroups()) {
        lists.push_back(group);
    }
    for (const std::string& list : lists) {
        for (const std::string& object : MemberNamesOf(list)) {
            EXPECT_TRUE(ExistsWithExactCase(kAssets, DataFile(object))) << object << " named by " << list;
            EXPECT_TRUE(IsObjectFile(object)) << object << " named by " << list;
        }
    }
}

TEST(ShippedData, StartupScenesCreateTheObjectsTheyLookUp)
{
    struct Case {
        const char* scene;
        std::vector<std::string> objects;
    };
    const Case cases[] = {
        {"Scene_Splash", {"TarnLogo", "WwiseLogo"}},
        {"Scene_Loading", {"LoadingScreenBackground", "LoadingScreen"}},
        {"Scene_Opening", {"open1", "open2", "open3", "open4"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> names = MemberNamesOf(c.scene);
        const std::set<std::string> present(names.begin(), names.end());
        for (const std::string& object : c.objects) {
            EXPECT_TRUE(present.count(object)) << object << " missing from " << c.scene;
        }
    }
    for (const char* panel : {"open1", "open2", "open3", "open4"}) {
        const JsonFile file = ReadData(panel);
        EXPECT_NE(TransformOf(file), nullptr) << panel;
        EXPECT_NE(JsonRead::FindObject(&file.document, "Sprite"), nullptr) << panel;
    }
}

TEST(ShippedData, LogosAreSingleCellSheetsHiddenUntilPlaced)
{
    for (const char* logo : {"TarnLogo", "WwiseLogo"}) {
        const JsonFile file = ReadData(logo);
        const JsonValue* source =
            JsonRead::FindObject(JsonRead::FindObject(&file.document, "Sprite"), "SpriteSource");
        ASSERT_NE(source, nullptr) << logo;
        EXPECT_EQ(JsonRead::TruncatedInt(source, "MaxRow"), 1) << logo;
        EXPECT_EQ(JsonRead::TruncatedInt(source, "MaxCol"), 1) << logo;
        EXPECT_EQ(JsonRead::Float(TransformOf(file), "scale-x"), 0.0f) << logo;
        EXPECT_EQ(JsonRead::Float(TransformOf(file), "scale-y"), 0.0f) << logo;
    }
}

TEST(ShippedData, LoadingScreenDrawsAboveALeftoverLogo)
{
    for (const char* screen : {"LoadingScreenBackground", "LoadingScreen"}) {
        for (const char* logo : {"TarnLogo", "WwiseLogo"}) {
            EXPECT_GT(RenderLayerOf(screen), RenderLayerOf(logo)) << screen << " over " << logo;
        }
    }
    // Within one layer the background, created first, draws first.
    const std::vector<std::string> order = MemberNamesOf("Scene_Loading");
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "LoadingScreenBackground");
    EXPECT_EQ(RenderLayerOf("LoadingScreenBackground"), RenderLayerOf("LoadingScreen"));
}

TEST(ShippedData, EachOpeningPanelRunsForAVisibleMoment)
{
    // Seconds each panel moves before its half-second fade; at least a quarter.
    const auto at = [](const char* panel, const char* key) {
        const JsonFile file = ReadData(panel);
        return JsonRead::Float(TransformOf(file), key);
    };
    EXPECT_GE((0.0f - at("open1", "x")) / 20.0f, 0.25f);
    EXPECT_GE((40.0f - at("open2", "x")) / 60.0f, 0.25f);
    EXPECT_GE((at("open3", "y") + 30.0f) / 60.0f, 0.25f);
    EXPECT_GE((1000.0f - at("open4", "scale-x")) / 100.0f, 0.25f);
}

TEST(ShippedData, TheLastPanelsZoomCanEnd)
{
    // The zoom keeps scale x + scale y constant and ends only at x >= 1000 and
    // y <= -700, so the sum must start at 300 or less.
    const JsonFile file = ReadData("open4");
    const float x = JsonRead::Float(TransformOf(file), "scale-x");
    const float y = JsonRead::Float(TransformOf(file), "scale-y");
    EXPECT_TRUE(x + y <= 300.0f || (x >= 1000.0f && y <= -700.0f)) << x << " + " << y;
}

TEST(ShippedData, EveryImageNamedByAnObjectFileExists)
{
    int images = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kData)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        const JsonFile file = JsonFile::Read(entry.path().string());
        const JsonValue* source =
            JsonRead::FindObject(JsonRead::FindObject(&file.document, "Sprite"), "SpriteSource");
        if (!source || !JsonRead::Has(source, "FileName")) {
            continue;
        }
        ++images;
        const std::string image = JsonRead::String(source, "FileName");
        EXPECT_FALSE(image.empty()) << entry.path();
        EXPECT_TRUE(ExistsWithExactCase(kAssets, image)) << image << " named by " << entry.path();
        // Without both sizes the reader ignores the image.
        EXPECT_TRUE(JsonRead::IsNumber(JsonRead::Find(source, "MaxRow"))) << entry.path();
        EXPECT_TRUE(JsonRead::IsNumber(JsonRead::Find(source, "MaxCol"))) << entry.path();
    }
    EXPECT_GT(images, 0);
}

TEST(ShippedData, EveryTilemapIsWithinTheSizeCaps)
{
    // There may be no tilemap shipped yet; every one that is must be kept whole.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kData)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        const JsonFile file = JsonFile::Read(entry.path().string());
        const JsonValue* block = JsonRead::FindObject(&file.document, "Tilemap");
        if (!block) {
            continue;
        }
        const JsonValue* width = JsonRead::Find(block, "Width");
        const JsonValue* height = JsonRead::Find(block, "Height");
        ASSERT_TRUE(JsonRead::IsInteger(width) && JsonRead::IsInteger(height)) << entry.path();
        EXPECT_TRUE(Tilemap::WithinCaps(width->GetInt(), height->GetInt()))
            << entry.path() << ": " << width->GetInt() << " x " << height->GetInt();
    }
}

TEST(ShippedData, ExactCaseCheckTellsCaseApart)
{
    EXPECT_TRUE(ExistsWithExactCase(kAssets, "../data/scenemanager.json"));
    EXPECT_FALSE(ExistsWithExactCase(kAssets, "../data/SceneManager.json"));
    EXPECT_FALSE(ExistsWithExactCase(kAssets, "../Data/scenemanager.json"));
    EXPECT_FALSE(ExistsWithExactCase(kAssets, "../data/nothing.json"));
}
