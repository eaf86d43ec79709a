// hexforge-artgen: draws the game's placeholder art in code and writes it as
// PNG files under the folder it is given (the game's working directory):
//
//     build/default/tools/artgen/hexforge-artgen game/assets
//
// The output is committed, so the game runs without this tool; re-run it
// after changing a drawing and commit the changed images with the code. The
// test "ArtMatchesGenerator" fails when the committed images differ from
// what the generator makes. Output is byte-identical on every run: no clock,
// no library random numbers, no library trigonometry (ArtMath.h).
//
// To add an image: write a function that returns its Canvas and list it in
// ArtCatalog.cpp with its path under the output folder.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "ArtCatalog.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output-dir>\n", argc > 0 ? argv[0] : "hexforge-artgen");
        return 2;
    }
    const std::filesystem::path outputDir = argv[1];
    int failures = 0;
    for (const ArtImage& image : ArtCatalog::Images()) {
        const std::filesystem::path target = outputDir / image.path;
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) {
            std::fprintf(stderr, "cannot create %s: %s\n", target.parent_path().c_str(), error.message().c_str());
            ++failures;
            continue;
        }
        const Canvas canvas = image.draw();
        if (!canvas.WritePng(target.string())) {
            std::fprintf(stderr, "cannot write %s\n", target.c_str());
            ++failures;
            continue;
        }
        std::printf("wrote %s (%dx%d)\n", target.c_str(), canvas.Width(), canvas.Height());
    }
    return failures == 0 ? 0 : 1;
}
