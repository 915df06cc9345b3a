/*
 * Puts simple handlers on the board's question events so that a hand can run on without popups,
 * and takes them off again. StandIns(true) builds the handlers and adds them, noting a removal
 * step for each one added; StandIns(false) runs those steps. Because some handlers and removal
 * steps hold this object and the events are static, the deriving class has to call StandIns(false)
 * before the object is gone.
 */
#pragma once
// Answers to the hand's questions whose popups other screens place, given only while nothing else
// listens to them: stop, the first of two floor cards, the shaken card thrown, the double junk, a
// chongtong taken; a draw is replayed always. The yes/no questions are recorded, whoever else listens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "game/board/PlayBoard.h"
#include "game/cards/Card.h"
#include "game/defines/CommonUI.h"
#include "game/play/PlayManager.h"

namespace screens_testing {

class QuestionStandIns {
public:
    using On0 = Zendra::EventEx::On<>;
    // Both answers are kept with the texts, so a test can run either one itself; nothing here
    // calls them.
    struct Question {
        std::string title, message;
        On0 yes, no;
    };
    std::vector<Question> questions;

protected:
    template <class Event, class Handler>
    void StandIn(bool bAdd, Event& event, const Handler& handler) {
        if (bAdd && event.isEmpty()) {
            event.Add(handler);
            // The event is held by reference and must outlive the step; the handler is held as a
            // copy, which has to be recognised as the one that was added.
            m_removals.push_back([&event, handler] { event.Delete(handler); });
        }
    }
    void StandIns(bool bAdd) {
        using Moonfield::Card;
        using Moonfield::PlayBoard;
        if (!bAdd) {
            for (const auto& remove : m_removals) remove();
            // Emptied after use, so a second StandIns(false) does nothing.
            m_removals.clear();
            return;
        }
        m_goStop = Zendra::EventEx::On<Moonfield::UserDeck*, Moonfield::UserDeck*, Zendra::EventEx::On<>,
                                       Zendra::EventEx::On<>>([](Moonfield::UserDeck*, Moonfield::UserDeck*,
                                                                 Zendra::EventEx::On<>,
                                                                 Zendra::EventEx::On<> stop) { stop(); });
        m_shake = Zendra::EventEx::On<Moonfield::UserHand*, Card*>(
            [](Moonfield::UserHand*, Card* card) { Moonfield::PlayManager::ReqThrowCard(card); });
        // Takes the first card, so the list must not be empty.
        m_cardChoice = Zendra::EventEx::On<std::vector<Card*>>(
            [](std::vector<Card*> two) { PlayBoard::OnSelectCard(two.front()); });
        // The type is set on the card before the request is made, since the request carries just
        // the card.
        m_cardType = Zendra::EventEx::On<Card*>([](Card* card) {
            card->SetType(Card::TYPE::PEE_DOUBLE);
            Moonfield::PlayManager::ReqSelectCardType(card);
        });
        m_chongtong =
            Zendra::EventEx::On<std::shared_ptr<const Moonfield::CombiInfo>, bool, Zendra::EventEx::On<bool>>(
                [](std::shared_ptr<const Moonfield::CombiInfo>, bool, Zendra::EventEx::On<bool> confirm) {
                    confirm(true);
                });
        m_draw = Zendra::EventEx::On<Zendra::EventEx::On<>>([](Zendra::EventEx::On<> replay) { replay(); });
        m_yesNo = Zendra::EventEx::On<std::string, std::string, Zendra::EventEx::On<>, Zendra::EventEx::On<>>(
            [this](std::string title, std::string message, Zendra::EventEx::On<> yes,
                   Zendra::EventEx::On<> no) {
                questions.push_back({title, message, yes, no});
            });
        StandIn(true, PlayBoard::onChoiceGoStop, m_goStop);
        StandIn(true, PlayBoard::onAlertShake, m_shake);
        StandIn(true, PlayBoard::onAskCardChoice, m_cardChoice);
        StandIn(true, PlayBoard::onChoiceCardType, m_cardType);
        StandIn(true, PlayBoard::onChongtong, m_chongtong);
        // The runners watch the draw too, so its stand-in goes on whoever listens.
        PlayBoard::onDraw.Add(m_draw);
        m_removals.push_back([this] { PlayBoard::onDraw.Delete(m_draw); });
        // Recorded whoever else listens: the question's texts are what the tests read.
        Moonfield::CommonUI::onShowYesNo.Add(m_yesNo);
        m_removals.push_back([this] { Moonfield::CommonUI::onShowYesNo.Delete(m_yesNo); });
    }

    Zendra::EventEx::On<Moonfield::UserDeck*, Moonfield::UserDeck*, Zendra::EventEx::On<>,
                        Zendra::EventEx::On<>>
        m_goStop;
    Zendra::EventEx::On<Moonfield::UserHand*, Moonfield::Card*> m_shake;
    Zendra::EventEx::On<std::vector<Moonfield::Card*>> m_cardChoice;
    Zendra::EventEx::On<Moonfield::Card*> m_cardType;
    Zendra::EventEx::On<std::shared_ptr<const Moonfield::CombiInfo>, bool, Zendra::EventEx::On<bool>>
        m_chongtong;
    Zendra::EventEx::On<Zendra::EventEx::On<>> m_draw;
    Zendra::EventEx::On<std::string, std::string, Zendra::EventEx::On<>, Zendra::EventEx::On<>> m_yesNo;
    // One step for each handler actually added, run in the order of adding.
    std::vector<std::function<void()>> m_removals;
};

}  // namespace screens_testing
