#pragma once

#include <cstdint>

// Every sound the game plays, by its fixed bank id.
namespace SoundIds {

// Game object every event is posted on (the AudioSystem's listener).
constexpr std::uint64_t kListener = 0;

namespace Event {
constexpr std::uint32_t MusicStart = 0x93D8D66B;
constexpr std::uint32_t MusicSecondLayer = 0x109B5E1E;
constexpr std::uint32_t Hover = 0x67D68D22;        // also HoC, dog and Skully deaths
constexpr std::uint32_t Press = 0xC966860B;        // also eye death, Light cast
constexpr std::uint32_t Hit = 0x80F8B8DD;          // spell hits HoC or eye; last death cue
constexpr std::uint32_t ElementalCast = 0x3368B996;
constexpr std::uint32_t ShieldAbsorb = 0x91BD02FF;
constexpr std::uint32_t ShieldBreak = 0x95FC99A9;
constexpr std::uint32_t HealthLoss = 0x34EDCC2B;
constexpr std::uint32_t Footstep = 0xDFDDF317;
}  // namespace Event

namespace State {
constexpr std::uint32_t MusicGroup = 0xEDF036D6;
constexpr std::uint32_t MusicLevel = 0x4CE3F731;
constexpr std::uint32_t MusicMenu = 0x9B6C25F0;
constexpr std::uint32_t LayerGroup = 0xE6FBD3CB;
constexpr std::uint32_t LayerStart = 0xAEE1DA8B;
constexpr std::uint32_t LayerAlternate = 0x792046F9;
}  // namespace State

namespace Switch {
constexpr std::uint32_t ElementGroup = 0xFA1D7E52;
constexpr std::uint32_t Fire = 0x9FAC79C9;
constexpr std::uint32_t Lightning = 0xC6BFE289;
constexpr std::uint32_t Water = 0x9E3C3DFA;
}  // namespace Switch

namespace Rtpc {
constexpr std::uint32_t Volume1 = 0x3C00EEEB;
constexpr std::uint32_t Volume2 = 0x5D3B9143;
}  // namespace Rtpc

}  // namespace SoundIds
