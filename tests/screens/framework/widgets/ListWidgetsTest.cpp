// The widgets of lists and counters: the scroller that centres an item, the rise marker, the badge counter,
// the version label and the grid of items from a template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "screens/framework/widgets/UIBaseIndicator.h"
#include "screens/framework/widgets/UIGridRoot.h"
#include "screens/framework/widgets/UIScrollSetter.h"
#include "screens/framework/widgets/UITextVersion.h"
#include "screens/framework/widgets/UIValueChanged.h"
#include "tests/engine_ui/UiFixture.h"

namespace Zendra {
namespace {

using engine::Vector2;

class ListWidgetsTest : public testing_support::UiTest {
protected:
    // The time scale is global, so a test that stops early while the clock is paused must not
    // leave it paused for the next one.
    ~ListWidgetsTest() override { engine::Time::setTimeScale(1); }
};

// A 200 x 100 mask over a 1000 x 600 content, an item placed at (500, 300) of it.
class ScrollSetterTest : public ListWidgetsTest {
protected:
    ScrollSetterTest() {
        mask = Box("Mask", 0, 0, {200, 100});
        contents = Box("Contents", 0, 0, {1000, 600}, mask);
        item = Box("Item", 500, 300, {50, 50}, contents);
    }
    // Puts the setter on the mask, or on `on` when given. A separate holder can be hidden without
    // hiding the mask and the contents.
    UIScrollSetter* Setter(float duration, engine::Entity* on = nullptr) {
        auto* setter = (on ? on : mask)->AddComponent<UIScrollSetter>();
        setter->m_transContents = Rect(contents);
        setter->m_transMask = Rect(mask);
        setter->m_fScrollDuration = duration;
        return setter;
    }
    // Scrolling moves the contents and not the item, so this is the position the tests follow.
    Vector2 At() const { return Rect(contents)->anchoredPosition(); }

