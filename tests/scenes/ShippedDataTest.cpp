// Checks over the shipped game/data tree: every file the code or another file
// names exists with that exact case, parses, and follows the rules the game's
// code relies on. Later work adds its own rules here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BehaviorFactory.h"
#include "CircleCollider.h"
#include "GameObject.h"
#include "ImageFile.h"
#include "JsonFile.h"
#include "JsonRead.h"
#include "ObjectLayer.h"
#include "ObjectReader.h"
#include "ParticleEmitter.h"
#include "PlayedFrames.h"
#include "Tilemap.h"
#include "UIWinscreen.h"
#include "Vec4.h"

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
        // A sprite's sheet, and a tile map's, which is made whenever its key is there.
        for (const char* block : {"Sprite", "Tilemap"}) {
            const JsonValue* source = JsonRead::FindObject(JsonRead::FindObject(&file.document, block), "SpriteSource");
            if (!source || (!JsonRead::Has(source, "FileName") && std::string(block) == "Sprite")) {
                continue;
            }
            ++images;
            const std::string image = JsonRead::String(source, "FileName");
            EXPECT_FALSE(image.empty()) << entry.path();
            EXPECT_TRUE(ExistsWithExactCase(kAssets, image)) << image << " named by " << entry.path();
            // Without both sizes the sprite reader ignores the image, and the
            // tile map cuts it into no cells.
            EXPECT_TRUE(JsonRead::IsNumber(JsonRead::Find(source, "MaxRow"))) << entry.path();
            EXPECT_TRUE(JsonRead::IsNumber(JsonRead::Find(source, "MaxCol"))) << entry.path();
        }
    }
    EXPECT_GT(images, 0);
}

