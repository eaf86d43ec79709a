#pragma once

#include "Canvas.h"

// The decoration placed over the level ground: rocks, trees and swaying
// grass. Each sheet's themes are 0 green, 1 frosty blue, 2 purple dusk.
namespace SceneryArt {

// 3 by 3 cells of 160 pixels (a rock object of scale 64 covers 96 world
// units, about 171 window pixels). Row = theme; frame f is drawn for the
// rock table's row f: its lowest point (the ground contact) lies the row's
// pivot y below the cell's centre, and its body fills the collider circle.
inline constexpr int RockCell = 160;
Canvas Rocks();

// 2 rows by 3 columns of 448-pixel cells (a tree of scale 176 covers 264
// world units, about 470 window pixels). Column = theme; row 0 a broad
// tree, row 1 a slim one. The trunk runs down through the tree table's
// collider circle and stands on the ground at the row's pivot y, or on the
// cell's bottom edge where the pivot lies below it.
inline constexpr int TreeCell = 448;
Canvas Trees();

// 1 by 8 cells of 128 pixels (grass of scale 48 covers 72 world units): a
// clump swaying through one loop, rooted near the cell's bottom edge.
inline constexpr int GrassCell = 128;
inline constexpr int GrassFrames = 8;
Canvas Grass1();  // green meadow
Canvas Grass2();  // frosty blue
Canvas Grass3();  // purple dusk

} // namespace SceneryArt
