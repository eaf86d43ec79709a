/*
 * Maps layer names to layer numbers and recognises UI objects by their name prefix.
 */
#include "ObjectLayer.h"

#include <array>
#include <utility>

namespace ObjectLayer {

int FromName(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, int>, 10> kNames{{
        {"BACKGROUND", Background},
        {"GAMEPLAY", Gameplay},
        {"UI", UI},
        {"PAUSE", Pause},
        {"MASTER", Master},
        {"PLAYER", Player},
        {"OBSTACLE", Obstacle},
        {"ENEMY", Enemy},
        {"SPELL", Spell},
        {"DEFAULT", Gameplay},
    }};
    for (const auto& [text, value] : kNames) {
        // The match is exact and case-sensitive: "ui" finds nothing and falls through to
        // Background.
        if (text == name) {
            return value;
        }
    }
    return Background;
}

bool HasUIPrefix(std::string_view objectName)
{
    // Without an underscore, find returns npos and substr takes the whole name. "UI_Score"
    // matches, "UIScore" does not.
    return objectName.substr(0, objectName.find('_')) == "UI";
}

}  // namespace ObjectLayer
