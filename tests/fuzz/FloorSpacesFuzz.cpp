// The floor's layout (game/floor_spaces.json): every space built from it has its held point under it.
#include "engine/Entity.h"
#include "engine/Transform.h"
#include "game/board/FloorLayout.h"
#include "tests/fuzz/FuzzData.h"
#include "tests/fuzz/FuzzInput.h"

using Moonfield::FloorLayout;

// The layout goes in through the data folder, and the spaces are built under a temporary floor
// entity that is destroyed at the end of the run. A build that gives no spaces passes, as the
// checks apply to each space made.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    engine::Engine& running = fuzz::HeadlessEngine();
    fuzz::DataFolder::Get().Write(FloorLayout::FLOOR_TABLE, fuzz::Text(data, size));
    engine::Entity* floor = engine::Entity::Create("Floor");
    for (Moonfield::CardOpenSpace* space : FloorLayout::Build(floor)) {
        fuzz::Check(space != nullptr, "every space is made");
        fuzz::Check(space->transform()->childCount() == 1, "every space has its held point");
    }
    running.DestroyImmediate(floor);
    return 0;
}
