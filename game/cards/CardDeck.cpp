/*
 * Decides the order of a deal on templates and then turns that order into a stack of cards. Each
 * shuffle empties the pile, computes a list whose first entry is drawn first, and gives it to
 * BuildPile, which prefers spare cards to new ones. The stack is a vector with its top at the
 * back, so drawing takes from the end. Cards let go during play return through TakeBack, are reset
 * and wait as spares for the next build. The spares and the stack hold handles that can become
 * empty, so walks over them test each entry.
 */
#include "game/cards/CardDeck.h"

#include <algorithm>
#include <cmath>

#include "core/collections/EnumerableExtensions.h"
#include "core/collections/ListExtensions.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/play/PlayManager.h"

namespace Moonfield {

namespace {

// The shuffle's generator: the engine's shared source, so the run's one seed repeats every deal.
struct SharedRandom {
    int Next(int min, int max) { return engine::Random::Range(min, max); }
};

// An integer in [min, max], both ends included.
int RandomInclusive(int min, int max) {
    // The engine's integer range leaves out its upper end, hence the + 1: (0, 4) yields 0 to 4.
    return engine::Random::Range(min, max + 1);
}

CardDeck::TemplateList ShuffledUniform(const CardDeck::TemplateList& list) {
    SharedRandom rng;
    CardDeck::TemplateList result;
    for (const auto& entry : Zendra::EnumerableExtensions::Shuffle(list, rng)) result.push_back(entry);
    return result;
}

bool IsBonus(const std::shared_ptr<const CardTemplate>& entry) {
    return entry && Card::IsBonusCard(entry->number());
}

CardDeck::TemplateList Present(const CardDeck::TemplateList& list) {
    CardDeck::TemplateList result;
    std::copy_if(list.begin(), list.end(), std::back_inserter(result),
                 [](const auto& e) { return e != nullptr; });
    return result;
}

// Swaps only inside the list: a short list leaves the entries where they are.
void SafeSwap(CardDeck::TemplateList& list, int indexA, int indexB) {
    const int count = static_cast<int>(list.size());
    if (indexA < 0 || indexB < 0 || indexA >= count || indexB >= count) return;
    Zendra::ListExtensions::Swap(list, indexA, indexB);
}

// The spare cards by template ID, each ID's in the order they were taken back, for one build of the pile:
// each is handed out once, the first taken back first.
class SpareFinder {
public:
    // Sorting pairs of ID and index keeps the cards of one ID in the order they were taken back.
    // The indexes refer to the list passed in, so that list must not change while the finder is in
    // use.
    explicit SpareFinder(const std::vector<engine::Ref<Card>>& spare) : m_taken(spare.size(), false) {
        m_byTemplate.reserve(spare.size());
        for (std::size_t i = 0; i < spare.size(); ++i)
            if (const Card* card = spare[i].get()) m_byTemplate.emplace_back(card->templateID(), i);
        std::sort(m_byTemplate.begin(), m_byTemplate.end());
    }
    // The index of the first spare card of `templateID` not handed out yet; -1 when there is none.
    int Take(int templateID) {
        // Index 0 is the smallest second value, so the search lands on the first pair of this ID.
        // With spares of IDs 7, 3, 7 the sorted pairs are (3,1), (7,0), (7,2): Take(7) gives 0,
        // then 2, then -1.
        auto at = std::lower_bound(m_byTemplate.begin(), m_byTemplate.end(),
                                   std::pair<int, std::size_t>(templateID, 0));
        for (; at != m_byTemplate.end() && at->first == templateID; ++at) {
            if (m_taken[at->second]) continue;
            m_taken[at->second] = true;
            return static_cast<int>(at->second);
        }
        return -1;
    }
    bool taken(std::size_t index) const { return index < m_taken.size() && m_taken[index]; }

private:
    std::vector<std::pair<int, std::size_t>> m_byTemplate;
    std::vector<bool> m_taken;
};

}  // namespace

// These numbers are places in the ordered list, where 0 is the first card drawn. They have to
// match the order in which the cards are dealt: five to each seat, five more to each, then the
// floor.
const std::vector<int> CardDeck::FIRST_MOVER_POSITIONS = {0, 1, 2, 3, 4, 10, 11, 12, 13, 14};
const std::vector<int> CardDeck::SECOND_MOVER_POSITIONS = {5, 6, 7, 8, 9, 15, 16, 17, 18, 19};
const std::vector<int> CardDeck::FLOOR_POSITIONS = {20, 21, 22, 23, 24, 25, 26, 27, 28};

void CardDeck::SetTemplates(const CardTemplates& templates) {
    m_lstCardTemplates = templates.m_lstCardTemplates;
    m_lstBonusCardTemplates = templates.m_lstBonusCardTemplates;
    m_templateBombCard = templates.m_templateBombCard;
    m_templateCardGuide = templates.m_templateCardGuide;
}

engine::Transform* CardDeck::openTransform() {
    return m_tranOpenCard ? m_tranOpenCard.get() : transform();
}

CardDeck::TemplateList CardDeck::bonusCardTemplates() const {
    // The setting is capped by the templates there are: 5 asked for with 3 present gives 3, and 0
    // or less gives none.
    const int count =
        std::min(PlayManager::bonesPeeCount.Value(), static_cast<int>(m_lstBonusCardTemplates.size()));
    if (count <= 0) return {};
    return TemplateList(m_lstBonusCardTemplates.begin(), m_lstBonusCardTemplates.begin() + count);
}

CardDeck::TemplateList CardDeck::RegularTemplates() const {
    return Present(m_lstCardTemplates);
}

void CardDeck::ClearCards() {
    // The stack is moved out first because Discard leads to TakeBack, which erases from
    // m_stackShuffled; walking that vector itself would break the loop.
    auto stacked = std::move(m_stackShuffled);
    m_stackShuffled.clear();
    for (const engine::Ref<Card>& card : stacked)
        if (card) card->Discard();
    totalCardCount = 0;
    isSeeThroughDeckCard.setValue(false);
}

engine::Vector3 CardDeck::GetCardLocalPosition(int iNo) {
    return transform()->localPosition() + m_posStackOffset * static_cast<float>(iNo);
}

// False tells Discard that the pile did not keep the card and that it must be destroyed. This
// covers a card from another pile and a card or pile already on its way out.
bool CardDeck::TakeBack(Card* card) {
    if (!card || card->home() != this || !card->entity() || card->entity()->isDestroying() || !entity() ||
        entity()->isDestroying())
        return false;
    if (std::any_of(m_lstSpare.begin(), m_lstSpare.end(),
                    [card](const auto& spare) { return spare == card; }))
        return true;
    // The stack is searched before Reuse, since renewal empties the handles held there and the
    // card could no longer be matched.
    std::erase_if(m_stackShuffled, [card](const engine::Ref<Card>& held) { return held == card; });
    card->transform()->SetParent(transform(), false);
    card->Reuse();
    // The handle is made after Reuse, because one made earlier would read as empty.
    m_lstSpare.emplace_back(card);
    return true;
}

int CardDeck::spareCardCount() const {
    return static_cast<int>(std::count_if(m_lstSpare.begin(), m_lstSpare.end(),
                                          [](const auto& card) { return card != nullptr; }));
}

// A spare has kept its marker and home from its first build, so it is only shown again and moved
// behind its siblings, where a new card would stand. The result is null when no card could be
// made.
Card* CardDeck::MakeCard(const CardTemplate& entry, Card* spare) {
    if (spare) {
        spare->entity()->SetActive(true);
        spare->transform()->SetAsLastSibling();
        return spare;
    }
    engine::Engine* running = engine::Engine::Current();
    if (!running) return nullptr;
    engine::Entity* made = running->Instantiate(entry.templateName(), entity());
    Card* card = made ? made->GetComponent<Card>() : nullptr;
    if (!card) {
        if (made) running->Destroy(made);
        return nullptr;
    }
    card->AddGuide(m_templateCardGuide);
    card->SetHome(this);
    return card;
}

void CardDeck::BuildPile(const TemplateList& ordered) {
    SpareFinder spares(m_lstSpare);
    // Pushed from the list's end, so its first entry ends on top.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        if (!*it) continue;
        // The spare is looked up by the template's ID, so a card whose kind was changed during
        // play still matches the template it came from.
        const int spare = spares.Take((*it)->ID());
        Card* card = MakeCard(**it, spare >= 0 ? m_lstSpare[spare].get() : nullptr);
        if (!card) continue;
        m_stackShuffled.push_back(card);
        // A duration of 0 normally sets the size at once, also ending any scale left over from
        // earlier play.
        card->ScaleFor(m_eDefaultSize, 0);
        // The size is read after the push, so the bottom card sits one offset from the pile's own
        // position and the n-th card n offsets from it.
        card->transform()->setLocalPosition(GetCardLocalPosition(static_cast<int>(m_stackShuffled.size())));
    }
    // What this hand does not stack stays out of sight, in the order it was taken back.
    std::size_t kept = 0;
    // Unused spares are packed to the front in order: if 1 and 3 of five were handed out, 0, 2 and
    // 4 end up at 0, 1 and 2. Cards now in the stack leave the spare list here, which keeps a card
    // from being in both.
    for (std::size_t i = 0; i < m_lstSpare.size(); ++i)
        if (m_lstSpare[i] && !spares.taken(i)) m_lstSpare[kept++] = std::move(m_lstSpare[i]);
    m_lstSpare.resize(kept);
    for (const engine::Ref<Card>& card : m_lstSpare) card->entity()->SetActive(false);
    // This is the size of the pile as built; drawing cards does not lower it.
    totalCardCount = static_cast<int>(m_stackShuffled.size());
}

