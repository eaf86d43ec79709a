/*
 * Fills a game object from the parsed root of its JSON file: its layer, its active flag and its
 * components. ReadObject runs the readers in turn, and each looks up its own block in the root. A
 * reader that makes a component fills it first and then moves it into the object. Transform,
 * Physics and Sprite are added even when their blocks are missing, while a collider or tilemap
 * needs its block.
 */
#include "ObjectReader.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Animation.h"
#include "BehaviorFactory.h"
#include "CircleCollider.h"
#include "GameObject.h"
#include "ObjectLayer.h"
#include "ParticleEmitter.h"
#include "Physics.h"
#include "Sprite.h"
#include "SpriteSource.h"
#include "Texture.h"
#include "Tilemap.h"
#include "Transform.h"

using namespace JsonRead;

void ParseLayer(const JsonValue& root, GameObject& object)
{
    std::string layerName;
    // Needs object.name to be set already. A Tag beats the name prefix: "UI_Bar" tagged "ENEMY"
    // goes on the Enemy layer. A tag that is not in the table gives Background, not the DEFAULT
    // used when there is no tag.
    if (ObjectLayer::HasUIPrefix(object.name)) {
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
    // Once the block exists, each key it lacks reads as 0, scale included, instead of keeping the
    // component's default.
    if (Has(&root, "Transform")) {
        const JsonValue* block = Find(&root, "Transform");
        transform->SetPosition({Float(block, "x"), Float(block, "y"), 0.0f, 1.0f});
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

void ParseSprite(const JsonValue& root, GameObject& object)
{
    auto sprite = std::make_unique<Sprite>();
    if (const JsonValue* block = FindObject(&root, "Sprite")) {
        // The key's presence alone picks this branch, so "Text" is not read even if the sheet
        // turns out to be incomplete.
        if (Has(block, "SpriteSource")) {
            const JsonValue* sheet = Find(block, "SpriteSource");
            const JsonValue* fileName = Find(sheet, "FileName");
            const JsonValue* maxRow = Find(sheet, "MaxRow");
            const JsonValue* maxCol = Find(sheet, "MaxCol");
            // A sheet needs all three; a mistyped one counts as missing.
            if (IsString(fileName) && IsNumber(maxRow) && IsNumber(maxCol)) {
                SpriteSource* source = SpriteSource::Make();
                source->rows = ToTruncatedInt(maxRow);
                source->cols = ToTruncatedInt(maxCol);
                source->texture = LoadTexture(ToString(fileName));
                sprite->source = source;
            }
        } else {
            ReadString(block, "Text", sprite->text);
        }
        float alpha = 1.0f;
        // A missing or mistyped Alpha leaves the sprite's own value; 1.5 is stored as 1.
        if (ReadFloat(block, "Alpha", alpha)) {
            sprite->alpha = std::clamp(alpha, 0.0f, 1.0f);
        }
        ReadTruncatedInt(block, "FrameIndex", sprite->frame);
        if (Has(block, "Animation")) {
            auto animation = std::make_unique<Animation>();
            animation->Read(root);
            object.AddComponent(std::move(animation));
        }
    }
    object.AddComponent(std::move(sprite));
}

void ParseCollider(const JsonValue& root, GameObject& object)
{
    const JsonValue* block = Find(&root, "Collider");
    // A missing or non-string Type reads as empty, so it makes no collider either.
    if (!block || String(block, "Type") != "Circle") {
        return;
    }
    auto collider = std::make_unique<CircleCollider>();
    // Starts from the collider's own offset so that a missing key keeps that coordinate.
    Vec4 offset = collider->offset();
    ReadFloat(block, "OffsetX", offset.x);
    ReadFloat(block, "OffsetY", offset.y);
    collider->SetOffset(offset);
    // Relies on ParseTransform having run; with no Transform the derived radius would be 0.
    const auto* transform = object.GetComponent<Transform>(ComponentType::Transform);
    const float scaleX = transform ? transform->scale.x : 0.0f;
    // With scale-x 100 the radius is 50 when a "Sprite" key exists and 75 when it does not. A
    // nonzero override replaces it, and 0 counts as not given. fabs keeps the radius positive for
    // a mirrored, negative scale.
    const float k = Has(&root, "Sprite") ? 0.5f : 0.75f;
    const float overrideRadius = Float(block, "RadiusOveride");
    collider->SetRadius(overrideRadius != 0.0f ? overrideRadius : std::fabs(scaleX * k));
    object.AddComponent(std::move(collider));
}

void ParseTilemap(const JsonValue& root, GameObject& object)
{
    if (!FindObject(&root, "Tilemap")) {
        return;
    }
    auto tilemap = std::make_unique<Tilemap>();
    object.layer = 0;  // tilemaps are always background
    // Set by hand because Read runs before the tilemap is handed to AddComponent.
    tilemap->owner = &object;
    tilemap->Read(root);
    object.AddComponent(std::move(tilemap));
}

void ParseActive(const JsonValue& root, GameObject& object)
{
    const JsonValue* value = Find(&root, "Active");
    // A missing key means active, but a present value other than true, even 1 or "true", means
    // inactive.
    object.active = !value || ToBool(value);
}

void ReadObject(const JsonValue& root, GameObject& object)
{
    // Two steps depend on earlier ones: the collider reads the Transform's scale, and the tilemap
    // overwrites the layer chosen here.
    ParseLayer(root, object);
    ParseTransform(root, object);
    ParsePhysics(root, object);
    ParseSprite(root, object);
    ParseCollider(root, object);
    ParseTilemap(root, object);
    ParseBehavior(root, object);
    ParseParticleEmitter(root, object);
    ParseActive(root, object);
}
