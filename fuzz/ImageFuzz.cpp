// Any bytes as an image file, read the way textures and the cursor are: the
// reader must refuse or return a buffer of exactly width x height RGBA pixels
// within the size limit, and never touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzTree.h"
#include "ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzTree::Get().Write("assets/fuzz_image.png", data, size);
    const auto image = ImageFile::ReadPng("fuzz_image.png", ImageFile::kMaxSide);
    if (!image) {
        return 0;
    }
    if (!image->pixels || image->width < 1 || image->height < 1 || image->width > ImageFile::kMaxSide ||
        image->height > ImageFile::kMaxSide) {
        std::abort();
    }
    // Reads every byte, so a short buffer shows as an overflow.
    const std::size_t bytes = static_cast<std::size_t>(image->width) * image->height * 4;
    volatile unsigned sum = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        sum = sum + image->pixels.get()[i];
    }
    return 0;
}