CardDeck::TemplateList CardDeck::ShuffledPlain() const {
    TemplateList list = RegularTemplates();
    const TemplateList bonus = bonusCardTemplates();
    // The bonus cards join before the shuffle, so they can land anywhere in the pile.
    list.insert(list.end(), bonus.begin(), bonus.end());
    return ShuffledUniform(list);
}

void CardDeck::Shuffle() {
    // Clearing comes first so that the cards still stacked become spares that BuildPile can use
    // again.
    ClearCards();
    BuildPile(ShuffledPlain());
}

// The positions come by value, so the shared tables stay whole while each position is used up.
// addCards is changed in place, and the caller goes on with what is left in it.
void CardDeck::InsertCard(TemplateList& oldCards, TemplateList& addCards, std::vector<int> insertIndexes,
                          int insertCount) {
    for (int i = 0; i < insertCount && !addCards.empty(); ++i) {
        oldCards.push_back(Zendra::ListExtensions::PopAt(addCards, -1));
        // A position past the regular cards (a short deck) is no place to put a bonus card.
        const int last = static_cast<int>(oldCards.size()) - 1;
        std::erase_if(insertIndexes, [last](int index) { return index >= last; });
        // With no usable position left, the bonus card stays at the end of the list where it was
        // just pushed.
        if (insertIndexes.empty()) continue;
        const int position = Zendra::ListExtensions::PopAt(insertIndexes, -1);
        // Swapping moves one regular card to the end and shifts nothing else. With 48 entries and
        // position 14, the bonus card is pushed at 48 and trades places with the entry at 14.
        SafeSwap(oldCards, position, last);
    }
}

