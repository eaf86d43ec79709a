/*
 * Creates a uniquely named folder under the system's temporary one and works inside it for the
 * object's lifetime. The working directory belongs to the whole process, so nested trees must be
 * destroyed in reverse order of creation.
 */
#include "TempGameTree.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

TempGameTree::TempGameTree() : previous(std::filesystem::current_path())
{
    // mkdtemp overwrites the X's in place, so the string afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "hexforge-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    root = pattern;
    std::filesystem::create_directories(root / "assets");
    std::filesystem::create_directories(root / "data");
    std::filesystem::current_path(root / "assets");
}

TempGameTree::~TempGameTree()
{
    // Error codes replace exceptions here, since a throw from a destructor would end the program.
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(root, ignored);
}

void TempGameTree::Write(const std::string& relativePath, const std::string& contents) const
{
    const std::filesystem::path path = root / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

void TempGameTree::Remove(const std::string& relativePath) const
{
    std::filesystem::remove(root / relativePath);
}
