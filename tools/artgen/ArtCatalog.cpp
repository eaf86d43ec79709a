#include "ArtCatalog.h"

#include "OpeningArt.h"
#include "UiArt.h"

const std::vector<ArtImage>& ArtCatalog::Images()
{
    static const std::vector<ArtImage> images = {
        {"TC_Cursor_032_MagicWand.png", UiArt::MagicWandCursor},
        {"ui/TarnLogo.png", UiArt::TarnLogo},
        {"ui/AudioLogo.png", UiArt::AudioLogo},
        {"ui/LoadingScreenBackground.png", UiArt::LoadingScreenBackground},
        {"ui/LoadingScreen.png", UiArt::LoadingScreen},
        {"ui/Opening1.png", OpeningArt::Opening1},
        {"ui/Opening2.png", OpeningArt::Opening2},
        {"ui/Opening3.png", OpeningArt::Opening3},
        {"ui/Opening4.png", OpeningArt::Opening4},
    };
    return images;
}
