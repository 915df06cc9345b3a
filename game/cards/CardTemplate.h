#pragma once
// One card template of the deck: the engine template that makes the card and the identity and junk
// value it gives the card, so shuffles and presets can reason about templates before any card exists.
#include <string>
#include <utility>

#include "game/cards/ICard.h"

namespace Moonfield {

class CardTemplate : public ICard {
public:
    CardTemplate(std::string szTemplate, int iNumber, TYPE eType, int iPeeScore)
        : m_szTemplate(std::move(szTemplate)), m_iNumber(iNumber), m_eType(eType), m_iPeeScore(iPeeScore) {}

    int ID() const override { return MakeID(m_iNumber, m_eType); }
    int number() const override { return m_iNumber; }
    TYPE type() const override { return m_eType; }
    int peeScore() const { return m_iPeeScore; }
    // The engine template's name.
    const std::string& templateName() const { return m_szTemplate; }

private:
    std::string m_szTemplate;
    int m_iNumber;
    TYPE m_eType;
    int m_iPeeScore;
};

}  // namespace Moonfield
