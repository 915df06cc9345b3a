#pragma once
// The win celebration: the largest entry whose threshold the total score reaches plays for its time on
// unscaled time (the game clock may be paused or slowed), then the result popup goes on. A new win
// replaces a running celebration and drops its continuation.
#include <cstdint>
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"

namespace Moonfield {

class UIWinEffect : public engine::Component {
public:
    class EffectInfo {
    public:
        int m_iActiveScore = 0;
        float m_fPlayTime = 2.0f;
        engine::Ref<engine::Entity> m_objEffect;
        engine::Ref<engine::Label> m_txtMoney;

        int activeScore() const { return m_iActiveScore; }
        float playTime() const { return m_fPlayTime; }
        // False when the entity is gone; otherwise the money is written and the entity shown afresh.
        bool PlayEffect(std::int64_t iEarnMoney);
        void StopEffect();
    };

    std::vector<EffectInfo> m_lstEffectInfos;

    void OnPlayerWin(int iScore, std::int64_t iEarnMoney, Zendra::EventEx::On<> onFinished);
    // The celebration running, or -1.
    int currentEffect() const { return m_iCurEffect; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int m_iCurEffect = -1;
    float m_fEndTime = 0;
    Zendra::EventEx::Type<> m_onFinished;
};

}  // namespace Moonfield
