#pragma once

#include <filesystem>
#include <string>

// A throw-away game tree for tests: <root>/assets is made the working
// directory, so the game's fixed "../data/..." paths land in <root>/data.
// The previous working directory is restored and the tree removed on exit.
class TempGameTree {
public:
    TempGameTree();
    ~TempGameTree();
    TempGameTree(const TempGameTree&) = delete;
    TempGameTree& operator=(const TempGameTree&) = delete;

    // Writes `contents` to root/relativePath, creating folders on the way.
    void Write(const std::string& relativePath, const std::string& contents) const;
    void Remove(const std::string& relativePath) const;
    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
    std::filesystem::path previous;
};