void CardDeck::InsertCard(TemplateList& oldCards, TemplateList& addCards, int iStartIndex) {
    while (!addCards.empty()) {
        oldCards.push_back(addCards.front());
        addCards.erase(addCards.begin());
        const int last = static_cast<int>(oldCards.size()) - 1;
        // In a list that ends before the start index, start becomes last and the card stays at the
        // end.
        const int start = std::clamp(iStartIndex, 0, last);
        SafeSwap(oldCards, RandomInclusive(start, last), last);
    }
}

CardDeck::TemplateList CardDeck::ShuffledPlayerAdvantage(bool bPlayerFirst, float fGrade) const {
    TemplateList list = ShuffledUniform(RegularTemplates());
    TemplateList bonus = bonusCardTemplates();
    if (bonus.empty()) return list;
    const int total = static_cast<int>(bonus.size());
    // The grade sets how many bonus cards are meant to favour the player, rounded up: 3 cards at
    // grade 0.5 give 1.5, so 2.
    const int advantage = static_cast<int>(
        std::ceil(engine::Mathf::Lerp(0.0f, static_cast<float>(total), std::clamp(fGrade, 0.0f, 1.0f))));
    if (bPlayerFirst) {
        // The first mover's share is split between hand and floor, so the minimum for each is
        // half, rounded up. With an advantage of 2 out of 3, least is 1 and the hand gets 1 to 3.
        const int least = std::clamp(static_cast<int>(std::ceil(advantage * 0.5f)), 0, total);
        InsertCard(list, bonus, FIRST_MOVER_POSITIONS, RandomInclusive(least, total));
        const int left = static_cast<int>(bonus.size());
        // If the hand took more than expected, everything left goes to the floor, which keeps the
        // random range from turning upside down. With least 1, having 0 left gives 0 and having 2
        // left gives 1 or 2.
        InsertCard(list, bonus, FLOOR_POSITIONS, least > left ? left : RandomInclusive(least, left));
    } else {
        const int least = std::clamp(advantage, 0, total);
        InsertCard(list, bonus, SECOND_MOVER_POSITIONS, RandomInclusive(least, total));
    }
    // Bonus cards not placed so far go in at random from this index on, past the deal.
    InsertCard(list, bonus, REST_START_INDEX);
    return list;
}

