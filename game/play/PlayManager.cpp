#include "game/play/PlayManager.h"

#include <algorithm>
#include <limits>

#include "core/cloud/CloudObservableValue.h"
#include "game/board/PlayBoard.h"
#include "game/board/ResultInfo.h"
#include "game/cards/Card.h"
#include "game/scoring/Saturating.h"
#include "game/scoring/UserDeck.h"

namespace Moonfield {

namespace {

using Zendra::CloudStore::CloudMergeRule;

Zendra::CloudStore::CloudObEncInt& UserLevelValue() {
    static Zendra::CloudStore::CloudObEncInt s_iUserLevel("CLOUD_LEVEL", CloudMergeRule::Highest, 0, 0);
    return s_iUserLevel;
}

Zendra::CloudStore::CloudObEncLong& PlayerMoneyValue() {
    static Zendra::CloudStore::CloudObEncLong s_iPlayerMoney("CLOUD_PLAYER_MONEY", CloudMergeRule::Latest, 0,
                                                             0);
    return s_iPlayerMoney;
}

Zendra::CloudStore::CloudObEncLong& EnemyMoneyValue() {
    static Zendra::CloudStore::CloudObEncLong s_iEnemyMoney("CLOUD_ENEMY_MONEY", CloudMergeRule::Latest, 0,
                                                            0);
    return s_iEnemyMoney;
}

std::int64_t AddTo(Zendra::CloudStore::CloudObEncLong& money, std::int64_t iAmount) {
    const std::int64_t newValue = PlayManager::AddMoney(money.value(), iAmount);
    money.SetValue(newValue);
    return newValue;
}

std::int64_t LoserMoney(bool bPlayerWin) {
    return bPlayerWin ? PlayManager::enemyMoney().Value() : PlayManager::playerMoney().Value();
}

// Pays the winner, writes the history, then ends the hand on the board: the result's popup may finish
// the game and start the next hand at once, so nothing of this hand may follow it.
void EndHand(PlayBoard& board, const ResultInfo& info, bool bCallResult) {
    const std::int64_t paid = info.earnMoeny();
    PlayManager::AddPlayerMoney(info.isPlayerWin() ? paid : -paid);
    PlayManager::AddEnemyMoney(info.isPlayerWin() ? -paid : paid);
    PlayManager::AddSuperBetStatus(info.isPlayerWin());
    if (info.isPlayerWin())
        board.StopPlayerWin(info, bCallResult);
    else
        board.StopPlayerLose(info, bCallResult);
}

}  // namespace

Zendra::ObEncInt& PlayManager::userLevel() {
    return UserLevelValue().observer();
}

Zendra::ObEncLong& PlayManager::playerMoney() {
    return PlayerMoneyValue().observer();
}

Zendra::ObEncLong& PlayManager::enemyMoney() {
    return EnemyMoneyValue().observer();
}

std::int64_t PlayManager::AddMoney(std::int64_t iMoney, std::int64_t iAmount) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(iMoney, iAmount, &sum))
        return iAmount > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    return std::max<std::int64_t>(sum, 0);
}

std::int64_t PlayManager::AddPlayerMoney(std::int64_t iAmount) {
    return AddTo(PlayerMoneyValue(), iAmount);
}

std::int64_t PlayManager::AddEnemyMoney(std::int64_t iAmount) {
    return AddTo(EnemyMoneyValue(), iAmount);
}

PlayManager::Payment PlayManager::CalcPayment(std::int64_t iBet, std::int64_t iTotal,
                                              std::int64_t iLoserMoney) {
    Payment payment;
    payment.owed = std::max<std::int64_t>(Saturating::Multiply(iBet, iTotal), 0);
    payment.paid = std::clamp<std::int64_t>(iLoserMoney, 0, payment.owed);
    return payment;
}

void PlayManager::AddSuperBetStatus(bool bPlayerWin) {
    if (s_lstSuperBets.size() >= SUPER_BET_HISTORY_LENGTH)
        s_lstSuperBets.clear();
    else
        s_lstSuperBets.push_back(bPlayerWin);
    onSuperBetStatus.Call(&s_lstSuperBets);
}

PlayBoard* PlayManager::board() const {
    return PlayBoard::instance();
}

void PlayManager::ReqStartPlay(bool bNagari, int iSuperBet) {
    if (PlayManager* manager = Instance()) manager->ProcStartPlay(bNagari, iSuperBet);
}

void PlayManager::ReqStartRound() {
    if (PlayManager* manager = Instance()) manager->ProcStartRound();
}

void PlayManager::ReqNextTurn() {
    if (PlayManager* manager = Instance()) manager->ProcNextTurn();
}

void PlayManager::ReqProcessTurn() {
    if (PlayManager* manager = Instance()) manager->ProcProcessTurn();
}

