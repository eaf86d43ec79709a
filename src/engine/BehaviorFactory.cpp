#include "BehaviorFactory.h"

#include <memory>
#include <string>
#include <string_view>

#include "Behavior.h"
#include "BeamBehavior.h"
#include "DogBehavior.h"
#include "EyeBehavior.h"
#include "GameObject.h"
#include "HoCBehavior.h"
#include "InteractableBehavior.h"
#include "PlayerBehavior.h"
#include "SkullyBehavior.h"
#include "Spawner.h"
#include "Spell.h"
#include "UIBarDecor.h"
#include "UIBorderBehavior.h"
#include "UIHealthBehavior.h"
#include "UIMoonTimerBehavior.h"
#include "UIMoveIndicator.h"
#include "UIShieldBehavior.h"
#include "UISpellIconBehavior.h"
#include "UIWinscreen.h"
#include "UnicornBehavior.h"

namespace {

// Builds one class with its construction states and does its row's work, in
// order, before the owner is set: work that needs the owner must not be here.
using BehaviorCreator = std::unique_ptr<Behavior> (*)(const JsonValue& block);

struct BehaviorRow {
    std::string_view type;
    BehaviorCreator create;
};

std::unique_ptr<Behavior> CreatePlayer(const JsonValue&)
{
    auto player = std::make_unique<PlayerBehavior>();  // states -1 / 0 / 0
    player->OnFileRead();  // its stats, the health and shield maxima, one OnEnter
    return player;
}

std::unique_ptr<Behavior> CreateDog(const JsonValue&)
{
    auto dog = std::make_unique<DogBehavior>();  // states -1 / -1 / 4
    dog->OnFileRead();  // its stats, then its element: every clone shares both
    return dog;
}

std::unique_ptr<Behavior> CreateSkully(const JsonValue&)
{
    auto skully = std::make_unique<SkullyBehavior>();  // states -1 / -1 / 0
    skully->OnEnter();  // state -1, no owner: only the audio system is looked up
    return skully;
}

std::unique_ptr<Behavior> CreateSpell(const JsonValue&)
{
    return std::make_unique<Spell>();  // states 0 / -1 / 0, nothing to cast yet
}

// A button (states -1 / -1 / 0). Without a "FunctionToCall" string the other
// keys are not read: such a button runs no action and passes -1.
std::unique_ptr<Behavior> CreateInteractable(const JsonValue& block)
{
    const JsonValue* action = JsonRead::Find(&block, "FunctionToCall");
    if (!JsonRead::IsString(action)) {
        return std::make_unique<InteractableBehavior>(std::string(), 0, -1, 0);
    }
    return std::make_unique<InteractableBehavior>(JsonRead::ToString(action),
                                                  JsonRead::Integer(&block, "ISystemNeeded"),
                                                  JsonRead::Integer(&block, "Val2Pass"),
                                                  JsonRead::Integer(&block, "Margin"));
}

// "Element" picks the key; a value that is not an integer from 0 to 3 reads
// as 0, the light spell's U.
std::unique_ptr<Behavior> CreateSpellIcon(const JsonValue& block)
{
    return std::make_unique<UISpellIconBehavior>(JsonRead::Integer(&block, "Element"));  // -1 / -1 / 0
}

// The bars (states -1 / 0 / 0), their decor, the moon timer and the spawner
// (-1 / -1 / 0) need no work; the moon and the spawner read their files on
// entering state 0.
template <class T>
std::unique_ptr<Behavior> Create(const JsonValue&)
{
    return std::make_unique<T>();
}

// Rows land with their classes; until then their "Type" gives no behaviour,
// like any unknown one.
constexpr BehaviorRow kBehaviorRows[] = {
    {"Player", &CreatePlayer},
    {"UI_Health", &Create<UIHealthBehavior>},
    {"UI_Winscreen", &Create<UIWinscreen>},  // -1 / -1 / 1: enters its start state first
    {"UI_Shield", &Create<UIShieldBehavior>},
    {"Spell", &CreateSpell},
    {"UI_BarDecor", &Create<UIBarDecor>},
    {"Moon", &Create<UIMoonTimerBehavior>},
    {"Spawner", &Create<Spawner>},
    {"dog", &CreateDog},
    {"eye", &Create<EyeBehavior>},  // reads its file on entering state 0
    {"HoC", &Create<HoCBehavior>},  // -1 / -1 / 0
    {"skully", &CreateSkully},
    {"unicorn", &Create<UnicornBehavior>},  // -1 / 0 / 0
    {"beam", &Create<BeamBehavior>},        // 0 / 0 / 1; reads its stats in its constructor
    {"Interactable", &CreateInteractable},
    // The level's indicators, -1 / -1 / 0.
    {"UI_MoveIndicator", &Create<UIMoveIndicator>},
    {"UI_RockBorder", &Create<UIRockBorderBehavior>},
    {"UI_TreeBorder", &Create<UITreeBorderBehavior>},
    {"SpellIcon", &CreateSpellIcon},
};

}  // namespace

void ParseBehavior(const JsonValue& root, GameObject& object)
{
    const JsonValue* block = JsonRead::Find(&root, "Behavior");
    const JsonValue* type = JsonRead::Find(block, "Type");
    if (!JsonRead::IsString(type)) {
        return;
    }
    const std::string name = JsonRead::ToString(type);
    for (const BehaviorRow& row : kBehaviorRows) {
        if (row.type == name) {
            if (std::unique_ptr<Behavior> behavior = row.create(*block)) {
                object.AddComponent(std::move(behavior));
            }
            return;
        }
    }
}
