#pragma once
// The board markers and the pile detail panel as the board's scene places them: count badges, combination
// marks and penalty marks on both seats' captured groups. Every rule watched and every layout number is
// in MarkerScreens.cpp.
namespace engine {
class Entity;
}

namespace Moonfield {

class CombinationTable;
class UIDeckDetail;
class UserDeck;

namespace MarkerScreens {

// The markers of `deck`'s groups under `canvas`; a rule the table lacks has no marker.
void PlaceMarkers(engine::Entity* canvas, UserDeck* deck, const CombinationTable& table);
// The pile detail panel, on its own sorted canvas over the whole of `canvas`; it hides itself at start.
UIDeckDetail* PlaceDeckDetail(engine::Entity* canvas);

}  // namespace MarkerScreens
}  // namespace Moonfield
