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
