#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Time.h"
#include "game/ai/AIPlayManager.h"
#include "game/board/CardOpenSpace.h"
#include "game/board/PlayBoard.h"
#include "game/board/ResultInfo.h"
#include "game/board/UserHand.h"
#include "game/cards/Card.h"
#include "game/play/PlayManager.h"
#include "game/scoring/Saturating.h"
#include "game/scoring/UserDeck.h"

// Go, stop and the end of a hand: the go/stop decision after each turn, the stop sequence, the board's side
// of a win, a loss and a draw, and the four-of-a-month deal of the first round.
namespace Moonfield {

namespace {

// A floor space holding more than this many regular cards of one month at the deal goes to the holder of
// a played-on four-of-a-month.
constexpr int CHONGTONG_SPACE_CARDS = 3;

int RegularCardCount(const CardOpenSpace& space) {
    const std::vector<Card*> cards = space.cards();
    return static_cast<int>(
        std::count_if(cards.begin(), cards.end(), [](Card* card) { return card && !card->isBonusPee(); }));
}

std::int64_t CalcStopScoreOf(UserDeck* winnerDeck) {
    if (!winnerDeck) return 0;
    return Saturating::Multiply(UserDeck::CalcScore(winnerDeck, winnerDeck->enemyDeck()),
                                PlayBoard::totalBetMultiplier());
}

}  // namespace

// The holder of a four-of-a-month plays on: no go is counted, and each floor space that holds four of a
// month goes to the holder's pile, one card after another, before the first turn.
engine::Routine PlayBoard::CoKeepGoChongtong() {
    return [](engine::Ref<PlayBoard> self, int handId) -> engine::Routine {
        co_await WhileOnHand(self.get(), handId);
        const engine::Ref<UserDeck> deck = self->playerDeck();
        if (!deck) {
            PlayManager::ReqNextTurn();
            co_return;
        }
        deck->GoGame(true);
        const PlaySpeed speed = currentSpeed();
        std::vector<engine::Routine> flights;
        const auto stepFlights = [&flights] {
            std::erase_if(flights, [](engine::Routine& flight) { return !flight.MoveNext(); });
        };
        for (CardOpenSpace* space : self->openSpaces()) {
            if (!space || RegularCardCount(*space) <= CHONGTONG_SPACE_CARDS) continue;
            for (Card* card : space->cards()) {
                if (!card) continue;
                space->UnsetCard(card, self->transform());
                flights.push_back(deck->CoRecvCard(card, speed.cardMoveSlowDuration));
                stepFlights();
                // The next card leaves once the gap is over; the flights go on meanwhile.
                const double next = engine::Time::timeAsDouble() + speed.cardMoveDuration;
                while (next > engine::Time::timeAsDouble()) {
                    co_yield nullptr;
                    if (!deck) co_return;
                    stepFlights();
                }
            }
            // An emptied space keeps no ppeok mark: a later capture there would steal junk for nothing.
            space->ClearShit();
        }
        while (!flights.empty()) {
            co_yield nullptr;
            if (!deck) co_return;
            stepFlights();
        }
        co_await engine::CheckGuard();
        PlayManager::ReqNextTurn();
    }(this, m_iHandId);
}

engine::Routine PlayBoard::CoCheckGoStop(UserDeck* userDeck) {
    return [](engine::Ref<PlayBoard> self, engine::Ref<UserDeck> deck, int handId) -> engine::Routine {
        co_await WhileOnHand(self.get(), handId);
        if (!deck) co_return;
        if (deck->CheckGoStop()) {
            UserHand* hand = deck->hand();
            if (!hand || hand->cardCount() == 0) {
                // A stop with the last card needs no question.
                PlayManager::ReqStopPlay(false);
            } else if (deck->isPlayer()) {
                // One answer per question, in its own hand: the first of go and stop is taken, any later
                // one dropped.
                const auto answered = std::make_shared<bool>(false);
                const auto take = [answered, self, handId] {
                    return !std::exchange(*answered, true) && self && self->IsHand(handId);
                };
                onChoiceGoStop.Call(deck.get(), deck->enemyDeck(), Zendra::EventEx::On<>([take] {
                                        if (take()) PlayManager::ReqGoPlay();
                                    }),
                                    Zendra::EventEx::On<>([take, self] {
                                        if (take()) self->YellStop();
                                    }));
            } else {
                if (AIPlayManager::ChoiceStop(self->playerDeck()))
                    self->YellStop();
                else
                    PlayManager::ReqGoPlay();
            }
        }
        co_await engine::CheckGuard();
        // A stopped hand keeps this wait parked until the next hand ends the board's routines.
        while (deck && deck->isWaitGoStop()) co_yield nullptr;
    }(this, userDeck, m_iHandId);
}

void PlayBoard::YellStop() {
    StartCoroutine(CoYellStop());
}

engine::Routine PlayBoard::CoYellStop() {
    return [](engine::Ref<PlayBoard> self, int handId) -> engine::Routine {
        co_await WhileOnHand(self.get(), handId);
        onStop.Call();
        co_await engine::CheckGuard();
        if (onPlayScreenEffects.isEmpty()) {
            self->m_bWaitingScreenEffects = false;
            PlayManager::ReqStopPlay(true);
            co_return;
        }
        self->m_bWaitingScreenEffects = true;
        onPlayScreenEffects.Call(Zendra::EventEx::On<>(self.get(), &PlayBoard::OnFinishedScreenEffects));
        co_await engine::CheckGuard();
        while (self->m_bWaitingScreenEffects) co_yield nullptr;
        PlayManager::ReqStopPlay(true);
    }(this, m_iHandId);
}

void PlayBoard::StopPlayerWin(const ResultInfo& resultInfo, bool bCallResult) {
    s_iLastWinScore =
        static_cast<int>(std::min<std::int64_t>(resultInfo.totalScore(), std::numeric_limits<int>::max()));
    m_bWaitingTurn = false;
    currentStatus.setValue(STATUS::WIN);
    m_bPlayerFirst = true;
    SetAutoPlay(false);
    if (bCallResult) onPlayerWin.Call(&resultInfo);
}

void PlayBoard::StopPlayerLose(const ResultInfo& resultInfo, bool bCallResult) {
    m_bWaitingTurn = false;
    currentStatus.setValue(STATUS::LOSE);
    m_bPlayerFirst = false;
    SetAutoPlay(false);
    if (bCallResult) onPlayerLose.Call(&resultInfo);
}

void PlayBoard::DrawGame() {
    currentStatus.setValue(STATUS::DRAW);
    SetAutoPlay(false);
    onDraw.Call(Zendra::EventEx::On<>(this, &PlayBoard::OnConfirmDraw));
}

void PlayBoard::OnConfirmDraw() {
    PlayManager::ReqStartPlay(true, superBetMultiplier());
}

void PlayBoard::ReqChongtong(const std::shared_ptr<const CombiInfo>& combiInfo, bool bPlayerWin) {
    const Zendra::EventEx::On<bool> onConfirm =
        bPlayerWin ? Zendra::EventEx::On<bool>(&PlayBoard::OnConfirmChongtongWin)
                   : Zendra::EventEx::On<bool>(&PlayBoard::OnConfirmChongtongLose);
    PlayBoard* board = instance();
    if (!board) {
        onChongtong.Call(combiInfo, bPlayerWin, onConfirm);
        return;
    }
    // The round check that found the four sets the pile's wait only after this returns; the question
    // waits a frame so that an answer given at once finds the wait set and can clear it.
    board->StartCoroutine([](engine::Ref<PlayBoard> self, int handId, std::shared_ptr<const CombiInfo> info,
                             bool bWin, Zendra::EventEx::On<bool> onAnswer) -> engine::Routine {
        co_await WhileOnHand(self.get(), handId);
        co_yield nullptr;
        onChongtong.Call(info, bWin, onAnswer);
    }(board, board->m_iHandId, combiInfo, bPlayerWin, onConfirm));
}

void PlayBoard::OnConfirmChongtongWin(bool bStop) {
    PlayBoard* board = instance();
    if (!board) return;
    if (!bStop) {
        board->StartCoroutine(board->CoKeepGoChongtong());
        return;
    }
    if (UserDeck* deck = board->playerDeck()) deck->StopGame(true);
    currentStatus.setValue(STATUS::PLAYER_TURN);
    PlayManager::ReqStopPlay(false);
}

void PlayBoard::OnConfirmChongtongLose(bool /*bStop*/) {
    PlayBoard* board = instance();
    if (!board) return;
    if (UserDeck* deck = board->enemyDeck()) deck->StopGame(true);
    currentStatus.setValue(STATUS::ENEMY_TURN);
    PlayManager::ReqStopPlay(false);
}

std::int64_t PlayBoard::CalcStopScore() {
    // A hand won without a turn (a four-of-a-month stop) has no mover: the winner's pile decides.
    switch (currentStatus.value()) {
        case STATUS::WIN:
            return CalcStopScoreOf(playerDeck());
        case STATUS::LOSE:
            return CalcStopScoreOf(enemyDeck());
        default:
            return CalcStopScoreOf(s_currentPlayer.deck());
    }
}

}  // namespace Moonfield