TEST(ShippedData, EveryImageLoadsThroughTheGameReaderAndSplitsIntoItsCells)
{
    // Each sheet (rows, columns) an image is cut into, with the |scale x| :
    // |scale y| of the quad that shows it, and the particle images (1, 1).
    struct Cut {
        int rows;
        int cols;
        float aspect;
        std::string object;
    };
    std::map<std::string, std::vector<Cut>> grids;
    for (const fs::path& path : DataJsonFiles()) {
        const JsonFile file = JsonFile::Read(path.string());
        const float sx = std::abs(JsonRead::Float(TransformOf(file), "scale-x"));
        const float sy = std::abs(JsonRead::Float(TransformOf(file), "scale-y"));
        for (const char* block : {"Sprite", "Tilemap"}) {
            const JsonValue* source = JsonRead::FindObject(JsonRead::FindObject(&file.document, block), "SpriteSource");
            if (JsonRead::IsString(JsonRead::Find(source, "FileName"))) {
                grids[JsonRead::String(source, "FileName")].push_back(
                    {JsonRead::TruncatedInt(source, "MaxRow"), JsonRead::TruncatedInt(source, "MaxCol"),
                     sy > 0.0f ? sx / sy : 0.0f, path.filename().string()});
            }
        }
        const JsonValue* emitter = JsonRead::FindObject(&file.document, "ParticleEmitter");
        for (int n = 0; n < JsonRead::Integer(emitter, "LayerCount"); ++n) {
            const JsonValue* layer = JsonRead::FindObject(emitter, std::to_string(n).c_str());
            if (JsonRead::IsString(JsonRead::Find(layer, "Image"))) {
                grids[JsonRead::String(layer, "Image")].push_back({1, 1, 1.0f, path.filename().string()});
            }
        }
    }
    ASSERT_FALSE(grids.empty());
    for (const auto& [image, cuts] : grids) {
        SCOPED_TRACE(image);
        // The reader refuses what is not a PNG or is wider or taller than
        // its cap; the sprite would then draw with no picture at all.
        const std::optional<ImageFile::Image> read = ImageFile::ReadPng((kAssets / image).lexically_normal().string());
        ASSERT_TRUE(read.has_value());
        for (const Cut& cut : cuts) {
            SCOPED_TRACE(cut.object);
            ASSERT_GE(cut.rows, 1);
            ASSERT_GE(cut.cols, 1);
            EXPECT_EQ(read->width % cut.cols, 0) << cut.cols << " columns";
            EXPECT_EQ(read->height % cut.rows, 0) << cut.rows << " rows";
            // A sheet's cells have the shape of the quad that shows them, so
            // a cell is drawn undistorted (a single picture may stretch: the
            // bars do).
            if (cut.rows * cut.cols > 1) {
                const float cellAspect = static_cast<float>(read->width / cut.cols) / static_cast<float>(read->height / cut.rows);
                EXPECT_NEAR(cellAspect, cut.aspect, 0.01f * cut.aspect) << cut.rows << " x " << cut.cols;
            }
        }
    }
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

// ---- Every object file, key by key -----------------------------------------

namespace {

enum class Kind {
    Block,        // a JSON object
    Number,       // integer or real
    Integer,      // a JSON integer: the reader takes nothing else
    Count,        // a JSON integer of at least 1: a division or a remainder takes it
    Bool,         // true or false: anything else reads as false
    String,
    LayerName,    // a name of the layer table: any other gives BACKGROUND, silently
    IntegerRows,  // an array of arrays of JSON integers
};

// Every key an object file may hold, spelt as its reader spells it ("#" is a
// layer number of the emitter), and what its value must be. A key not here
// is ignored by every reader, so a misspelt one loses its value silently.
const std::map<std::string, Kind> kObjectKeys = {
    {"Tag", Kind::LayerName},
    {"Active", Kind::Bool},
    {"Transform", Kind::Block},
    {"Transform/x", Kind::Number},
    {"Transform/y", Kind::Number},
    {"Transform/rotation", Kind::Number},
    {"Transform/scale-x", Kind::Number},
    {"Transform/scale-y", Kind::Number},
    {"Transform/PivotX", Kind::Number},
    {"Transform/PivotY", Kind::Number},
    {"Physics", Kind::Block},
    {"Physics/x", Kind::Number},
    {"Physics/y", Kind::Number},
    {"Physics/rotation", Kind::Number},
    {"Sprite", Kind::Block},
    {"Sprite/SpriteSource", Kind::Block},
    {"Sprite/SpriteSource/FileName", Kind::String},
    {"Sprite/SpriteSource/MaxRow", Kind::Count},
    {"Sprite/SpriteSource/MaxCol", Kind::Count},
    {"Sprite/Text", Kind::String},
    {"Sprite/Alpha", Kind::Number},
    {"Sprite/FrameIndex", Kind::Number},
    {"Sprite/Animation", Kind::Block},
    {"Sprite/Animation/FrameIndex", Kind::Integer},
    {"Sprite/Animation/FrameStart", Kind::Integer},
    {"Sprite/Animation/FrameEnd", Kind::Integer},
    {"Sprite/Animation/FrameCount", Kind::Integer},
    {"Sprite/Animation/FrameDelay", Kind::Number},
    {"Sprite/Animation/FrameDuration", Kind::Number},
    {"Sprite/Animation/IsRunning", Kind::Bool},
    {"Sprite/Animation/IsLooping", Kind::Bool},
    {"Collider", Kind::Block},
    {"Collider/Type", Kind::String},
    {"Collider/OffsetX", Kind::Number},
    {"Collider/OffsetY", Kind::Number},
    {"Collider/RadiusOveride", Kind::Number},
    {"Tilemap", Kind::Block},
    {"Tilemap/SpriteSource", Kind::Block},
    {"Tilemap/SpriteSource/FileName", Kind::String},
    {"Tilemap/SpriteSource/MaxRow", Kind::Count},
    {"Tilemap/SpriteSource/MaxCol", Kind::Count},
    {"Tilemap/Width", Kind::Integer},
    {"Tilemap/Height", Kind::Integer},
    {"Tilemap/Data", Kind::IntegerRows},
    {"Behavior", Kind::Block},
    {"Behavior/Type", Kind::String},
    {"Behavior/FunctionToCall", Kind::String},
    {"Behavior/ISystemNeeded", Kind::Integer},
    {"Behavior/Val2Pass", Kind::Integer},
    {"Behavior/Margin", Kind::Integer},
    {"Behavior/Element", Kind::Integer},
    {"ParticleEmitter", Kind::Block},
    {"ParticleEmitter/LayerCount", Kind::Integer},
    {"ParticleEmitter/#", Kind::Block},
    {"ParticleEmitter/#/Image", Kind::String},
    {"ParticleEmitter/#/IsActive", Kind::Bool},
    {"ParticleEmitter/#/LocAtParent", Kind::Bool},
    {"ParticleEmitter/#/LocX", Kind::Integer},
    {"ParticleEmitter/#/LocY", Kind::Integer},
    {"ParticleEmitter/#/ParticleLimit", Kind::Integer},
    {"ParticleEmitter/#/ParticleRate", Kind::Integer},
    {"ParticleEmitter/#/ParticleRateCounter", Kind::Integer},
    {"ParticleEmitter/#/ParticlesPerUpdate", Kind::Integer},
    {"ParticleEmitter/#/Power", Kind::Integer},
    {"ParticleEmitter/#/Lifetime", Kind::Integer},
    {"ParticleEmitter/#/Speed", Kind::Integer},
    {"ParticleEmitter/#/Slope", Kind::Integer},
    {"ParticleEmitter/#/Alpha", Kind::Integer},
    {"ParticleEmitter/#/AlphaDec", Kind::Integer},
    {"ParticleEmitter/#/Offset", Kind::Integer},
    {"ParticleEmitter/#/Size", Kind::Integer},
    {"ParticleEmitter/#/SizeDec", Kind::Integer},
    {"ParticleEmitter/#/Rotation", Kind::Integer},
    {"ParticleEmitter/#/FullRand", Kind::Integer},  // jitter of rand() mod N, where 0 and 1 mean none
    // R(N) takes the remainder by every random range and the spawn radius.
    {"ParticleEmitter/#/LifetimeRand", Kind::Count},
    {"ParticleEmitter/#/SpeedRand", Kind::Count},
    {"ParticleEmitter/#/SlopeRand", Kind::Count},
    {"ParticleEmitter/#/AlphaRand", Kind::Count},
    {"ParticleEmitter/#/OffsetRand", Kind::Count},
    {"ParticleEmitter/#/SizeRand", Kind::Count},
    {"ParticleEmitter/#/RotationRand", Kind::Count},
    {"ParticleEmitter/#/SpawnRadius", Kind::Count},
};

bool IsLayerNumber(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsOfKind(const JsonValue& value, Kind kind)
{
    switch (kind) {
    case Kind::Block:
        return value.IsObject();
    case Kind::Number:
        return JsonRead::IsNumber(&value);
    case Kind::Integer:
        return JsonRead::IsInteger(&value);
    case Kind::Count:
        return JsonRead::IsInteger(&value) && JsonRead::ToInteger(&value) >= 1;
    case Kind::Bool:
        return value.IsBool();
    case Kind::String:
        return value.IsString();
    case Kind::LayerName: {
        const std::string name = JsonRead::ToString(&value);
        return value.IsString() && (name == "BACKGROUND" || ObjectLayer::FromName(name) != ObjectLayer::Background);
    }
    case Kind::IntegerRows: {
        const std::vector<const JsonValue*> rows = JsonRead::Elements(&value);
        return value.IsArray() && std::all_of(rows.begin(), rows.end(), [](const JsonValue* row) {
                   const std::vector<const JsonValue*> cells = JsonRead::Elements(row);
                   return row->IsArray() && std::all_of(cells.begin(), cells.end(), JsonRead::IsInteger);
               });
    }
    }
    return false;
}

// One line per key of `block` that no reader takes or that holds the wrong
// kind of value, its inner blocks included. `where` is the block's path in
// the file ("" for the root) and `row` the same with "#" for layer numbers.
void CheckKeys(const JsonValue& block, const std::string& row, const std::string& where,
               std::vector<std::string>& problems)
{
    for (auto it = block.MemberBegin(); it != block.MemberEnd(); ++it) {
        const std::string name = it->name.GetString();
        const std::string at = where.empty() ? name : where + "/" + name;
        const std::string key =
            (row.empty() ? "" : row + "/") + (row == "ParticleEmitter" && IsLayerNumber(name) ? "#" : name);
        const auto rule = kObjectKeys.find(key);
        if (rule == kObjectKeys.end()) {
            problems.push_back("no reader takes " + at);
        } else if (!IsOfKind(it->value, rule->second)) {
            problems.push_back(at + " holds the wrong kind of value");
        } else if (rule->second == Kind::Block) {
            CheckKeys(it->value, key, at, problems);
        }
    }
}

// The files that list names instead of describing an object: the scene
// list, the preload list, its groups and the scene files.
std::set<fs::path> ListFiles()
{
    std::set<fs::path> lists = {kData / "scenemanager.json", kData / "PreLoader.json"};
    for (const std::string& name : SceneFiles()) {
        lists.insert(kData / (name + ".json"));
    }
    for (const std::string& group : PreloadGroups()) {
        lists.insert(kData / (group + ".json"));
    }
    return lists;
}

// Design files live under design/; the spawners' object files share the
// folder, under design/Objects.
bool IsDesignFile(const fs::path& path)
{
    const fs::path relative = path.lexically_normal().lexically_relative(kData);
    const auto first = relative.begin();
    return first != relative.end() && *first == "design" && std::next(first) != relative.end() &&
           *std::next(first) != "Objects";
}

// Every object file under game/data: whatever is neither a list nor a design file.
std::vector<fs::path> ObjectFiles()
{
    const std::set<fs::path> lists = ListFiles();
    std::vector<fs::path> objects;
    for (const fs::path& path : DataJsonFiles()) {
        if (!lists.count(path) && !IsDesignFile(path)) {
            objects.push_back(path);
        }
    }
    return objects;
}

}  // namespace

TEST(ShippedData, EveryObjectFileHoldsOnlyKeysItsReadersTakeInTheKindsTheyTake)
{
    const std::vector<fs::path> objects = ObjectFiles();
    ASSERT_GT(objects.size(), 50u);
    for (const fs::path& path : objects) {
        const JsonFile file = JsonFile::Read(path.string());
        ASSERT_TRUE(file.document.IsObject()) << path;
        std::vector<std::string> problems;
        CheckKeys(file.document, "", "", problems);
        EXPECT_EQ(problems, std::vector<std::string>{}) << path;
        // Without all three the sprite gets no sheet and draws untextured.
        if (const JsonValue* source = SheetOf(file)) {
            for (const char* key : {"FileName", "MaxRow", "MaxCol"}) {
                EXPECT_TRUE(JsonRead::Has(source, key)) << path << " has a sheet without " << key;
            }
        }
    }
}

TEST(ShippedData, KeyChecksTellWrongKeysAndKindsApart)
{
    struct Case {
        const char* json;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {R"({"Tag": "ENEMY", "Active": false, "Sprite": {"SpriteSource": {"MaxRow": 1, "MaxCol": 3}}})", {}},
        {R"({"ParticleEmitter": {"LayerCount": 1, "0": {"SpawnRadius": 1, "Image": "a.png"}}})", {}},
        {R"({"Tag": "Enemy"})", {"Tag holds the wrong kind of value"}},
        {R"({"Tag": ""})", {"Tag holds the wrong kind of value"}},
        {R"({"Active": 1})", {"Active holds the wrong kind of value"}},
        {R"({"transform": {}})", {"no reader takes transform"}},
        {R"({"Transform": {"scale-X": 2}})", {"no reader takes Transform/scale-X"}},
        {R"({"Sprite": {"SpriteSource": {"MaxCol": 0}}})",
         {"Sprite/SpriteSource/MaxCol holds the wrong kind of value"}},
        {R"({"Sprite": {"SpriteSource": {"MaxRow": 2.5}}})",
         {"Sprite/SpriteSource/MaxRow holds the wrong kind of value"}},
        {R"({"ParticleEmitter": {"0": {"SizeRand": 0}}})",
         {"ParticleEmitter/0/SizeRand holds the wrong kind of value"}},
        {R"({"Tilemap": {"Data": [[0, 1.5]]}})", {"Tilemap/Data holds the wrong kind of value"}},
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        document.Parse(c.json);
        std::vector<std::string> problems;
        CheckKeys(document, "", "", problems);
        EXPECT_EQ(problems, c.problems) << c.json;
    }
}

TEST(ShippedData, ScenesAndPreloadGroupsListOnlyObjectFiles)
{
    // A list or a design file named as an object would make an object of keys
    // no reader takes.
    const std::set<fs::path> lists = ListFiles();
    std::vector<std::string> namers = SceneFiles();
    for (const std::string& group : PreloadGroups()) {
        namers.push_back(group);
    }
    for (const std::string& namer : namers) {
        for (const std::string& name : MemberNamesOf(namer)) {
            const fs::path path = (kData / (name + ".json")).lexically_normal();
            EXPECT_FALSE(lists.count(path)) << namer << " lists the list " << name;
            EXPECT_FALSE(IsDesignFile(path)) << namer << " lists the design file " << name;
        }
    }
}

TEST(ShippedData, EverySpriteStartsOnACellOfItsSheet)
{
    // A frame of C x R or more lies outside the image and shows its mirrored edge.
    int sheets = 0;
    for (const fs::path& path : ObjectFiles()) {
        const JsonFile file = JsonFile::Read(path.string());
        if (!JsonRead::IsString(JsonRead::Find(SheetOf(file), "FileName"))) {
            continue;
        }
        ++sheets;
        const int frame = JsonRead::TruncatedInt(JsonRead::FindObject(&file.document, "Sprite"), "FrameIndex");
        EXPECT_LE(0, frame) << path;
        EXPECT_LT(frame, SheetCells(file)) << path;
    }
    EXPECT_GT(sheets, 50);
}

TEST(ShippedData, EveryEmitterHoldsEachLayerItCountsAndEveryPathLeavesItsOrigin)
{
    int emitters = 0;
    for (const fs::path& path : ObjectFiles()) {
        const JsonFile file = JsonFile::Read(path.string());
        const JsonValue* block = JsonRead::FindObject(&file.document, "ParticleEmitter");
        if (!block) {
            continue;
        }
        ++emitters;
        SCOPED_TRACE(path.filename().string());
        // Layers are read by number up to the count: a missing one reads as
        // all zeros, and one past the count is never read.
        const int count = JsonRead::Integer(block, "LayerCount");
        std::set<std::string> expected;
        for (int n = 0; n < count; ++n) {
            expected.insert(std::to_string(n));
        }
        std::set<std::string> layers;
        for (const std::string& name : JsonRead::MemberNames(block)) {
            if (name != "LayerCount") {
                layers.insert(name);
            }
        }
        EXPECT_EQ(layers, expected);
        // The path starts at (-c / slope) ^ (1 / power) whenever the power is not 0.
        for (const std::string& name : layers) {
            const JsonValue* layer = JsonRead::FindObject(block, name.c_str());
            if (JsonRead::Integer(layer, "Power") != 0) {
                EXPECT_NE(JsonRead::Integer(layer, "Slope"), 0) << "layer " << name;
            }
        }
    }
    EXPECT_GE(emitters, 6);
}

namespace {

// The behaviour factory's rows, exact case.
const std::set<std::string> kFactoryRows = {"Player", "UI_Health", "UI_Shield", "Spell",   "UI_BarDecor", "Moon",
                                            "Spawner", "dog",      "eye",       "HoC",     "skully",      "beam",
                                            "unicorn", "Interactable",
                                            "UI_MoveIndicator", "UI_RockBorder", "UI_TreeBorder", "SpellIcon",
                                            "UI_Winscreen"};
// Objects shipped ahead of their behaviour classes: until a row for the name
// lands their "Type" gives no behaviour and the object stays inert. Move a
// name to the rows above when its row lands.
const std::set<std::string> kPendingRows = {};

}  // namespace

TEST(ShippedData, EveryBehaviorTypeIsAFactoryNameAndEveryColliderACircle)
{
    int behaviours = 0;
    for (const fs::path& path : DataJsonFiles()) {
        const JsonFile file = JsonFile::Read(path.string());
        if (const JsonValue* behavior = JsonRead::Find(&file.document, "Behavior")) {
            ++behaviours;
            const JsonValue* type = JsonRead::Find(behavior, "Type");
            ASSERT_TRUE(JsonRead::IsString(type)) << path;
            const std::string name = JsonRead::ToString(type);
            EXPECT_TRUE(kFactoryRows.count(name) || kPendingRows.count(name)) << name << " in " << path;
        }
        // Any other collider type gives no collider, silently.
        if (const JsonValue* collider = JsonRead::Find(&file.document, "Collider")) {
            EXPECT_EQ(JsonRead::String(collider, "Type"), "Circle") << path;
        }
    }
    EXPECT_GE(behaviours, 2);
}

TEST(ShippedData, EveryShippedBehaviourTypeBuildsItsBehaviour)
{
    // The reader drops an unknown "Type" silently: the object would stand
    // there inert, and an enemy among them would keep level 4 open for good.
    std::set<std::string> types;
    for (const fs::path& path : DataJsonFiles()) {
        const JsonFile file = JsonFile::Read(path.string());
        const std::string type = JsonRead::String(JsonRead::Find(&file.document, "Behavior"), "Type");
        if (!type.empty() && !kPendingRows.count(type)) {
            types.insert(type);
        }
    }
    EXPECT_TRUE(types.count("skully") && types.count("unicorn"));
    for (const std::string& type : types) {
        rapidjson::Document document;
        document.Parse((R"({"Behavior": {"Type": ")" + type + R"("}})").c_str());
        GameObject object("shipped");
        ParseBehavior(document, object);
        EXPECT_NE(object.GetComponent(ComponentType::Behavior), nullptr) << type << " has no factory row";
    }
}

TEST(ShippedData, PendingBehaviourNamesHaveNoFactoryRowYet)
{
    // Once a row lands its name must leave the pending list, so the list
    // never hides a misspelt "Type".
    for (const std::string& name : kPendingRows) {
        rapidjson::Document document;
        document.Parse((R"({"Behavior": {"Type": ")" + name + R"("}})").c_str());
        GameObject object("pending");
        ParseBehavior(document, object);
        EXPECT_EQ(object.GetComponent(ComponentType::Behavior), nullptr) << name << " has a row now";
    }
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

namespace {

// The cells the level's behaviours and its decoration show, as [first, end).
constexpr FrameRange kMoonFrames[] = {{"full to almost none", 0, 8}};
constexpr FrameRange kSpellIconFrames[] = {{"normal", 0, 4}, {"highlighted", 4, 8}};
constexpr FrameRange kRockFrames[] = {{"three themes of three", 0, 9}};
constexpr FrameRange kTreeFrames[] = {{"three themes of two", 0, 6}};

}  // namespace

TEST(ShippedData, TheFramesTheBehavioursPlayFitTheirSheets)
{
    const struct {
        const char* object;
        const FrameRange* begin;
        const FrameRange* end;
    } sheets[] = {
        {"player", std::begin(kPlayerFrames), std::end(kPlayerFrames)},
        {"Spell", std::begin(kSpellFrames), std::end(kSpellFrames)},
        {"ENEMY_Dog", std::begin(kDogFrames), std::end(kDogFrames)},
        {"eye_object", std::begin(kEyeFrames), std::end(kEyeFrames)},
        {"ENEMY_HoC", std::begin(kHoCFrames), std::end(kHoCFrames)},
        {"ENEMY_Skully", std::begin(kSkullyFrames), std::end(kSkullyFrames)},
        {"ENEMY_Skully2", std::begin(kSkullyFrames), std::end(kSkullyFrames)},
        {"ENEMY_Skully3", std::begin(kSkullyFrames), std::end(kSkullyFrames)},
        {"ENEMY_SkullyShot", std::begin(kSkullyShotFrames), std::end(kSkullyShotFrames)},
        {"unicorn", std::begin(kUnicornFrames), std::end(kUnicornFrames)},
        {"UI_moontimer", std::begin(kMoonFrames), std::end(kMoonFrames)},
        {"UI_lightspell_icon", std::begin(kSpellIconFrames), std::end(kSpellIconFrames)},
        {"UI_electricspell_icon", std::begin(kSpellIconFrames), std::end(kSpellIconFrames)},
        {"UI_firespell_icon", std::begin(kSpellIconFrames), std::end(kSpellIconFrames)},
        {"UI_waterspell_icon", std::begin(kSpellIconFrames), std::end(kSpellIconFrames)},
        {"rock10", std::begin(kRockFrames), std::end(kRockFrames)},
        {"tree", std::begin(kTreeFrames), std::end(kTreeFrames)},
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
    // Every design file the code names, as the code spells it.
    for (const char* name : {"./Stats/Stats_Player", "./Stats/Stats_Spells", "./Stats/Stats_MoonTimer", "./Stats/Stats_Dog",
                             "./Stats/Stats_Eye", "./Stats/Stats_Skully"}) {
        ASSERT_TRUE(ExistsWithExactCase(kAssets, "../data/design/" + std::string(name) + ".json")) << name;
    }

    const JsonFile player = ReadDesign("./Stats/Stats_Player");
    ASSERT_TRUE(player.parsed);
    const auto number = [](const JsonValue* block, const char* key) {
        EXPECT_TRUE(JsonRead::IsNumber(JsonRead::Find(block, key))) << key;
        return JsonRead::Float(block, key);
    };
    // Both are the bars' maxima, which their widths are divided by.
    EXPECT_GE(number(&player.document, "StartHP"), 1.0f);
    EXPECT_GE(number(&player.document, "StartShield"), 1.0f);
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

namespace {

std::set<std::string> Preloaded()
{
    std::set<std::string> preloaded;
    for (const std::string& group : PreloadGroups()) {
        for (const std::string& object : MemberNamesOf(group)) {
            preloaded.insert(object);
        }
    }
    return preloaded;
}

}  // namespace

TEST(ShippedData, PlayerAndSpellArePreloaded)
{
    const std::set<std::string> preloaded = Preloaded();
    EXPECT_TRUE(preloaded.count("player"));
    EXPECT_TRUE(preloaded.count("Spell"));
}

namespace {

// The scene-emitter layers that callers fire once by setting the counter to 0.
bool IsFiredLayer(int n)
{
    return n == 2 || (n >= 6 && n <= 11) || n == 16 || n == 19 || (n >= 21 && n <= 24) || n == 28;
}

// Layers fed one particle at a time through EmitAt: the spell trails and the
// enemies' element auras.
bool IsFedLayer(int n)
{
    return (n >= 12 && n <= 15) || (n >= 25 && n <= 27);
}

// What a scene does with its emitter's cursor trail (layers 0 and 1).
enum class Trail {
    On,    // the scene moves it to the mouse every update: it starts on
    Off,   // a level: the cursor is hidden, so the trail starts off
    Free,  // nothing moves it; either is fine
};

void ExpectSceneEmitterLayer(int n, const JsonValue* layer, Trail trail)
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
    // Read as ints, like every layer key.
    integer("LocX");
    integer("LocY");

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
        if (n == 2) {
            // A button's burst: a click while the last burst still flies
            // must find room for another.
            EXPECT_GT(limit, perUpdate);
        }
    } else if (IsFedLayer(n)) {
        // Active so their particles move and draw; only their feeders spawn.
        EXPECT_TRUE(active);
        EXPECT_EQ(perUpdate, 0);
        EXPECT_GT(limit, 0);
        if (n >= 25) {
            // Every enemy of the element feeds its aura once an update, and
            // every particle is a draw call: a short life and a cap keep a
            // crowd's auras cheap (a second at most, three layers of 120).
            EXPECT_LE(integer("Lifetime") + integer("LifetimeRand"), 50);
            EXPECT_LE(limit, 120);
        }
    } else {
        // Streams that spawn by themselves while on: the cursor trail, the
        // ambient motes, the charge glow and the footsteps (off until the mage
        // acts), the shield aura (on), and the boss's death streams (off until
        // it dies).
        if (n >= 17) {
            EXPECT_EQ(active, n == 20);
        } else if (n <= 1 && trail != Trail::Free) {
            EXPECT_EQ(active, trail == Trail::On);
        } else if (n >= 3 && n <= 5) {
            EXPECT_TRUE(active);
        }
        EXPECT_GE(rate, 0);
        EXPECT_GE(counter, 0);
        EXPECT_GE(perUpdate, 1);
        EXPECT_GT(limit, 0);
    }
}

// The camera a scene's emitter works under, and its trail. The menus and
// the shop stand at the origin (controls and credits keep the menu's
// camera), the levels and the game-over screen at the first area's middle.
// Layers 3 to 5 keep their file's place: a scene places the emitter that is
// current while it loads, the previous scene's, and its own takes over only
// at its first update. The range shares level 1's file under the menu's
// camera, so its motes are not placed.
struct EmitterScene {
    const char* scene;
    bool placed;
    float cameraX;
    float cameraY;
    Trail trail;
};

const EmitterScene kEmitterScenes[] = {
    {"Scene_Menu", true, 0, 0, Trail::On},
    {"Scene_Controls", true, 0, 0, Trail::On},
    {"Scene_Credits", true, 0, 0, Trail::On},
    {"Scene_Shop", true, 0, 0, Trail::On},
    {"Scene_Winning", true, 0, 0, Trail::Free},
    {"Scene_GameOver", true, 352, -380, Trail::Free},
    {"Scene_ShootingRange", false, 0, 0, Trail::Free},
    {"Scene_Level", true, 352, -380, Trail::Off},
    {"Scene_Level1", true, 352, -380, Trail::Off},
    {"Scene_Level2", true, 352, -380, Trail::Off},
    {"Scene_Level3", true, 352, -380, Trail::Off},
    {"Scene_Level4", true, 352, -380, Trail::Off},
};

bool IsSceneEmitterName(const std::string& name)
{
    return std::find(std::begin(ParticleEmitter::kSceneEmitterNames), std::end(ParticleEmitter::kSceneEmitterNames), name) !=
           std::end(ParticleEmitter::kSceneEmitterNames);
}

bool NamesAButton(const std::string& scene)
{
    for (const std::string& name : MemberNamesOf(scene)) {
        const JsonFile file = ReadData(name);
        if (JsonRead::String(JsonRead::FindObject(&file.document, "Behavior"), "Type") == "Interactable") {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(ShippedData, SceneEmittersKeepTheLayerRules)
{
    int checked = 0;
    for (const std::string& scene : SceneFiles()) {
        SCOPED_TRACE(scene);
        std::vector<std::string> emitters;
        for (const std::string& name : MemberNamesOf(scene)) {
            const JsonFile file = ReadData(name);
            if (JsonRead::Has(&file.document, "ParticleEmitter")) {
                emitters.push_back(name);
            }
        }
        // Buttons burst on the scene emitter, and the levels fire theirs
        // throughout. Only a listed name becomes the scene emitter; of two,
        // one would never be fired.
        const bool level = scene.starts_with("Scene_Level") && scene != "Scene_Level";
        if (level || NamesAButton(scene)) {
            EXPECT_EQ(emitters.size(), 1u);
        } else {
            EXPECT_LE(emitters.size(), 1u);
        }
        const auto rules = std::find_if(std::begin(kEmitterScenes), std::end(kEmitterScenes),
                                        [&scene](const EmitterScene& e) { return scene == e.scene; });
        for (const std::string& name : emitters) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(IsSceneEmitterName(name));
            ASSERT_NE(rules, std::end(kEmitterScenes)) << "no camera known for this scene's emitter";
            ++checked;
            const JsonFile file = ReadData(name);
            // On the MASTER layer (never PAUSE, which outlives its scene), so
            // the trail and the bursts show over the pause and end menus; its
            // own untextured quad would draw unless its scale is 0.
            EXPECT_EQ(JsonRead::String(&file.document, "Tag"), "MASTER");
            EXPECT_EQ(JsonRead::Float(TransformOf(file), "scale-x"), 0.0f);
            EXPECT_EQ(JsonRead::Float(TransformOf(file), "scale-y"), 0.0f);
            const JsonValue* block = JsonRead::FindObject(&file.document, "ParticleEmitter");
            ASSERT_TRUE(JsonRead::IsInteger(JsonRead::Find(block, "LayerCount")));
            const int count = JsonRead::Integer(block, "LayerCount");
            EXPECT_GE(count, 6);
            for (int n = 0; n < count; ++n) {
                const JsonValue* layer = JsonRead::FindObject(block, std::to_string(n).c_str());
                ExpectSceneEmitterLayer(n, layer, rules->trail);
                if (rules->placed && n >= 3 && n <= 5) {
                    EXPECT_EQ(JsonRead::Integer(layer, "LocX"), static_cast<int>(rules->cameraX)) << "layer " << n;
                    EXPECT_EQ(JsonRead::Integer(layer, "LocY"), static_cast<int>(rules->cameraY)) << "layer " << n;
                }
            }
        }
    }
    EXPECT_GE(checked, 6);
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

// ---- The levels --------------------------------------------------------

namespace {

// Every level resets the camera to this point; the view is 1080 x 720.
constexpr float kCameraX = 352.0f;
constexpr float kCameraY = -380.0f;
constexpr float kHalfViewW = 540.0f;
constexpr float kHalfViewH = 360.0f;
// The level pulls the player back this far below the view's top edge.
constexpr float kTopMargin = 48.0f;
// An area is 13 tile widths; a tile of scale s is 1.5 s wide.
constexpr float kAreaTiles = 13.0f;
constexpr float kTileSpan = 1.5f;
// Scenery lands from 200 units right of the view's left edge.
constexpr float kSceneryLeft = kCameraX - kHalfViewW + 200.0f;
// The farthest a rock's or a tree's collider reaches left of its position
// (tree frame 0: offset x -49, radius 13).
constexpr float kSceneryReach = 62.0f;

constexpr const char* kSpawnerPrefix = "./design/Objects/Spawner_";

// The bars, their frames and ornaments, and their icons, in drawing order:
// each icon draws over its bar's left end.
const std::vector<std::string> kHud = {
    "UI_health", "UI_bardecor_health", "UI_bardecor_orn_health", "UI_healthicon",
    "UI_shield", "UI_bardecor_shield", "UI_bardecor_orn_shield", "UI_shieldicon"};

// The rock and tree borders, drawn under the HUD: listed before it.
const std::vector<std::string> kBorders = {"UI_rockborder", "UI_treeborder"};

// Created by the level set-up and the waves, never by a scene file.
const std::vector<std::string> kMadeByTheLevel = {
    "UI_shop",           "UI_waterspell_icon", "UI_firespell_icon", "UI_lightspell_icon", "UI_electricspell_icon",
    "UI_moontimer",      "UI_MoveIndicator"};

// Created by the decoration, the spawners and the skullies' shooting.
const std::vector<std::string> kMadeInPlay = {"rock10",    "tree",       "movinggrass1", "movinggrass2",    "movinggrass3",
                                              "ENEMY_Dog", "eye_object", "ENEMY_HoC",    "ENEMY_SkullyShot"};

// A scene file makes every copy of a name at the one place its file gives,
// so each skully's place has a file of its own.
const std::vector<std::string> kSkullies = {"ENEMY_Skully", "ENEMY_Skully2", "ENEMY_Skully3"};

struct Level {
    int number;
    const char* scene;
    const char* emitter;
    const char* tiles;
    const char* rules;
    std::vector<std::string> placed;  // after the spawners, in scene order
};

// Level 4 ends as soon as no enemy is left: its boss and skullies are there
// from the start (a boss spawner would end it before its first wave).
const Level kLevels[] = {
    {1, "Scene_Level1", "particleEmitter_greenLevel", "tilemap", "./Stats/Stats_Level1Rules", {}},
    {2, "Scene_Level2", "particleEmitter_blueLevel", "tilemap2", "./Stats/Stats_Level2Rules", {}},
    {3, "Scene_Level3", "particleEmitter_purpleLevel", "tilemap3", "./Stats/Stats_Level3Rules", {}},
    {4, "Scene_Level4", "particleEmitter_finalLevel", "tilemap4", "./Stats/Stats_Level4Rules",
     {"ENEMY_HoC", "ENEMY_Skully", "ENEMY_Skully2", "ENEMY_Skully3", "unicorn"}},
};

bool IsSpawnerName(const std::string& name)
{
    return name.rfind(kSpawnerPrefix, 0) == 0;
}

// The spawners a level's scene file places, in file order.
std::vector<std::string> SpawnersOf(const Level& level)
{
    std::vector<std::string> spawners;
    for (const std::string& name : MemberNamesOf(level.scene)) {
        if (IsSpawnerName(name)) {
            spawners.push_back(name);
        }
    }
    return spawners;
}

// Every spawner any level places, once each.
std::set<std::string> LevelSpawners()
{
    std::set<std::string> spawners;
    for (const Level& level : kLevels) {
        for (const std::string& name : SpawnersOf(level)) {
            spawners.insert(name);
        }
    }
    return spawners;
}

struct Rules {
    int perArea = 0;
    int perLevel = 0;
    float timerReset = 0.0f;
    float restTimer = 0.0f;
};

// Only JSON integers count for the wave counts, as the waves read them.
Rules RulesOf(const Level& level)
{
    const JsonFile file = ReadDesign(level.rules);
    Rules rules;
    JsonRead::ReadInteger(&file.document, "WavesPerArea", rules.perArea);
    JsonRead::ReadInteger(&file.document, "WavesPerLevel", rules.perLevel);
    JsonRead::ReadFloat(&file.document, "TimerReset", rules.timerReset);
    JsonRead::ReadFloat(&file.document, "RestTimer", rules.restTimer);
    return rules;
}

int AreasOf(const Level& level)
{
    const Rules rules = RulesOf(level);
    return rules.perArea >= 1 ? rules.perLevel / rules.perArea : 0;
}

// A UI object's quad in clip units: a scale of s spans 1.5 s of the 1080 x 720 reference.
struct ClipBox {
    float x = 0.0f;
    float y = 0.0f;
    float halfW = 0.0f;
    float halfH = 0.0f;

    bool InsideView() const { return std::abs(x) + halfW <= 1.0f && std::abs(y) + halfH <= 1.0f; }
};

ClipBox UiBoxOf(const std::string& object)
{
    const JsonFile file = ReadData(object);
    const JsonValue* transform = TransformOf(file);
    return {JsonRead::Float(transform, "x"), JsonRead::Float(transform, "y"),
            std::abs(JsonRead::Float(transform, "scale-x")) * kTileSpan / 1080.0f,
            std::abs(JsonRead::Float(transform, "scale-y")) * kTileSpan / 720.0f};
}

// The collider radius the real reader gives the object, -1 without one.
float ColliderRadiusOf(const std::string& objectName)
{
    const JsonFile file = ReadData(objectName);
    GameObject object(objectName);
    ParseTransform(file.document, object);
    ParseCollider(file.document, object);
    const auto* collider = object.GetComponent<CircleCollider>(ComponentType::Collider);
    return collider ? collider->radius() : -1.0f;
}

int LayerOf(const std::string& objectName)
{
    const JsonFile file = ReadData(objectName);
    GameObject object(objectName);
    ParseLayer(file.document, object);
    return object.layer;
}

Vec4 PlayerStart()
{
    const JsonFile player = ReadData("player");
    return {JsonRead::Float(TransformOf(player), "x"), JsonRead::Float(TransformOf(player), "y"), 0.0f, 1.0f};
}

const JsonValue* BehaviorOf(const JsonFile& file)
{
    return JsonRead::FindObject(&file.document, "Behavior");
}

}  // namespace

TEST(ShippedData, LevelScenesCreateTheirObjectsInOrder)
{
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.scene);
        const std::vector<std::string> members = MemberNamesOf(level.scene);
        // The emitter first, so the level's effects exist before anything
        // fires them; the player before the bars that it looks up.
        std::vector<std::string> expected = {level.emitter, level.tiles, "player"};
        expected.insert(expected.end(), kBorders.begin(), kBorders.end());
        expected.insert(expected.end(), kHud.begin(), kHud.end());
        const std::vector<std::string> spawners = SpawnersOf(level);
        EXPECT_FALSE(spawners.empty());
        expected.insert(expected.end(), spawners.begin(), spawners.end());
        expected.insert(expected.end(), level.placed.begin(), level.placed.end());
        EXPECT_EQ(members, expected);
    }
}

TEST(ShippedData, LevelScenesLeaveOutWhatTheLevelCreatesItself)
{
    // A second moon timer would run the clock at double speed.
    for (const Level& level : kLevels) {
        const std::vector<std::string> members = MemberNamesOf(level.scene);
        for (const std::string& name : kMadeByTheLevel) {
            EXPECT_EQ(std::count(members.begin(), members.end(), name), 0) << name << " in " << level.scene;
        }
    }
}

TEST(ShippedData, SpawnersAreBareBehavioursThatStayActive)
{
    // Invisible, and never "Active": false: a spawner destroyed while
    // inactive stays live after its scene and spawns on '8' later.
    ASSERT_FALSE(LevelSpawners().empty());
    for (const std::string& name : LevelSpawners()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ExistsWithExactCase(kAssets, DataFile(name)));
        const JsonFile file = ReadData(name);
        ASSERT_TRUE(file.parsed && file.document.IsObject());
        EXPECT_EQ(JsonRead::MemberNames(&file.document), std::vector<std::string>{"Behavior"});
        const JsonValue* behavior = BehaviorOf(file);
        EXPECT_EQ(JsonRead::MemberNames(behavior), std::vector<std::string>{"Type"});
        EXPECT_EQ(JsonRead::String(behavior, "Type"), "Spawner");
    }
}

TEST(ShippedData, SpawnerStatsPlaceAKnownEnemyInViewRightOfThePlayer)
{
    const std::set<std::string> kinds = {"Dog", "EyeBall", "HoC"};
    const Vec4 start = PlayerStart();
    for (const std::string& spawner : LevelSpawners()) {
        const std::string kind = spawner.substr(std::string(kSpawnerPrefix).size());
        const std::string stats = "Stats/Stats_" + kind;
        SCOPED_TRACE(stats);
        ASSERT_TRUE(ExistsWithExactCase(kAssets, "../data/design/" + stats + ".json"));
        const JsonFile file = ReadDesign(stats);
        ASSERT_TRUE(file.parsed);
        EXPECT_EQ(JsonRead::String(&file.document, "Type"), kind);
        EXPECT_TRUE(kinds.count(kind));
        // 0 would spawn on every update while the wave runs.
        EXPECT_TRUE(JsonRead::IsNumber(JsonRead::Find(&file.document, "SpawnRate")));
        EXPECT_GE(JsonRead::Float(&file.document, "SpawnRate"), 0.5f);

        const std::vector<const JsonValue*> location = JsonRead::Elements(JsonRead::Find(&file.document, "Location"));
        ASSERT_EQ(location.size(), 2u);
        ASSERT_TRUE(JsonRead::IsNumber(location[0]) && JsonRead::IsNumber(location[1]));
        // Clip units of the view; an enemy's quad (150 units) stays in it.
        const float x = kCameraX + JsonRead::ToFloat(location[0]) * kHalfViewW;
        const float y = kCameraY + JsonRead::ToFloat(location[1]) * kHalfViewH;
        EXPECT_LE(x + 75.0f, kCameraX + kHalfViewW);
        EXPECT_GE(y - 75.0f, kCameraY - kHalfViewH);
        EXPECT_LE(y + 75.0f, kCameraY + kHalfViewH);
        EXPECT_GT(x, start.x + 400.0f) << "spawns on top of the player";
    }
}

TEST(ShippedData, DesignNumbersAreOfTheirJsonTypesAndInRange)
{
    // Integer keys are read only from JSON integers: 2.0 reads as missing
    // and leaves the code's default in place.
    enum Kind { Integer, Number };
    struct Case {
        std::string file;
        const char* key;
        Kind kind;
        float min;
        float max;
    };
    std::vector<Case> cases = {
        {"./Stats/Stats_Dog", "Health", Integer, 1, 10},
        {"./Stats/Stats_Dog", "Damage", Integer, 1, 3},
        // Slower than the mage walks (300), so he can get away.
        {"./Stats/Stats_Dog", "Speed", Number, 50, 299},
        {"./Stats/Stats_Dog", "SpawnRate", Number, 0.5f, 10},
        {"./Stats/Stats_EyeBall", "SpawnRate", Number, 0.5f, 10},
        // Every eye reads its own file on its first entry; without one it
        // dies at the first hit.
        {"./Stats/Stats_Eye", "Health", Integer, 1, 10},
        {"./Stats/Stats_Eye", "Damage", Integer, 1, 3},
        {"./Stats/Stats_Eye", "Speed", Number, 50, 299},
        // The skully's "Health" replaces the 50 its start sets.
        {"./Stats/Stats_Skully", "Health", Integer, 1, 10},
        {"./Stats/Stats_Skully", "Damage", Integer, 1, 3},
        // The patrol: about two seconds between the turns at -300 and -500.
        {"./Stats/Stats_Skully", "Speed", Number, 20, 200},
        // A shot attempt every so often, one in three of them fires.
        {"./Stats/Stats_Skully", "Firerate", Number, 0.5f, 10},
        {"./Stats/Stats_Skully", "FireDMG", Integer, 1, 3},
        // Across the view in a second or more: time to step out of its row.
        {"./Stats/Stats_Skully", "FireTravelSpeed", Number, 100, 1080},
        // The stand-alone level shows a 240-second clock over the same moon.
        {"./Stats/Stats_MoonTimer", "TimerMax", Number, 240, 240},
        {"./Stats/Stats_MoonTimer", "TimerGainPerZone", Number, 30, 30},
    };
    for (const Level& level : kLevels) {
        cases.push_back({level.rules, "WavesPerArea", Integer, 1, 5});
        cases.push_back({level.rules, "WavesPerLevel", Integer, 1, 20});
        // 0 or less is refused and leaves the default; the first wave lasts this long.
        cases.push_back({level.rules, "TimerReset", Number, 1, 10});
        cases.push_back({level.rules, "RestTimer", Number, 0.5f, 10});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.key);
        const JsonFile file = ReadDesign(c.file);
        ASSERT_TRUE(file.parsed);
        const JsonValue* value = JsonRead::Find(&file.document, c.key);
        if (c.kind == Integer) {
            ASSERT_TRUE(JsonRead::IsInteger(value));
        } else {
            ASSERT_TRUE(JsonRead::IsNumber(value));
        }
        EXPECT_GE(JsonRead::ToFloat(value), c.min);
        EXPECT_LE(JsonRead::ToFloat(value), c.max);
    }
}

TEST(ShippedData, EveryLevelEndsAfterAWholeNumberOfAreasWithinItsMoonTime)
{
    const JsonFile moon = ReadDesign("./Stats/Stats_MoonTimer");
    const float moonTime = JsonRead::Float(&moon.document, "TimerMax");
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.rules);
        const Rules rules = RulesOf(level);
        ASSERT_GE(rules.perArea, 1);
        // Otherwise the count of waves at an area's end never equals the
        // level's, and the level goes on area after area.
        EXPECT_EQ(rules.perLevel % rules.perArea, 0);
        EXPECT_GE(rules.perLevel, rules.perArea);
        // Wave k spawns for (k - 1) + the reset time, each area rests first:
        // that must leave at least half the clock for the fights and walks.
        float timed = static_cast<float>(AreasOf(level)) * rules.restTimer;
        for (int k = 1; k <= rules.perLevel; ++k) {
            timed += static_cast<float>(k - 1) + rules.timerReset;
        }
        EXPECT_LE(timed, moonTime / 2.0f);
    }
    EXPECT_EQ(AreasOf(kLevels[0]), 2) << "level 1 is the short one";
}

TEST(ShippedData, TileObjectsCoverEveryAreaFromTheViewsTopLeftCorner)
{
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.tiles);
        const JsonFile file = ReadData(level.tiles);
        ASSERT_TRUE(file.parsed);
        const JsonValue* transform = TransformOf(file);
        const float scale = JsonRead::Float(transform, "scale-x");
        EXPECT_EQ(scale, 55.0f);
        EXPECT_EQ(JsonRead::Float(transform, "scale-y"), scale);
        const JsonValue* block = JsonRead::FindObject(&file.document, "Tilemap");
        ASSERT_NE(block, nullptr);
        const JsonValue* sheet = JsonRead::FindObject(block, "SpriteSource");
        EXPECT_EQ(JsonRead::String(sheet, "FileName"), "./sprites/Ground" + std::to_string(level.number) + ".png");
        EXPECT_EQ(JsonRead::TruncatedInt(sheet, "MaxRow"), 1);
        EXPECT_EQ(JsonRead::TruncatedInt(sheet, "MaxCol"), 4);

        // One area per 13 columns, one more area's worth for the view after
        // the last move, and a column for the 7.5 units 13 tiles fall short
        // of the view's width.
        const int areas = AreasOf(level);
        ASSERT_TRUE(JsonRead::IsInteger(JsonRead::Find(block, "Width")));
        ASSERT_TRUE(JsonRead::IsInteger(JsonRead::Find(block, "Height")));
        const int width = JsonRead::Integer(block, "Width");
        const int height = JsonRead::Integer(block, "Height");
        EXPECT_EQ(width, 13 * (areas + 1) + 1);
        EXPECT_EQ(height, 9);

        // Tile (0, 0) is centred on the position; its top-left corner is the view's.
        const float tile = kTileSpan * scale;
        const float left = JsonRead::Float(transform, "x") - tile / 2.0f;
        const float top = JsonRead::Float(transform, "y") + tile / 2.0f;
        EXPECT_FLOAT_EQ(left, kCameraX - kHalfViewW);
        EXPECT_FLOAT_EQ(top, kCameraY + kHalfViewH);
        EXPECT_LE(top - tile * static_cast<float>(height), kCameraY - kHalfViewH);
        const float lastViewRight = kCameraX + kHalfViewW + static_cast<float>(areas) * kAreaTiles * tile;
        EXPECT_GE(left + tile * static_cast<float>(width), lastViewRight);

        // Every cell one of the four tiles of this level's ground, varied.
        const std::vector<const JsonValue*> rows = JsonRead::Elements(JsonRead::Find(block, "Data"));
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(height));
        std::set<int> looks;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::vector<const JsonValue*> cells = JsonRead::Elements(rows[i]);
            ASSERT_EQ(cells.size(), static_cast<std::size_t>(width)) << "row " << i;
            for (std::size_t j = 0; j < cells.size(); ++j) {
                ASSERT_TRUE(JsonRead::IsInteger(cells[j])) << i << ", " << j;
                const int cell = JsonRead::ToInteger(cells[j]);
                EXPECT_TRUE(cell >= 0 && cell < 4) << i << ", " << j << ": " << cell;
                looks.insert(cell);
            }
        }
        EXPECT_GE(looks.size(), 3u);
    }
}

