/*
 * Paints cards, hint marks and effects from plain shapes and text, keeping no state between calls.
 * The drawing methods derive a unit from the rectangle's size and express their measures in it, so
 * a picture keeps its proportions at different scales. DrawFace, DrawBack and DrawHint share one
 * 90 by 140 grid, which lets a mark line up with the face under it; DrawEffect has a grid of its
 * own. Later calls cover earlier ones, so the order matters, and tint is multiplied into each
 * colour drawn.
 */
#include "engine/render/CardFacePainter.h"

#include <algorithm>
#include <string>

#include "engine/render/Painter.h"

namespace engine {

namespace {

constexpr Color kPaper{0.98f, 0.96f, 0.90f, 1.0f};
constexpr Color kInk{0.12f, 0.10f, 0.10f, 1.0f};
constexpr Color kBackRed{0.72f, 0.10f, 0.12f, 1.0f};
constexpr Color kGold{0.93f, 0.74f, 0.20f, 1.0f};

Color Mix(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, t);
}

// Cuts the fraction off and never goes below 6, so the lettering of a very small card keeps a
// usable size: 22.5 gives 22, and 4.4 gives 6.
int Px(float value) {
    return std::max(6, static_cast<int>(value));
}

// Each side moves in by the given amount, so width and height lose twice that; the centre stays
// where it was.
Rect Inset(const Rect& rect, float by) {
    return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by};
}

}  // namespace

Color CardFacePainter::MonthColor(int month) {
    static constexpr Color colors[12] = {
        {0.13f, 0.45f, 0.24f, 1.0f},  // pine
        {0.84f, 0.30f, 0.52f, 1.0f},  // plum blossom
        {0.94f, 0.52f, 0.68f, 1.0f},  // cherry blossom
        {0.30f, 0.22f, 0.36f, 1.0f},  // wisteria
        {0.42f, 0.32f, 0.80f, 1.0f},  // iris
        {0.80f, 0.12f, 0.22f, 1.0f},  // peony
        {0.68f, 0.28f, 0.16f, 1.0f},  // bush clover
        {0.72f, 0.58f, 0.18f, 1.0f},  // moon over the grass
        {0.88f, 0.68f, 0.08f, 1.0f},  // chrysanthemum
        {0.90f, 0.40f, 0.08f, 1.0f},  // maple
        {0.32f, 0.44f, 0.60f, 1.0f},  // paulownia
        {0.18f, 0.24f, 0.46f, 1.0f},  // rain
    };
    // DrawFace relies on this fallback: it passes month 0 for a bonus card to get gold.
    if (month < 1 || month > 12) return kGold;
    return colors[month - 1];
}

Color CardFacePainter::HintColor() {
    // Cyan: no month's band (nor the bonus cards' gold) is near it, so the frame shows on every card.
    return {0.10f, 0.90f, 1.0f, 0.95f};
}

const char* CardFacePainter::MonthName(int month) {
    static const char* names[12] = {"송학",   "매조", "벚꽃", "흑싸리", "난초", "모란",
                                    "홍싸리", "공산", "국진", "단풍",   "오동", "비"};
    return month >= 1 && month <= 12 ? names[month - 1] : "";
}

