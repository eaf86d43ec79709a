#pragma once

#include "JsonRead.h"

class GameObject;

// The readers of a game-object file. Each takes the parsed root and the object
// being built and appends the components it makes.
void ParseLayer(const JsonValue& root, GameObject& object);
void ParseTransform(const JsonValue& root, GameObject& object);
void ParsePhysics(const JsonValue& root, GameObject& object);
// Always a Sprite; with a "Sprite"."Animation" block an Animation first.
void ParseSprite(const JsonValue& root, GameObject& object);
void ParseCollider(const JsonValue& root, GameObject& object);
// With a "Tilemap" block a Tilemap; the object then goes on the background layer.
void ParseTilemap(const JsonValue& root, GameObject& object);
void ParseActive(const JsonValue& root, GameObject& object);

// All readers in their fixed order (the order is the component update order).
void ReadObject(const JsonValue& root, GameObject& object);