TEST(ShippedData, WalkingOffAnAreaLeavesThePlayerInsideTheNextView)
{
    // The walk-off needs the player's x - |scale x| at the view's right edge
    // less one tile scale; the camera then moves 13 tiles. Within one frame's
    // step of that threshold on either side the player must stand inside the
    // new view, or the view clamp holds him outside it for good.
    const JsonFile stats = ReadDesign("./Stats/Stats_Player");
    const float step = JsonRead::Float(&stats.document, "MoveSpeed") / 60.0f;
    const float playerHalf = std::abs(JsonRead::Float(TransformOf(ReadData("player")), "scale-x"));
    ASSERT_GT(step, 0.0f);
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.tiles);
        const float scale = JsonRead::Float(TransformOf(ReadData(level.tiles)), "scale-x");
        const float threshold = kCameraX + kHalfViewW - scale + playerHalf;
        const float nextCamera = kCameraX + scale * kTileSpan * kAreaTiles;
        EXPECT_GE(threshold - step, nextCamera - kHalfViewW);
        EXPECT_LE(threshold + step, nextCamera + kHalfViewW);
    }
}

TEST(ShippedData, PlayerStartsInsideTheLevelViewClearOfTheScenery)
{
    // The level's first clamp runs before the player's first physics update,
    // against a zero previous position: a start outside the box would put him
    // at (0, 0, 0, 0) and keep him there.
    const Vec4 start = PlayerStart();
    EXPECT_GE(start.x, kCameraX - kHalfViewW);
    EXPECT_LE(start.x, kCameraX + kHalfViewW);
    EXPECT_GE(start.y, kCameraY - kHalfViewH);
    EXPECT_LE(start.y, kCameraY + kHalfViewH - kTopMargin);
    // Left of where rocks and trees land, and clear of their colliders: one
    // that overlaps him sets him back every frame.
    EXPECT_LT(start.x, kSceneryLeft);
    const float radius = ColliderRadiusOf("player");
    ASSERT_GT(radius, 0.0f);
    EXPECT_LT(start.x + radius, kSceneryLeft - kSceneryReach);
}

