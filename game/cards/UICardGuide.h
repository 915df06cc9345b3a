#pragma once
// The hint marker over a hand card: one mark per hint state, the mark of a card the opponent showed by
// shaking, and a panel with the odds of a kiss, a double and a ppeok, shown for every marker at once by
// one switch.
#include <vector>

#include "core/events/ObservableValues.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/cards/Card.h"

namespace Moonfield {

class UICardGuide : public engine::Component {
public:
    // One odds display: its root and its text.
    struct CombiProp {
        engine::Ref<engine::Entity> m_objRoot;
        engine::Ref<engine::Label> m_txtProp;
        // Shown above 0, as a percentage with one decimal, blended from white to green (full from 0.5);
        // a figure of 0 or less only hides the display and leaves its text as it was.
        void SetPropability(float fPropability);
    };

    // The template's parts, set before the marker wakes.
    struct Parts {
        engine::Entity* root = nullptr;
        std::vector<engine::Entity*> states;  // by state value, 0 NONE .. 5 FIXED
        engine::Entity* combiProp = nullptr;
        CombiProp kiss, doubled, shit;
        engine::Canvas* canvas = nullptr;
        engine::Entity* enemyShake = nullptr;
    };
    void SetParts(const Parts& parts);

    void ShowGuide(bool bOpen);
    void SetState(Card::GUIDE_STATE newState);
    void SetEnemyShake(bool bShake);
    void SetCombiProp(float fKiss, float fDouble, float fShit);
    void SetSortOrder(int newOrder);
    void OnShowCombiProp(Zendra::ObBool& bShow);

    bool isEnemyShake() const { return m_bEnemyShake; }
    engine::Entity* guideRoot() const { return m_objGuideRoot.get(); }
    engine::Entity* stateMark(int index) const;
    engine::Entity* combiPropPanel() const { return m_objCombiProp.get(); }
    engine::Entity* enemyShakeMark() const { return m_objEnemyShake.get(); }
    const CombiProp& kiss() const { return m_combiKiss; }
    const CombiProp& doubled() const { return m_combiDouble; }
    const CombiProp& shit() const { return m_combiShit; }
    engine::Canvas* canvas() const { return m_canvas.get(); }

    static bool isShowProbability() { return s_bShowProbability.Value(); }
    static void SetShowProbability(bool bShow);
    // The shown flag, for the button that follows it.
    static Zendra::ObBool& showProbability() { return s_bShowProbability; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Entity> m_objGuideRoot;
    std::vector<engine::Ref<engine::Entity>> m_objStates;
    engine::Ref<engine::Entity> m_objCombiProp;
    CombiProp m_combiKiss;
    CombiProp m_combiDouble;
    CombiProp m_combiShit;
    engine::Ref<engine::Canvas> m_canvas;
    int m_iBaseSortOrder = 0;
    engine::Ref<engine::Entity> m_objEnemyShake;
    bool m_bEnemyShake = false;
    // The state mark shown by the last SetState (-1: none); UNKNOWN_MARK until a first one set them all.
    static constexpr int UNKNOWN_MARK = -2;
    int m_iShownMark = UNKNOWN_MARK;

    // Not stored: every run starts with the odds hidden.
    static inline Zendra::ObBool s_bShowProbability{false};
};

}  // namespace Moonfield
