/*
 * Starts the engine with the recorders already running and collects from them only after shutdown,
 * so what it prints, calls and reads while starting and stopping is included. Started must be true
 * before the systems are used.
 */
#include "RecordedGame.h"

#include "AkCallRecorder.h"
#include "Engine.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "PlatformInput.h"
#include "SceneManager.h"

RecordedGame::RecordedGame()
{
    PlatformInput::Get().Reset();
    AkCallRecorder::Start();
    engine = Engine::GetInstance();
    engine->Init();
    manager = engine->GetSystem<SceneManager>(SystemType::SceneManager);
    objects = engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    graphics = GraphicsSystem::GetInstance();
}

bool RecordedGame::Started() const
{
    return manager && objects && graphics->IsReady();
}

RecordedGame::Result RecordedGame::Finish()
{
    engine->Shutdown();
    Result result{capture.Stop(), AkCallRecorder::Calls(), files.Stop()};
    AkCallRecorder::Stop();
    PlatformInput::Get().Reset();
    return result;
}