namespace {

// Shown from the first frame: an inactive object is not drawn, and one
// destroyed while inactive stays live after its scene.
bool StartsActive(const JsonFile& file)
{
    return !JsonRead::Has(&file.document, "Active") || JsonRead::Bool(&file.document, "Active");
}

const JsonValue* AnimationOf(const JsonFile& file)
{
    return JsonRead::FindObject(JsonRead::FindObject(&file.document, "Sprite"), "Animation");
}

}  // namespace

TEST(ShippedData, EnemiesAreWhatTheirBehavioursAndSpawnersExpect)
{
    struct Case {
        std::string object;
        const char* behavior;
        float scaleX;  // as the behaviours draw them: the dog's sheet faces right, the others left
        float scaleY;  // the eye's cells are stored upside down
        // The behaviour moves it by its velocity; the others keep a still
        // Physics block all the same, since only Physics records the previous
        // position that their deaths and bumps step back to.
        bool moves;
    };
    std::vector<Case> cases = {
        {"ENEMY_Dog", "dog", 100, 100, true},
        {"eye_object", "eye", 100, -100, false},
        {"ENEMY_HoC", "HoC", 260, 260, false},
        {"ENEMY_SkullyShot", "beam", 80, 80, true},
    };
    for (const std::string& skully : kSkullies) {
        cases.push_back({skully, "skully", 110, 110, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const JsonFile file = ReadData(c.object);
        ASSERT_TRUE(file.parsed);
        // A name sets no layer: without the tag the waves and the player's
        // damage would not see it.
        EXPECT_EQ(LayerOf(c.object), ObjectLayer::Enemy);
        EXPECT_EQ(JsonRead::String(BehaviorOf(file), "Type"), c.behavior);
        EXPECT_TRUE(StartsActive(file));
        // Only the block gives the position its w of 1, which the eye's
        // four-component steering relies on.
        ASSERT_NE(TransformOf(file), nullptr);
        EXPECT_EQ(JsonRead::Float(TransformOf(file), "scale-x"), c.scaleX);
        EXPECT_EQ(JsonRead::Float(TransformOf(file), "scale-y"), c.scaleY);
        const JsonValue* physics = JsonRead::FindObject(&file.document, "Physics");
        ASSERT_NE(physics, nullptr);
        if (!c.moves) {
            EXPECT_EQ(JsonRead::Float(physics, "x"), 0.0f);
            EXPECT_EQ(JsonRead::Float(physics, "y"), 0.0f);
        }
        EXPECT_NE(SheetOf(file), nullptr);
        ASSERT_NE(AnimationOf(file), nullptr);
        EXPECT_TRUE(JsonRead::Bool(AnimationOf(file), "IsRunning"));
        // Sized to the creature: inside its quad, not a speck.
        const float radius = ColliderRadiusOf(c.object);
        EXPECT_GE(radius, 0.25f * c.scaleX);
        EXPECT_LE(radius, 0.75f * c.scaleX);
    }

    // Level 4's boss stands in view, right of the player, with room to aim.
    const JsonFile boss = ReadData("ENEMY_HoC");
    const float x = JsonRead::Float(TransformOf(boss), "x");
    const float y = JsonRead::Float(TransformOf(boss), "y");
    const float half = 0.75f * JsonRead::Float(TransformOf(boss), "scale-x");
    EXPECT_LE(x + half, kCameraX + kHalfViewW);
    EXPECT_GE(y - half, kCameraY - kHalfViewH);
    EXPECT_LE(y + half, kCameraY + kHalfViewH);
    EXPECT_GT(x - ColliderRadiusOf("ENEMY_HoC"), PlayerStart().x + 400.0f);
    // Its death's streams rise from 125 below its middle: within its picture.
    EXPECT_GE(0.75f * std::abs(JsonRead::Float(TransformOf(boss), "scale-y")), 125.0f);
    // Until its first hit the file's loop is the idle the boss plays after one.
    const JsonValue* idle = AnimationOf(boss);
    EXPECT_EQ(JsonRead::Integer(idle, "FrameStart"), 0);
    EXPECT_EQ(JsonRead::Integer(idle, "FrameEnd"), 4);
    EXPECT_FLOAT_EQ(JsonRead::Float(idle, "FrameDuration"), 0.1f);
    EXPECT_TRUE(JsonRead::Bool(idle, "IsLooping"));

    // The shot shows the fire look the debug keys start from, and keeps the
    // file's vertical speed when the skully sets its horizontal one.
    const JsonFile shot = ReadData("ENEMY_SkullyShot");
    EXPECT_EQ(JsonRead::TruncatedInt(JsonRead::FindObject(&shot.document, "Sprite"), "FrameIndex"), 9);
    EXPECT_EQ(JsonRead::Integer(AnimationOf(shot), "FrameStart"), 9);
    const JsonValue* velocity = JsonRead::FindObject(&shot.document, "Physics");
    ASSERT_TRUE(JsonRead::IsNumber(JsonRead::Find(velocity, "y")));
    EXPECT_EQ(JsonRead::Float(velocity, "y"), 0.0f);
}

TEST(ShippedData, EveryEnemyCanDie)
{
    // Waves and level 4 end only when no ENEMY object is left.
    const std::set<std::string> mortal = {"dog", "eye", "skully", "beam", "HoC"};
    int enemies = 0;
    for (const fs::path& path : DataJsonFiles()) {
        const JsonFile file = JsonFile::Read(path.string());
        if (JsonRead::String(&file.document, "Tag") != "ENEMY") {
            continue;
        }
        ++enemies;
        EXPECT_TRUE(mortal.count(JsonRead::String(BehaviorOf(file), "Type"))) << path;
    }
    EXPECT_GT(enemies, 0);
}

TEST(ShippedData, TheUnicornRunsLeftOutsideTheFight)
{
    const JsonFile file = ReadData("unicorn");
    ASSERT_TRUE(file.parsed);
    EXPECT_EQ(JsonRead::String(BehaviorOf(file), "Type"), "unicorn");
    EXPECT_TRUE(StartsActive(file));
    // It never dies: on the ENEMY layer it would hold waves and level 4 open
    // for good. It touches nothing either.
    EXPECT_NE(LayerOf("unicorn"), ObjectLayer::Enemy);
    EXPECT_EQ(JsonRead::Find(&file.document, "Collider"), nullptr);
    // Its sheet faces left and its file's velocity runs it left, level.
    ASSERT_NE(TransformOf(file), nullptr);
    EXPECT_GT(JsonRead::Float(TransformOf(file), "scale-x"), 0.0f);
    EXPECT_GT(JsonRead::Float(TransformOf(file), "scale-y"), 0.0f);
    const JsonValue* velocity = JsonRead::FindObject(&file.document, "Physics");
    EXPECT_LT(JsonRead::Float(velocity, "x"), -50.0f);
    EXPECT_GT(JsonRead::Float(velocity, "x"), -400.0f);
    EXPECT_EQ(JsonRead::Float(velocity, "y"), 0.0f);
    // It crosses at the height it starts at, inside the view.
    const float y = JsonRead::Float(TransformOf(file), "y");
    EXPECT_GT(y, kCameraY - kHalfViewH);
    EXPECT_LT(y, kCameraY + kHalfViewH - kTopMargin);
    ASSERT_NE(AnimationOf(file), nullptr);
    EXPECT_TRUE(JsonRead::Bool(AnimationOf(file), "IsRunning"));
    EXPECT_TRUE(JsonRead::Bool(AnimationOf(file), "IsLooping"));

    int placed = 0;
    for (const Level& level : kLevels) {
        const std::vector<std::string> members = MemberNamesOf(level.scene);
        placed += static_cast<int>(std::count(members.begin(), members.end(), "unicorn"));
    }
    EXPECT_GE(placed, 1) << "no level shows a unicorn";
}

TEST(ShippedData, LevelFourPlacesItsSkulliesOnTheRightWithinTheirPatrol)
{
    std::vector<std::string> placed;
    for (const std::string& name : MemberNamesOf("Scene_Level4")) {
        if (JsonRead::String(BehaviorOf(ReadData(name)), "Type") == "skully") {
            placed.push_back(name);
        }
    }
    EXPECT_EQ(placed, kSkullies);
    std::set<std::pair<float, float>> places;
    for (const std::string& skully : kSkullies) {
        SCOPED_TRACE(skully);
        const JsonFile file = ReadData(skully);
        const float x = JsonRead::Float(TransformOf(file), "x");
        const float y = JsonRead::Float(TransformOf(file), "y");
        // Between the heights where the shared patrol turns.
        EXPECT_GE(y, -500.0f);
        EXPECT_LE(y, -300.0f);
        // Right of the middle, wholly in view, far enough from the player to
        // aim at.
        EXPECT_GT(x, kCameraX);
        EXPECT_LE(x + 0.75f * JsonRead::Float(TransformOf(file), "scale-x"), kCameraX + kHalfViewW);
        EXPECT_GT(x - ColliderRadiusOf(skully), PlayerStart().x + 400.0f);
        places.insert({x, y});
    }
    EXPECT_EQ(places.size(), kSkullies.size()) << "two skullies share a place";
}

TEST(ShippedData, LevelSheetsAreCutAndScaledAsTheArtIsDrawn)
{
    struct Case {
        const char* object;
        const char* image;
        int rows;
        int cols;
        float aspect;  // |scale x| : |scale y| of the quad; 0 for a stretched bar
        float scaleX;  // 0 where the size is free
    };
    const Case cases[] = {
        {"tilemap", "./sprites/Ground1.png", 1, 4, 1, 55},
        {"tilemap2", "./sprites/Ground2.png", 1, 4, 1, 55},
        {"tilemap3", "./sprites/Ground3.png", 1, 4, 1, 55},
        {"tilemap4", "./sprites/Ground4.png", 1, 4, 1, 55},
        {"rock10", "./sprites/Rocks.png", 3, 3, 1, 64},
        {"tree", "./sprites/Trees.png", 2, 3, 1, 176},
        {"movinggrass1", "./sprites/Grass1.png", 1, 8, 1, 48},
        {"movinggrass2", "./sprites/Grass2.png", 1, 8, 1, 48},
        {"movinggrass3", "./sprites/Grass3.png", 1, 8, 1, 48},
        {"ENEMY_Dog", "./sprites/Dog.png", 7, 10, 1, 100},
        {"eye_object", "./sprites/Eye.png", 4, 15, 1, 100},
        {"ENEMY_HoC", "./sprites/HoC.png", 1, 5, 1, 260},
        {"ENEMY_Skully", "./sprites/Skully.png", 4, 24, 1, 110},
        {"ENEMY_Skully2", "./sprites/Skully.png", 4, 24, 1, 110},
        {"ENEMY_Skully3", "./sprites/Skully.png", 4, 24, 1, 110},
        {"ENEMY_SkullyShot", "./sprites/SkullyShot.png", 3, 4, 1, 80},
        {"unicorn", "./sprites/Unicorn.png", 1, 4, 1, 0},
        {"UI_healthicon", "./ui/HealthIcon.png", 1, 1, 1, 0},
        {"UI_shieldicon", "./ui/ShieldIcon.png", 1, 1, 1, 0},
        {"UI_health", "./ui/HealthBar.png", 1, 1, 0, 0},
        {"UI_shield", "./ui/ShieldBar.png", 1, 1, 0, 0},
        {"UI_bardecor_health", "./ui/BarFrame_Health.png", 1, 1, 8, 0},
        {"UI_bardecor_shield", "./ui/BarFrame_Shield.png", 1, 1, 8, 0},
        {"UI_bardecor_orn_health", "./ui/BarOrnament_Health.png", 1, 1, 1, 0},
        {"UI_bardecor_orn_shield", "./ui/BarOrnament_Shield.png", 1, 1, 1, 0},
        {"UI_moontimer", "./ui/Moon.png", 1, 8, 1, 0},
        {"UI_shop", "./ui/ShopBanner.png", 1, 1, 2, 0},
        {"UI_MoveIndicator", "./ui/Arrow.png", 1, 1, 1, 0},
        {"UI_rockborder", "./ui/RockBorder.png", 3, 2, 12, 864},
        {"UI_treeborder", "./ui/TreeBorder.png", 3, 1, 10.8f, 864},
        {"UI_lightspell_icon", "./ui/SpellIcons.png", 2, 4, 1, 0},
        {"UI_electricspell_icon", "./ui/SpellIcons.png", 2, 4, 1, 0},
        {"UI_firespell_icon", "./ui/SpellIcons.png", 2, 4, 1, 0},
        {"UI_waterspell_icon", "./ui/SpellIcons.png", 2, 4, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const JsonFile file = ReadData(c.object);
        ASSERT_TRUE(file.parsed);
        const JsonValue* sheet = SheetOf(file);
        if (!sheet) {
            sheet = JsonRead::FindObject(JsonRead::FindObject(&file.document, "Tilemap"), "SpriteSource");
        }
        EXPECT_EQ(JsonRead::String(sheet, "FileName"), c.image);
        EXPECT_EQ(JsonRead::TruncatedInt(sheet, "MaxRow"), c.rows);
        EXPECT_EQ(JsonRead::TruncatedInt(sheet, "MaxCol"), c.cols);
        const float sx = std::abs(JsonRead::Float(TransformOf(file), "scale-x"));
        const float sy = std::abs(JsonRead::Float(TransformOf(file), "scale-y"));
        ASSERT_GT(sy, 0.0f);
        if (c.aspect > 0.0f) {
            EXPECT_NEAR(sx / sy, c.aspect, 1e-3f);
        } else {
            EXPECT_TRUE(sx / sy >= 8.0f && sx / sy <= 16.0f) << sx << " : " << sy;
        }
        if (c.scaleX > 0.0f) {
            EXPECT_EQ(sx, c.scaleX);
        }
    }
}

TEST(ShippedData, HudSitsTopLeftInsideTheViewWithEachBarByItsIcon)
{
    for (const std::string& name : kHud) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RenderLayerOf(name), ObjectLayer::UI);
        const ClipBox box = UiBoxOf(name);
        EXPECT_TRUE(box.InsideView());
        EXPECT_LT(box.x, 0.0f);
        EXPECT_GT(box.y, 0.0f);
    }
    struct Bar {
        const char* bar;
        const char* behavior;
        const char* icon;
        const char* frame;
        const char* ornament;
    };
    const Bar bars[] = {
        {"UI_health", "UI_Health", "UI_healthicon", "UI_bardecor_health", "UI_bardecor_orn_health"},
        {"UI_shield", "UI_Shield", "UI_shieldicon", "UI_bardecor_shield", "UI_bardecor_orn_shield"},
    };
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.bar);
        const JsonFile bar = ReadData(b.bar);
        EXPECT_EQ(JsonRead::String(BehaviorOf(bar), "Type"), b.behavior);
        EXPECT_EQ(BehaviorOf(ReadData(b.icon)), nullptr);
        EXPECT_EQ(JsonRead::String(BehaviorOf(ReadData(b.frame)), "Type"), "UI_BarDecor");
        EXPECT_EQ(JsonRead::String(BehaviorOf(ReadData(b.ornament)), "Type"), "UI_BarDecor");

        // The file's scale x is the full bar's width; the bar sits where it
        // follows its icon to (its left end at the icon's centre), so the
        // first frame already shows it there.
        const float fullWidth = JsonRead::Float(TransformOf(bar), "scale-x");
        EXPECT_GT(fullWidth, 0.0f);
        const ClipBox barBox = UiBoxOf(b.bar);
        const ClipBox icon = UiBoxOf(b.icon);
        EXPECT_NEAR(barBox.x, icon.x + fullWidth / 810.0f, 1e-3f);
        EXPECT_FLOAT_EQ(barBox.y, icon.y);
        // The frame has the full bar's width and centre, so its window
        // matches a full bar; the ornament caps the bar on its row.
        const ClipBox frame = UiBoxOf(b.frame);
        EXPECT_FLOAT_EQ(frame.x, barBox.x);
        EXPECT_FLOAT_EQ(frame.y, barBox.y);
        EXPECT_FLOAT_EQ(frame.halfW, barBox.halfW);
        EXPECT_FLOAT_EQ(UiBoxOf(b.ornament).y, barBox.y);
    }
}

