/*
 * Drives the win celebration through the static win event and checks which entry it picks, how
 * long that entry stays active and when the continuation runs. Make builds a celebration from a
 * list of thresholds, and each test then fires the event and steps frames by hand. With nothing to
 * play, the continuation is expected within the call itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Entity.h"
#include "screens/game/results/UIResult.h"
#include "screens/game/results/UIWinEffect.h"
#include "tests/support/EngineFixture.h"

namespace {

using Moonfield::UIResultWin;
using Moonfield::UIWinEffect;

// A celebration with entries at the given thresholds, each an entity of its own.
class UIWinEffectTest : public testing_support::EngineTest {
protected:
    UIWinEffect* Make(const std::vector<int>& thresholds) {
        engine::Entity* holder = engine::Entity::Create("WinEffect");
        // The holder stays inactive until its list is filled, so activating it happens with every
        // entry in place.
        holder->SetActive(false);
        auto* effect = holder->AddComponent<UIWinEffect>();
        for (int threshold : thresholds) {
            UIWinEffect::EffectInfo info;
            info.m_iActiveScore = threshold;
            info.m_objEffect = engine::Entity::Create("Effect", holder);
            info.m_objEffect->SetActive(false);
            effect->m_lstEffectInfos.push_back(info);
        }
        holder->SetActive(true);
        Frames(1);
        return effect;
    }
};

TEST_F(UIWinEffectTest, TheLargestReachedThresholdAbove0PlaysForItsTimeThenTheContinuationRuns) {
    struct Case {
        std::vector<int> thresholds;
        int score;
        int chosen;  // -1: none, the continuation at once
    };
    // A score of 30 reaches 0 and 10 but not 50, so index 1 plays. A score of 5 reaches just the 0
    // entry, which doesn't count. Equal thresholds give the first of them.
    const Case cases[] = {
        {{0, 10, 50}, 30, 1}, {{0, 10, 50}, 5, -1}, {{0, 10, 50}, 50, 2}, {{10, 10}, 12, 0}, {{}, 100, -1}};
    for (const Case& c : cases) {
        UIWinEffect* effect = Make(c.thresholds);
        int finished = 0;
        UIResultWin::onPlayerWinEffect.Call(c.score, 700, Zendra::EventEx::On<>([&] { ++finished; }));
        EXPECT_EQ(effect->currentEffect(), c.chosen) << c.score;
        EXPECT_EQ(finished, c.chosen < 0 ? 1 : 0) << c.score;
        if (c.chosen >= 0) {
            EXPECT_TRUE(effect->m_lstEffectInfos[c.chosen].m_objEffect->activeSelf());
            Frames(60);  // 1 s of the 2 s
            EXPECT_EQ(finished, 0);
            // 60 + 70 = 130 frames, a little past the 120 that make up the 2 s.
            Frames(70);
            EXPECT_EQ(finished, 1);
            EXPECT_FALSE(effect->m_lstEffectInfos[c.chosen].m_objEffect->activeSelf());
        }
        // The event is static, so the old effect goes before the next case fires it.
        engine.Destroy(effect->entity());
        Frames(1);
    }
}

TEST_F(UIWinEffectTest, ANewWinReplacesTheRunningCelebrationAndDropsItsContinuation) {
    UIWinEffect* effect = Make({10, 50});
    int first = 0, second = 0;
    UIResultWin::onPlayerWinEffect.Call(60, 1, Zendra::EventEx::On<>([&] { ++first; }));
    UIResultWin::onPlayerWinEffect.Call(20, 1, Zendra::EventEx::On<>([&] { ++second; }));
    // 60 had picked index 1 and 20 picks index 0, so the earlier entry must go dark at once.
    EXPECT_FALSE(effect->m_lstEffectInfos[1].m_objEffect->activeSelf());
    Frames(60 * 3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
