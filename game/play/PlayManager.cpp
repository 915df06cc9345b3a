/*
 * Runs the game around the board: it holds the player's stored level, money, record and super-bet
 * history, decides whether a hand may start, and settles the money when one ends. Static requests
 * go to the current instance's Proc methods, while the Recv methods carry the steps out. Readying
 * needs a usable level table and loaded player data; then follow the bankruptcy check, the
 * super-bet offer and the start. At a hand's end the payment is worked out before any money moves,
 * and record, analytics and history are written before the board ends the hand.
 */
#include "game/play/PlayManager.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "core/cloud/CloudData.h"
#include "core/cloud/CloudObservableValue.h"
#include "core/log/DebugEmpty.h"
#include "engine/Application.h"
#include "engine/io/Resources.h"
#include "game/board/PlayBoard.h"
#include "game/board/ResultInfo.h"
#include "game/cards/Card.h"
#include "game/defines/CommonUI.h"
#include "game/defines/Defines.h"
#include "game/play/GostopServiceManager.h"
#include "game/scoring/Saturating.h"
#include "game/scoring/UserDeck.h"
#include "online/CloudManager.h"
#include "online/prize/PrizeManager.h"
#include "online/social/UIRequestReview.h"

namespace Moonfield {

namespace {

using Zendra::CloudStore::CloudManager;
using Zendra::CloudStore::CloudMergeRule;
using Zendra::CloudStore::RESULT_CODE;

// Built on the first call and shared from then on; OnAwake calls each of these getters in time for
// the load of the player's data.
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

Zendra::CloudStore::CloudObEncInt& SpecialRewardValue() {
    static Zendra::CloudStore::CloudObEncInt s_iSpecialReward("SPECIAL_REWARD", CloudMergeRule::Highest, 0,
                                                              0);
    return s_iSpecialReward;
}

Zendra::CloudStore::CloudData<RecordSave>& PlayRecordValue() {
    static Zendra::CloudStore::CloudData<RecordSave> s_playRecord("CLOUD_PLAY_RECORD",
                                                                  CloudMergeRule::Latest);
    return s_playRecord;
}

Zendra::CloudStore::CloudData<std::vector<bool>>& SuperBetValue() {
    static Zendra::CloudStore::CloudData<std::vector<bool>> s_lstSuperBets("CLOUD_SUPER_BET",
                                                                           CloudMergeRule::Latest);
    return s_lstSuperBets;
}

std::int64_t AddTo(Zendra::CloudStore::CloudObEncLong& money, std::int64_t iAmount) {
    // AddMoney floors the result at 0, so the money may change by less than `iAmount`; the
    // returned value is the new total, not the change.
    const std::int64_t newValue = PlayManager::AddMoney(money.value(), iAmount);
    money.SetValue(newValue);
    return newValue;
}

// Must be read before the payment moves, since it reports the loser's money as it stands now.
std::int64_t LoserMoney(bool bPlayerWin) {
    return bPlayerWin ? PlayManager::enemyMoney().Value() : PlayManager::playerMoney().Value();
}

// The signed change of the player's money when the player won or lost `paid`.
std::int64_t PlayerChange(bool bPlayerWin, std::int64_t paid) {
    return bPlayerWin ? paid : -paid;
}

// What a settled hand writes once the money has moved: the analytics event with the play count after the
// record, the super-bet history, and both local copies.
void WriteSettlement(bool bPlayerWin, std::int64_t iTotal, int iGoCount, std::int64_t paid, int iSuperBet,
                     std::int64_t newPlayerMoney) {
    GostopServiceManager::LogStopPlay(bPlayerWin, PlayManager::userLevel().Value(), iTotal, iGoCount,
                                      PlayerChange(bPlayerWin, paid), iSuperBet, newPlayerMoney,
                                      PlayManager::playRecord().totalPlayCount());
    PlayManager::AddSuperBetStatus(bPlayerWin);
    PlayManager::SavePlayRecord();
    PlayManager::SaveSuperBetStatus();
}

// A hand is settled only while it is being played: once settled its status is WIN or LOSE, so an answer
// given again (a second stop, a go after the stop) finds nothing to take.
bool IsHandInPlay(const char* szRequest) {
    const PlayBoard::STATUS status = PlayBoard::currentStatus.value();
    if (status == PlayBoard::STATUS::START_ROUND || status == PlayBoard::STATUS::PLAYER_TURN ||
        status == PlayBoard::STATUS::ENEMY_TURN)
        return true;
    Zendra::Debug::LogWarningFormat("PlayManager - {0} is not taken: no hand is being played (status {1})",
                                    std::string(szRequest), static_cast<int>(status));
    return false;
}

// Moves `paid` from the loser to the winner, the opponent's money first; the player's new money.
std::int64_t MovePayment(bool bPlayerWin, std::int64_t paid) {
    PlayManager::AddEnemyMoney(bPlayerWin ? -paid : paid);
    return PlayManager::AddPlayerMoney(PlayerChange(bPlayerWin, paid));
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

Zendra::ObEncInt& PlayManager::specialReward() {
    return SpecialRewardValue().observer();
}

// A level without a row, such as 0 before the first run or a gap in the table, falls back on
// DEFAULT_BET_MONEY, so callers need no check for a missing level.
std::int64_t PlayManager::currentBet() {
    const std::shared_ptr<const Level> level = Level::GetLevelNoLimit(userLevel().Value());
    return level ? level->betMoney() : DEFAULT_BET_MONEY;
}

std::int64_t PlayManager::defaultGameMoney() {
    return Saturating::Multiply(currentBet(), DEFAULT_GAME_MONEY_BETS);
}

// Makes an empty record on first use, so callers never meet null. The reference points into the
// stored object, which ResetState drops, so fetch it anew instead of keeping it. Nothing is saved
// here; call SavePlayRecord after a change.
RecordSave& PlayManager::playRecord() {
    Zendra::CloudStore::CloudData<RecordSave>& stored = PlayRecordValue();
    if (!stored.value()) stored.setValue(std::make_shared<RecordSave>());
    return *stored.value();
}

void PlayManager::SavePlayRecord() {
    PlayRecordValue().SaveLocal();
}

std::vector<bool>& PlayManager::superBetStatus() {
    Zendra::CloudStore::CloudData<std::vector<bool>>& stored = SuperBetValue();
    if (!stored.value()) stored.setValue(std::make_shared<std::vector<bool>>());
    return *stored.value();
}

void PlayManager::SaveSuperBetStatus() {
    SuperBetValue().SaveLocal();
}

void PlayManager::SetNewEnemy(const std::shared_ptr<const Level>& newLevel, std::int64_t newEnemyMoney) {
    if (!newLevel) return;
    UserLevelValue().SetValue(newLevel->no());
    EnemyMoneyValue().SetValue(newEnemyMoney);
    GostopServiceManager::LogLevelUp(newLevel->no());
}

void PlayManager::RestorePlayerMoney(const Zendra::EventEx::On<>& onClick) {
    // Sets the money instead of adding to it, and does so before the notice shows, so it is there
    // whether or not the notice is clicked.
    playerMoney().setValue(defaultGameMoney());
    CommonUI::ShowNotice(Defines::Text::PLAYER_MONEY_RESTORE_TITLE,
                         Defines::Text::PLAYER_MONEY_RESTORE_MESSAGE, onClick);
}

void PlayManager::ResetState() {
    isConfigLoaded = false;
    isDataLoaded = false;
    currentStatus.setValue(STATUS::WAITING);
    userLevel().setValue(0);
    playerMoney().setValue(0);
    enemyMoney().setValue(0);
    specialReward().setValue(0);
    PlayRecordValue().setValue(nullptr);
    SuperBetValue().setValue(nullptr);
    s_iSuperBetMulti = 0;
    s_szNotReadyReason.clear();
}

void PlayManager::OnAwake() {
    // Every stored value exists before the cloud flow loads the player's data: one made later would
    // miss that load and start from its default.
    UserLevelValue();
    PlayerMoneyValue();
    EnemyMoneyValue();
    SpecialRewardValue();
    PlayRecordValue();
    SuperBetValue();
    // Comes before the subscriptions below, because OnUserDataLoadComplete reads the reason this
    // may set: without a usable table it must not store first-run values.
    LoadLevelTable();
    m_onConfigLoaded = Zendra::EventEx::On<>(this, &PlayManager::OnConfigLoadComplete);
    m_onDataLoaded = Zendra::EventEx::On<>(this, &PlayManager::OnUserDataLoadComplete);
    GostopServiceManager::onInitializedAll.Add(m_onConfigLoaded);
    Zendra::CloudStore::CloudManager::onLoadComplete.Add(m_onDataLoaded);
}

void PlayManager::LoadLevelTable() {
    s_szNotReadyReason.clear();
    // The file in the data folder, or the text the scene gave.
    const std::string source =
        m_table ? std::string("given to the play manager") : DataFilePath(Level::RESOURCE_PATH);
    // `source` is chosen above, while m_table still tells the two cases apart; after this line
    // both may be filled.
    if (!m_table) m_table = engine::Resources::LoadText(Level::RESOURCE_PATH);
    if (!m_table) {
        // Drops the rows of an earlier load, which would otherwise stay in use, since
        // LoadLevelData is not reached on this path.
        Level::ResetTable();
        RefuseGames("the level table " + source + " is missing or unreadable");
    } else if (!Level::LoadLevelData(*m_table, source)) {
        RefuseGames("the level table " + source + " is unreadable or holds no valid row");
    } else if (!Level::GetLevel(1)) {
        // The first run starts at level 1, so a table without that row counts as unusable even
        // when its other rows are good.
        RefuseGames("the level table " + source + " has no row for level 1");
    }
}

std::string PlayManager::DataFilePath(const char* szPath) {
    return (std::filesystem::path(engine::Application::dataPath()) / szPath).string();
}

void PlayManager::RefuseGames(const std::string& szReason) {
    Zendra::Debug::LogErrorFormat("PlayManager - no game can be played: {0}", szReason);
    // Keeps the first reason; a non-empty reason is also the flag that ReqReadyGame and
    // OnUserDataLoadComplete test.
    if (s_szNotReadyReason.empty()) s_szNotReadyReason = szReason;
}

void PlayManager::OnQuit() {
    GostopServiceManager::onInitializedAll.Delete(m_onConfigLoaded);
    Zendra::CloudStore::CloudManager::onLoadComplete.Delete(m_onDataLoaded);
}

void PlayManager::OnConfigLoadComplete() {
    isConfigLoaded = true;
    onConfigLoaded.Call();
}

// Level 0 marks a player with no stored progress, because table levels start at 1. With a stored
// level the first-run block is skipped and the loaded money stays as it is.
void PlayManager::OnUserDataLoadComplete() {
    if (!s_szNotReadyReason.empty()) {
        Zendra::Debug::LogErrorFormat("PlayManager - the first run's money and level are not stored: {0}",
                                      s_szNotReadyReason);
    } else if (userLevel().Value() == 0) {
        // Written at once: a run that ends before the next save must not start again bankrupt.
        PlayerMoneyValue().SetValue(FIRST_RUN_MONEY);
        // LoadLevelTable has already refused a table without level 1, so `first` is set here. The
        // money above goes in before the level: a run cut off between the two still has level 0
        // and counts as a first run again.
        const std::shared_ptr<const Level> first = Level::GetLevel(1);
        SetNewEnemy(first, GetBaseMoney(first.get()));
        specialReward().setValue(1);
    }
    // Happens even when games are refused: loading is finished, and ReqReadyGame is what keeps a
    // hand from starting.
    isDataLoaded = true;
    onLoadComplete.Call();
}

// True means that the request went to the instance, not that a hand has begun; RecvReadyGame may
// still find the player bankrupt. The table check comes first, as waiting for the data cannot mend
// a missing table.
bool PlayManager::ReqReadyGame() {
    if (!s_szNotReadyReason.empty()) {
        Zendra::Debug::LogErrorFormat("PlayManager - no game is readied: {0}", s_szNotReadyReason);
        return false;
    }
    if (!isDataLoaded) {
        CommonUI::ShowNotice(Defines::Text::DATA_NOT_LOADED_TITLE, Defines::Text::DATA_NOT_LOADED_MESSAGE,
                             nullptr);
        return false;
    }
    PlayManager* manager = Instance();
    if (!manager) return false;
    manager->ProcReadyGame();
    return true;
}

void PlayManager::ReqReadyOrTitle() {
    if (!ReqReadyGame()) PlayBoard::currentStatus.setValue(PlayBoard::STATUS::NONE);
}

void PlayManager::RecvReadyGame() {
    // Money of 0 leaves the status at WAITING and raises the bankruptcy event instead of starting
    // a hand.
    currentStatus.setValue(STATUS::WAITING);
    if (playerMoney().Value() <= 0) {
        onUserBankruptcy.Call();
    } else {
        // Set before ProcSuperBet, which may start the hand before it returns.
        currentStatus.setValue(STATUS::PLAYING);
        ProcSuperBet();
    }
    // Every readied game counts towards the prize event's entries and may show its notice.
    if (Zendra::PrizeManager* prize = Zendra::PrizeManager::instance()) {
        prize->RequestEntry(false);
        prize->RequestShowNotice();
    }
}

// Agreeing to the dialog only signs in: the save is not taken up again afterwards, so the player
// has to ask for it once more. LoadCloudStore behaves the same way.
void PlayManager::SaveCloudStore() {
    if (CloudManager::isSignedIn()) {
        CloudManager::SaveCloud(Zendra::EventEx::On<RESULT_CODE>(&PlayManager::OnCloudStoreSaveComplete));
        return;
    }
    CommonUI::ShowYesNo(Defines::Text::CLOUD_NOT_SIGNED_IN_TITLE, Defines::Text::CLOUD_NOT_SIGNED_IN_MESSAGE,
                        Zendra::EventEx::On<>(&PlayManager::SignedInCloudStore), nullptr);
}

void PlayManager::LoadCloudStore() {
    if (CloudManager::isSignedIn()) {
        CloudManager::LoadCloud(Zendra::EventEx::On<RESULT_CODE>(&PlayManager::OnCloudStoreLoadComplete));
        return;
    }
    CommonUI::ShowYesNo(Defines::Text::CLOUD_NOT_SIGNED_IN_TITLE, Defines::Text::CLOUD_NOT_SIGNED_IN_MESSAGE,
                        Zendra::EventEx::On<>(&PlayManager::SignedInCloudStore), nullptr);
}

void PlayManager::SignedInCloudStore() {
    CloudManager::SignInCloud(Zendra::EventEx::On<RESULT_CODE>(&PlayManager::OnCloudStoreSignedInResult));
}

void PlayManager::OnCloudStoreSignedInResult(RESULT_CODE code) {
    const std::string& message = code == RESULT_CODE::SUCCESS ? Defines::Text::CLOUD_SUCCESS_SIGNED_IN_MESSAGE
                                 : code == RESULT_CODE::ERROR_NETWORK_FAILED
                                     ? Defines::Text::CHECK_NETWORK_CONNECTION_MESSAGE
                                     : Defines::Text::CLOUD_FAILED_SIGNED_IN_MESSAGE;
    CommonUI::ShowNotice(Defines::Text::CLOUD_SIGNED_IN_RESULT_TITLE, message, nullptr);
}

void PlayManager::OnCloudStoreSaveComplete(RESULT_CODE code) {
    if (code == RESULT_CODE::SUCCESS)
        CommonUI::ShowNotice(Defines::Text::CLOUD_BACKUP_SUCCESS_TITLE,
                             Defines::Text::CLOUD_BACKUP_SUCCESS_MESSAGE, nullptr);
    else
        CommonUI::ShowNotice(Defines::Text::CLOUD_BACKUP_FAILED_TITLE,
                             Defines::Text::CHECK_NETWORK_CONNECTION_MESSAGE, nullptr);
}

void PlayManager::OnCloudStoreLoadComplete(RESULT_CODE code) {
    if (code != RESULT_CODE::SUCCESS) {
        CommonUI::ShowNotice(Defines::Text::CLOUD_LOAD_FAILED_TITLE,
                             Defines::Text::CHECK_NETWORK_CONNECTION_MESSAGE, nullptr);
        return;
    }
    CommonUI::ShowNotice(Defines::Text::CLOUD_LOAD_SUCCESS_TITLE, Defines::Text::CLOUD_LOAD_SUCCESS_MESSAGE,
                         Zendra::EventEx::On<>([] {
                             CommonUI::ShowNotice(Defines::Text::RESTART_SCENE_TITLE,
                                                  Defines::Text::RESTART_SCENE_MESSAGE, nullptr);
                             ReloadScene();
                         }));
}

void PlayManager::ReloadScene() {
    // From here ReqReadyGame refuses until the data is loaded again, so no hand starts on the
    // values being replaced.
    isDataLoaded = false;
    currentStatus.setValue(STATUS::WAITING);
    PlayBoard::ClearPlayBoard();
    // The cloud flow's own flag goes too, so that the reloaded scene's first load, even a failed one,
    // reads the player's data again and raises the data-loaded event.
    CloudManager::ReloadScene();
}

int PlayManager::GetWinCount(const std::vector<bool>* newList) {
    if (!newList) return 0;
    return static_cast<int>(std::count(newList->begin(), newList->end(), true));
}

// Uses the win count as an index held to the table's ends: with four entries, 7 wins take entry 3
// and -1 takes entry 0. The test for an empty table has to come first, since `last` would be -1
// and std::clamp needs a low bound that is not above the high one.
int PlayManager::GetSuperBetMultiplier(int iWinCount) {
    if (SUPER_BET_MULTIPLIERS.empty()) return 1;
    const int last = static_cast<int>(SUPER_BET_MULTIPLIERS.size()) - 1;
    return SUPER_BET_MULTIPLIERS[static_cast<std::size_t>(std::clamp(iWinCount, 0, last))];
}

void PlayManager::ProcSuperBet() {
    Zendra::Debug::Log("PlayManager.ProcSuperBet()");
    const std::vector<bool>& history = superBetStatus();
    // A history of exactly MAX_GAUGE results brings the offer; at other lengths the hand starts at
    // once with super bet 0. The multiplier is kept in s_iSuperBetMulti because the answer may
    // arrive later, through OnPassSuperBet or OnMultiSuperBet.
    if (history.size() == static_cast<std::size_t>(Defines::SuperBet::MAX_GAUGE)) {
        s_iSuperBetMulti = GetSuperBetMultiplier(GetWinCount(&history));
        // The top bar shows the offer before the hand starts.
        PlayBoard::s_iSuperBet.setValue(s_iSuperBetMulti);
        // Without a listener nobody could answer and the hand would not start, so the offer counts
        // as passed.
        if (onSuperBet.isEmpty())
            OnPassSuperBet();
        else
            onSuperBet.Call(s_iSuperBetMulti, Defines::SuperBet::MULTIPLIER);
        return;
    }
    if (PlayBoard::isBigWin()) Zendra::UIRequestReview::RequestStoreReview();
    ReqStartPlay(false, 0);
}

void PlayManager::OnPassSuperBet() {
    Zendra::Debug::Log("PlayManager.OnPassSuperBet()");
    ReqStartPlay(false, s_iSuperBetMulti);
}

// Raises the stake for this hand only: an offer of 4 with a MULTIPLIER of 2 would start at 8,
// while s_iSuperBetMulti stays 4.
void PlayManager::OnMultiSuperBet() {
    Zendra::Debug::Log("PlayManager.OnMultiSuperBet()");
    ReqStartPlay(false,
                 static_cast<int>(Saturating::Multiply(s_iSuperBetMulti, Defines::SuperBet::MULTIPLIER)));
}

void PlayManager::ReqRvWinPrize() {
    PlayBoard* playBoard = PlayBoard::instance();
    if (!playBoard || PlayBoard::currentStatus.value() != PlayBoard::STATUS::WIN) return;
    // Pays the stop score once more at the current bet; the opponent's money is not touched.
    const std::int64_t amount = Saturating::Multiply(currentBet(), playBoard->CalcStopScore());
    AddPlayerMoney(amount);
    if (onRvWinPrize.isEmpty())
        ReqFinishGame();
    else
        onRvWinPrize.Call(amount);
}

void PlayManager::ReqRvRestoreLoss() {
    if (PlayBoard::currentStatus.value() != PlayBoard::STATUS::LOSE) return;
    // Half of what the last change took; a last change that gave money back restores nothing.
    const std::int64_t lost = AddMoney(playerMoney().PreValue(), -playerMoney().Value());
    // From 1000 before and 400 now, 600 was lost and 300 comes back, giving 700; an odd loss
    // rounds down. It is worked out before the money changes, because that would alter the
    // previous value it starts from.
    const std::int64_t amount = lost / 2;
    // The opponent's money stops at 0, yet the player still gets the whole amount.
    AddEnemyMoney(-amount);
    AddPlayerMoney(amount);
    if (onRvRestoreLoss.isEmpty())
        ReqFinishGame();
    else
        onRvRestoreLoss.Call(amount);
}

void PlayManager::ReqRvRestoreBankruptcy() {
    if (PlayBoard::currentStatus.value() != PlayBoard::STATUS::LOSE) return;
    // Gives back all the money held before the last change: 5000 before and 0 now leads to 5000
    // again. Unlike ReqRvRestoreLoss, it takes nothing from the opponent, and without a listener
    // it readies the next game directly.
    const std::int64_t amount = std::max<std::int64_t>(playerMoney().PreValue(), 0);
    AddPlayerMoney(amount);
    if (onRvRestoreBankruptcy.isEmpty())
        ReqReadyOrTitle();
    else
        onRvRestoreBankruptcy.Call(amount);
}

void PlayManager::ReqRvSeeThroughEnemyCards() {
    if (PlayBoard* playBoard = PlayBoard::instance()) playBoard->SeeThroughEnemyCards();
}

void PlayManager::ReqRvSeeThroughDeckCard() {
    if (PlayBoard* playBoard = PlayBoard::instance()) playBoard->SeeThroughDeckCard();
}

// A sum past the 64-bit range goes to the end it ran over: the largest value when adding, 0 when
// taking away. Otherwise 300 with -500 gives 0, so the result is never negative.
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

// Keeps what is owed apart from what can be paid: with a bet of 100, a total of 7 and a loser
// holding 500, 700 is owed and 500 paid. `owed` is floored at 0 first, since std::clamp needs an
// upper bound that is not below its lower one.
PlayManager::Payment PlayManager::CalcPayment(std::int64_t iBet, std::int64_t iTotal,
                                              std::int64_t iLoserMoney) {
    Payment payment;
    payment.owed = std::max<std::int64_t>(Saturating::Multiply(iBet, iTotal), 0);
    payment.paid = std::clamp<std::int64_t>(iLoserMoney, 0, payment.owed);
    return payment;
}

void PlayManager::AddSuperBetStatus(bool bPlayerWin) {
    std::vector<bool>& history = superBetStatus();
    // A full history is emptied instead of extended, so the hand that finds it full is not
    // recorded and the gathering starts again from nothing.
    if (history.size() >= SUPER_BET_HISTORY_LENGTH)
        history.clear();
    else
        history.push_back(bPlayerWin);
    onSuperBetStatus.Call(&history);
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
    PlayBoard* playBoard = board();
    if (!playBoard) return;
    playBoard->StartPlay(bNagari, iSuperBet);
    // Counts the hands recorded so far, without this one: 0 on the very first hand, which
    // LogStartPlay takes as the first start.
    GostopServiceManager::LogStartPlay(playRecord().totalPlayCount());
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
    if (!board() || !IsHandInPlay("a go")) return;
    UserDeck* deck = PlayBoard::currentPlayer().deck();
    if (!deck) return;
    // Taken only while the deck waits for the answer, so a request that comes unasked changes
    // nothing.
    if (!deck->isWaitGoStop()) {
        Zendra::Debug::LogWarning("PlayManager - a go is not taken: the mover was not asked for one");
        return;
    }
    deck->GoGame(false);
    PlayBoard::onGo.Call(deck->goCountValue());
}

// For example, a score of 7, multiplier 2, bet multiplier 4 and super bet 4 give a multiplier of 8
// and a total of 56. At a bet of 100, 5600 is owed, and a loser with 3000 pays 3000. A win is
// recorded with 56 / 4 = 14 points, the total without the super bet.
ResultInfo PlayManager::SettleStop(const StopOutcome& outcome) {
    const bool bPlayerWin = outcome.bPlayerWin;
    const std::int64_t iBet = currentBet();
    // At least 1, because a hand without an offer is started with 0 and the total is divided by
    // this below.
    const int iSuperBet = std::max(1, outcome.iSuperBet);
    const std::int64_t iMultiplier = Saturating::Multiply(outcome.iMultiply, outcome.iBetMultiplier);
    const std::int64_t iTotal = Saturating::Multiply(outcome.iScore, iMultiplier);
    // Has to come before MovePayment, which changes the very money that limits the payment.
    const Payment payment = CalcPayment(iBet, iTotal, LoserMoney(bPlayerWin));
    const std::int64_t newPlayerMoney = MovePayment(bPlayerWin, payment.paid);
    // The record is updated before WriteSettlement, which reads the play count and saves the
    // record.
    if (bPlayerWin)
        playRecord().IncTotalWin(static_cast<int>(std::clamp<std::int64_t>(iTotal / iSuperBet, 0, INT32_MAX)),
                                 outcome.iGoCount, payment.paid);
    else
        playRecord().IncTotalLose(payment.owed);
    WriteSettlement(bPlayerWin, iTotal, outcome.iGoCount, payment.paid, iSuperBet, newPlayerMoney);
    s_lastResult = ResultInfo(bPlayerWin, outcome.iScore, iMultiplier, iBet, payment.paid);
    return s_lastResult;
}

// The score is fixed at SHIT_SCORE and the multiplier goes into the bet: with a bet of 100 and a
// multiplier of 4, 400 is owed per point. The super bet does not change the payment here; it is
// only reported to analytics.
ResultInfo PlayManager::SettleThreeShit(bool bPlayerWin, std::int64_t iBetMultiplier, int iSuperBet) {
    const std::int64_t iBet = currentBet();
    const Payment payment =
        CalcPayment(Saturating::Multiply(iBet, iBetMultiplier), SHIT_SCORE, LoserMoney(bPlayerWin));
    // The winner is paid first here.
    const std::int64_t newPlayerMoney = AddPlayerMoney(PlayerChange(bPlayerWin, payment.paid));
    AddEnemyMoney(-PlayerChange(bPlayerWin, payment.paid));
    if (bPlayerWin)
        playRecord().IncTotalWin(SHIT_SCORE, 0, payment.paid);
    else
        playRecord().IncTotalLose(payment.paid);
    WriteSettlement(bPlayerWin, SHIT_SCORE, 0, payment.paid, std::max(1, iSuperBet), newPlayerMoney);
    s_lastResult = ResultInfo(bPlayerWin, SHIT_SCORE, iBetMultiplier, iBet, payment.paid);
    return s_lastResult;
}

// Everything of the hand is written before the board ends it: the result's popup, or the third ppeok's
// notice without a listener, may finish the game and ready the next hand at once.
void PlayManager::RecvStopPlay(bool bYell) {
    (void)bYell;
    PlayBoard* playBoard = board();
    if (!playBoard || !IsHandInPlay("a stop")) return;
    const PlayBoard::STATUS status = PlayBoard::currentStatus.value();
    StopOutcome outcome;
    // The side to move is the one that stops, so it wins; START_ROUND counts as the player's.
    outcome.bPlayerWin = status == PlayBoard::STATUS::START_ROUND || status == PlayBoard::STATUS::PLAYER_TURN;
    UserDeck* winner = outcome.bPlayerWin ? playBoard->playerDeck() : playBoard->enemyDeck();
    UserDeck* loser = outcome.bPlayerWin ? playBoard->enemyDeck() : playBoard->playerDeck();
    UserDeck::CalcScore(winner, loser, outcome.iScore, outcome.iMultiply);
    outcome.iBetMultiplier = PlayBoard::totalBetMultiplier();
    outcome.iSuperBet = PlayBoard::superBetMultiplier();
    outcome.iGoCount = winner ? winner->goCountValue() : 0;
    const ResultInfo info = SettleStop(outcome);
    if (outcome.bPlayerWin)
        playBoard->StopPlayerWin(info, true);
    else
        playBoard->StopPlayerLose(info, true);
}

// Moves money without settling the hand: no record, history or analytics event is written. The
// result is signed from the player's side, so with the opponent as mover and a bet of 100 it is
// -100 times SHIT_SCORE.
std::int64_t PlayManager::PayFirstShit(bool bPlayerMover) {
    const std::int64_t iPoints = Saturating::Multiply(currentBet(), SHIT_SCORE);
    const std::int64_t iAmount = bPlayerMover ? iPoints : -iPoints;
    // The payer stops at 0 while the receiver gets the full amount.
    AddPlayerMoney(iAmount);
    AddEnemyMoney(-iAmount);
    return iAmount;
}

void PlayManager::RecvFirstShit() {
    PlayBoard* playBoard = board();
    if (!playBoard) return;
    playBoard->FirstShit(PayFirstShit(PlayBoard::currentPlayer().isPlayer()));
}

void PlayManager::RecvThreeShit() {
    PlayBoard* playBoard = board();
    if (!playBoard || !IsHandInPlay("a third ppeok")) return;
    // The mover wins here. The side is read before the settlement and the board's calls, which may
    // ready the next hand and change the mover.
    const bool bPlayerWin = PlayBoard::currentPlayer().isPlayer();
    const ResultInfo info =
        SettleThreeShit(bPlayerWin, PlayBoard::totalBetMultiplier(), PlayBoard::superBetMultiplier());
    if (bPlayerWin)
        playBoard->StopPlayerWin(info, false);
    else
        playBoard->StopPlayerLose(info, false);
    // Its notice finishes the game, at once when nobody shows it.
    playBoard->ThreeShit(PlayerChange(bPlayerWin, info.earnMoeny()));
}

}  // namespace Moonfield
