/*
 * Copies the game's assets, data and sound banks into the tree, then overwrites chosen files with
 * damaged ones. The order matters: a copy made later would bring the intact files back.
 */
#include "DamagedGameTree.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace fs = std::filesystem;

void PlaceDamagedGameTree(const TempGameTree& tree)
{
    const fs::path source = HEXFORGE_SOURCE_DIR;
    const fs::path damaged = source / "tests" / "fixtures" / "damaged";
    const fs::path banks = fs::path("Hexforge_Wwise") / "GeneratedSoundBanks" / "Windows";

    // Overwriting lets the copy run on a tree that already holds files of the same names.
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(source / "game" / "assets", tree.Root() / "assets", options);
    fs::copy(source / "game" / "data", tree.Root() / "data", options);
    // fs::copy creates only the last folder of its target, so the nested parents have to exist
    // first.
    fs::create_directories(tree.Root() / banks);
    fs::copy(source / "game" / banks, tree.Root() / banks, options);

    // Each fixture takes over the name of the file it replaces, so content and extension can
    // disagree: the first puts PGM data behind a .png name.
    const std::pair<const char*, fs::path> replaced[] = {
        {"pgm16-1x1.pgm", fs::path("assets") / "TC_Cursor_032_MagicWand.png"},
        {"jpeg-dht.min", fs::path("assets") / "ui" / "TarnLogo.png"},
        {"img-oom.raw", fs::path("assets") / "ui" / "AudioLogo.png"},
        {"ogg-null-deref.ogg", banks / "music_menu.wav"},
        {"ogg-wild-free.ogg", banks / "hover.wav"},
        {"ogg-alloc.raw", banks / "press.wav"},
        {"tilemap-height-only.json", fs::path("data") / "open1.json"},
        {"tilemap-100M.json", fs::path("data") / "open2.json"},
    };
    for (const auto& [fixture, target] : replaced) {
        fs::copy_file(damaged / fixture, tree.Root() / target, fs::copy_options::overwrite_existing);
    }
    // Height is the largest 32-bit signed value, and no width is given.
    tree.Write("data/TarnLogo.json", R"({
  "Transform": {"x": 0, "y": 0, "scale-x": 0, "scale-y": 0},
  "Sprite": {"SpriteSource": {"FileName": "./ui/TarnLogo.png", "MaxRow": 1, "MaxCol": 1}},
  "Tilemap": {"Height": 2147483647}
})");
}
