/*
 * Checks weighted picking: each entry owns a band of the range from 0 to the total weight, and a
 * draw selects the entry whose band it falls in. ColorCalculator uses the same bands to turn a
 * progress of 0 to 1 into a colour. Running totals are computed on first use and then kept until
 * Initialize, so tests that change the list afterwards depend on that order. IntPick replaces the
 * random draw with a fixed one to reach exact band edges.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/numbers/ColorCalculator.h"
#include "core/numbers/ProportionalValue.h"
#include "core/numbers/RandomPick.h"

using namespace Zendra;

namespace {

using Entry = ProportionalValue<int>;

// A weighted integer list whose draws are scripted when a test sets them, and from the shared
// source otherwise.
class IntPick : public RandomPick<int, Entry> {
public:
    // Entry i holds i * 10 + 10, so a value reveals its index. A missing weight becomes an empty
    // slot and the later indexes stay in place.
    explicit IntPick(std::vector<std::optional<float>> weights) {
        for (std::size_t i = 0; i < weights.size(); ++i)
            if (weights[i])
                m_list->push_back(Entry(*weights[i], static_cast<int>(i) * 10 + 10, ""));
            else
                m_list->push_back(std::nullopt);
    }

    // Null means there is no list at all, which the tests keep apart from an empty one.
    List* listValues() override { return m_list ? &*m_list : nullptr; }
    const List* listValues() const override { return m_list ? &*m_list : nullptr; }
    void listValues(std::optional<List> values) override { m_list = std::move(values); }

    std::optional<float> nextDraw;
    // Starts at a number no total here can have, so it shows whether Draw was called.
    float lastTotal = -100;

protected:
    float Draw(float fTotal) override {
        lastTotal = fTotal;
        return nextDraw ? *nextDraw : RandomPick::Draw(fTotal);
    }

private:
    std::optional<List> m_list = List{};
};

struct DrawCase {
    float draw;
    int index;
};

}  // namespace

TEST(WeightedPickTest, RunningTotalsAndBandsOfTheDraw) {
    IntPick pick({1.0f, 1.0f, 2.0f});
    // Reading an entry does not compute the totals; asking for totalProportion on the next line
    // does.
    EXPECT_EQ(pick.GetValueInfo(2)->accumProportion(), 0.0f);  // not computed before first use
    EXPECT_EQ(pick.totalProportion(), 4.0f);
    EXPECT_EQ(pick.GetValueInfo(0)->accumProportion(), 1.0f);
    EXPECT_EQ(pick.GetValueInfo(1)->accumProportion(), 2.0f);
    EXPECT_EQ(pick.GetValueInfo(2)->accumProportion(), 4.0f);

    // An upper edge belongs to its own band: 1.0 still picks entry 0, 1.5 picks entry 1, and
    // everything above 2 up to 4 picks entry 2.
    for (DrawCase c : {DrawCase{0.0f, 0}, DrawCase{0.5f, 0}, DrawCase{1.0f, 0}, DrawCase{1.5f, 1},
                       DrawCase{3.0f, 2}, DrawCase{4.0f, 2}}) {
        // The scripted draw stays set, so the three pick calls below see the same number and must
        // agree.
        pick.nextDraw = c.draw;
        EXPECT_EQ(pick.PickIndex(), c.index) << c.draw;
        EXPECT_EQ(pick.Pick(), pick.GetValueInfo(c.index)) << c.draw;
        EXPECT_EQ(pick.PickValue(), c.index * 10 + 10) << c.draw;
    }
    EXPECT_EQ(pick.lastTotal, 4.0f);
}

TEST(WeightedPickTest, ZeroWeightsAndAbsentEntries) {
    IntPick zeroFirst({0.0f, 1.0f});
    zeroFirst.nextDraw = 0.0f;
    EXPECT_EQ(zeroFirst.PickIndex(), 0);  // a draw of exactly 0 takes the first entry whatever its weight
    zeroFirst.nextDraw = 0.001f;
    EXPECT_EQ(zeroFirst.PickIndex(), 1);

    IntPick allZero({std::nullopt, 0.0f, 0.0f});
    EXPECT_EQ(allZero.totalProportion(), 0.0f);
    allZero.nextDraw = 0.0f;
    // With a total of 0 the only draw is 0, which goes to the first present entry, at index 1,
    // whose value is 20.
    EXPECT_EQ(allZero.PickIndex(), 1);
    EXPECT_EQ(allZero.PickValue(), 20);

    IntPick gap({1.0f, std::nullopt, 2.0f});
    EXPECT_EQ(gap.totalProportion(), 3.0f);
    EXPECT_EQ(gap.GetValueInfo(2)->accumProportion(), 3.0f);
    EXPECT_EQ(gap.GetValueInfo(1), nullptr);
    EXPECT_EQ(gap.GetValue(1), 0);
    // The empty slot has no width, so a draw just above 1 passes straight from entry 0 to entry 2.
    for (DrawCase c : {DrawCase{1.0f, 0}, DrawCase{1.01f, 2}, DrawCase{3.0f, 2}}) {
        gap.nextDraw = c.draw;
        EXPECT_EQ(gap.PickIndex(), c.index) << c.draw;
    }
}

TEST(WeightedPickTest, EmptyAndAbsentLists) {
    IntPick empty({});
    EXPECT_EQ(empty.Pick(), nullptr);
    EXPECT_EQ(empty.PickValue(), 0);
    EXPECT_EQ(empty.PickIndex(), -1);
    EXPECT_EQ(empty.GetIndex01(0.5f), -1);

    IntPick absent({1.0f});
    absent.listValues(std::nullopt);
    EXPECT_EQ(absent.Pick(), nullptr);
    EXPECT_EQ(absent.PickValue(), 0);
    EXPECT_EQ(absent.PickIndex(), -1);
    EXPECT_EQ(absent.GetIndex01(0.5f), -1);
    EXPECT_EQ(absent.GetValueInfo(0), nullptr);
}

TEST(WeightedPickTest, RoundingAtTheTopOfTheRangeGivesTheLastWeightedEntry) {
    // 0.4 + 1 + 0.8 sums in float to a total that the three subtractions leave slightly above 0.
    IntPick pick({0.4f, 1.0f, 0.8f, 0.0f});
    float total = pick.totalProportion();
    float left = total;
    for (float w : {0.4f, 1.0f, 0.8f}) left -= w;
    // Makes sure the rounding error really occurs, as the checks below would prove nothing without
    // it.
    ASSERT_GT(left, 0.0f);

    // The draw outlasts every band, and the answer must be the last entry with a weight, not the
    // zero-weight one behind it.
    pick.nextDraw = total;
    EXPECT_EQ(pick.PickIndex(), 2);
    EXPECT_EQ(pick.Pick(), pick.GetValueInfo(2));
    EXPECT_EQ(pick.PickValue(), 30);
    EXPECT_EQ(pick.GetIndex01(1.0f), 2);
}

TEST(WeightedPickTest, TotalsAreComputedOnce) {
    IntPick pick({1.0f, 1.0f});
    EXPECT_EQ(pick.totalProportion(), 2.0f);
    // Added after the totals were computed, so this entry can't be picked until Initialize brings
    // the total to 1 + 1 + 10 = 12.
    pick.listValues()->push_back(Entry(10.0f, 99, ""));
    EXPECT_EQ(pick.totalProportion(), 2.0f);
    for (float draw : {0.0f, 1.0f, 2.0f}) {
        pick.nextDraw = draw;
        EXPECT_NE(pick.PickValue(), 99);
    }
    pick.Initialize();
    EXPECT_EQ(pick.totalProportion(), 12.0f);
}

TEST(WeightedPickTest, ProgressOutsideTheRangeActsAsItsNearerEnd) {
    IntPick pick({0.0f, 1.0f, 1.0f, 2.0f, 0.0f});
    EXPECT_EQ(pick.GetIndex01(-5.0f), pick.GetIndex01(0.0f));
    EXPECT_EQ(pick.GetIndex01(0.0f), 0);
    EXPECT_EQ(pick.GetIndex01(7.0f), pick.GetIndex01(1.0f));
    EXPECT_EQ(pick.GetIndex01(1.0f), 3);
    // Progress is scaled by the total of 4: 0.25 gives 1.0, the upper edge of entry 1, and 0.26
    // gives 1.04, inside entry 2.
    EXPECT_EQ(pick.GetIndex01(0.25f), 1);
    EXPECT_EQ(pick.GetIndex01(0.26f), 2);
}

TEST(WeightedPickTest, SharesFollowTheWeights) {
    // The fixed seed makes the run repeatable. Over 40000 draws the standard deviation of a share
    // is at most 0.0025, so a tolerance of 0.02 leaves wide room.
    engine::Random::InitState(20240611);
    IntPick pick({1.0f, 1.0f, 2.0f});
    int counts[3] = {0, 0, 0};
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        int index = pick.PickIndex();
        // Must hold before the index is used on the array.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ++counts[index];
    }
    EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[1] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[2] / double(draws), 0.5, 0.02);
}

TEST(ColorCalculatorTest, GradientOverTheBands) {
    using engine::Color;
    ColorCalculator colors;
    colors.listValues()->push_back(ColorValue(1, Color::red()));
    colors.listValues()->push_back(ColorValue(1, Color::green()));
    colors.listValues()->push_back(ColorValue(2, Color::blue()));
    EXPECT_EQ(colors.GetColor(0.1f), Color::red());
    // 0.375 * 4 = 1.5 is halfway through the green band, so red and green mix equally. The first
    // and last bands show their plain colour.
    EXPECT_EQ(colors.GetColor(0.375f), Color(0.5f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(colors.GetColor(0.6f), Color::blue());
    EXPECT_EQ(colors.GetColor(-1.0f), Color::red());
    EXPECT_EQ(colors.GetColor(2.0f), Color::blue());

    ColorCalculator empty;
    // An empty list gives transparent black, while an absent one below gives white.
    EXPECT_EQ(empty.GetColor(0.5f), Color(0, 0, 0, 0));
    ColorCalculator absent;
    absent.listValues(std::nullopt);
    EXPECT_EQ(absent.GetColor(0.5f), Color::white());
}

TEST(ColorCalculatorTest, BlendStartsAtThePreviousPresentEntry) {
    using engine::Color;
    ColorCalculator colors;
    colors.listValues(ColorCalculator::List{ColorValue(1, Color::red()), std::nullopt,
                                            ColorValue(1, Color::green()), ColorValue(2, Color::blue())});
    // The blend looks back past the empty slot to red.
    EXPECT_EQ(colors.GetColor(0.375f), Color(0.5f, 0.5f, 0.0f, 1.0f));

    ColorCalculator leadingGap;
    leadingGap.listValues(ColorCalculator::List{std::nullopt, ColorValue(1, Color::red()),
                                                ColorValue(1, Color::green()), ColorValue(1, Color::blue())});
    // 0.2 * 3 = 0.6 falls in the red band. No present entry comes before it, so red is shown
    // unblended.
    EXPECT_EQ(leadingGap.GetColor(0.2f), Color::red());
}
