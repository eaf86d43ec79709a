#pragma once

#include <vector>

class GameObject;

// One of the five draw lists; holds objects it does not own.
struct RenderLayer {
    int id = 0;
    std::vector<GameObject*> objects;
};
