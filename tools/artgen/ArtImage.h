#pragma once

#include "Canvas.h"

// One generated picture: where it goes under the output folder and the
// function that draws it.
struct ArtImage {
    const char* path;
    Canvas (*draw)();
};
