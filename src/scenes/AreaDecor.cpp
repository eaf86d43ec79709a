#include "AreaDecor.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "Camera.h"
#include "CircleCollider.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "Random.h"
#include "Sprite.h"
#include "Transform.h"

namespace {

// Collider and pivot measured on each picture of a sheet, in world units.
struct Fit {
    float offsetX;
    float offsetY;
    float radius;
    float pivotY;
};

constexpr Fit kRockFits[] = {
    {0, 17, 13, -14},  {11, 16, 29, -25}, {6, 8, 39, -29},   {4, 17, 13, -18},  {6, 25, 24, -23},
    {12, 27, 31, -28}, {-3, 19, 13, -22}, {15, 14, 27, -37}, {12, 14, 36, -45},
};

// Frames 2 and 4 are the same picture.
constexpr Fit kTreeFits[] = {
    {-49, -87, 13, -132}, {7, -85, 15, -128}, {-14, -95, 11, -137},
    {-21, -80, 7, -118},  {-14, -95, 11, -137}, {-3, -91, 5, -127},
};

template <std::size_t N>
const Fit* FitOf(const Fit (&fits)[N], int frame)
{
    return frame >= 0 && static_cast<std::size_t>(frame) < N ? &fits[frame] : nullptr;
}

void ApplyFit(const Fit* fit, CircleCollider* collider, Transform* transform)
{
    if (!fit) {
        return;
    }
    if (collider) {
        Vec4 offset = collider->offset();
        offset.x = fit->offsetX;
        offset.y = fit->offsetY;
        collider->SetOffset(offset);
        collider->SetRadius(fit->radius);
    }
    if (transform) {
        transform->pivot.x = 0.0f;
        transform->pivot.y = fit->pivotY;
    }
}

// Truncation toward zero; a bound that is not a number or lies outside int
// gives none, so a broken view places nothing instead of overflowing.
std::optional<int> Bound(float value)
{
    if (!std::isfinite(value) || value <= -2147483648.0f || value >= 2147483648.0f) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Whole units lo to hi, both included.
struct Span {
    int lo;
    int choices;
    int Pick(int r) const { return lo + r % choices; }
};

std::optional<Span> SpanOf(float loValue, float hiValue)
{
    const std::optional<int> lo = Bound(loValue);
    const std::optional<int> hi = Bound(hiValue);
    if (!lo || !hi) {
        return std::nullopt;
    }
    const std::int64_t choices = std::int64_t{*hi} - *lo + 1;
    // An empty or reversed span would be a modulo by zero or a negative one.
    if (choices < 1 || choices > INT32_MAX) {
        return std::nullopt;
    }
    return Span{*lo, static_cast<int>(choices)};
}

}  // namespace

void SetRockCollider(Sprite* sprite, CircleCollider* collider, Transform* transform)
{
    if (sprite) {
        ApplyFit(FitOf(kRockFits, sprite->frame), collider, transform);
    }
}

void PlaceAreaDecor(AreaDecor* decor)
{
    if (!decor) {
        return;
    }
    // Seeded before anything can fail, so a level without scenery still
    // leaves the generator where a placement would.
    SeedRand(static_cast<unsigned int>(decor->clock ? decor->clock() : std::time(nullptr)));
    if (!decor->camera || !decor->objectManager) {
        return;
    }
    const Camera& camera = *decor->camera;
    const float cx = camera.position.x;
    const float cy = camera.position.y;
    const float w = camera.width;
    const float h = camera.height;
    // From 200 units right of the view's left edge to its right edge, and the
    // middle half of its height: the ground the player walks on.
    const std::optional<Span> xs = SpanOf(cx - w * 0.5f + 200.0f, cx + w * 0.5f);
    const std::optional<Span> ys = SpanOf(cy - h * 0.25f, cy + h * 0.25f);
    if (!xs || !ys) {
        return;
    }

    // An object that cannot be created draws no numbers, so the rest of the
    // area keeps the layout it would have had without it.
    const auto place = [&](const std::string& name) -> GameObject* {
        GameObject* object = decor->objectManager->CreateObject(name);
        if (!object) {
            return nullptr;
        }
        const int a = Rand();
        const int b = Rand();
        const int x = xs->Pick(a);
        const int y = ys->Pick(b);
        SeedRand(static_cast<unsigned int>(x));
        if (auto* transform = object->GetComponent<Transform>(ComponentType::Transform)) {
            Vec4 position = transform->position();
            position.x = static_cast<float>(x);
            position.y = static_cast<float>(y);
            position.w = 1.0f;
            transform->SetPosition(position);
        }
        return object;
    };

    for (int i = 0; i < decor->rockCount; ++i) {
        GameObject* rock = place("rock10");
        if (!rock) {
            continue;
        }
        auto* sprite = rock->GetComponent<Sprite>(ComponentType::Sprite);
        if (sprite) {
            sprite->frame = Rand() % 3 + 3 * decor->theme;
        }
        SetRockCollider(sprite, rock->GetComponent<CircleCollider>(ComponentType::Collider),
                        rock->GetComponent<Transform>(ComponentType::Transform));
    }
    for (int i = 0; i < decor->treeCount; ++i) {
        GameObject* tree = place("tree");
        if (!tree) {
            continue;
        }
        auto* sprite = tree->GetComponent<Sprite>(ComponentType::Sprite);
        if (!sprite) {
            continue;
        }
        sprite->frame = Rand() % 2 == 1 ? decor->theme + 3 : decor->theme;
        ApplyFit(FitOf(kTreeFits, sprite->frame), tree->GetComponent<CircleCollider>(ComponentType::Collider),
                 tree->GetComponent<Transform>(ComponentType::Transform));
    }
    const std::string grass = "movinggrass" + std::to_string(decor->level);
    for (int i = 0; i < decor->grassCount; ++i) {
        place(grass);
    }
}
