/*
 * Checks the in-game shell without its scene: the scaler's match value chosen from the screen's
 * shape, the services shown without a title animator, and auto-play taking the chance button away.
 * The tests fill the handles and buttons by hand and call the click handlers directly. Auto-play
 * and the shown chances are static state that outlives a test's entities, so the fixture switches
 * both off afterwards.
 */
#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/ui/CanvasScaler.h"
#include "game/board/PlayBoard.h"
#include "game/cards/UICardGuide.h"
#include "screens/game/shell/UIBoardButtons.h"
#include "screens/game/shell/UIInGame.h"
#include "tests/support/EngineFixture.h"

namespace {

using Moonfield::PlayBoard;
using Moonfield::UICardGuide;

class UIInGameTest : public testing_support::EngineTest {
protected:
    ~UIInGameTest() override {
        PlayBoard::SetAutoPlay(false);
        UICardGuide::SetShowProbability(false);
    }
};

TEST_F(UIInGameTest, AScreenWiderThanTheReferenceMatchesHeightAndAnEqualOrNarrowerOneWidth) {
    engine::Entity* canvas = engine::RectTransform::CreateEntity("Canvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->setReferenceResolution({720, 1280});
    Moonfield::UIHndInGame handles;
    handles.m_canvasScaler = scaler;
    // The reference ratio is 720/1280 = 0.5625: 900/1280 = 0.70 is wider and gives 1, 600/1280 =
    // 0.47 is narrower and gives 0, and 1080x1920 is exactly equal and also gives 0.
    const std::pair<engine::Vector2, float> cases[] = {
        {{1280, 720}, 1}, {{720, 1280}, 0}, {{1080, 1920}, 0}, {{900, 1280}, 1}, {{600, 1280}, 0}};
    for (const auto& [screen, match] : cases) {
        // 0.5 is neither expected result, so a call that leaves the scaler untouched fails.
        scaler->setMatchWidthOrHeight(0.5f);
        handles.MatchCanvasScaler(screen);
        EXPECT_EQ(scaler->matchWidthOrHeight(), match) << screen.x << "x" << screen.y;
    }
}

TEST_F(UIInGameTest, AMissingTitleAnimatorIsReportedAndTheServicesStillShow) {
    Moonfield::UIHndInGame handles;
    engine::Entity* services = engine::Entity::Create("Services");
    services->SetActive(false);
    handles.m_objServices.push_back(services);
    handles.ShowServices(true);
    EXPECT_TRUE(services->activeSelf());
    EXPECT_TRUE(log.Contains("title animator", engine::LogLevel::Error));
}

TEST_F(UIInGameTest, AutoPlayHidesTheChanceButtonAndSwitchesTheChancesOff) {
    engine::Entity* autoEntity = engine::Entity::Create("Auto");
    engine::Entity* autoOn = engine::Entity::Create("On", autoEntity);
    // The entity stays inactive until m_objActive is assigned, so the component never becomes
    // active with that field unset.
    autoEntity->SetActive(false);
    auto* autoButton = autoEntity->AddComponent<Moonfield::UIButtonAuto>();
    autoButton->m_objActive = autoOn;
    autoEntity->SetActive(true);
    engine::Entity* combiEntity = engine::Entity::Create("Combi");
    engine::Entity* combiOn = engine::Entity::Create("On", combiEntity);
    combiEntity->SetActive(false);
    auto* combi = combiEntity->AddComponent<Moonfield::UIButtonCombiProp>();
    combi->m_objActive = combiOn;
    combiEntity->SetActive(true);
    Frames(1);
    EXPECT_FALSE(autoOn->activeSelf());

    combi->OnClickShowCombi();
    EXPECT_TRUE(UICardGuide::isShowProbability());
    EXPECT_TRUE(combiOn->activeSelf());
    autoButton->OnClickAuto();
    EXPECT_TRUE(PlayBoard::isAutoPlay());
    EXPECT_TRUE(autoOn->activeSelf());
    EXPECT_FALSE(combiEntity->activeSelf());
    EXPECT_FALSE(UICardGuide::isShowProbability());
    // Switching auto-play off brings the chance button back but does not restore the chances that
    // were on before.
    autoButton->OnClickAuto();
    EXPECT_TRUE(combiEntity->activeSelf());
    EXPECT_FALSE(UICardGuide::isShowProbability());
}

}  // namespace
