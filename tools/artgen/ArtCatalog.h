#pragma once

#include <vector>

#include "ArtImage.h"

// Every picture the generator makes, in the order it writes them. Adding an
// image is one draw function and one line in ArtCatalog.cpp.
class ArtCatalog {
public:
    static const std::vector<ArtImage>& Images();
};