void CardFacePainter::DrawFace(Painter& painter, const Rect& rect, const CardFace& face, const Color& tint) {
    const bool bonus = face.kind == CardFace::Kind::Bonus;
    const Color month = MonthColor(bonus ? 0 : face.month);
    // The smaller ratio wins, so the picture fits in both directions: 180 by 280 gives 2, while
    // 180 by 140 gives 1. The same formula stands in DrawBack and DrawHint and has to stay equal
    // there, or their marks drift off the face.
    const float unit = std::min(rect.width / 90.0f, rect.height / 140.0f);
    const float radius = 8 * unit;
    painter.FillRounded(rect, radius, month * tint);
    const Rect paper = Inset(rect, 4 * unit);
    // The full card was filled with the month's colour first, so the 4 units left uncovered around
    // the paper become its border. The smaller radius keeps the inner corners roughly in line with
    // the outer ones.
    painter.FillRounded(paper, radius * 0.7f, (bonus ? Mix(kPaper, kGold, 0.35f) : kPaper) * tint);

    // The month: a number in the corner on a band of its colour, the picture's name beside it.
    const Rect band{paper.x, paper.y, paper.width, 30 * unit};
    painter.Fill(band, Mix(month, kPaper, 0.15f) * tint);
    const std::string number = bonus ? "★" : std::to_string(face.month);
    painter.Text(number, {band.x + 2 * unit, band.y, 28 * unit, band.height}, Px(22 * unit), kPaper * tint,
                 TextAlign::Center, true);
    painter.Text(bonus ? "보너스" : MonthName(face.month),
                 {band.x + 28 * unit, band.y, band.width - 30 * unit, band.height}, Px(14 * unit),
                 kPaper * tint, TextAlign::Center, true);

    // The kind's emblem in the middle, its name underneath.
    const Rect middle{paper.x, band.yMax() + 4 * unit, paper.width, paper.height - band.height - 34 * unit};
    // On a 90 by 140 card at the origin the band ends at y 34, the middle runs from 38 to 106 and
    // the name's strip starts at 108. The 34 units taken off the height are the gap of 4 above and
    // 30 kept for the name, so a change to the strip has to be matched there.
    const Vector2 center = middle.center();
    std::string kindName;
    switch (face.kind) {
        case CardFace::Kind::Bright:
            painter.Disc(center, 26 * unit, Color(0.86f, 0.12f, 0.10f) * tint);
            painter.Ring(center, 26 * unit, 3 * unit, kGold * tint);
            painter.Text("光", {center.x - 26 * unit, center.y - 26 * unit, 52 * unit, 52 * unit},
                         Px(28 * unit), kPaper * tint, TextAlign::Center, true);
            kindName = "광";
            break;
        case CardFace::Kind::Animal: {
            // Three discs, each smaller than the one before, make a ring with a dot; drawn in
            // another order the largest would hide the others.
            painter.Disc(center, 24 * unit, Mix(month, kInk, 0.3f) * tint);
            painter.Disc(center, 14 * unit, kPaper * tint);
            painter.Disc(center, 7 * unit, Mix(month, kInk, 0.3f) * tint);
            kindName = "열끗";
            break;
        }
        case CardFace::Kind::Ribbon: {
            static constexpr Color ribbons[4] = {{0.80f, 0.78f, 0.72f, 1.0f},
                                                 {0.85f, 0.10f, 0.12f, 1.0f},
                                                 {0.10f, 0.25f, 0.75f, 1.0f},
                                                 {0.20f, 0.60f, 0.22f, 1.0f}};
            static const char* ribbonNames[4] = {"띠", "홍단", "청단", "초단"};
            // The enum value is the index into both tables, so their entries must follow the order
            // of RibbonColor (Plain, Red, Blue, Grass), and a new colour needs an entry in each.
            const int which = static_cast<int>(face.ribbon);
            const Rect strip{center.x - 14 * unit, middle.y + 2 * unit, 28 * unit, middle.height - 4 * unit};
            painter.Fill(strip, ribbons[which] * tint);
            painter.Frame(strip, 2 * unit, Mix(ribbons[which], kInk, 0.4f) * tint);
            kindName = ribbonNames[which];
            break;
        }
        case CardFace::Kind::Junk:
        case CardFace::Kind::Bonus: {
            // One leaf per junk count, so a double junk reads as two at a glance.
            const int count = std::clamp(face.junkValue, 1, 3);
            const float spacing = 22 * unit;
            for (int i = 0; i < count; ++i) {
                // Centres the row on the card: two leaves sit at -11 and +11 units, three at -22,
                // 0 and +22. The division must stay in floating point; in whole numbers two leaves
                // would land at 0 and +22.
                const Vector2 leaf{center.x + (i - (count - 1) / 2.0f) * spacing, center.y};
                painter.Disc(leaf, 10 * unit, (bonus ? kGold : month) * tint);
            }
            // Uses the value before clamping, yet agrees with the leaves: 0 shows one leaf and the
            // single name, 5 shows three leaves and the triple name.
            kindName = face.junkValue >= 2 ? (face.junkValue >= 3 ? "쓰리피" : "쌍피") : "피";
            break;
        }
    }
    painter.Text(kindName, {paper.x, paper.yMax() - 28 * unit, paper.width, 26 * unit}, Px(16 * unit),
                 kInk * tint, TextAlign::Center, true);
}

