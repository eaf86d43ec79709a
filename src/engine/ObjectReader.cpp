#include "ObjectReader.h"

#include <cmath>
#include <memory>
#include <string>

#include "CircleCollider.h"
#include "GameObject.h"
#include "ObjectLayer.h"
#include "Physics.h"
#include "Transform.h"

using namespace JsonRead;

void ParseLayer(const JsonValue& root, GameObject& object)
{
    std::string layerName;
    const std::string prefix = object.name.substr(0, object.name.find('_'));
    if (prefix == "UI") {
        layerName = "UI";
    }
    if (const JsonValue* tag = Find(&root, "Tag")) {
        layerName = ToString(tag);  // a non-string tag reads as empty
    } else if (layerName.empty()) {
        layerName = "DEFAULT";
    }
    object.layer = ObjectLayer::FromName(layerName);
}

void ParseTransform(const JsonValue& root, GameObject& object)
{
    auto transform = std::make_unique<Transform>();
    if (Has(&root, "Transform")) {
        const JsonValue* block = Find(&root, "Transform");
        transform->position = {Float(block, "x"), Float(block, "y"), 0.0f, 1.0f};
        transform->rotation = Float(block, "rotation");
        transform->scale = {Float(block, "scale-x"), Float(block, "scale-y"), 0.0f, 0.0f};
        transform->pivot = {Float(block, "PivotX"), Float(block, "PivotY"), 0.0f, 1.0f};
    }
    object.AddComponent(std::move(transform));
}

void ParsePhysics(const JsonValue& root, GameObject& object)
{
    auto physics = std::make_unique<Physics>();
    if (const JsonValue* block = Find(&root, "Physics")) {
        physics->velocity = {Float(block, "x"), Float(block, "y"), 0.0f, 0.0f};
        physics->angularVelocity = Float(block, "rotation");
    }
    object.AddComponent(std::move(physics));
}

void ParseCollider(const JsonValue& root, GameObject& object)
{
    const JsonValue* block = Find(&root, "Collider");
    if (!block || String(block, "Type") != "Circle") {
        return;
    }
    auto collider = std::make_unique<CircleCollider>();
    ReadFloat(block, "OffsetX", collider->offset.x);
    ReadFloat(block, "OffsetY", collider->offset.y);
    const auto* transform = object.GetComponent<Transform>(ComponentType::Transform);
    const float scaleX = transform ? transform->scale.x : 0.0f;
    const float k = Has(&root, "Sprite") ? 0.5f : 0.75f;
    collider->radius = std::fabs(scaleX * k);
    const float overrideRadius = Float(block, "RadiusOveride");
    if (overrideRadius != 0.0f) {
        collider->radius = overrideRadius;
    }
    object.AddComponent(std::move(collider));
}

void ParseActive(const JsonValue& root, GameObject& object)
{
    const JsonValue* value = Find(&root, "Active");
    object.active = !value || ToBool(value);
}

void ReadObject(const JsonValue& root, GameObject& object)
{
    ParseLayer(root, object);
    ParseTransform(root, object);
    ParsePhysics(root, object);
    ParseCollider(root, object);
    ParseActive(root, object);
}
