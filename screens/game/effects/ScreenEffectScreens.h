#pragma once
// The screen-effect queue as the board's scene places it: the manager with one announcement per
// announced rule, the go announcement with a picture for every go count, the stop and the cleaned-board
// announcements. Every layout number, rule and play time is in ScreenEffectScreens.cpp.
#include <string>
#include <vector>

namespace engine {
class Entity;
}

namespace Moonfield {

class CombinationTable;
class UIScreenEffectManager;

namespace ScreenEffectScreens {

// The rules announced, with those each one replaces in the queue.
struct Announced {
    std::string rule;
    std::vector<std::string> cancels;
};
const std::vector<Announced>& AnnouncedRules();
// The highest go count a hand can reach; a picture stands for each count up to it.
constexpr int MAX_GO_COUNT = 12;
std::string GoSprite(int iGoCount);

// On its own sorted canvas over the whole of `canvas`; the announcements are placed hidden. A rule the
// table lacks has no announcement (with an error naming it).
UIScreenEffectManager* PlaceScreenEffects(engine::Entity* canvas, const CombinationTable& table);

}  // namespace ScreenEffectScreens
}  // namespace Moonfield