void CardDeck::ShufflePlayerAdvantage(bool bPlayerFirst, float fGrade) {
    ClearCards();
    BuildPile(ShuffledPlayerAdvantage(bPlayerFirst, fGrade));
}

CardDeck::TemplateList CardDeck::ShuffledEnemyDisadvantage(bool bPlayerFirst) const {
    TemplateList list = ShuffledPlain();
    const int regular =
        static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& e) { return !IsBonus(e); }));
    const int count = static_cast<int>(list.size());
    const std::vector<int>& enemyPositions = bPlayerFirst ? SECOND_MOVER_POSITIONS : FIRST_MOVER_POSITIONS;
    // The cursor is shared by all positions and moves only forward, past each swap, so a bonus
    // card put there is not swapped out again.
    int cursor = REST_START_INDEX;
    for (int position : enemyPositions) {
        // A position beyond a short list, or one already holding a regular card, needs no change.
        if (position >= count || !IsBonus(list[position])) continue;
        // The random step of 0 to 4 varies where the bonus card goes, and the cap keeps the cursor
        // from passing the number of regular cards.
        cursor = std::min(regular, cursor + RandomInclusive(0, 4));
        while (cursor < count) {
            if (cursor != position && !IsBonus(list[cursor])) {
                SafeSwap(list, position, cursor);
                ++cursor;
                break;
            }
            // A bonus card at the cursor is stepped over by 1 to 5 places, fewer near the cap.
            // With 48 regular cards, a cursor at 46 has a span of 2 and goes to 47 or 48; from 48
            // on it moves one place at a time.
            const int span = std::min(5, regular - cursor);
            if (span >= 1) cursor += RandomInclusive(0, span - 1);
            ++cursor;
        }
    }
    return list;
}

void CardDeck::ShuffleEnemyDisadvantage(bool bPlayerFirst) {
    ClearCards();
    BuildPile(ShuffledEnemyDisadvantage(bPlayerFirst));
}

CardDeck::TemplateList CardDeck::ShuffledSequence(const TemplateList& lstSequence) const {
    TemplateList list = RegularTemplates();
    // All bonus templates take part here, whatever the bonus setting says, so the sequence can
    // name any of them.
    const TemplateList bonus = Present(m_lstBonusCardTemplates);
    list.insert(list.end(), bonus.begin(), bonus.end());
    list = ShuffledUniform(list);
    auto inSequence = [&](int id) {
        return std::any_of(lstSequence.begin(), lstSequence.end(),
                           [id](const auto& e) { return e && e->ID() == id; });
    };
    for (int i = 0; i < static_cast<int>(lstSequence.size()); ++i) {
        const auto& wanted = lstSequence[i];
        if (wanted) {
            auto found = std::find_if(list.begin(), list.end(),
                                      [&](const auto& e) { return e && e->ID() == wanted->ID(); });
            // An ID that the list lacks is passed over, leaving the place with whatever the
            // shuffle put there.
            if (found == list.end()) continue;
            // The pointer is copied out because erasing destroys the entry that found points to.
            std::shared_ptr<const CardTemplate> entry = *found;
            list.erase(found);
            // Take the sequence A, empty, C and the list C A B D. Place 0 gives A C B D; place 1
            // is empty but holds C, which goes to the end, giving A B D C; place 2 pulls C
            // forward, giving A B C D.
            list.insert(list.begin() + std::min<std::size_t>(i, list.size()), entry);
        } else if (i < static_cast<int>(list.size()) && list[i] && inSequence(list[i]->ID())) {
            std::shared_ptr<const CardTemplate> entry = list[i];
            list.erase(list.begin() + i);
            list.push_back(entry);
        }
    }
    return list;
}

