#include "SceneReference.h"

SceneReference::~SceneReference() = default;
