#pragma once

#include <ctime>
#include <functional>

class Camera;
class CircleCollider;
class GameObjectManager;
class Sprite;
class Transform;

// The counts and look of one level's scenery, kept by its level scene and
// placed afresh in each area the camera reaches.
struct AreaDecor {
    int theme = 0;  // 0, 1 or 2: which group of sprite frames
    int treeCount = 0;
    int rockCount = 0;
    int grassCount = 0;
    int level = 1;  // names the grass object, "movinggrass" + level
    GameObjectManager* objectManager = nullptr;
    Camera* camera = nullptr;
    // Calendar seconds that seed each placement; tests fix it.
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };
};

// Scatters one area's rocks, trees and grass over the part of the current
// view where the player walks. The objects are left for the scene to unload.
void PlaceAreaDecor(AreaDecor* decor);

// Sizes a rock's collider and pivot to the picture its frame shows; frames
// outside the sheet change nothing, and a missing part is left out.
void SetRockCollider(Sprite* sprite, CircleCollider* collider, Transform* transform);