void CardDeck::Shuffle(const TemplateList& lstSequence) {
    ClearCards();
    BuildPile(ShuffledSequence(lstSequence));
}

Card* CardDeck::PopCard() {
    while (!m_stackShuffled.empty() && !m_stackShuffled.back()) m_stackShuffled.pop_back();
    if (m_stackShuffled.empty()) return nullptr;
    isSeeThroughDeckCard.setValue(false);
    Card* top = m_stackShuffled.back().get();
    m_stackShuffled.pop_back();
    return top;
}

Card* CardDeck::PeekCard() const {
    for (auto it = m_stackShuffled.rbegin(); it != m_stackShuffled.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

// The search starts at the top and compares IDs, so the argument may be another object than the
// card returned.
Card* CardDeck::PopCard(const ICard* card) {
    if (!card) return nullptr;
    for (auto it = m_stackShuffled.rbegin(); it != m_stackShuffled.rend(); ++it) {
        if (*it && (*it)->ID() == card->ID()) return TakeOut(it);
    }
    return nullptr;
}

Card* CardDeck::PopCard(const std::vector<Card*>* lstExceptionCards) {
    if (!lstExceptionCards || lstExceptionCards->empty()) return PopCard();
    // Exceptions also count by ID, so a stacked card is held back if it shares month and kind with
    // one in the list. When everything is held back the result is null.
    auto isException = [&](const Card* c) {
        return std::any_of(lstExceptionCards->begin(), lstExceptionCards->end(),
                           [c](const Card* e) { return e && e->ID() == c->ID(); });
    };
    for (auto it = m_stackShuffled.rbegin(); it != m_stackShuffled.rend(); ++it) {
        if (*it && !isException(it->get())) return TakeOut(it);
    }
    return nullptr;
}

Card* CardDeck::TakeOut(std::vector<engine::Ref<Card>>::reverse_iterator fromTop) {
    Card* found = fromTop->get();
    // The revealed card is the top one: once it leaves, nothing is revealed any more.
    if (found == PeekCard()) isSeeThroughDeckCard.setValue(false);
    // A reverse iterator's base lies one element further on, so stepping once before taking the
    // base yields the element itself, which erase needs.
    m_stackShuffled.erase(std::next(fromTop).base());
    return found;
}

CardBomb* CardDeck::CreateBombCard() {
    engine::Engine* running = engine::Engine::Current();
    if (!m_templateBombCard || !running) return nullptr;
    engine::Entity* made = running->Instantiate(m_templateBombCard->templateName(), nullptr);
    CardBomb* bomb = made ? made->GetComponent<CardBomb>() : nullptr;
    if (made && !bomb) running->Destroy(made);
    // The bomb card is given no home, so Discard destroys it instead of adding it to the spares.
    // It also has no parent yet, which leaves its placing to the caller.
    return bomb;
}

void CardDeck::SeeThrough(bool bSeeThrough) {
    if (Card* top = PeekCard()) top->SeeThrough(bSeeThrough);
    isSeeThroughDeckCard.setValue(bSeeThrough);
}

std::vector<Card*> CardDeck::cards() const {
    std::vector<Card*> result;
    // The walk goes from the top down, so the result is in drawing order, the same direction as
    // the list BuildPile receives.
    for (auto it = m_stackShuffled.rbegin(); it != m_stackShuffled.rend(); ++it)
        if (*it) result.push_back(it->get());
    return result;
}

}  // namespace Moonfield
