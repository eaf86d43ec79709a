#include "FuzzTree.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

FuzzTree& FuzzTree::Get()
{
    static FuzzTree tree;
    return tree;
}

FuzzTree::FuzzTree()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "hexforge-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    root = pattern;
    std::filesystem::create_directories(root + "/assets");
    std::filesystem::create_directories(root + "/data/design");
    std::filesystem::create_directories(root + "/" + kBankFolder);
    std::filesystem::current_path(root + "/assets");
}

void FuzzTree::Write(const std::string& relativePath, const std::uint8_t* data, std::size_t size) const
{
    std::ofstream out(root + "/" + relativePath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void FuzzTree::Write(const std::string& relativePath, std::string_view text) const
{
    Write(relativePath, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void FuzzTree::Remove(const std::string& relativePath) const
{
    std::error_code ignored;
    std::filesystem::remove(root + "/" + relativePath, ignored);
}

// libvorbisfile 1.3.7 loses memory when a later link of a chained Ogg file
// fails while the file is opened: the serial-number list it allocates, and the
// headers of the links read before (allocated by libvorbis). It is not ours to
// free. libogg's buffers, which every open allocates and only ov_clear frees,
// are still checked, so a missing ov_clear would show.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libvorbisfile.so\nleak:libvorbis.so\n";
}

// Without this, every leak check that used the suppression prints its table.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
