#pragma once

#include <cstdint>

// The fifteen scene names in index order, as the shipped scene list has them.
inline constexpr const char* kFullSceneList =
    R"({"Scene_Splash": 0, "Scene_Level": 0, "Scene_Menu": 0, "Scene_Credits": 0, "Scene_Controls": 0,
        "Scene_ShootingRange": 0, "Scene_Shop": 0, "Scene_GameOver": 0, "Scene_Level1": 0, "Scene_Level2": 0,
        "Scene_Level3": 0, "Scene_Level4": 0, "Scene_Loading": 0, "Scene_Opening": 0, "Scene_Winning": 0})";

// One scene whose file a test tree lacks, so entering it creates nothing: enough
// for the engine to start (it stops when the scene list gives no scene).
inline constexpr const char* kQuietSceneList = R"({"Scene_Controls": 0})";

inline constexpr std::int64_t kQuarterSecond = 250'000'000;
