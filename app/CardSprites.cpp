/*
 * Turns game cards and fixed sprite names into paint functions stored in the sprite book. A card
 * is first reduced to a CardFace, a plain description of what to draw, and the painter for its
 * sprite name carries a copy of that description. RegisterMarks covers the names that belong to no
 * card, while RegisterCards goes through the engine's cards and passes the new ones to
 * RegisterCard. The drawing itself is left to CardFacePainter, called when the book runs a
 * painter.
 */
#include "app/CardSprites.h"

#include "engine/Engine.h"
#include "engine/render/CardFacePainter.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteBook.h"
#include "game/cards/Card.h"

using engine::CardFace;
using engine::CardFacePainter;

namespace {

// The ribbon colours of the house rules: red for months 1 to 3, blue for 6, 9 and 10, grass for 4, 5 and
// 7; the rain month's ribbon counts for none.
CardFace::RibbonColor RibbonOf(int month) {
    switch (month) {
        case 1:
        case 2:
        case 3:
            return CardFace::RibbonColor::Red;
        case 6:
        case 9:
        case 10:
            return CardFace::RibbonColor::Blue;
        case 4:
        case 5:
        case 7:
            return CardFace::RibbonColor::Grass;
        // Months without a coloured ribbon, and any number outside the list, end up plain.
        default:
            return CardFace::RibbonColor::Plain;
    }
}

// The kind is settled in steps whose order counts: the card's type first, then the bonus override,
// then the ribbon colour. A bonus card whose type is DDEE thus becomes Bonus and gets no ribbon
// colour, while a DDEE card of month 9 that is no bonus becomes a blue Ribbon.
CardFace FaceOf(const Moonfield::Card& card) {
    using TYPE = Moonfield::ICard::TYPE;
    CardFace face;
    face.month = card.number();
    face.junkValue = card.peeScore();
    switch (card.type()) {
        case TYPE::GWANG:
            face.kind = CardFace::Kind::Bright;
            break;
        case TYPE::MUNG:
            face.kind = CardFace::Kind::Animal;
            break;
        case TYPE::DDEE:
            face.kind = CardFace::Kind::Ribbon;
            break;
        // Types other than the three above are drawn as junk, with the value taken from peeScore.
        default:
            face.kind = CardFace::Kind::Junk;
            break;
    }
    if (card.isBonusPee()) face.kind = CardFace::Kind::Bonus;
    if (face.kind == CardFace::Kind::Ribbon) face.ribbon = RibbonOf(face.month);
    return face;
}

}  // namespace

void CardSprites::RegisterMarks(engine::SpriteBook& book) {
    // The marks and their tags lie within the card.
    constexpr float kTagOverhang = 0;
    // Makes a painter for one hint kind. The kind is captured by value because the painter is kept
    // in the book after this call has returned.
    auto hint = [](CardFacePainter::Hint kind) {
        return [kind](engine::Painter& painter, const engine::Rect& rect, const engine::Color& tint) {
            CardFacePainter::DrawHint(painter, rect, kind, tint);
        };
    };
    // The empty state has a painter that draws nothing, so its name is known to the book like
    // those of the other states.
    book.Register("guide/state_None", [](engine::Painter&, const engine::Rect&, const engine::Color&) {});
    book.Register("guide/state_Available", hint(CardFacePainter::Hint::Available), {}, kTagOverhang);
    // Shares the Available drawing: the two states differ by name but look the same.
    book.Register("guide/state_FixedAvailable", hint(CardFacePainter::Hint::Available), {}, kTagOverhang);
    book.Register("guide/state_Bomb", hint(CardFacePainter::Hint::Bomb), {}, kTagOverhang);
    book.Register("guide/state_Shake", hint(CardFacePainter::Hint::Shake), {}, kTagOverhang);
    book.Register("guide/state_Fixed", hint(CardFacePainter::Hint::Fixed), {}, kTagOverhang);
    book.Register("guide/enemy_shake", hint(CardFacePainter::Hint::EnemyShake), {}, kTagOverhang);
    // Works as the hint maker does, for the card effects; these are registered without the further
    // arguments.
    auto effect = [](CardFacePainter::Effect kind) {
        return [kind](engine::Painter& painter, const engine::Rect& rect, const engine::Color& tint) {
            CardFacePainter::DrawEffect(painter, rect, kind, tint);
        };
    };
    book.Register("effect_landing", effect(CardFacePainter::Effect::Landing));
    book.Register("effect_kiss", effect(CardFacePainter::Effect::Kiss));
    book.Register("effect_double", effect(CardFacePainter::Effect::Double));
    book.Register("effect_shit", effect(CardFacePainter::Effect::Shit));
    book.Register("effect_get_self_shit", effect(CardFacePainter::Effect::GetSelfShit));
}

void CardSprites::RegisterCard(engine::SpriteBook& book, const Moonfield::Card& card) {
    // The face is worked out once, here. Later changes to the card do not reach the painter, which
    // holds its own copy and so does not need the card to stay alive.
    const CardFace face = FaceOf(card);
    const std::string sprite = card.sprite();
    if (!sprite.empty())
        book.Register(sprite,
                      [face](engine::Painter& painter, const engine::Rect& rect, const engine::Color& tint) {
                          CardFacePainter::DrawFace(painter, rect, face, tint);
                      });
    // A card without a back image, or with an unnamed one, registers its face alone. The back's
    // name comes from the image, so cards with the same back register the same name again with
    // equal painters.
    if (const engine::Image* back = card.backImage(); back && !back->sprite().empty())
        // The card shows its back half see-through while the pile's top card is revealed.
        book.Register(
            back->sprite(),
            [](engine::Painter& painter, const engine::Rect& rect, const engine::Color& tint) {
                CardFacePainter::DrawBack(painter, rect, false, tint);
            },
            [](engine::Painter& painter, const engine::Rect& rect, const engine::Color& tint) {
                CardFacePainter::DrawBack(painter, rect, true, tint);
            });
}

// The face's sprite name decides: if the book has it, the card is skipped whole, its back
// included. That makes repeated calls cheap after a deal, as only names not yet seen are
// registered. Cards without a sprite name are passed over.
void CardSprites::RegisterCards(engine::SpriteBook& book, const engine::Engine& engine) {
    for (const Moonfield::Card* card : engine.FindObjectsOfType<Moonfield::Card>())
        if (const std::string sprite = card->sprite(); !sprite.empty() && !book.Find(sprite))
            RegisterCard(book, *card);
}
