#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The fuzz targets read through the game's fixed "../data/" paths: this makes
// a private tree once and writes each input where the game will look for it.
// The tree also has the sound engine's (empty) bank folder,
// "../Hexforge_Wwise/GeneratedSoundBanks/Windows/".
class FuzzTree {
public:
    static FuzzTree& Get();
    void Write(const std::string& relativePath, const std::uint8_t* data, std::size_t size) const;
    void Write(const std::string& relativePath, std::string_view text) const;
    void Remove(const std::string& relativePath) const;

    const std::string& Root() const { return root; }
    static constexpr const char* kBankFolder = "Hexforge_Wwise/GeneratedSoundBanks/Windows/";

private:
    FuzzTree();
    std::string root;
};