TEST(ShippedData, ObjectsTheLevelSetUpCreatesAreReadyToShow)
{
    for (const std::string& name : kMadeByTheLevel) {
        EXPECT_EQ(RenderLayerOf(name), ObjectLayer::UI) << name;
    }
    // The banner waits off to the right and slides in when the level ends.
    const JsonFile shop = ReadData("UI_shop");
    EXPECT_EQ(BehaviorOf(shop), nullptr);
    const ClipBox banner = UiBoxOf("UI_shop");
    EXPECT_GT(banner.x - banner.halfW, 1.0f);
    EXPECT_LE(std::abs(banner.y) + banner.halfH, 1.0f);

    const JsonFile moon = ReadData("UI_moontimer");
    EXPECT_EQ(JsonRead::String(BehaviorOf(moon), "Type"), "Moon");
    EXPECT_EQ(JsonRead::TruncatedInt(JsonRead::FindObject(&moon.document, "Sprite"), "FrameIndex"), 0) << "a full moon";
    EXPECT_TRUE(UiBoxOf("UI_moontimer").InsideView());

    // Hidden until an area is cleared.
    const JsonFile arrow = ReadData("UI_MoveIndicator");
    EXPECT_EQ(JsonRead::String(BehaviorOf(arrow), "Type"), "UI_MoveIndicator");
    const JsonValue* arrowSprite = JsonRead::FindObject(&arrow.document, "Sprite");
    EXPECT_TRUE(JsonRead::Has(arrowSprite, "Alpha") && JsonRead::Float(arrowSprite, "Alpha") == 0.0f);
    EXPECT_TRUE(UiBoxOf("UI_MoveIndicator").InsideView());

    // "Element" is the icon's column of the sheet and its key (U, J, I, K).
    const std::pair<const char*, int> icons[] = {
        {"UI_lightspell_icon", 0}, {"UI_electricspell_icon", 1}, {"UI_firespell_icon", 2}, {"UI_waterspell_icon", 3}};
    for (const auto& [name, element] : icons) {
        SCOPED_TRACE(name);
        const JsonFile icon = ReadData(name);
        const JsonValue* behavior = BehaviorOf(icon);
        EXPECT_EQ(JsonRead::String(behavior, "Type"), "SpellIcon");
        ASSERT_TRUE(JsonRead::IsInteger(JsonRead::Find(behavior, "Element")));
        EXPECT_EQ(JsonRead::Integer(behavior, "Element"), element);
        EXPECT_EQ(JsonRead::TruncatedInt(JsonRead::FindObject(&icon.document, "Sprite"), "FrameIndex"), element);
        EXPECT_TRUE(UiBoxOf(name).InsideView());
    }
}

TEST(ShippedData, LevelEmittersHaveEveryLayerTintedPerLevel)
{
    const JsonFile green = ReadData("particleEmitter_greenLevel");
    const JsonValue* greenLayers = JsonRead::FindObject(&green.document, "ParticleEmitter");
    std::set<std::vector<std::string>> tints;
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.emitter);
        const JsonFile file = ReadData(level.emitter);
        ASSERT_TRUE(file.parsed);
        const JsonValue* block = JsonRead::FindObject(&file.document, "ParticleEmitter");
        // Layers 0 to 30 are fired by number; a missing one is skipped silently.
        ASSERT_TRUE(JsonRead::IsInteger(JsonRead::Find(block, "LayerCount")));
        EXPECT_GE(JsonRead::Integer(block, "LayerCount"), 31);
        // The level places the previous scene's layers 3 to 5, not its own:
        // these keep their file's place, the first area.
        for (int n = 3; n <= 5; ++n) {
            const JsonValue* layer = JsonRead::FindObject(block, std::to_string(n).c_str());
            EXPECT_TRUE(JsonRead::Bool(layer, "IsActive")) << n;
            EXPECT_EQ(JsonRead::Integer(layer, "LocX"), static_cast<int>(kCameraX)) << n;
            EXPECT_EQ(JsonRead::Integer(layer, "LocY"), static_cast<int>(kCameraY)) << n;
        }
        // The mage's and the spells' effects look alike in every level.
        for (int n = 8; n <= 24; ++n) {
            const std::string key = std::to_string(n);
            const JsonValue* layer = JsonRead::FindObject(block, key.c_str());
            const JsonValue* greenLayer = JsonRead::FindObject(greenLayers, key.c_str());
            ASSERT_TRUE(layer && greenLayer) << n;
            EXPECT_TRUE(*layer == *greenLayer) << "layer " << n;
        }
        std::vector<std::string> tint;
        for (int n : {0, 1, 3, 4, 5}) {
            tint.push_back(JsonRead::String(JsonRead::FindObject(block, std::to_string(n).c_str()), "Image"));
        }
        tints.insert(tint);
    }
    EXPECT_EQ(tints.size(), std::size(kLevels)) << "two levels share one tint";
}

TEST(ShippedData, EveryObjectTheCodeCreatesHasItsFile)
{
    std::vector<std::string> names = kMadeByTheLevel;
    names.insert(names.end(), kMadeInPlay.begin(), kMadeInPlay.end());
    names.push_back("Spell");
    for (const std::string& name : names) {
        EXPECT_TRUE(ExistsWithExactCase(kAssets, DataFile(name))) << name;
        EXPECT_TRUE(IsObjectFile(name)) << name;
    }
}

TEST(ShippedData, EveryLevelArchetypeIsPreloaded)
{
    const std::set<std::string> preloaded = Preloaded();
    std::vector<std::string> archetypes = kMadeByTheLevel;
    archetypes.insert(archetypes.end(), kMadeInPlay.begin(), kMadeInPlay.end());
    for (const Level& level : kLevels) {
        for (const std::string& name : MemberNamesOf(level.scene)) {
            archetypes.push_back(name);
        }
    }
    for (const std::string& name : archetypes) {
        EXPECT_TRUE(preloaded.count(name)) << name;
    }
}

// ---- The shop and the shooting range --------------------------------------

namespace {

// Both scenes are seen through a camera at the origin.
constexpr float kMenuCameraX = 0.0f;
constexpr float kMenuCameraY = 0.0f;

// One offer: the potion whose hover blinks a part of the display, and the
// button that buys it, sliding in together to the same x.
struct Offer {
    const char* potion;
    const char* button;
    const char* action;
    float targetX;
};

const Offer kOffers[] = {
    {"potion1", "shop_button1", "IncreaseHealth", -220.0f},
    {"potion2", "shop_button2", "IncreaseShield", 0.0f},
    {"potion3", "shop_button3", "IncreaseDamage", 220.0f},
};

const char* const kCarts[] = {"InsideCart", "InsideCart2", "InsideCart3"};

// A button's inclusive hit box in world units, at a given centre.
struct WorldBox {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;

    bool Overlaps(const WorldBox& o) const
    {
        return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top;
    }
    bool InsideView(float cameraX, float cameraY) const
    {
        return left >= cameraX - kHalfViewW && right <= cameraX + kHalfViewW && bottom >= cameraY - kHalfViewH &&
               top <= cameraY + kHalfViewH;
    }
};

WorldBox HitBoxAt(const std::string& button, float x, float y)
{
    const JsonFile file = ReadData(button);
    const int margin = JsonRead::Integer(BehaviorOf(file), "Margin");
    const float hx = std::abs(JsonRead::Float(TransformOf(file), "scale-x")) / 1.2f - 10.0f * static_cast<float>(margin);
    const float hy = std::abs(JsonRead::Float(TransformOf(file), "scale-y")) / 1.2f - 10.0f * static_cast<float>(margin);
    return {x - hx, x + hx, y - hy, y + hy};
}

// The quad the sprite is drawn on: 1.5 |scale| across.
WorldBox QuadAt(const std::string& object, float x, float y)
{
    const JsonFile file = ReadData(object);
    const float hx = 0.75f * std::abs(JsonRead::Float(TransformOf(file), "scale-x"));
    const float hy = 0.75f * std::abs(JsonRead::Float(TransformOf(file), "scale-y"));
    return {x - hx, x + hx, y - hy, y + hy};
}

float FileX(const std::string& object)
{
    return JsonRead::Float(TransformOf(ReadData(object)), "x");
}

float FileY(const std::string& object)
{
    return JsonRead::Float(TransformOf(ReadData(object)), "y");
}

// Text before the name's first underscore: "UI" there draws with the UI
// matrix while the hit box and the menus place it in world units.
std::string NamePrefix(const std::string& name)
{
    return name.substr(0, name.find('_'));
}

// A clickable button: an "Interactable" whose sheet holds normal, hover and
// pressed side by side and starts on normal.
void ExpectButtonFile(const std::string& name)
{
    SCOPED_TRACE(name);
    const JsonFile file = ReadData(name);
    ASSERT_TRUE(file.parsed);
    EXPECT_EQ(JsonRead::String(BehaviorOf(file), "Type"), "Interactable");
    EXPECT_NE(NamePrefix(name), "UI");
    EXPECT_EQ(JsonRead::TruncatedInt(SheetOf(file), "MaxRow"), 1);
    EXPECT_EQ(JsonRead::TruncatedInt(SheetOf(file), "MaxCol"), 3);
    EXPECT_EQ(JsonRead::TruncatedInt(JsonRead::FindObject(&file.document, "Sprite"), "FrameIndex"), 0);
    EXPECT_TRUE(StartsActive(file));
}

// What the button does: integer keys, since the reader takes only JSON integers.
void ExpectAction(const std::string& name, const char* action, int system, int value)
{
    SCOPED_TRACE(name);
    const JsonFile file = ReadData(name);
    const JsonValue* behavior = BehaviorOf(file);
    EXPECT_EQ(JsonRead::String(behavior, "FunctionToCall"), action);
    ASSERT_TRUE(JsonRead::IsInteger(JsonRead::Find(behavior, "ISystemNeeded")));
    ASSERT_TRUE(JsonRead::IsInteger(JsonRead::Find(behavior, "Val2Pass")));
    EXPECT_EQ(JsonRead::Integer(behavior, "ISystemNeeded"), system);
    EXPECT_EQ(JsonRead::Integer(behavior, "Val2Pass"), value);
    const JsonValue* margin = JsonRead::Find(behavior, "Margin");
    EXPECT_TRUE(!margin || (JsonRead::IsInteger(margin) && JsonRead::ToInteger(margin) == 0));
}

// A picture that fills the view from behind everything: opaque, 3 : 2, on
// layer 0 (layer 1 sorts by height and would draw it over the buttons).
void ExpectFullViewPicture(const std::string& name)
{
    SCOPED_TRACE(name);
    const JsonFile file = ReadData(name);
    ASSERT_TRUE(file.parsed);
    EXPECT_EQ(RenderLayerOf(name), ObjectLayer::Background);
    EXPECT_EQ(JsonRead::Float(TransformOf(file), "x"), kMenuCameraX);
    EXPECT_EQ(JsonRead::Float(TransformOf(file), "y"), kMenuCameraY);
    EXPECT_EQ(JsonRead::Float(TransformOf(file), "scale-x"), kHalfViewW * 2.0f / kTileSpan);
    EXPECT_EQ(JsonRead::Float(TransformOf(file), "scale-y"), kHalfViewH * 2.0f / kTileSpan);
    EXPECT_EQ(SheetCells(file), 1);
    EXPECT_EQ(BehaviorOf(file), nullptr);
    const std::optional<ImageFile::Image> image =
        ImageFile::ReadPng((kAssets / JsonRead::String(SheetOf(file), "FileName")).lexically_normal().string());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width * 2, image->height * 3);
    int clear = 0;
    for (int i = 0; i < image->width * image->height; ++i) {
        clear += image->pixels.get()[4 * i + 3] != 255 ? 1 : 0;
    }
    EXPECT_EQ(clear, 0) << "pixels not opaque";
}

}  // namespace

TEST(ShippedData, TheShopCreatesEveryObjectItLooksUpAndNoOther)
{
    // The emitter first, as in the levels; the carts behind the offers; the
    // display the potions blink, in its drawing order, last.
    std::vector<std::string> expected = {"particleEmitter_shop"};
    expected.insert(expected.end(), std::begin(kCarts), std::end(kCarts));
    for (const Offer& offer : kOffers) {
        expected.push_back(offer.potion);
    }
    for (const Offer& offer : kOffers) {
        expected.push_back(offer.button);
    }
    expected.insert(expected.end(), kHud.begin(), kHud.end());
    expected.push_back("UI_shopspells");
    EXPECT_EQ(MemberNamesOf("Scene_Shop"), expected);

    for (const char* scene : {"Scene_Shop", "Scene_ShootingRange"}) {
        for (const std::string& name : MemberNamesOf(scene)) {
            SCOPED_TRACE(std::string(scene) + ": " + name);
            // Destroyed while inactive, an object stays live after its scene;
            // one on PAUSE outlives it by design, and the pause menu never
            // shows here, so nothing here is checked against it.
            EXPECT_TRUE(StartsActive(ReadData(name)));
            EXPECT_NE(LayerOf(name), ObjectLayer::Pause);
            // Only the shop's display draws with the UI matrix.
            const bool display = std::string(scene) == "Scene_Shop" &&
                                 (std::count(kHud.begin(), kHud.end(), name) > 0 || name == "UI_shopspells");
            EXPECT_EQ(NamePrefix(name) == "UI", display);
        }
    }
}

