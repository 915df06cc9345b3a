#include "game/play/PlayManager.h"

#include "core/cloud/CloudObservableValue.h"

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

void PlayManager::ReqThrowCard(ICard* card) {
    if (PlayManager* manager = Instance()) manager->ProcThrowCard(card);
}

void PlayManager::ReqShake(ICard* card) {
    if (PlayManager* manager = Instance()) manager->ProcShake(card);
}

}  // namespace Moonfield
