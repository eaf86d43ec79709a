// Any bytes as a game-object file: read, cache, clone, update, collide and
// finalise must neither crash nor touch memory they do not own.
#include <cstddef>
#include <cstdint>

#include "FuzzTree.h"
#include "GameObjectManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzTree::Get().Write("data/fuzz_object.json", data, size);
    GameObjectManager manager;
    manager.CreateObject("fuzz_object");
    manager.CreateObject("fuzz_object");
    manager.Update(0.016f);
    manager.Update(0.016f);
    manager.Shutdown();
    return 0;
}
