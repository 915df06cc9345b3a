#pragma once
// Card pictures painted in code, readable at a glance: the face (month number and its Korean name, the
// month's colour, the kind with a ribbon's colour or a junk card's value, the bonus cards), the back and
// the see-through back, the hint marker of a hand card, and a ring or flash per card effect.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Painter;

// What a face shows; the game fills it in from its card data.
struct CardFace {
    enum class Kind { Bright, Animal, Ribbon, Junk, Bonus };
    enum class RibbonColor { Plain, Red, Blue, Grass };

    int month = 1;
    Kind kind = Kind::Junk;
    RibbonColor ribbon = RibbonColor::Plain;
    // The junk count the card is worth (a double junk is 2); shown on junk and bonus cards.
    int junkValue = 1;
};

class CardFacePainter {
public:
    // The hint marks of a hand card.
    enum class Hint { Available, Bomb, Shake, Fixed, EnemyShake };
    // The effects shown on a card.
    enum class Effect { Landing, Kiss, Double, Shit, GetSelfShit };

    // The colour of a month (1 to 12); bonus months get gold.
    static Color MonthColor(int month);
    // The frame of a card that can be played now.
    static Color HintColor();
    // The Korean name of a month's picture, "" outside 1 to 12.
    static const char* MonthName(int month);

    static void DrawFace(Painter& painter, const Rect& rect, const CardFace& face, const Color& tint);
    // The see-through back lets the face below show through its lattice.
    static void DrawBack(Painter& painter, const Rect& rect, bool seeThrough, const Color& tint);
    static void DrawHint(Painter& painter, const Rect& rect, Hint hint, const Color& tint);
    static void DrawEffect(Painter& painter, const Rect& rect, Effect effect, const Color& tint);
};

}  // namespace engine