TEST(ShippedData, ShopCartsFillTheViewAndShowOnePerVisit)
{
    std::set<std::string> images;
    for (const char* cart : kCarts) {
        ExpectFullViewPicture(cart);
        images.insert(JsonRead::String(SheetOf(ReadData(cart)), "FileName"));
    }
    EXPECT_EQ(images.size(), std::size(kCarts)) << "two visits look alike";
    // The shop shows the first cart itself; the others wait hidden, and a
    // fourth visit leaves them so.
    const JsonFile first = ReadData("InsideCart");
    const JsonValue* shown = JsonRead::FindObject(&first.document, "Sprite");
    EXPECT_TRUE(!JsonRead::Has(shown, "Alpha") || JsonRead::Float(shown, "Alpha") == 1.0f);
    for (const char* cart : {"InsideCart2", "InsideCart3"}) {
        const JsonFile file = ReadData(cart);
        const JsonValue* sprite = JsonRead::FindObject(&file.document, "Sprite");
        EXPECT_TRUE(JsonRead::Has(sprite, "Alpha") && JsonRead::Float(sprite, "Alpha") == 0.0f) << cart;
    }
}

TEST(ShippedData, ShopOffersSlideInAsOneRowAndBuyWhatTheirPotionsShow)
{
    const JsonFile player = ReadDesign("./Stats/Stats_Player");
    ASSERT_TRUE(player.parsed);
    const float startHealth = JsonRead::Float(&player.document, "StartHP");
    const float startShield = JsonRead::Float(&player.document, "StartShield");
    // A raise adds at most what a new game starts with; the damage raise is 1 whatever the value.
    const std::map<std::string, float> largest = {
        {"IncreaseHealth", startHealth}, {"IncreaseShield", startShield}, {"IncreaseDamage", 1.0f}};

    std::set<float> slides;
    std::set<float> potionYs;
    std::set<float> buttonYs;
    for (const Offer& offer : kOffers) {
        SCOPED_TRACE(offer.button);
        ExpectButtonFile(offer.potion);
        ExpectButtonFile(offer.button);
        // Hovering a potion blinks the display; clicking it buys nothing
        // (only the burst shows), so no stray click leaves the shop.
        EXPECT_FALSE(JsonRead::Has(BehaviorOf(ReadData(offer.potion)), "FunctionToCall"));
        const JsonFile button = ReadData(offer.button);
        const int value = JsonRead::Integer(BehaviorOf(button), "Val2Pass");
        ExpectAction(offer.button, offer.action, 0, value);
        EXPECT_GE(value, 1);
        EXPECT_LE(static_cast<float>(value), largest.at(offer.action));
        // The shop looks the buttons' colliders up.
        EXPECT_NE(JsonRead::Find(&button.document, "Collider"), nullptr);
        EXPECT_GT(ColliderRadiusOf(offer.button), 0.0f);

        // Left of the target by whole 10-unit steps, so each stops on it;
        // every one the same way off, so they move as one row.
        for (const char* object : {offer.potion, offer.button}) {
            const float distance = offer.targetX - FileX(object);
            EXPECT_GT(distance, 0.0f) << object;
            EXPECT_EQ(std::fmod(distance, 10.0f), 0.0f) << object;
            slides.insert(distance);
        }
        potionYs.insert(FileY(offer.potion));
        buttonYs.insert(FileY(offer.button));
    }
    EXPECT_EQ(slides.size(), 1u);
    EXPECT_EQ(potionYs.size(), 1u);
    EXPECT_EQ(buttonYs.size(), 1u);
    // Each button under its potion.
    EXPECT_LT(*buttonYs.begin(), *potionYs.begin());
}

TEST(ShippedData, ShopOffersAtTheirTargetsAreInViewAndApart)
{
    std::vector<std::pair<std::string, WorldBox>> boxes;
    for (const Offer& offer : kOffers) {
        for (const char* object : {offer.potion, offer.button}) {
            const WorldBox hit = HitBoxAt(object, offer.targetX, FileY(object));
            EXPECT_TRUE(hit.InsideView(kMenuCameraX, kMenuCameraY)) << object;
            EXPECT_TRUE(QuadAt(object, offer.targetX, FileY(object)).InsideView(kMenuCameraX, kMenuCameraY)) << object;
            boxes.emplace_back(object, hit);
        }
    }
    // The pause menu never shows in the shop, so these six are all there is.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i].second.Overlaps(boxes[j].second)) << boxes[i].first << " and " << boxes[j].first;
        }
    }
}

TEST(ShippedData, ShopSpellsPictureWaitsWhereTheLevelsSpellIconsStand)
{
    const JsonFile file = ReadData("UI_shopspells");
    ASSERT_TRUE(file.parsed);
    EXPECT_EQ(RenderLayerOf("UI_shopspells"), ObjectLayer::UI);
    EXPECT_EQ(BehaviorOf(file), nullptr);
    EXPECT_EQ(SheetCells(file), 1);
    // Hidden until the damage potion blinks it.
    const JsonValue* sprite = JsonRead::FindObject(&file.document, "Sprite");
    EXPECT_TRUE(JsonRead::Has(sprite, "Alpha") && JsonRead::Float(sprite, "Alpha") == 0.0f);
    const ClipBox box = UiBoxOf("UI_shopspells");
    EXPECT_TRUE(box.InsideView());
    // Over the row the level's four icons fill, so the blink points at them.
    for (const char* icon : {"UI_lightspell_icon", "UI_electricspell_icon", "UI_firespell_icon", "UI_waterspell_icon"}) {
        SCOPED_TRACE(icon);
        const ClipBox at = UiBoxOf(icon);
        EXPECT_FLOAT_EQ(at.y, box.y);
        EXPECT_GE(at.x, box.x - box.halfW);
        EXPECT_LE(at.x, box.x + box.halfW);
    }
    // Its picture shows the four badges side by side: four squares.
    EXPECT_NEAR(box.halfW * 1080.0f / (box.halfH * 720.0f), 4.0f, 1e-3f);
}

TEST(ShippedData, TheRangeHoldsThePlayerLevelOnesEmitterABackdropAndAWayBack)
{
    const std::vector<std::string> members = MemberNamesOf("Scene_ShootingRange");
    EXPECT_EQ(members, (std::vector<std::string>{kLevels[0].emitter, "RangeBackdrop", "player", "range_backbutton"}));
    ExpectFullViewPicture("RangeBackdrop");
    ExpectButtonFile("range_backbutton");
    ExpectAction("range_backbutton", "TransScene", 0, 2);
    EXPECT_TRUE(HitBoxAt("range_backbutton", FileX("range_backbutton"), FileY("range_backbutton"))
                    .InsideView(kMenuCameraX, kMenuCameraY));
    EXPECT_TRUE(
        QuadAt("range_backbutton", FileX("range_backbutton"), FileY("range_backbutton")).InsideView(kMenuCameraX, kMenuCameraY));

    // The range keeps the menu's camera: the mage starts in its view too, and
    // the eye and the dog its keys make appear in it clear of him, so neither
    // lands a hit in its first frame.
    const Vec4 start = PlayerStart();
    EXPECT_TRUE(QuadAt("player", start.x, start.y).InsideView(kMenuCameraX, kMenuCameraY));
    for (const char* enemy : {"eye_object", "ENEMY_Dog"}) {
        SCOPED_TRACE(enemy);
        const float x = FileX(enemy);
        const float y = FileY(enemy);
        EXPECT_TRUE(QuadAt(enemy, x, y).InsideView(kMenuCameraX, kMenuCameraY));
        EXPECT_GT(std::hypot(x - start.x, y - start.y), ColliderRadiusOf(enemy) + ColliderRadiusOf("player"));
        EXPECT_EQ(LayerOf(enemy), ObjectLayer::Enemy);
        EXPECT_NE(BehaviorOf(ReadData(enemy)), nullptr);
    }
}

// ---- The menus -----------------------------------------------------------

namespace {

// The sixteen button actions and the system index the class each one checks
// needs; -1 where the action uses no system.
const std::map<std::string, int> kActionSystems = {
    {"TransScene", 0},          {"IncreaseShield", 0},        {"IncreaseHealth", 0},
    {"IncreaseDamage", 0},      {"ResumeGame", 3},            {"PauseControlsMenu", 3},
    {"PauseControlsMenuBack", 3}, {"PauseExitMenu", 3},       {"PauseExitMenuBack", 3},
    {"QuitGame", -1},           {"PauseSettingsMenu", 3},     {"PauseSettingsMenuBack", 3},
    {"PauseSettingsMenuToggleMute", 4}, {"PauseSettingsMenuToggleFull", 1}, {"CreditsNext", -1},
    {"RestartContinue", 0},
};

// A button the data must give this action, system and, where the action
// reads it, value.
struct MenuItemRow {
    const char* name;
    const char* action;
    int system;
    int value;
};

// The pause menu's own objects and its four sub-menus, each in the order the
// pause menu creates them; buttons carry their action, pictures none.
const std::vector<std::vector<MenuItemRow>> kPauseMenus = {
    {{"ControlsScreen", nullptr, 0, 0}, {"controlsbackbutton", "PauseControlsMenuBack", 3, 0}},
    {{"ExitScreen", nullptr, 0, 0}, {"exitconfirmbutton", "QuitGame", -1, 0}, {"exitbackbutton", "PauseExitMenuBack", 3, 0}},
    {{"SettingScreen", nullptr, 0, 0},
     {"settingsmutebutton", "PauseSettingsMenuToggleMute", 4, 0},
     {"settingswindowbutton", "PauseSettingsMenuToggleFull", 1, 0},
     {"settingsbackbutton", "PauseSettingsMenuBack", 3, 0}},
    {{"blackfade", nullptr, 0, 0}, {"winscreen", nullptr, 0, 0}, {"restartcontinuebutton", "RestartContinue", 0, 0}},
    {{"PauseScreen", nullptr, 0, 0},
     {"resumebutton", "ResumeGame", 3, 0},
     {"quitbutton", "PauseExitMenu", 3, 0},
     {"settingsbutton", "PauseSettingsMenu", 3, 0},
     {"controlsbutton", "PauseControlsMenu", 3, 0}},
};
constexpr std::size_t kEndMenuIndex = 3;
constexpr const char* kRestartButton = "restartcontinuebutton";

// A scene outside the levels that shows buttons: its camera, its emitter,
// whether that emitter's cursor trail runs there, its full-view pictures and
// its buttons, in the scene file's order.
struct MenuScene {
    const char* scene;
    float cameraX;
    float cameraY;
    const char* emitter;
    bool trail;
    std::vector<std::string> pictures;
    std::vector<MenuItemRow> buttons;
};

// The game over keeps the level camera, so a level emitter's layers 3 to 5
// stand where it looks; it moves no trail, so the level's trail stays off.
const MenuScene kMenuScenes[] = {
    {"Scene_Menu", 0.0f, 0.0f, "particleEmitter_menu", true, {"MenuBackground"},
     {{"menu_playbutton", "TransScene", 0, 8},
      {"menu_settingsbutton", "PauseSettingsMenu", 3, 0},
      {"menu_helpbutton", "TransScene", 0, 4},
      {"menu_creditsbutton", "TransScene", 0, 3},
      {"menu_quitbutton", "PauseExitMenu", 3, 0}}},
    {"Scene_Controls", 0.0f, 0.0f, "particleEmitter_menu", true, {"HelpScreen"},
     {{"help_backbutton", "TransScene", 0, 2}, {"help_rangebutton", "TransScene", 0, 5}}},
    {"Scene_Credits", 0.0f, 0.0f, "particleEmitter_menu", true, {"credits1", "credits2", "credits3", "credits4"},
     {{"credits_backbutton", "TransScene", 0, 2}, {"credits_nextbutton", "CreditsNext", -1, 1}}},
    {"Scene_GameOver", kCameraX, kCameraY, "particleEmitter_greenLevel", false, {"GameOverScreen"},
     {{"gameover_backbutton", "TransScene", 0, 2}}},
};

bool IsButton(const JsonFile& file)
{
    return JsonRead::String(BehaviorOf(file), "Type") == "Interactable";
}

std::set<std::string> PauseObjectNames()
{
    std::set<std::string> names;
    for (const std::vector<MenuItemRow>& menu : kPauseMenus) {
        for (const MenuItemRow& object : menu) {
            names.insert(object.name);
        }
    }
    return names;
}

// A button's hit box in world units, as the button computes it: |scale| / 1.2
// less 10 units a margin step each way from its centre, edges included.
struct HitBox {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float halfW = 0.0f;
    float halfH = 0.0f;

    bool Overlaps(const HitBox& other) const
    {
        return std::abs(x - other.x) <= halfW + other.halfW && std::abs(y - other.y) <= halfH + other.halfH;
    }
    bool InsideViewAt(float cameraX, float cameraY) const
    {
        return std::abs(x - cameraX) + halfW <= kHalfViewW && std::abs(y - cameraY) + halfH <= kHalfViewH;
    }
};

// `inView`: the file's x and y are a place in the view (-1 to 1), as the
// pause menus show their objects, with the camera at (cameraX, cameraY).
HitBox HitBoxOf(const std::string& name, bool inView, float cameraX = 0.0f, float cameraY = 0.0f)
{
    const JsonFile file = ReadData(name);
    const JsonValue* transform = TransformOf(file);
    const float margin = 10.0f * static_cast<float>(JsonRead::Integer(BehaviorOf(file), "Margin"));
    HitBox box{name, JsonRead::Float(transform, "x"), JsonRead::Float(transform, "y"),
               std::abs(JsonRead::Float(transform, "scale-x")) / 1.2f - margin,
               std::abs(JsonRead::Float(transform, "scale-y")) / 1.2f - margin};
    if (inView) {
        box.x = cameraX + box.x * kHalfViewW;
        box.y = cameraY + box.y * kHalfViewH;
    }
    return box;
}

void ExpectNoTwoOverlap(const std::vector<HitBox>& boxes)
{
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << boxes[i].name << " and " << boxes[j].name;
        }
    }
}

void ExpectButtonDoes(const MenuItemRow& item)
{
    SCOPED_TRACE(item.name);
    const JsonFile file = ReadData(item.name);
    ASSERT_TRUE(IsButton(file));
    const JsonValue* behavior = BehaviorOf(file);
    EXPECT_EQ(JsonRead::String(behavior, "FunctionToCall"), item.action);
    if (item.system >= 0) {
        EXPECT_EQ(JsonRead::Integer(behavior, "ISystemNeeded"), item.system);
    }
    const std::string action = item.action;
    if (action == "TransScene" || action == "CreditsNext") {
        EXPECT_EQ(JsonRead::Integer(behavior, "Val2Pass"), item.value);
    }
}

std::optional<ImageFile::Image> ImageOf(const JsonFile& file)
{
    return ImageFile::ReadPng((kAssets / JsonRead::String(SheetOf(file), "FileName")).lexically_normal().string());
}

bool EveryPixel(const ImageFile::Image& image, bool (*test)(const unsigned char* rgba))
{
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    for (std::size_t i = 0; i < count; ++i) {
        if (!test(image.pixels.get() + 4 * i)) {
            return false;
        }
    }
    return count > 0;
}

bool StartsInactive(const JsonFile& file)
{
    const JsonValue* active = JsonRead::Find(&file.document, "Active");
    return active && !JsonRead::ToBool(active);
}

}  // namespace

TEST(ShippedData, PauseMenuObjectsAreHiddenPauseLayerObjectsInTheView)
{
    for (const std::vector<MenuItemRow>& menu : kPauseMenus) {
        for (const MenuItemRow& item : menu) {
            SCOPED_TRACE(item.name);
            ASSERT_TRUE(ExistsWithExactCase(kAssets, DataFile(item.name)));
            const JsonFile file = ReadData(item.name);
            ASSERT_TRUE(file.parsed && file.document.IsObject());
            // Spared by every scene exit, and hidden until its menu shows it;
            // a scene exit destroys an untagged one while it is inactive.
            EXPECT_EQ(JsonRead::String(&file.document, "Tag"), "PAUSE");
            EXPECT_EQ(RenderLayerOf(item.name), ObjectLayer::Pause);
            EXPECT_TRUE(StartsInactive(file));
            // Its place in the view, -1 to 1 across it.
            const JsonValue* transform = TransformOf(file);
            ASSERT_NE(transform, nullptr);
            EXPECT_LE(std::abs(JsonRead::Float(transform, "x")), 1.0f);
            EXPECT_LE(std::abs(JsonRead::Float(transform, "y")), 1.0f);
            ASSERT_NE(SheetOf(file), nullptr);
            if (item.action) {
                ExpectButtonDoes(item);
            } else if (std::string(item.name) != "winscreen") {
                EXPECT_EQ(BehaviorOf(file), nullptr);
            }
        }
    }
    // Fades stand still while paused: a scene change from a pause button
    // would never finish.
    for (const std::string& name : PauseObjectNames()) {
        EXPECT_NE(JsonRead::String(BehaviorOf(ReadData(name)), "FunctionToCall"), "TransScene") << name;
    }
}