    engine::Entity* mask;
    engine::Entity* contents;
    engine::Entity* item;
};

TEST_F(ScrollSetterTest, AnItemIsCentredInTheMaskWithinTheContent) {
    UIScrollSetter* setter = Setter(0);
    struct Case {
        const char* name;
        Vector2 item;
        Vector2 contents;
    };
    // For the item at (500, 300): across, half the mask less the item is 100 - 500 = -400; upward,
    // the height less the item less half the mask is 600 - 300 - 50 = 250. Results are then held
    // to -1000..0 across and 0..600 upward: an item at x = 50 would give 50 and becomes 0, one at
    // y = -900 would give 1450 and becomes 600.
    const Case cases[] = {
        {"the middle", {500, 300}, {-400, 250}},
        {"near the origin, clamped to 0 across", {50, 700}, {0, 0}},
        {"past the right edge, clamped to the width", {1500, 0}, {-1000, 550}},
        {"below the bottom, clamped to the height", {100, -900}, {0, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(setter->GetContentsItemPosition(c.item), c.contents);
    }
    // The references are taken away one at a time: without the mask, and then without the contents
    // as well, the answer is the zero vector.
    setter->m_transMask = nullptr;
    EXPECT_EQ(setter->GetContentsItemPosition({500, 300}), Vector2(0, 0));
    setter->m_transContents = nullptr;
    EXPECT_EQ(setter->GetContentsPosition(), Vector2(0, 0));
    setter->SetContentsPosition({5, 5});  // nothing to move
}

TEST_F(ScrollSetterTest, TheScrollRunsOnGameTimeFromTheEndOfTheFrameAndEndsOnTheItem) {
    UIScrollSetter* setter = Setter(0.5f);
    // The setter gets its start frame first; a target set before that takes another path, tested
    // below.
    Frames(1);
    setter->SetScrollPosition(Rect(item));
    EXPECT_EQ(At(), Vector2(0, 0));  // waits for the end of the frame
    Frames(1, 0.25);                 // the routine's start frame: its end takes the start
    EXPECT_EQ(At(), Vector2(0, 0));
    Frames(1, 0.25);
    // 0.25 s of a 0.5 s scroll is half the way from (0, 0) to (-400, 250).
    EXPECT_EQ(At(), Vector2(-200, 125));
    engine::Time::setTimeScale(0);  // a paused clock holds the scroll
    Frames(3, 0.25);
    EXPECT_EQ(At(), Vector2(-200, 125));
    EXPECT_TRUE(setter->isScrolling());
    engine::Time::setTimeScale(1);
    // The pause added nothing to the elapsed time, so one more quarter second completes the 0.5 s.
    Frames(1, 0.25);
    EXPECT_EQ(At(), Vector2(-400, 250));
    Frames(2, 0.25);
    EXPECT_EQ(At(), Vector2(-400, 250));
    EXPECT_FALSE(setter->isScrolling());
    // The target is dropped at the end, so nothing remembered can start another scroll.
    EXPECT_EQ(setter->m_transScrollTarget, nullptr);

    // A second call stops the first: only the second item counts.
    engine::Entity* other = Box("Other", 100, 550, {50, 50}, contents);
    setter->SetScrollPosition(Rect(item));
    Frames(1, 0.1);
    setter->SetScrollPosition(Rect(other));
    // One second is enough for either scroll to finish. The item at (100, 550) gives 100 - 100 = 0
    // and 600 - 550 - 50 = 0, so ending at (0, 0) shows that the first scroll, bound for (-400,
    // 250), no longer ran.
    Frames(10, 0.1);
    EXPECT_EQ(At(), Vector2(0, 0));
}

TEST_F(ScrollSetterTest, BeforeItsStartOrWhileHiddenTheTargetIsOnlyRemembered) {
    engine::Entity* holder = engine::RectTransform::CreateEntity("Holder", root);
    UIScrollSetter* setter = Setter(0, holder);
    // Called before the component has had a frame, so the target waits in the setter until its
    // start.
    setter->SetScrollPosition(Rect(item));
    Frames(1);  // started: scrolls to the remembered item at once (no duration)
    EXPECT_EQ(At(), Vector2(-400, 250));

    // Back to the origin, so that a scroll made after this point would show.
    Rect(contents)->setAnchoredPosition({0, 0});
    holder->SetActive(false);
    setter->SetScrollPosition(Rect(item));
    EXPECT_EQ(setter->m_transScrollTarget, Rect(item));
    holder->SetActive(true);
    // Being shown again does not start the scroll that was asked for while hidden. The target was
    // kept, yet the contents stay at (0, 0).
    Frames(3);
    EXPECT_EQ(At(), Vector2(0, 0));
}

TEST_F(ScrollSetterTest, AnItemDestroyedBeforeTheScrollBeginsLeavesTheContentWhereItIs) {
    UIScrollSetter* setter = Setter(0.5f);
    Frames(1);
    // Neither the origin nor the item's scroll position, so staying put can be told from a reset
    // and from a finished scroll.
    Rect(contents)->setAnchoredPosition({-10, 10});
    setter->SetScrollPosition(Rect(item));
    // The scroll is still waiting for the end of the frame here, so the routine wakes to a target
    // that no longer exists. It must give up with a warning and leave isScrolling false.
    engine.DestroyImmediate(item);
    Frames(5, 0.25);
    EXPECT_EQ(At(), Vector2(-10, 10));
    EXPECT_FALSE(setter->isScrolling());
    EXPECT_TRUE(log.Contains("destroyed before the scroll began", engine::LogLevel::Warning));
}

TEST_F(ListWidgetsTest, ARiseShowsForItsLifeOfGameTimeThenTheMarkerIsGone) {
    struct Case {
        int diff;
        bool shown;
        const char* text;
    };
    // A rise is shown with a plus sign, while zero and a fall hide the marker's text object. In
    // all three cases the marker itself lives equally long.
    for (const Case c : {Case{5, true, "+5"}, Case{0, false, ""}, Case{-3, false, ""}}) {
        SCOPED_TRACE(c.diff);
        engine::Entity* marker = engine::RectTransform::CreateEntity("Marker", root);
        engine::Entity* rise = engine::RectTransform::CreateEntity("Rise", marker);
        auto* changed = marker->AddComponent<UIValueChanged>();
        changed->m_objDiff = rise;
        changed->m_txtDiff = rise->AddComponent<engine::Label>();
        changed->SetDiffValue(c.diff);
        EXPECT_EQ(rise->activeSelf(), c.shown);
        EXPECT_EQ(changed->m_txtDiff->text(), c.text);
        if (c.shown) EXPECT_EQ(changed->m_txtDiff->color(), engine::Color(0, 1, 0, 1));
        // The reference turns false once the entity is destroyed, which lets the test ask about
        // the marker after it is gone.
        const engine::Ref<engine::Entity> kept(marker);
        // 19 frames of 0.1 s make 1.9 s and the marker is still there. The ten paused frames count
        // for nothing, and two more reach 2.1 s, by which time it is gone.
        Frames(19, 0.1);
        EXPECT_TRUE(kept);
        engine::Time::setTimeScale(0);  // paused game time keeps it
        Frames(10, 0.1);
        EXPECT_TRUE(kept);
        engine::Time::setTimeScale(1);
        Frames(2, 0.1);
        EXPECT_FALSE(kept);
    }
    // A marker given nothing in its first frame goes at once.
    const engine::Ref<engine::Entity> idle(engine::Entity::Create("Idle"));
    // No SetDiffValue follows, so the first frame finds nothing to show.
    idle->AddComponent<UIValueChanged>();
    Frames(1);
    EXPECT_FALSE(idle);
}

TEST_F(ListWidgetsTest, TheBadgeShowsOnlyAboveZeroAndObserversSeeEachChange) {
    engine::Entity* badge = engine::RectTransform::CreateEntity("Badge", root);
    auto* indicator = badge->AddComponent<UIBaseIndicator>();
    indicator->m_objIndicator = engine::RectTransform::CreateEntity("Dot", badge);
    indicator->m_txtIndicatorCount = indicator->m_objIndicator->AddComponent<engine::Label>();
    std::vector<int> seen;
    const EventEx::On<int> watch([&](int n) { seen.push_back(n); });
    // The flag asks for the current count at once, which is why the record opens with 0 before any
    // update.
    indicator->Subscribe(watch, true);
    struct Case {
        int count;
        bool shown;
        const char* text;
    };
    // The repeated 3 must not notify again. Zero and negative counts hide the dot, yet the text is
    // still written.
    for (const Case c :
         {Case{3, true, "3"}, Case{3, true, "3"}, Case{0, false, "0"}, Case{-2, false, "-2"}}) {
        SCOPED_TRACE(c.count);
        indicator->UpdateCount(c.count);
        EXPECT_EQ(indicator->counter(), c.count);
        EXPECT_EQ(indicator->m_objIndicator->activeSelf(), c.shown);
        EXPECT_EQ(indicator->m_txtIndicatorCount->text(), c.text);
    }
    // Four updates give three notices after the opening 0, because the second 3 changed nothing.
    EXPECT_EQ(seen, (std::vector<int>{0, 3, 0, -2}));
    indicator->Unsubscribe(watch);
    // The counter may go on changing, but the removed observer's record stays at four entries.
    indicator->UpdateCount(7);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(ListWidgetsTest, TheVersionLabelFormatsTheVersionAndShowsUnknownTagsAsWritten) {
    struct Case {
        const char* format;
        const char* text;
    };
    // The placeholder takes the version wherever it stands. The other two formats carry an unknown
    // tag and a broken colour tag with an unclosed end tag, and these must survive as plain
    // characters.
    const Case cases[] = {
        {"Version {0}", "Version 1.0.0"},
        {"v{0} <bogus>", "v1.0.0 <bogus>"},
        {"<color=#zz>{0}</b", "<color=#zz>1.0.0</b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        engine::Entity* e = engine::RectTransform::CreateEntity("Version", root);
        auto* label = e->AddComponent<engine::Label>();
        // The format is set before the first frame, in which the component writes the label.
        e->AddComponent<UITextVersion>()->textFormat = c.format;
        Frames(1);
        EXPECT_EQ(label->text(), c.text);
        // Joins the text of all parsed runs, which is what a reader would see. It equals the raw
        // text only if the parser took none of the brackets for markup.
        std::string shown;
        for (const auto& run : engine::RichText::Parse(label->text(), engine::Color::white()))
            shown += run.text;
        EXPECT_EQ(shown, c.text);
    }
}

}  // namespace
}  // namespace Zendra
