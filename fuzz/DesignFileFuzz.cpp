// Any bytes as a design file, read the way the stats readers read theirs,
// and as preload/scene name lists.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DesignJson.h"
#include "FuzzTree.h"
#include "GameObjectManager.h"
#include "JsonRead.h"

namespace {

// A stats-style reader: every kind of key, leaving fields alone when missing.
struct FuzzStats {
    float speed = 1;
    int health = 3;
    int exact = 0;
    // The harness's own sums wrap instead of overflowing, so only the game's
    // faults fail the target.
    std::uint64_t total = 0;
    bool flag = false;
    std::string name = "none";

    void Read(const JsonValue& root)
    {
        JsonRead::ReadFloat(&root, "Speed", speed);
        JsonRead::ReadTruncatedInt(&root, "Health", health);
        JsonRead::ReadInteger(&root, "Exact", exact);
        JsonRead::ReadBool(&root, "Flag", flag);
        JsonRead::ReadString(&root, "Name", name);
        const JsonValue* nested = JsonRead::FindObject(&root, "Nested");
        total += static_cast<std::uint64_t>(JsonRead::TruncatedInt(nested, "Health"));
        speed += JsonRead::Float(nested, "Speed");
        for (const std::string& member : JsonRead::MemberNames(&root)) {
            total += static_cast<std::uint64_t>(JsonRead::Integer(&root, member.c_str()));
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzTree::Get().Write("data/design/fuzz_design.json", data, size);
    if (auto document = LoadDesignJson("fuzz_design")) {
        FuzzStats stats;
        stats.Read(*document);
    }
    ReadNameList("../data/design/fuzz_design.json");
    return 0;
}
