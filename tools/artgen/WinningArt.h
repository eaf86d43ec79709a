#pragma once

#include "Canvas.h"

// The five pictures of the winning slideshow, 960x672 each (the 820 x 574
// scale they are drawn at), closing the opening's story. The first four
// carry a caption like the opening's panels; the dawn behind them does not.
namespace WinningArt {

inline constexpr int Width = 960;
inline constexpr int Height = 672;
// The caption band runs from here to the bottom edge. The pictures are
// larger than the view so that they cover it wherever they slide or drop;
// above this line the view shows the band at every place a picture takes,
// so the captions stay readable.
inline constexpr int CaptionTop = 512;

// The mage's last spell strikes the horned boss.
Canvas Winning1();
// The horned boss topples and the rift above it closes.
Canvas Winning2();
// The mage walks home along the path at dawn.
Canvas Winning3();
// The mage reaches the lit cottage.
Canvas Winning4();
// Dawn over the hollow, uncaptioned: the picture the others cross-fade with.
Canvas Winning5();

} // namespace WinningArt
