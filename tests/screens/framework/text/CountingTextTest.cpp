/*
 * Checks the number texts that count from one value to another over time. The first tests call the
 * pure interpolation functions, where rounding and overflow can be pinned down without a clock.
 * The others run frames and read the label's text and colour. DelayValue is a plain object that
 * must be told to update the label, whereas the slide components sit on the label's entity and
 * update themselves with the frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "screens/framework/text/DelayValue.h"
#include "screens/framework/text/UITextSlideInt.h"
#include "screens/framework/text/UITextSliderExtensions.h"
#include "screens/framework/text/UITextSliderMoney.h"
#include "tests/support/EngineFixture.h"

namespace Zendra {
namespace {

// The distance between these two does not fit into 64 signed bits, so a plain subtraction of the
// ends would overflow.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// A third of the way from 2000 down to 1000 is 1666.67. DelayValue cuts the change to -333 and
// gives 1667, the int slide rounds the result down to 1666, and money keeps the fraction. For the
// same reason 5 to 4 at half time gives 5, 4 and 4.5.
TEST(CountingRulesTest, EachKindRoundsItsIntermediateValuesByItsOwnRule) {
    struct Case {
        const char* name;
        std::int64_t start, dest;
        float duration, now;
        std::int64_t delayValue, slideInt;
        double money;
    };
    // Start time 0 throughout.
    const Case cases[] = {
        {"rising, a third of the way", 1000, 2000, 3, 1, 1333, 1333, 1000 + 1000.0 / 3},
        {"falling: truncated toward the start, floored toward the smaller", 2000, 1000, 3, 1, 1667, 1666,
         2000 - 1000.0 / 3},
        {"before the start", 10, 20, 1, -1, 10, 10, 10},
        {"at the end", 10, 20, 1, 1, 20, 20, 20},
        {"past the end", 10, 20, 1, 5, 20, 20, 20},
        {"no duration jumps to the target", 10, 20, 0, 0, 20, 20, 20},
        {"equal start and target", 7, 7, 1, 0.5f, 7, 7, 7},
        {"a small fall by less than one", 5, 4, 1, 0.5f, 5, 4, 4.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DelayValue::LerpValue(c.start, c.dest, 0, c.duration, c.now), c.delayValue);
        EXPECT_EQ(
            UITextSlideInt::Lerp(static_cast<int>(c.start), static_cast<int>(c.dest), 0, c.duration, c.now),
            c.slideInt);
        EXPECT_NEAR(UITextSliderMoney::Lerp(static_cast<double>(c.start), static_cast<double>(c.dest), 0,
                                            c.duration, c.now),
                    c.money, 1e-4);  // t itself is a float
    }
}

TEST(CountingRulesTest, CountsAcrossTheWhole64BitRangeSaturateInsteadOfWrapping) {
    struct Case {
        std::int64_t start, dest;
        float t;
    };
    const Case cases[] = {
        {kMin, kMax, 0.5f},     {kMax, kMin, 0.5f},   {kMin, kMax, 0.999999f}, {kMax, kMin, 0.999999f},
        {kMax - 1, kMax, 0.9f}, {0, kMax, 0.999999f}, {kMin, 0, 0.999999f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.dest << " at " << c.t);
        const std::int64_t v = DelayValue::LerpValue(c.start, c.dest, 0, 1, c.t);
        // The result must stay between the two ends whichever way it counts. Near the end of the
        // range a double can round past the highest 64-bit value, which is what the cases close to
        // 1 try.
        EXPECT_GE(v, std::min(c.start, c.dest));
        EXPECT_LE(v, std::max(c.start, c.dest));
    }
    // Halfway from the lowest to the highest value is near zero, not a wrapped number.
    EXPECT_LT(std::abs(static_cast<double>(DelayValue::LerpValue(kMin, kMax, 0, 1, 0.5f))), 1e12);
    const int nearTop = UITextSlideInt::Lerp(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                             0, 1, 0.999999f);
    // At t = 0.999999 about one millionth of a range of 4.29 billion is still left, some 4,350, so
    // 10,000 is a fair margin.
    EXPECT_GT(nearTop, std::numeric_limits<int>::max() - 10000);
}

class CountingTextTest : public testing_support::EngineTest {
protected:
    engine::Label* Text(const char* name) {
        engine::Entity* e = engine::RectTransform::CreateEntity(name);
        auto* label = e->AddComponent<engine::Label>();
        // White at the start, so that a change to the rise or fall colour can be seen and the
        // return to white checked.
        label->setColor(engine::Color::white());
        return label;
    }
};

TEST_F(CountingTextTest, ADelayValueCountsUpInTheRiseColourAndHoldsItFifthOfASecondLonger) {
    engine::Label* text = Text("Money");
    DelayValue money;
    money.setDuration(1);
    money.setDefaultColor(engine::Color::white());
    money.setPositiveColor(engine::Color::green());
    money.setNegativeColor(engine::Color::red());
    money.SetValue(1000, text);
    EXPECT_EQ(text->text(), "1,000");
    money.SetDelayValue(2000);
    std::int64_t last = 1000;
    for (int frame = 0; frame < 80; ++frame) {
        Frames(1, 0.02);
        // The number and its colour are updated by separate calls, and neither happens unless it
        // is made after the frame.
        money.UpdateValue(text);
        money.UpdateColor(text);
        EXPECT_GE(money.curValue(), last);
        last = money.curValue();
        const bool tinted = frame < 59;  // 1.2 s of 0.02 s frames, the last one on the edge
        // The count takes 1 s and the tint lasts 1.2 s, which is 60 frames of 0.02 s. Frames 58 to
        // 60 are left out, since summed frame times may fall on either side of that edge.
        if (frame < 58 || frame > 60) EXPECT_EQ(text->color() == engine::Color::green(), tinted) << frame;
    }
    EXPECT_EQ(money.curValue(), 2000);
    EXPECT_EQ(text->text(), "2,000");
    EXPECT_EQ(text->color(), engine::Color::white());

    money.SetDelayValue(1000);
    Frames(5, 0.1);
    money.UpdateValue(text);
    money.UpdateColor(text);
    // Half of the one second has passed, so the value is midway. The tolerance of 1 allows for the
    // float time.
    EXPECT_NEAR(money.curValue(), 1500, 1);
    EXPECT_EQ(text->color(), engine::Color::red());
}

TEST_F(CountingTextTest, ASlideCountsItselfAndIgnoresACountToTheSameValue) {
    engine::Label* text = Text("Count");
    auto* slide = text->entity()->AddComponent<UITextSlideInt>();
    slide->SetValue(10);
    EXPECT_EQ(text->text(), "10");
    // A count to the value it starts from must not tint the text, though an ordinary one would be
    // coloured at this point.
    slide->SetDelayValue(10, 10);
    Frames(5);
    EXPECT_EQ(text->color(), engine::Color::white());

    slide->SetDelayValue(20, 0);  // jumps to 20, then counts down
    EXPECT_EQ(text->text(), "20");
    Frames(5, 0.05);
    // A quarter of a second into a count of one second, a quarter of the 20 is gone.
    EXPECT_EQ(text->text(), "15");
    EXPECT_EQ(text->color(), engine::Color::red());
    // Now 1.05 s have passed: the count has reached 0, but the colour is still held. Five more
    // frames make 1.3 s, beyond the 1.2 s of the tint.
    Frames(16, 0.05);
    EXPECT_EQ(slide->curValue(), 0);
    EXPECT_EQ(text->color(), engine::Color::red());
    Frames(5, 0.05);  // past the colour end
    EXPECT_EQ(text->color(), engine::Color::white());
}

TEST_F(CountingTextTest, AnUnscaledSlideCountsWhileTheGameClockIsStopped) {
    engine::Label* text = Text("Count");
    auto* slide = text->entity()->AddComponent<UITextSlideInt>();
    slide->setUnscaledTime(true);
    engine::Time::setTimeScale(0);
    slide->SetDelayValue(0, 100);
    Frames(5, 0.1);
    // The time scale is static engine state, so it is set back as soon as the frames have run.
    engine::Time::setTimeScale(1);
    // Five frames of 0.1 s count in full although the scale was 0, which gives half of 100.
    EXPECT_EQ(slide->curValue(), 50);
}

TEST_F(CountingTextTest, MoneyCarriesItsCurrencyAndTheExtensionsWriteThroughASlideWhenThereIsOne) {
    engine::Label* money = Text("Money");
    auto* slide = money->entity()->AddComponent<UITextSliderMoney>();
    slide->Initialize(1234567, nullptr, " won");
    EXPECT_EQ(money->text(), "1,234,567 won");
    // The label carries a slide, so the call starts a count on it. The text begins at 0, keeps the
    // currency and is halfway after 0.5 s.
    UITextSliderExtensions::SafeSetDelayValue<double>(money, 0, 1000);
    EXPECT_EQ(money->text(), "0 won");
    Frames(5, 0.1);
    EXPECT_EQ(money->text(), "500 won");

    engine::Label* plain = Text("Plain");
    // Without a slide there is nothing to count with, so the target 42 is written at once and the
    // start value does not show.
    UITextSliderExtensions::SafeSetDelayValue<int>(plain, 1, 42);
    EXPECT_EQ(plain->text(), "42");
    // A null label has to be accepted. There is nothing to compare, so returning from the call is
    // the whole check.
    UITextSliderExtensions::SafeSetValue<int>(nullptr, 3);
}

}  // namespace
}  // namespace Zendra
