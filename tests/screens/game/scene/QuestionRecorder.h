#pragma once
// Records every yes/no question the game asks (its title, message and both answers), whoever else
// answers it: the texts are what the tests read. The hand's own questions are the screens' popups,
// answered by clicks (see ScriptedAnswers.h).
#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "game/defines/CommonUI.h"

namespace screens_testing {

class QuestionRecorder {
public:
    using On0 = Zendra::EventEx::On<>;
    struct Question {
        std::string title, message;
        On0 yes, no;
    };
    std::vector<Question> questions;

protected:
    void Record(bool bOn) {
        Moonfield::CommonUI::onShowYesNo.Delete(m_yesNo);
        if (!bOn) return;
        m_yesNo = Zendra::EventEx::On<std::string, std::string, On0, On0>(
            [this](std::string title, std::string message, On0 yes, On0 no) {
                questions.push_back({title, message, yes, no});
            });
        Moonfield::CommonUI::onShowYesNo.Add(m_yesNo);
    }

private:
    Zendra::EventEx::On<std::string, std::string, On0, On0> m_yesNo;
};

}  // namespace screens_testing
