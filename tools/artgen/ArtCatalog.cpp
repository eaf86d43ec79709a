#include "ArtCatalog.h"

#include "UiArt.h"

const std::vector<ArtImage>& ArtCatalog::Images()
{
    static const std::vector<ArtImage> images = {
        {"TC_Cursor_032_MagicWand.png", UiArt::MagicWandCursor},
        {"ui/TarnLogo.png", UiArt::TarnLogo},
        {"ui/AudioLogo.png", UiArt::AudioLogo},
    };
    return images;
}
