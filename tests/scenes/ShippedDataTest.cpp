// Checks over the shipped game/data tree: every file the code or another file
// names exists with that exact case, parses, and follows the rules the game's
// code relies on. Later work adds its own rules here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GameObject.h"
#include "JsonFile.h"
#include "JsonRead.h"
#include "ObjectReader.h"
#include "PlayedFrames.h"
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

// Every JSON file under game/data, in a stable order.
std::vector<fs::path> DataJsonFiles()
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kData)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

const JsonValue* SheetOf(const JsonFile& file)
{
    return JsonRead::FindObject(JsonRead::FindObject(&file.document, "Sprite"), "SpriteSource");
}

// Cells of the sheet an object file names, 0 without one.
int SheetCells(const JsonFile& file)
{
    const JsonValue* sheet = SheetOf(file);
    return JsonRead::TruncatedInt(sheet, "MaxRow") * JsonRead::TruncatedInt(sheet, "MaxCol");
}

// A design file as the game names it ("./Stats/Stats_Player"), read from
// "../data/design/" + name + ".json" like LoadDesignJson does.
JsonFile ReadDesign(const std::string& name)
{
    return JsonFile::Read((kData / "design" / (name + ".json")).lexically_normal().string());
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

TEST(ShippedData, EveryBehaviorTypeIsAFactoryNameAndEveryColliderACircle)
{
    // The behaviour factory's names, exact case, whether or not the class has landed yet.
    const std::set<std::string> factoryNames = {
        "Player",        "dog",           "eye",          "skully",        "unicorn",
        "beam",          "UI_Health",     "UI_Winscreen", "UI_Shield",     "Spell",
        "Interactable",  "UI_RockBorder", "UI_TreeBorder", "UI_BarDecor",  "Spawner",
        "UI_MoveIndicator", "HoC",        "SpellIcon",    "Moon"};
    ASSERT_EQ(factoryNames.size(), 19u);
    int behaviours = 0;
    for (const fs::path& path : DataJsonFiles()) {
        const JsonFile file = JsonFile::Read(path.string());
        if (const JsonValue* behavior = JsonRead::Find(&file.document, "Behavior")) {
            ++behaviours;
            const JsonValue* type = JsonRead::Find(behavior, "Type");
            ASSERT_TRUE(JsonRead::IsString(type)) << path;
            EXPECT_TRUE(factoryNames.count(JsonRead::ToString(type))) << JsonRead::ToString(type) << " in " << path;
        }
        // Any other collider type gives no collider, silently.
        if (const JsonValue* collider = JsonRead::Find(&file.document, "Collider")) {
            EXPECT_EQ(JsonRead::String(collider, "Type"), "Circle") << path;
        }
    }
    EXPECT_GE(behaviours, 2);
}

TEST(ShippedData, EveryAnimationStepsAndStaysInItsSheet)
{
    int animations = 0;
    for (const fs::path& path : DataJsonFiles()) {
        const JsonFile file = JsonFile::Read(path.string());
        const JsonValue* animation = JsonRead::FindObject(JsonRead::FindObject(&file.document, "Sprite"), "Animation");
        if (!animation) {
            continue;
        }
        ++animations;
        // A duration of 0 (or a missing one) steps a cell on every update.
        EXPECT_GT(JsonRead::Float(animation, "FrameDuration"), 0.0f) << path;
        const int start = JsonRead::Integer(animation, "FrameStart");
        const int end = JsonRead::Integer(animation, "FrameEnd");
        const int index = JsonRead::Integer(animation, "FrameIndex");
        EXPECT_LE(0, start) << path;
        EXPECT_LT(start, end) << path;
        EXPECT_LE(end, SheetCells(file)) << path;
        EXPECT_TRUE(start <= index && index < end) << path;
    }
    EXPECT_GE(animations, 2);
}

TEST(ShippedData, PlayerAndSpellObjectsAreWhatTheirBehavioursExpect)
{
    struct Case {
        const char* object;
        const char* tag;
        const char* behavior;
        int rows;
        int cols;
        FrameRange archetype;  // the animation the object file starts with
    };
    const Case cases[] = {
        {"player", "PLAYER", "Player", 6, 11, {"Idle", 0, 6}},
        {"Spell", "SPELL", "Spell", 4, 8, {"Light", 3, 6}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ExistsWithExactCase(kAssets, DataFile(c.object))) << c.object;
        const JsonFile file = ReadData(c.object);
        ASSERT_TRUE(file.parsed) << c.object;
        EXPECT_EQ(JsonRead::String(&file.document, "Tag"), c.tag) << c.object;
        EXPECT_EQ(JsonRead::String(JsonRead::Find(&file.document, "Behavior"), "Type"), c.behavior) << c.object;
        EXPECT_EQ(JsonRead::TruncatedInt(SheetOf(file), "MaxRow"), c.rows) << c.object;
        EXPECT_EQ(JsonRead::TruncatedInt(SheetOf(file), "MaxCol"), c.cols) << c.object;
        const JsonValue* animation = JsonRead::FindObject(JsonRead::FindObject(&file.document, "Sprite"), "Animation");
        EXPECT_EQ(JsonRead::Integer(animation, "FrameStart"), c.archetype.first) << c.object;
        EXPECT_EQ(JsonRead::Integer(animation, "FrameEnd"), c.archetype.end) << c.object;
        EXPECT_TRUE(JsonRead::Bool(animation, "IsRunning")) << c.object;
        EXPECT_TRUE(JsonRead::Bool(animation, "IsLooping")) << c.object;
        EXPECT_NE(JsonRead::Find(&file.document, "Collider"), nullptr) << c.object;
    }
    // The player moves by writing its position; its collider keeps the radius
    // read with the file (half of |scale x| 80) whichever way it faces.
    const JsonFile player = ReadData("player");
    EXPECT_EQ(JsonRead::Find(&player.document, "Physics"), nullptr);
    EXPECT_FLOAT_EQ(std::abs(JsonRead::Float(TransformOf(player), "scale-x")), 80.0f);
    EXPECT_FLOAT_EQ(std::abs(JsonRead::Float(TransformOf(player), "scale-y")), 80.0f);
    EXPECT_NEAR(JsonRead::Float(TransformOf(player), "PivotY"), -60.0f, 10.0f);
}

TEST(ShippedData, TheFramesTheBehavioursPlayFitTheirSheets)
{
    const struct {
        const char* object;
        const FrameRange* begin;
        const FrameRange* end;
    } sheets[] = {
        {"player", std::begin(kPlayerFrames), std::end(kPlayerFrames)},
        {"Spell", std::begin(kSpellFrames), std::end(kSpellFrames)},
    };
    for (const auto& sheet : sheets) {
        const int cells = SheetCells(ReadData(sheet.object));
        for (const FrameRange* range = sheet.begin; range != sheet.end; ++range) {
            EXPECT_LE(0, range->first) << sheet.object << " " << range->name;
            EXPECT_LE(range->end, cells) << sheet.object << " " << range->name;
        }
    }
}

TEST(ShippedData, DesignStatsHoldEveryKeyTheCodeReads)
{
    ASSERT_TRUE(ExistsWithExactCase(kAssets, "../data/design/./Stats/Stats_Player.json"));
    ASSERT_TRUE(ExistsWithExactCase(kAssets, "../data/design/./Stats/Stats_Spells.json"));

    const JsonFile player = ReadDesign("./Stats/Stats_Player");
    ASSERT_TRUE(player.parsed);
    const auto number = [](const JsonValue* block, const char* key) {
        EXPECT_TRUE(JsonRead::IsNumber(JsonRead::Find(block, key))) << key;
        return JsonRead::Float(block, key);
    };
    EXPECT_GE(number(&player.document, "StartHP"), 1.0f);
    EXPECT_GE(number(&player.document, "StartShield"), 0.0f);
    EXPECT_GT(number(&player.document, "MoveSpeed"), 0.0f);
    EXPECT_GT(number(&player.document, "CastSpeed"), 0.0f);
    EXPECT_GT(number(&player.document, "SpellHoldSpeed"), 0.0f);

    const JsonFile spells = ReadDesign("./Stats/Stats_Spells");
    ASSERT_TRUE(spells.parsed);
    const std::vector<std::vector<const char*>> blocks = {
        {"Light"},     {"Fire"},  {"Fire", "FireFractals"},  {"Lightning"},          {"Lightning", "LightningFractals"},
        {"Water"},     {"Water", "WaterFractal"},           {"Water", "WaterRipple"}, {"Water", "WaterBurst"},
    };
    for (const std::vector<const char*>& names : blocks) {
        const JsonValue* block = &spells.document;
        std::string where;
        for (const char* name : names) {
            block = JsonRead::FindObject(block, name);
            where += std::string("/") + name;
        }
        ASSERT_NE(block, nullptr) << where;
        SCOPED_TRACE(where);
        EXPECT_GT(number(block, "Speed"), 0.0f);
        EXPECT_GT(number(block, "LifeTimer"), 0.0f);
        EXPECT_GE(number(block, "Damage"), 1.0f);
    }
}

TEST(ShippedData, PlayerAndSpellArePreloaded)
{
    std::set<std::string> preloaded;
    for (const std::string& group : PreloadGroups()) {
        for (const std::string& object : MemberNamesOf(group)) {
            preloaded.insert(object);
        }
    }
    EXPECT_TRUE(preloaded.count("player"));
    EXPECT_TRUE(preloaded.count("Spell"));
}

namespace {

// The scene-emitter layers that callers fire once by setting the counter to 0.
bool IsFiredLayer(int n)
{
    return (n >= 8 && n <= 11) || n == 16 || n == 19 || (n >= 21 && n <= 24);
}

void ExpectSceneEmitterLayer(int n, const JsonValue* layer)
{
    SCOPED_TRACE("layer " + std::to_string(n));
    ASSERT_NE(layer, nullptr);
    const auto integer = [layer](const char* key) {
        EXPECT_TRUE(JsonRead::IsInteger(JsonRead::Find(layer, key))) << key;
        return JsonRead::Integer(layer, key);
    };
    // Every layer: R(N) of a "Rand" key or the spawn radius needs N >= 1; an
    // image (checked to exist below); its own location, not its owner's; and
    // a path that leaves from the spawn point.
    for (const char* key : {"LifetimeRand", "SpeedRand", "SlopeRand", "AlphaRand", "OffsetRand", "SizeRand",
                            "RotationRand", "SpawnRadius"}) {
        EXPECT_GE(integer(key), 1) << key;
    }
    EXPECT_TRUE(JsonRead::IsString(JsonRead::Find(layer, "Image")));
    EXPECT_FALSE(JsonRead::Bool(layer, "LocAtParent"));
    const int power = integer("Power");
    EXPECT_TRUE(power == 0 || power == 1) << power;
    EXPECT_NE(integer("Slope"), 0);

    const bool active = JsonRead::Bool(layer, "IsActive");
    const int rate = integer("ParticleRate");
    const int counter = integer("ParticleRateCounter");
    const int perUpdate = integer("ParticlesPerUpdate");
    const int limit = integer("ParticleLimit");
    if (IsFiredLayer(n)) {
        // Active, and silent until fired: a rate or counter of 0 or more would
        // burst at scene start or fire again by itself.
        EXPECT_TRUE(active);
        EXPECT_EQ(rate, -1);
        EXPECT_EQ(counter, -1);
        EXPECT_GE(perUpdate, 1);
        EXPECT_GE(limit, perUpdate);
    } else if (n >= 12 && n <= 15) {
        // Trails are fed one particle at a time by their spells.
        EXPECT_TRUE(active);
        EXPECT_EQ(perUpdate, 0);
        EXPECT_GT(limit, 0);
    } else if (n == 17 || n == 18 || n == 20) {
        // Continuous: the charge glow and the footsteps start off, the shield aura on.
        EXPECT_EQ(active, n == 20);
        EXPECT_GE(rate, 0);
        EXPECT_GE(counter, 0);
        EXPECT_GE(perUpdate, 1);
        EXPECT_GT(limit, 0);
    } else if (n <= 7) {
        EXPECT_FALSE(active) << "placeholder layers stay off until their use lands";
    }
}

}  // namespace

TEST(ShippedData, SceneEmittersKeepTheLayerRules)
{
    int emitters = 0;
    for (const fs::path& path : DataJsonFiles()) {
        const JsonFile file = JsonFile::Read(path.string());
        const JsonValue* block = JsonRead::FindObject(&file.document, "ParticleEmitter");
        const int count = JsonRead::Integer(block, "LayerCount");
        if (count < 25) {
            continue;
        }
        ++emitters;
        SCOPED_TRACE(path.string());
        // On the MASTER layer (never PAUSE, which outlives its scene), and its
        // own quad shows nothing.
        EXPECT_EQ(JsonRead::String(&file.document, "Tag"), "MASTER");
        const JsonValue* sprite = JsonRead::FindObject(&file.document, "Sprite");
        EXPECT_TRUE((JsonRead::Float(TransformOf(file), "scale-x") == 0.0f &&
                     JsonRead::Float(TransformOf(file), "scale-y") == 0.0f) ||
                    (JsonRead::Has(sprite, "Alpha") && JsonRead::Float(sprite, "Alpha") == 0.0f));
        for (int n = 0; n < count; ++n) {
            ExpectSceneEmitterLayer(n, JsonRead::FindObject(block, std::to_string(n).c_str()));
        }
    }
    EXPECT_GE(emitters, 1);
    EXPECT_TRUE(IsObjectFile("particleEmitter_greenLevel"));
}

TEST(ShippedData, EveryParticleImageExists)
{
    int images = 0;
    for (const fs::path& path : DataJsonFiles()) {
        const JsonFile file = JsonFile::Read(path.string());
        const JsonValue* block = JsonRead::FindObject(&file.document, "ParticleEmitter");
        const int count = JsonRead::Integer(block, "LayerCount");
        for (int n = 0; n < count; ++n) {
            const JsonValue* layer = JsonRead::FindObject(block, std::to_string(n).c_str());
            ++images;
            // Without an image string a layer draws with no texture at all.
            ASSERT_TRUE(JsonRead::IsString(JsonRead::Find(layer, "Image"))) << path << " layer " << n;
            const std::string image = JsonRead::String(layer, "Image");
            EXPECT_TRUE(ExistsWithExactCase(kAssets, image)) << image << " named by " << path << " layer " << n;
        }
    }
    EXPECT_GT(images, 0);
}
