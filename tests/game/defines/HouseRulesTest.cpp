/*
 * Checks that the static house rules of PlayManager, their encrypted store and the marks on the
 * settings buttons stay in step. A click writes the rule through to the store, and the started
 * buttons bound to that rule then switch their mark entities. A button needs its mark assigned and
 * a frame run before the mark can be read. The rules outlive a test while the store behind them is
 * temporary.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/storage/AesEncryptor.h"
#include "core/storage/EncryptPrefs.h"
#include "engine/Entity.h"
#include "game/defines/UIButtonJokerCount.h"
#include "game/defines/UIButtonRules.h"
#include "game/play/PlayManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace Moonfield {
namespace {

// A headless engine with an empty preference store in a temporary player's data folder.
class HouseRulesTest : public testing_support::EngineTest {
protected:
    // Runs before the test body, so the key is in place when the test first reads or writes a
    // preference.
    HouseRulesTest() { Zendra::AesEncryptor::SetKeyString("plumbMarrowQuill"); }
    // The rules are static and cache what they last read; put them back to their defaults so the next
    // test starts as a fresh install does.
    ~HouseRulesTest() override {
        // Members are destroyed after this body, so the temporary data folder still exists while
        // the defaults are written.
        PlayManager::isOpenShakeCard.setValue(false);
        PlayManager::bonesPeeCount.setValue(PlayManager::DEFAULT_BONUS_CARD_COUNT);
        for (Zendra::PrefsBool* rule :
             {&PlayManager::stealOnBonusPee, &PlayManager::stealOnKiss, &PlayManager::stealOnDouble,
              &PlayManager::stealOnClean, &PlayManager::confirmShake})
            rule->setValue(true);
    }

    // A button with its mark, started.
    template <class T>
    T* Place(engine::Entity*& mark) {
        engine::Entity* button = engine::Entity::Create(std::string("button"));
        // Made as a child of the button, and handed back through the reference so the test can
        // read whether it is active.
        mark = engine::Entity::Create(std::string("mark"), button);
        T* component = button->AddComponent<T>();
        // Assigned after AddComponent, so whatever the component does while being added runs
        // without a mark. The callers' Frames(1) comes later and finds it set.
        component->setObjOn(mark);
        return component;
    }

    testing_support::PlayerDataFolder persistent;
};

TEST_F(HouseRulesTest, AFreshInstallHasTheDefaultRulesAndOnlyTheShakeRuleMarked) {
    EXPECT_FALSE(PlayManager::isOpenShakeCard.Value());
    EXPECT_EQ(PlayManager::bonesPeeCount.Value(), 3);
    EXPECT_TRUE(PlayManager::stealOnBonusPee.Value());
    EXPECT_TRUE(PlayManager::stealOnKiss.Value());
    EXPECT_TRUE(PlayManager::stealOnDouble.Value());
    EXPECT_TRUE(PlayManager::stealOnClean.Value());
    EXPECT_TRUE(PlayManager::confirmShake.Value());

    engine::Entity* marks[6] = {};
    Place<UIButtonShakeRule>(marks[0]);
    Place<UIButtonJokerRule>(marks[1]);
    Place<UIButtonKissRule>(marks[2]);
    Place<UIButtonDoubleRule>(marks[3]);
    Place<UIButtonCleanRule>(marks[4]);
    Place<UIButtonShakeConfirm>(marks[5]);
    Frames(1);
    EXPECT_TRUE(marks[0]->activeSelf());
    // A mark lights up for a rule that is off. The rules that start true therefore start dark, and
    // isOpenShakeCard, which starts false, has the one lit mark.
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(marks[i]->activeSelf()) << i;
}

TEST_F(HouseRulesTest, TouchingAToggleTwiceStoresTheRuleBackAndEveryBoundToggleFollows) {
    engine::Entity* mark = nullptr;
    engine::Entity* otherMark = nullptr;
    UIButtonKissRule* kiss = Place<UIButtonKissRule>(mark);
    // This second button is never clicked, so its mark can change only by following the shared
    // rule.
    Place<UIButtonKissRule>(otherMark);
    Frames(1);

    kiss->OnClick();
    EXPECT_FALSE(PlayManager::stealOnKiss.Value());
    // Reads the key from the store and not through the static rule, whose cached value would not
    // prove that the click was written.
    EXPECT_EQ(Zendra::EncryptPrefs::GetInt("STEAL_ON_KISS"), 0);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_TRUE(otherMark->activeSelf());

    kiss->OnClick();
    EXPECT_TRUE(PlayManager::stealOnKiss.Value());
    EXPECT_EQ(Zendra::EncryptPrefs::GetInt("STEAL_ON_KISS"), 1);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FALSE(otherMark->activeSelf());
}

TEST_F(HouseRulesTest, AStoredRuleIsReadWhereItApplies) {
    // A change elsewhere (another holder of the key) is what the rule reads next.
    Zendra::PrefsBool("STEAL_ON_DOUBLE", true).setValue(false);
    // The write came from a separate object with the same key. The static rule must notice it and
    // not return the value it read earlier.
    EXPECT_FALSE(PlayManager::stealOnDouble.Value());
    Zendra::PrefsInt("BONUS_PEE_COUNT", 3).setValue(2);
    EXPECT_EQ(PlayManager::bonesPeeCount.Value(), 2);
}

TEST_F(HouseRulesTest, CountButtonsMakeAChoiceAmongCounts) {
    engine::Entity* markTwo = nullptr;
    engine::Entity* markThree = nullptr;
    UIButtonJokerCount* two = Place<UIButtonJokerCount>(markTwo);
    two->setBonusPeeCount(2);
    UIButtonJokerCount* three = Place<UIButtonJokerCount>(markThree);
    // No count was assigned to this button, so 3 is the component's own default. It equals the
    // default of the rule, which is why this mark is lit from the start.
    EXPECT_EQ(three->bonusPeeCount(), 3);
    Frames(1);
    EXPECT_FALSE(markTwo->activeSelf());
    EXPECT_TRUE(markThree->activeSelf());

    // Unlike a toggle, a count button stores its own number. The rule goes from 3 to 2, so one
    // mark lights and the other goes dark.
    two->OnClick();
    EXPECT_EQ(PlayManager::bonesPeeCount.Value(), 2);
    EXPECT_EQ(Zendra::EncryptPrefs::GetInt("BONUS_PEE_COUNT"), 2);
    EXPECT_TRUE(markTwo->activeSelf());
    EXPECT_FALSE(markThree->activeSelf());
}

TEST_F(HouseRulesTest, ADestroyedToggleNoLongerFollowsItsRule) {
    engine::Entity* mark = nullptr;
    UIButtonCleanRule* clean = Place<UIButtonCleanRule>(mark);
    engine::Entity* keptMark = nullptr;
    UIButtonCleanRule* kept = Place<UIButtonCleanRule>(keptMark);
    Frames(1);
    // The rule is static and outlives the button, so a destroyed button has to take its listener
    // off it. The click on the other button raises the change that a leftover listener would still
    // receive.
    engine.Destroy(clean->entity());
    Frames(1);
    kept->OnClick();
    EXPECT_FALSE(PlayManager::stealOnClean.Value());
    EXPECT_TRUE(keptMark->activeSelf());
    EXPECT_FALSE(log.Contains("destroyed"));
}

}  // namespace
}  // namespace Moonfield
