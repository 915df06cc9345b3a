#pragma once
// The record screen as the game scene places it: a captioned line per figure and a close button, hidden
// until the record is asked for. Every layout number is here.
namespace engine {
class Entity;
}

namespace Moonfield {

class UIRecord;

class RecordScreen {
public:
    // Over the options panel it opens from.
    static constexpr int SORT_ORDER = 85;
    static UIRecord* Place(engine::Entity* canvas);

private:
    RecordScreen() = delete;
};

}  // namespace Moonfield