// The opaque back fills the whole card. The see-through one paints no face itself, so the caller
// has to draw the face first and this on top.
void CardFacePainter::DrawBack(Painter& painter, const Rect& rect, bool seeThrough, const Color& tint) {
    const float unit = std::min(rect.width / 90.0f, rect.height / 140.0f);
    const float radius = 8 * unit;
    if (!seeThrough) {
        painter.FillRounded(rect, radius, kBackRed * tint);
        painter.Frame(Inset(rect, 6 * unit), 2 * unit, kGold * tint);
        painter.Disc(rect.center(), 14 * unit, Mix(kBackRed, kInk, 0.35f) * tint);
        painter.Ring(rect.center(), 14 * unit, 2 * unit, kGold * tint);
        return;
    }
    // A frame and a lattice only: the face underneath stays readable.
    painter.Frame(rect, 5 * unit, kBackRed * tint);
    // The lattice is confined to the area within the frame, and its bars take the back's red at an
    // alpha of 0.35 so that the face's text shows through them.
    const Rect inside = Inset(rect, 5 * unit);
    for (float x = inside.x + 15 * unit; x < inside.xMax(); x += 15 * unit)
        painter.Fill({x, inside.y, 1.5f * unit, inside.height},
                     Color(kBackRed.r, kBackRed.g, kBackRed.b, 0.35f) * tint);
    for (float y = inside.y + 15 * unit; y < inside.yMax(); y += 15 * unit)
        painter.Fill({inside.x, y, inside.width, 1.5f * unit},
                     Color(kBackRed.r, kBackRed.g, kBackRed.b, 0.35f) * tint);
}

// Drawn after the card, as it only adds a frame, a tag or both. On a 90 by 140 card at the origin
// the tag covers x 52 to 85 and y 5 to 26, inside the month band's y 4 to 34 and clear of the
// number in the left corner.
void CardFacePainter::DrawHint(Painter& painter, const Rect& rect, Hint hint, const Color& tint) {
    const float unit = std::min(rect.width / 90.0f, rect.height / 140.0f);
    // The tag lies inside the card's upper-right corner, over the month band.
    const Rect tag{rect.x + rect.width - 38 * unit, rect.y + 5 * unit, 33 * unit, 21 * unit};
    switch (hint) {
        case Hint::Available:
            painter.Frame(rect, 4 * unit, HintColor() * tint);
            break;
        case Hint::Fixed:
            painter.Frame(rect, 4 * unit, Color(0.20f, 0.85f, 0.35f, 0.95f) * tint);
            break;
        case Hint::Bomb:
            painter.Frame(rect, 4 * unit, Color(1.0f, 0.35f, 0.10f, 0.95f) * tint);
            painter.FillRounded(tag, 6 * unit, Color(0.15f, 0.12f, 0.12f) * tint);
            painter.Text("폭탄", tag, Px(12 * unit), kPaper * tint, TextAlign::Center, true);
            break;
        // Both shake hints share the tag and its word and differ only in the tag's colour; neither
        // draws a frame, unlike the other hints.
        case Hint::Shake:
        case Hint::EnemyShake:
            painter.FillRounded(tag, 6 * unit,
                                (hint == Hint::Shake ? kBackRed : Color(0.25f, 0.25f, 0.7f)) * tint);
            painter.Text("흔들", tag, Px(12 * unit), kPaper * tint, TextAlign::Center, true);
            break;
    }
}

void CardFacePainter::DrawEffect(Painter& painter, const Rect& rect, Effect effect, const Color& tint) {
    // The unit comes from the shorter side alone, so the ring stays a circle with a radius of 60
    // units whatever the card's shape.
    const float unit = std::min(rect.width, rect.height) / 120.0f;
    const Vector2 center = rect.center();
    const float radius = std::min(rect.width, rect.height) / 2;
    Color color{1.0f, 1.0f, 1.0f, 0.85f};
    const char* word = "";
    switch (effect) {
        // Landing is a ring without a word, so it returns here; the other effects only choose a
        // colour and a word and go on to the shared flash below.
        case Effect::Landing:
            painter.Ring(center, radius, 6 * unit, Color(1.0f, 1.0f, 0.9f, 0.8f) * tint);
            return;
        case Effect::Kiss:
            color = {1.0f, 0.45f, 0.65f, 0.9f};
            word = "쪽";
            break;
        case Effect::Double:
            color = {1.0f, 0.75f, 0.15f, 0.9f};
            word = "따닥";
            break;
        case Effect::Shit:
            color = {0.55f, 0.35f, 0.15f, 0.9f};
            word = "뻑";
            break;
        case Effect::GetSelfShit:
            color = {0.95f, 0.45f, 0.10f, 0.9f};
            word = "자뻑";
            break;
    }
    // A flash: a soft disc under a ring, the effect's word across it.
    painter.Disc(center, radius * 0.8f, Color(color.r, color.g, color.b, 0.35f) * tint);
    painter.Ring(center, radius, 8 * unit, color * tint);
    // The box is centred on the card's middle and as wide as the card. At 90 by 140 the unit is
    // 0.75, so it is 36 high and the text size is 22.5 cut to 22.
    painter.Text(word, {rect.x, center.y - 24 * unit, rect.width, 48 * unit}, Px(30 * unit),
                 Color::white() * tint, TextAlign::Center, true);
}

}  // namespace engine
