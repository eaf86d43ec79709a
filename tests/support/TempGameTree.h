#pragma once

#include <filesystem>
#include <string>

// A throw-away game tree: <root>/assets (the working directory while the
// tree lives) and <root>/data, so the game's "../data/..." paths resolve
// inside it. The previous working directory is restored and the tree
// removed on destruction.
class TempGameTree {
public:
    TempGameTree();
    ~TempGameTree();
    TempGameTree(const TempGameTree&) = delete;
    TempGameTree& operator=(const TempGameTree&) = delete;

    // Writes `contents` to `relativePath` under the root, creating folders.
    void Write(const std::string& relativePath, const std::string& contents) const;
    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
    std::filesystem::path previous;
};
