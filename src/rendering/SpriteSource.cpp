#include "SpriteSource.h"

#include <memory>
#include <vector>

namespace {
// Sources are shared by plain pointers from sprites of live objects,
// archetypes and removed objects alike, so they are never freed before exit.
std::vector<std::unique_ptr<SpriteSource>>& Store()
{
    static std::vector<std::unique_ptr<SpriteSource>> store;
    return store;
}
}  // namespace

SpriteSource* SpriteSource::Make()
{
    Store().push_back(std::make_unique<SpriteSource>());
    return Store().back().get();
}
