#pragma once

class GameObject;

// Sort key of the gameplay layer: position y + pivot y, or +infinity for an
// object without a Transform or whose sum is not a number. Objects are drawn
// from the highest key to the lowest, so lower objects cover higher ones.
float DrawOrderKey(const GameObject* object);
// True when an object with key a is drawn before one with key b.
inline bool DrawsBefore(float a, float b)
{
    return a > b;
}
// True when a is drawn before b: a's key is greater. A strict weak order.
bool DrawOrderLess(const GameObject* a, const GameObject* b);
