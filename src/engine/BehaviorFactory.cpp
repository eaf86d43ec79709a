#include "BehaviorFactory.h"

#include <memory>
#include <string>
#include <string_view>

#include "Behavior.h"
#include "GameObject.h"
#include "PlayerBehavior.h"

namespace {

// One row per "Type": the states a new behaviour starts with, how it is built
// and the work done once per reading of an object file (clones never pass
// here, so none of it runs for them).
struct FactoryRow {
    std::string_view type;
    int prevState;
    int state;
    int nextState;
    std::unique_ptr<Behavior> (*create)(const JsonValue& block);
    // Runs after the states are set and before the owner is: it must not
    // reach for the object. Null for none.
    void (*work)(Behavior& behavior);
};

const FactoryRow kRows[] = {
    {"Player", -1, 0, 0, [](const JsonValue&) -> std::unique_ptr<Behavior> { return std::make_unique<PlayerBehavior>(); },
     [](Behavior& behavior) { static_cast<PlayerBehavior&>(behavior).OnFileRead(); }},
};

}  // namespace

void ParseBehavior(const JsonValue& root, GameObject& object)
{
    const JsonValue* block = JsonRead::Find(&root, "Behavior");
    const JsonValue* type = JsonRead::Find(block, "Type");
    if (!JsonRead::IsString(type)) {
        return;  // no block, no "Type", or not a string: no behaviour
    }
    const std::string name = JsonRead::ToString(type);
    for (const FactoryRow& row : kRows) {
        if (row.type != name) {
            continue;
        }
        std::unique_ptr<Behavior> behavior = row.create(*block);
        behavior->prevState = row.prevState;
        behavior->state = row.state;
        behavior->nextState = row.nextState;
        if (row.work) {
            row.work(*behavior);
        }
        object.AddComponent(std::move(behavior));
        return;
    }
}
