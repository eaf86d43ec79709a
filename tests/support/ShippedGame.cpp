/*
 * Fills a temporary tree with the game's files by merging three source folders into it, replacing
 * files already there.
 */
#include "ShippedGame.h"

#include <filesystem>

#include "TempGameTree.h"

namespace fs = std::filesystem;

void CopyShippedGame(const TempGameTree& tree)
{
    const fs::path source = HEXFORGE_SOURCE_DIR;
    const fs::path banks = fs::path("Hexforge_Wwise") / "GeneratedSoundBanks" / "Windows";
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(source / "game" / "assets", tree.Root() / "assets", options);
    fs::copy(source / "game" / "data", tree.Root() / "data", options);
    // Creates the whole nested chain first, because the copy makes only its last folder.
    fs::create_directories(tree.Root() / banks);
    fs::copy(source / "game" / banks, tree.Root() / banks, options);
}
