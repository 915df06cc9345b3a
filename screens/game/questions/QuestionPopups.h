#pragma once
// The questions of a hand as the scene places them: go or stop, the shake question and notice, the choice
// of two floor cards, the double-use card's kind and four of a month, each on an active holder with its
// root hidden, its buttons wired.
namespace engine {
class Entity;
}

namespace Moonfield::QuestionPopups {

// The caption of the go/stop question.
constexpr const char* GO_STOP_TITLE = "고 하시겠습니까?";

void Place(engine::Entity* canvas);

}  // namespace Moonfield::QuestionPopups