TEST(ShippedData, TheEndScreenFadesInOverABlackOverlay)
{
    const JsonFile fade = ReadData("blackfade");
    const JsonFile win = ReadData("winscreen");
    for (const JsonFile* file : {&fade, &win}) {
        const JsonValue* sprite = JsonRead::FindObject(&file->document, "Sprite");
        ASSERT_TRUE(JsonRead::Has(sprite, "Alpha"));
        EXPECT_EQ(JsonRead::Float(sprite, "Alpha"), 0.0f);
        EXPECT_EQ(SheetCells(*file), 1);
    }
    EXPECT_EQ(JsonRead::String(BehaviorOf(win), "Type"), "UI_Winscreen");

    // The overlay covers the view and is black.
    const JsonValue* fadeTransform = TransformOf(fade);
    EXPECT_EQ(JsonRead::Float(fadeTransform, "x"), 0.0f);
    EXPECT_EQ(JsonRead::Float(fadeTransform, "y"), 0.0f);
    EXPECT_GE(kTileSpan * std::abs(JsonRead::Float(fadeTransform, "scale-x")), 2.0f * kHalfViewW);
    EXPECT_GE(kTileSpan * std::abs(JsonRead::Float(fadeTransform, "scale-y")), 2.0f * kHalfViewH);
    const std::optional<ImageFile::Image> black = ImageOf(fade);
    ASSERT_TRUE(black.has_value());
    EXPECT_TRUE(EveryPixel(*black, [](const unsigned char* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }));

    // The end screen keeps its sheet's own picture as the win: a sheet that
    // named the lose picture would show a loss at the end of a won game.
    EXPECT_EQ(JsonRead::String(SheetOf(win), "FileName"), "./ui/SB_WinScreen_001.png");
    ASSERT_TRUE(ExistsWithExactCase(kAssets, UIWinscreen::kLosePicture));

    // The lose picture takes the win picture's place on the same quad.
    const std::optional<ImageFile::Image> winPicture = ImageOf(win);
    const std::optional<ImageFile::Image> losePicture =
        ImageFile::ReadPng((kAssets / UIWinscreen::kLosePicture).lexically_normal().string());
    ASSERT_TRUE(winPicture && losePicture);
    EXPECT_EQ(losePicture->width, winPicture->width);
    EXPECT_EQ(losePicture->height, winPicture->height);
}

TEST(ShippedData, OnlyTheMenuObjectsArePauseObjectsAndNoSceneListsThem)
{
    const std::set<std::string> pause = PauseObjectNames();
    ASSERT_EQ(pause.size(), 17u);
    std::set<std::string> tagged;
    for (const fs::path& path : DataJsonFiles()) {
        const JsonFile file = JsonFile::Read(path.string());
        if (JsonRead::String(&file.document, "Tag") == "PAUSE") {
            tagged.insert(path.stem().string());
        }
    }
    EXPECT_EQ(tagged, pause);
    for (const std::string& scene : SceneFiles()) {
        for (const std::string& member : MemberNamesOf(scene)) {
            // The pause menu creates them once; a second copy is never shown
            // or hidden by its menu.
            EXPECT_FALSE(pause.count(member)) << member << " in " << scene;
            // Only a menu ever shows an inactive object; in a scene it would
            // stay hidden, and outlive the scene's exit.
            EXPECT_FALSE(StartsInactive(ReadData(member))) << member << " in " << scene;
        }
    }
}

TEST(ShippedData, EveryButtonIsAThreeStateSheetWithAKnownActionAndItsSystem)
{
    int buttons = 0;
    std::set<std::string> actions;
    for (const fs::path& path : DataJsonFiles()) {
        const JsonFile file = JsonFile::Read(path.string());
        if (!IsButton(file)) {
            continue;
        }
        ++buttons;
        const std::string name = path.stem().string();
        SCOPED_TRACE(name);
        // Normal, hover and pressed side by side.
        EXPECT_EQ(JsonRead::TruncatedInt(SheetOf(file), "MaxRow"), 1);
        EXPECT_EQ(JsonRead::TruncatedInt(SheetOf(file), "MaxCol"), 3);
        // A "UI" name draws through the UI matrix while its hit box and its
        // menu's placing work in world units.
        EXPECT_NE(name.substr(0, name.find('_')), "UI");
        const JsonValue* behavior = BehaviorOf(file);
        const JsonValue* action = JsonRead::Find(behavior, "FunctionToCall");
        // The shop's potions only light up under the mouse; their buttons buy.
        if (!action && name.starts_with("potion")) {
            continue;
        }
        ASSERT_TRUE(JsonRead::IsString(action));
        const auto known = kActionSystems.find(JsonRead::ToString(action));
        ASSERT_NE(known, kActionSystems.end()) << JsonRead::ToString(action);
        actions.insert(known->first);
        for (const char* key : {"ISystemNeeded", "Val2Pass", "Margin"}) {
            EXPECT_TRUE(JsonRead::IsInteger(JsonRead::Find(behavior, key))) << key;
        }
        const int system = JsonRead::Integer(behavior, "ISystemNeeded");
        EXPECT_TRUE(system >= 0 && system < 5) << system;
        if (known->second >= 0) {
            EXPECT_EQ(system, known->second) << known->first;
        }
        // A margin past |scale| / 12 turns the box inside out.
        const HitBox box = HitBoxOf(name, false);
        EXPECT_GT(box.halfW, 0.0f);
        EXPECT_GT(box.halfH, 0.0f);
    }
    EXPECT_GE(buttons, 20);
    for (const auto& [action, system] : kActionSystems) {
        EXPECT_TRUE(actions.count(action)) << action << " has no button";
    }
}

TEST(ShippedData, PauseButtonsShownTogetherStayApartAndInTheView)
{
    // The end screen stays up under the pause menu (Escape on it) and under
    // any sub-menu opened from there.
    const HitBox restart = HitBoxOf(kRestartButton, true);
    for (std::size_t menu = 0; menu < kPauseMenus.size(); ++menu) {
        std::vector<HitBox> boxes;
        for (const MenuItemRow& item : kPauseMenus[menu]) {
            if (item.action) {
                boxes.push_back(HitBoxOf(item.name, true));
            }
        }
        if (menu != kEndMenuIndex) {
            boxes.push_back(restart);
        }
        ExpectNoTwoOverlap(boxes);
        for (const HitBox& box : boxes) {
            EXPECT_TRUE(box.InsideViewAt(0.0f, 0.0f)) << box.name;
        }
    }
}

TEST(ShippedData, MenuScenesShowTheirPicturesButtonsAndEmitter)
{
    const std::set<std::string> emitterNames(std::begin(ParticleEmitter::kSceneEmitterNames),
                                             std::end(ParticleEmitter::kSceneEmitterNames));
    for (const MenuScene& scene : kMenuScenes) {
        SCOPED_TRACE(scene.scene);
        // The emitter first, then the pictures, then the buttons over them.
        std::vector<std::string> expected = {scene.emitter};
        expected.insert(expected.end(), scene.pictures.begin(), scene.pictures.end());
        for (const MenuItemRow& button : scene.buttons) {
            expected.push_back(button.name);
        }
        const std::vector<std::string> members = MemberNamesOf(scene.scene);
        EXPECT_EQ(members, expected);
        EXPECT_EQ(std::count_if(members.begin(), members.end(),
                                [&](const std::string& name) { return emitterNames.count(name) > 0; }),
                  1);

        for (const std::string& picture : scene.pictures) {
            SCOPED_TRACE(picture);
            const JsonFile file = ReadData(picture);
            // Full view, centred on the camera, opaque and 3:2 like the view.
            const JsonValue* transform = TransformOf(file);
            EXPECT_EQ(JsonRead::Float(transform, "x"), scene.cameraX);
            EXPECT_EQ(JsonRead::Float(transform, "y"), scene.cameraY);
            EXPECT_GE(kTileSpan * std::abs(JsonRead::Float(transform, "scale-x")), 2.0f * kHalfViewW);
            EXPECT_GE(kTileSpan * std::abs(JsonRead::Float(transform, "scale-y")), 2.0f * kHalfViewH);
            EXPECT_EQ(SheetCells(file), 1);
            const std::optional<ImageFile::Image> image = ImageOf(file);
            ASSERT_TRUE(image.has_value());
            EXPECT_EQ(image->width * 2, image->height * 3);
            EXPECT_TRUE(EveryPixel(*image, [](const unsigned char* p) { return p[3] == 255; }));
        }

        std::vector<HitBox> boxes;
        for (const MenuItemRow& button : scene.buttons) {
            ExpectButtonDoes(button);
            boxes.push_back(HitBoxOf(button.name, false));
            EXPECT_TRUE(boxes.back().InsideViewAt(scene.cameraX, scene.cameraY)) << button.name;
        }
        // An end screen still up when the game over starts is placed in its view.
        if (std::string(scene.scene) == "Scene_GameOver") {
            boxes.push_back(HitBoxOf(kRestartButton, true, scene.cameraX, scene.cameraY));
        }
        ExpectNoTwoOverlap(boxes);
    }
}

TEST(ShippedData, FullViewPicturesOfEverySceneDrawBehindItsButtons)
{
    // On the gameplay layer the depth sort would draw a full-view picture over
    // the buttons standing on it (in a scene without buttons a picture may
    // stand higher, as the loading screen's does over a leftover logo).
    int pictures = 0;
    for (const std::string& scene : SceneFiles()) {
        const std::vector<std::string> members = MemberNamesOf(scene);
        if (std::none_of(members.begin(), members.end(),
                         [](const std::string& member) { return IsButton(ReadData(member)); })) {
            continue;
        }
        for (const std::string& member : members) {
            const JsonFile file = ReadData(member);
            const JsonValue* transform = TransformOf(file);
            if (!SheetOf(file) || kTileSpan * std::abs(JsonRead::Float(transform, "scale-x")) < 2.0f * kHalfViewW ||
                kTileSpan * std::abs(JsonRead::Float(transform, "scale-y")) < 2.0f * kHalfViewH) {
                continue;
            }
            ++pictures;
            EXPECT_EQ(RenderLayerOf(member), ObjectLayer::Background) << member << " in " << scene;
        }
    }
    EXPECT_GE(pictures, 7);
}

TEST(ShippedData, MenuSceneEmittersPlaceTheirLayersForTheirScene)
{
    const JsonFile menu = ReadData("particleEmitter_menu");
    ASSERT_TRUE(menu.parsed);
    // On the MASTER layer, so trail and burst show over the pause and end
    // menus; at scale 0, since its untextured sprite would draw.
    EXPECT_EQ(JsonRead::String(&menu.document, "Tag"), "MASTER");
    EXPECT_EQ(JsonRead::Float(TransformOf(menu), "scale-x"), 0.0f);
    EXPECT_EQ(JsonRead::Float(TransformOf(menu), "scale-y"), 0.0f);
    const JsonValue* menuLayers = JsonRead::FindObject(&menu.document, "ParticleEmitter");
    for (int n = 0; n < JsonRead::Integer(menuLayers, "LayerCount"); ++n) {
        ExpectSceneEmitterLayer(n, JsonRead::FindObject(menuLayers, std::to_string(n).c_str()), Trail::On);
    }

    for (const MenuScene& scene : kMenuScenes) {
        SCOPED_TRACE(scene.scene);
        const JsonFile file = ReadData(scene.emitter);
        const JsonValue* block = JsonRead::FindObject(&file.document, "ParticleEmitter");
        // Trail 0 and 1, burst 2 and the three streams 3 to 5 are fired by number.
        ASSERT_TRUE(JsonRead::IsInteger(JsonRead::Find(block, "LayerCount")));
        ASSERT_GE(JsonRead::Integer(block, "LayerCount"), 6);
        const auto layer = [block](int n) { return JsonRead::FindObject(block, std::to_string(n).c_str()); };
        for (int n : {0, 1}) {
            EXPECT_EQ(JsonRead::Bool(layer(n), "IsActive"), scene.trail) << n;
        }
        // The burst waits for a click, and a click spawns: a limit at or
        // under one batch would hold the next click's batch back.
        EXPECT_TRUE(JsonRead::Bool(layer(2), "IsActive"));
        EXPECT_EQ(JsonRead::Integer(layer(2), "ParticleRate"), -1);
        EXPECT_EQ(JsonRead::Integer(layer(2), "ParticleRateCounter"), -1);
        EXPECT_GT(JsonRead::Integer(layer(2), "ParticleLimit"), JsonRead::Integer(layer(2), "ParticlesPerUpdate"));
        // A scene moves the previous scene's emitter, not its own: its own
        // streams start where the file puts them, which must be its camera.
        for (int n = 3; n <= 5; ++n) {
            EXPECT_EQ(JsonRead::Integer(layer(n), "LocX"), static_cast<int>(scene.cameraX)) << n;
            EXPECT_EQ(JsonRead::Integer(layer(n), "LocY"), static_cast<int>(scene.cameraY)) << n;
        }
    }
}

// ---- The indicators: borders and spell icons ---------------------------

namespace {

struct Border {
    const char* object;
    const char* type;
    int cols;
    int lookStep;  // cells between two levels' looks
    double drift;  // border x (clip units) per world unit the player walks
    bool top;      // along the view's top edge, else its bottom
};

const Border kBorderFiles[] = {
    {"UI_rockborder", "UI_RockBorder", 2, 2, 0.000027, false},
    {"UI_treeborder", "UI_TreeBorder", 1, 1, 0.000015, true},
};

}  // namespace

TEST(ShippedData, SpellIconsWatchEachKeyOnceOnTheirOwnIcon)
{
    // "Element" indexes the key table U, J, I, K and the sheet's columns; any
    // other value falls back to U, so an icon with a bad one would light with
    // the light spell's.
    const std::map<std::string, int> expected = {
        {"UI_lightspell_icon", 0}, {"UI_electricspell_icon", 1}, {"UI_firespell_icon", 2}, {"UI_waterspell_icon", 3}};
    std::map<std::string, int> found;
    std::multiset<int> elements;
    for (const fs::path& path : DataJsonFiles()) {
        const JsonFile file = JsonFile::Read(path.string());
        const JsonValue* behavior = JsonRead::FindObject(&file.document, "Behavior");
        if (JsonRead::String(behavior, "Type") != "SpellIcon") {
            continue;
        }
        const JsonValue* element = JsonRead::Find(behavior, "Element");
        ASSERT_TRUE(JsonRead::IsInteger(element)) << path;
        const int value = JsonRead::ToInteger(element);
        EXPECT_TRUE(value >= 0 && value <= 3) << path << ": " << value;
        found[path.stem().string()] = value;
        elements.insert(value);
    }
    EXPECT_EQ(found, expected);
    for (int element = 0; element <= 3; ++element) {
        EXPECT_EQ(elements.count(element), 1u) << "element " << element;
    }
}

TEST(ShippedData, BorderSheetsHoldEveryLevelsLookOneRowEach)
{
    for (const Border& border : kBorderFiles) {
        SCOPED_TRACE(border.object);
        const JsonFile file = ReadData(border.object);
        ASSERT_TRUE(file.parsed);
        EXPECT_EQ(JsonRead::String(JsonRead::FindObject(&file.document, "Behavior"), "Type"), border.type);
        EXPECT_EQ(RenderLayerOf(border.object), ObjectLayer::UI);
        const JsonValue* sheet = SheetOf(file);
        ASSERT_TRUE(JsonRead::IsInteger(JsonRead::Find(sheet, "MaxRow")));
        ASSERT_TRUE(JsonRead::IsInteger(JsonRead::Find(sheet, "MaxCol")));
        EXPECT_EQ(JsonRead::Integer(sheet, "MaxRow"), 3);
        EXPECT_EQ(JsonRead::Integer(sheet, "MaxCol"), border.cols);
        const JsonValue* base = JsonRead::Find(JsonRead::FindObject(&file.document, "Sprite"), "FrameIndex");
        ASSERT_TRUE(JsonRead::IsInteger(base));
        const int frame = JsonRead::ToInteger(base);
        ASSERT_GE(frame, 0);
        // Levels 1, 2 and 3 (and 4, like 3) show frame + 0, 1 and 2 steps:
        // each inside the sheet, and each on its own look's row.
        for (int look = 0; look < 3; ++look) {
            const int shown = frame + look * border.lookStep;
            EXPECT_LT(shown, SheetCells(file)) << "look " << look;
            EXPECT_EQ(shown / border.cols, look) << "look " << look;
        }

        // A cell has the quad's own aspect, so the strip shows undistorted.
        const std::string image = JsonRead::String(sheet, "FileName");
        const std::optional<ImageFile::Image> read = ImageFile::ReadPng((kAssets / image).lexically_normal().string());
        ASSERT_TRUE(read.has_value()) << image;
        const double cellAspect = static_cast<double>(read->width) / border.cols / (static_cast<double>(read->height) / 3);
        const double quadAspect = std::abs(JsonRead::Float(TransformOf(file), "scale-x") /
                                           JsonRead::Float(TransformOf(file), "scale-y"));
        EXPECT_NEAR(cellAspect, quadAspect, 1e-3);
    }
}

