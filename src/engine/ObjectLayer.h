#pragma once

#include <string_view>

// Object layers; DEFAULT is GAMEPLAY, -1 marks an unset or dying object.
namespace ObjectLayer {
constexpr int Unset = -1;
constexpr int Background = 0;
constexpr int Gameplay = 1;
constexpr int UI = 2;
constexpr int Pause = 3;
constexpr int Master = 4;
constexpr int Player = 6;
constexpr int Obstacle = 7;
constexpr int Enemy = 8;
constexpr int Spell = 9;

// The table value of a layer name; 0 for a name not in the table.
int FromName(std::string_view name);
// True when the object name up to its first underscore (the whole name when
// it has none) is "UI": such objects go on the UI layer and draw as UI.
bool HasUIPrefix(std::string_view objectName);
}  // namespace ObjectLayer
