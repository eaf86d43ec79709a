#pragma once

#include "Canvas.h"

// The four panels of the opening slideshow, each with a caption: three
// 960x648 panels that slide and a 960x640 one that zooms.
namespace OpeningArt {

// A hollow under the moon.
Canvas Opening1();
// A young mage finds a glowing hex forge.
Canvas Opening2();
// Dogs, eyes and skulls emerge.
Canvas Opening3();
// The mage raises four spells; stored upside down because the game draws
// this panel with a negative y scale.
Canvas Opening4();

} // namespace OpeningArt