TEST(ShippedData, BordersSpanTheViewEdgeAsTheyDriftThroughEveryLevel)
{
    for (const Border& border : kBorderFiles) {
        SCOPED_TRACE(border.object);
        const ClipBox box = UiBoxOf(border.object);
        // Along their edge, in their own half of the view.
        if (border.top) {
            EXPECT_GE(box.y + box.halfH, 1.0f);
            EXPECT_GT(box.y - box.halfH, 0.0f);
        } else {
            EXPECT_LE(box.y - box.halfH, -1.0f);
            EXPECT_LT(box.y + box.halfH, 0.0f);
        }
        for (const Level& level : kLevels) {
            SCOPED_TRACE(level.scene);
            // Walking right the border drifts left: by the level's last walk-off
            // the player has crossed every area and one more; walking left he
            // never gets further than a view from where he was.
            const float tileScale = JsonRead::Float(TransformOf(ReadData(level.tiles)), "scale-x");
            const double walkRight = (AreasOf(level) + 1) * kAreaTiles * kTileSpan * tileScale;
            const double walkLeft = 2.0 * kHalfViewW;
            EXPECT_GE(box.x + box.halfW - walkRight * border.drift, 1.0) << "the right end shows";
            EXPECT_LE(box.x - box.halfW + walkLeft * border.drift, -1.0) << "the left end shows";
        }
    }
}

// ---- The winning slideshow ---------------------------------------------

namespace {

// The slideshow's camera stands at (0, 0); the view is 1080 x 720.
constexpr float kWinningHalfWidth = 540.0f;
constexpr float kWinningHalfHeight = 360.0f;
// A slide or drop overshoots its mark by up to one step; checked at frames this long.
constexpr float kLongestWinningFrame = 0.25f;

// Where a picture goes: from its file's place to its mark and one step past.
struct WinningMove {
    const char* name;
    float markX, speedX;  // a slide right to x, 0 speed when it does not slide
    float markY, speedY;  // a drop down to y, 0 speed when it does not drop
};
constexpr WinningMove kWinningMoves[] = {
    {"winning1", 0.0f, 20.0f, 0.0f, 0.0f},  {"winning2", 60.0f, 60.0f, 0.0f, 0.0f},
    {"winning3", 0.0f, 0.0f, -50.0f, 60.0f}, {"winning4", 0.0f, 0.0f, 0.0f, 0.0f},
    {"winning5", 0.0f, 0.0f, 0.0f, 0.0f},
};

}  // namespace

TEST(ShippedData, WinningSceneCreatesItsEmitterThenTheDawnUnderThePictures)
{
    // The file order is the draw order within the background layer.
    EXPECT_EQ(MemberNamesOf("Scene_Winning"), (std::vector<std::string>{"particleEmitter_menu", "winning5", "winning1",
                                                                        "winning2", "winning3", "winning4"}));
    // Its layers 3 to 5 stay where the file puts them (the old scene's
    // emitter is the one placed at Init), so they must sit at the view's centre.
    const JsonFile emitter = ReadData("particleEmitter_menu");
    ASSERT_TRUE(emitter.parsed) << "particleEmitter_menu.json is missing";
    const JsonValue* block = JsonRead::FindObject(&emitter.document, "ParticleEmitter");
    for (int n = 3; n <= 5 && n < JsonRead::Integer(block, "LayerCount"); ++n) {
        const JsonValue* layer = JsonRead::FindObject(block, std::to_string(n).c_str());
        EXPECT_EQ(JsonRead::Float(layer, "LocX"), 0.0f) << n;
        EXPECT_EQ(JsonRead::Float(layer, "LocY"), 0.0f) << n;
    }
}

TEST(ShippedData, WinningPicturesAreWholeBackgroundSheets)
{
    const std::set<std::string> preloaded = Preloaded();
    for (const WinningMove& move : kWinningMoves) {
        SCOPED_TRACE(move.name);
        const JsonFile file = ReadData(move.name);
        ASSERT_TRUE(file.parsed);
        ASSERT_NE(TransformOf(file), nullptr);
        const JsonValue* sheet = SheetOf(file);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(JsonRead::TruncatedInt(sheet, "MaxRow"), 1);
        EXPECT_EQ(JsonRead::TruncatedInt(sheet, "MaxCol"), 1);
        // A full-view picture on layer 1 would be depth-sorted over the buttons,
        // and a "UI" name would draw it in clip units.
        EXPECT_EQ(JsonRead::String(&file.document, "Tag"), "BACKGROUND");
        EXPECT_EQ(RenderLayerOf(move.name), 0);
        const std::string name = move.name;
        EXPECT_NE(name.substr(0, name.find('_')), "UI");
        EXPECT_TRUE(preloaded.count(name));
        // Drawn undistorted: the picture has the shape of its scale.
        const std::optional<ImageFile::Image> image =
            ImageFile::ReadPng((kAssets / JsonRead::String(sheet, "FileName")).lexically_normal().string());
        ASSERT_TRUE(image.has_value());
        const float scaleX = JsonRead::Float(TransformOf(file), "scale-x");
        const float scaleY = JsonRead::Float(TransformOf(file), "scale-y");
        ASSERT_NE(scaleY, 0.0f);
        EXPECT_NEAR(static_cast<float>(image->width) / static_cast<float>(image->height), scaleX / scaleY, 0.01f);
    }
}

TEST(ShippedData, WinningPicturesMoveForAVisibleMomentAndCoverTheViewThroughout)
{
    for (const WinningMove& move : kWinningMoves) {
        SCOPED_TRACE(move.name);
        const JsonFile file = ReadData(move.name);
        const JsonValue* transform = TransformOf(file);
        const float x = JsonRead::Float(transform, "x");
        const float y = JsonRead::Float(transform, "y");
        // Starting short of the mark: at least a quarter second of movement
        // (and a drop that starts past its mark would end unseen).
        if (move.speedX > 0.0f) {
            EXPECT_GE((move.markX - x) / move.speedX, 0.25f);
        } else {
            EXPECT_EQ(x, 0.0f);
        }
        if (move.speedY > 0.0f) {
            EXPECT_GE((y - move.markY) / move.speedY, 0.25f);
        } else {
            EXPECT_EQ(y, 0.0f);
        }
        // Both ends of the way, the far one a step past the mark.
        const float farX = move.speedX > 0.0f ? move.markX + move.speedX * kLongestWinningFrame : x;
        const float farY = move.speedY > 0.0f ? move.markY - move.speedY * kLongestWinningFrame : y;
        const float halfWidth = 0.75f * std::fabs(JsonRead::Float(transform, "scale-x"));
        const float halfHeight = 0.75f * std::fabs(JsonRead::Float(transform, "scale-y"));
        for (const float at : {x, farX}) {
            EXPECT_GE(halfWidth, std::fabs(at) + kWinningHalfWidth) << "x " << at;
        }
        for (const float at : {y, farY}) {
            EXPECT_GE(halfHeight, std::fabs(at) + kWinningHalfHeight) << "y " << at;
        }
    }
}

// ---- The stand-alone level (scene 1) -------------------------------------

namespace {

// Zone 0's pieces land from x 0 (columns 330 apart, four of them) and never
// above y -201; a rock that touches its tree moves (+100, -100), a grass
// patch that touches either (+100, +100).
struct Piece {
    const char* name;
    int xRange;     // x = column + 0 .. xRange - 1
    int yLow;       // y = yLow .. -201
    float shiftX;
    float shiftY;
};
const Piece kZonePieces[] = {
    {"tree", 200, -600, 0.0f, 0.0f},
    {"rock10", 300, -700, 100.0f, -100.0f},
    {"movinggrass1", 100, -600, 100.0f, 100.0f},
};
constexpr float kHighestPiece = -201.0f;
constexpr float kZoneColumns = 4.0f;
constexpr float kColumnGap = 330.0f;
// The camera moves 13 tiles of the tile object per zone.
constexpr float kZonesOfStrip = 100.0f;

const std::vector<std::string> kStandaloneScene = {
    "particleEmitter_greenLevel", "groundstrip", "tilemap", "player",
    "UI_health", "UI_bardecor_health", "UI_bardecor_orn_health", "UI_healthicon",
    "UI_shield", "UI_bardecor_shield", "UI_bardecor_orn_shield", "UI_shieldicon",
    "UI_moontimer", "UI_lightspell_icon", "UI_firespell_icon", "UI_waterspell_icon", "UI_electricspell_icon",
    "UI_shop"};

// The circle the real reader gives an object: centre offset and radius.
struct Circle {
    float x = 0.0f;
    float y = 0.0f;
    float r = -1.0f;  // no collider
};

Circle CircleOf(const std::string& objectName)
{
    const JsonFile file = ReadData(objectName);
    GameObject object(objectName);
    ParseTransform(file.document, object);
    ParseCollider(file.document, object);
    const auto* collider = object.GetComponent<CircleCollider>(ComponentType::Collider);
    return collider ? Circle{collider->offset().x, collider->offset().y, collider->radius()} : Circle{};
}

float TileScale()
{
    return JsonRead::Float(TransformOf(ReadData("tilemap")), "scale-x");
}

}  // namespace

TEST(ShippedData, StandaloneSceneCreatesItsObjectsInOrder)
{
    // The ground strip under the tile map, the player before his bars, one
    // moon (its behaviour kills at "TimerMax"), no waves' arrow, no border,
    // no other tile object and no enemy.
    EXPECT_EQ(MemberNamesOf("Scene_Level"), kStandaloneScene);
    const std::set<std::string> preloaded = Preloaded();
    for (const std::string& name : kStandaloneScene) {
        EXPECT_TRUE(ExistsWithExactCase(kAssets, DataFile(name))) << name;
        EXPECT_TRUE(preloaded.count(name)) << name;
        EXPECT_NE(LayerOf(name), ObjectLayer::Enemy) << name;
    }
}

TEST(ShippedData, StandaloneGroundStripCoversAHundredZones)
{
    const JsonFile file = ReadData("groundstrip");
    ASSERT_TRUE(file.parsed);
    EXPECT_EQ(LayerOf("groundstrip"), ObjectLayer::Background);
    EXPECT_EQ(SheetCells(file), 1);
    EXPECT_EQ(JsonRead::Integer(JsonRead::FindObject(&file.document, "Sprite"), "FrameIndex"), 0);

    const JsonValue* transform = TransformOf(file);
    const float halfW = std::abs(JsonRead::Float(transform, "scale-x")) * kTileSpan / 2.0f;
    const float halfH = std::abs(JsonRead::Float(transform, "scale-y")) * kTileSpan / 2.0f;
    const float x = JsonRead::Float(transform, "x");
    const float y = JsonRead::Float(transform, "y");
    const float zone = TileScale() * kTileSpan * kAreaTiles;
    EXPECT_LE(x - halfW, kCameraX - kHalfViewW);
    EXPECT_GE(x + halfW, kCameraX + kHalfViewW + kZonesOfStrip * zone);
    EXPECT_GE(y + halfH, kCameraY + kHalfViewH);
    EXPECT_LE(y - halfH, kCameraY - kHalfViewH);

    // Stretched some 150 times wider than tall, so every row is one colour:
    // opaque meadow green, the first ground's.
    const std::optional<ImageFile::Image> image =
        ImageFile::ReadPng((kAssets / JsonRead::String(SheetOf(file), "FileName")).lexically_normal().string());
    ASSERT_TRUE(image.has_value());
    std::set<std::vector<unsigned char>> rows;
    for (int row = 0; row < image->height; ++row) {
        const unsigned char* first = image->pixels.get() + static_cast<std::size_t>(row) * image->width * 4;
        for (int column = 1; column < image->width; ++column) {
            ASSERT_TRUE(std::equal(first, first + 4, first + column * 4)) << "row " << row << " column " << column;
        }
        const int r = first[0];
        const int g = first[1];
        const int b = first[2];
        EXPECT_EQ(first[3], 255) << "row " << row;
        EXPECT_TRUE(g > r + 10 && g > b + 10) << "row " << row;
        rows.insert({first, first + 3});
    }
    EXPECT_GE(rows.size(), 3u) << "a flat colour reads as no ground";
}

TEST(ShippedData, StandaloneWalkOffKeepsThePlayerInTheNextView)
{
    // The walk-off reads the object "tilemap": after the move of 19.5 tile
    // scales, a player let through at x - |scale x| = the right edge less one
    // scale stands inside the new view's left edge when 20.5 x scale is at
    // most the view's width plus the player's |scale x| (1080 + 80).
    const float scale = TileScale();
    const float playerScale = std::abs(JsonRead::Float(TransformOf(ReadData("player")), "scale-x"));
    EXPECT_EQ(2.0f * kHalfViewW + playerScale, 1160.0f);
    EXPECT_LE(20.5f * scale, 1160.0f);
}

TEST(ShippedData, StandaloneMoonOutlastsTheScenesClock)
{
    // The display runs on the scene's 240-second clock; the moon object's
    // behaviour kills at "TimerMax", so a shorter time kills with the moon still up.
    const JsonFile moon = ReadDesign("./Stats/Stats_MoonTimer");
    ASSERT_TRUE(JsonRead::IsNumber(JsonRead::Find(&moon.document, "TimerMax")));
    EXPECT_GE(JsonRead::Float(&moon.document, "TimerMax"), 240.0f);
}

TEST(ShippedData, StandaloneGrassStartsOnAnyOfItsSixCells)
{
    // The scene starts each patch at cell 1 to 6 when that is below "FrameEnd".
    const JsonFile grass = ReadData("movinggrass1");
    const JsonValue* animation = JsonRead::FindObject(JsonRead::FindObject(&grass.document, "Sprite"), "Animation");
    ASSERT_NE(animation, nullptr);
    const int cells = SheetCells(grass);
    EXPECT_GE(cells, 6);
    ASSERT_TRUE(JsonRead::IsInteger(JsonRead::Find(animation, "FrameEnd")));
    const int end = JsonRead::Integer(animation, "FrameEnd");
    EXPECT_GE(end, 7);
    EXPECT_LE(end, cells);
}

TEST(ShippedData, StandalonePlayerStartsAndWalksTheTopLaneClearOfEveryPiece)
{
    const Vec4 start = PlayerStart();
    const Circle player = CircleOf("player");
    ASSERT_GT(player.r, 0.0f);
    const float laneY = kCameraY + kHalfViewH - kTopMargin;  // the highest he may stand
    for (const Piece& piece : kZonePieces) {
        SCOPED_TRACE(piece.name);
        const Circle circle = CircleOf(piece.name);
        if (circle.r < 0.0f) {
            continue;  // no collider: nothing to bump into
        }
        // Every centre a zone-0 piece may get, shifted or not, spans a box.
        const float left = circle.x + std::min(0.0f, piece.shiftX);
        const float right = circle.x + (kZoneColumns - 1.0f) * kColumnGap + static_cast<float>(piece.xRange - 1) +
                            std::max(0.0f, piece.shiftX);
        const float bottom = circle.y + static_cast<float>(piece.yLow) + std::min(0.0f, piece.shiftY);
        const float top = circle.y + kHighestPiece + std::max(0.0f, piece.shiftY);
        const float px = start.x + player.x;
        const float py = start.y + player.y;
        const float dx = px < left ? left - px : (px > right ? px - right : 0.0f);
        const float dy = py < bottom ? bottom - py : (py > top ? py - top : 0.0f);
        EXPECT_GT(std::sqrt(dx * dx + dy * dy), player.r + circle.r) << "the start overlaps a zone-0 piece";
        // Held against the view's top, he passes over every piece.
        EXPECT_LT(top + circle.r, laneY + player.y - player.r) << "a piece reaches into the top lane";
    }
}