void PlayManager::ReqThrowCard(ICard* card) {
    if (PlayManager* manager = Instance()) manager->ProcThrowCard(card);
}

void PlayManager::ReqShake(ICard* card) {
    if (PlayManager* manager = Instance()) manager->ProcShake(card);
}

void PlayManager::ReqSelectCardType(ICard* card) {
    if (PlayManager* manager = Instance()) manager->ProcSelectCardType(card);
}

void PlayManager::ReqGoPlay() {
    if (PlayManager* manager = Instance()) manager->ProcGoPlay();
}

void PlayManager::ReqStopPlay(bool bYell) {
    if (PlayManager* manager = Instance()) manager->ProcStopPlay(bYell);
}

void PlayManager::ReqFirstShit() {
    if (PlayManager* manager = Instance()) manager->ProcFirstShit();
}

void PlayManager::ReqThreeShit() {
    if (PlayManager* manager = Instance()) manager->ProcThreeShit();
}

void PlayManager::ReqFinishGame() {
    if (PlayManager* manager = Instance()) manager->ProcFinishGame();
}

void PlayManager::RecvStartPlay(bool bNagari, int iSuperBet) {
    if (PlayBoard* playBoard = board()) playBoard->StartPlay(bNagari, iSuperBet);
}

void PlayManager::RecvStartRound() {
    if (PlayBoard* playBoard = board()) playBoard->StartRound();
}

void PlayManager::RecvNextTurn() {
    if (PlayBoard* playBoard = board()) playBoard->NextTurn();
}

void PlayManager::RecvProcessTurn() {
    if (PlayBoard* playBoard = board()) playBoard->ProcessTurn();
}

void PlayManager::RecvThrowCard(ICard* card) {
    if (PlayBoard* playBoard = board()) playBoard->ThrowCard(dynamic_cast<Card*>(card));
}

void PlayManager::RecvGoPlay() {
    if (!board()) return;
    UserDeck* deck = PlayBoard::currentPlayer().deck();
    if (!deck) return;
    deck->GoGame(false);
    PlayBoard::onGo.Call(deck->goCountValue());
}

void PlayManager::RecvStopPlay(bool bYell) {
    (void)bYell;
    PlayBoard* playBoard = board();
    if (!playBoard) return;
    const PlayBoard::STATUS status = PlayBoard::currentStatus.value();
    const bool bPlayerWin =
        status == PlayBoard::STATUS::START_ROUND || status == PlayBoard::STATUS::PLAYER_TURN;
    UserDeck* winner = bPlayerWin ? playBoard->playerDeck() : playBoard->enemyDeck();
    UserDeck* loser = bPlayerWin ? playBoard->enemyDeck() : playBoard->playerDeck();

    int iScore = 0;
    std::int64_t iMultiply = 0;
    UserDeck::CalcScore(winner, loser, iScore, iMultiply);
    const std::int64_t iMultiplier = Saturating::Multiply(iMultiply, PlayBoard::totalBetMultiplier());
    const std::int64_t iTotal = Saturating::Multiply(iScore, iMultiplier);
    const std::int64_t iBet = currentBet();
    const Payment payment = CalcPayment(iBet, iTotal, LoserMoney(bPlayerWin));
    EndHand(*playBoard, ResultInfo(bPlayerWin, iScore, iMultiplier, iBet, payment.paid), true);
}

void PlayManager::RecvFirstShit() {
    PlayBoard* playBoard = board();
    if (!playBoard) return;
    const std::int64_t iPoints = Saturating::Multiply(currentBet(), SHIT_SCORE);
    const std::int64_t iAmount = PlayBoard::currentPlayer().isPlayer() ? iPoints : -iPoints;
    // The payer stops at 0 while the receiver gets the full amount.
    AddPlayerMoney(iAmount);
    AddEnemyMoney(-iAmount);
    playBoard->FirstShit(iAmount);
}

void PlayManager::RecvThreeShit() {
    PlayBoard* playBoard = board();
    if (!playBoard) return;
    const std::int64_t iBet = currentBet();
    const std::int64_t iMultiplier = PlayBoard::totalBetMultiplier();
    const bool bPlayerWin = PlayBoard::currentPlayer().isPlayer();
    const Payment payment =
        CalcPayment(Saturating::Multiply(iBet, iMultiplier), SHIT_SCORE, LoserMoney(bPlayerWin));
    EndHand(*playBoard, ResultInfo(bPlayerWin, SHIT_SCORE, iMultiplier, iBet, payment.paid), false);
    // Its notice finishes the game, at once when nobody shows it.
    playBoard->ThreeShit(bPlayerWin ? payment.paid : -payment.paid);
}

}  // namespace Moonfield
