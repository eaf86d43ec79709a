#include "GraphicsSystem.h"

#include "Engine.h"

namespace {
std::unique_ptr<GraphicsSystem> instance;
}

GraphicsSystem* GraphicsSystem::GetInstance()
{
    if (!instance) {
        instance.reset(new GraphicsSystem());
    }
    return instance.get();
}

void GraphicsSystem::DeleteTextureList() {}

void GraphicsSystem::Init()
{
    engine = Engine::GetInstance();
}

void GraphicsSystem::Draw() {}

void GraphicsSystem::Shutdown()
{
    Engine::GetInstance()->ReleaseSystem(this);
    instance.reset();
}
