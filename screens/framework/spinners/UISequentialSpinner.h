/*
 * Moves the highlight with a routine that runs once per frame. Spin turns the chosen item into a
 * number of steps counted from item 0; CoSpin converts elapsed time into steps through SpinMotion,
 * and the remainder by the row length picks the item. The loop only decides what is shown on the
 * way: the stop comes from the step total, so uneven frames cannot change the result.
 */
#pragma once
// A reward highlight that runs along a row of items, slowing down evenly, and stops on the chosen item,
// with a sound at every move and one at the stop. T is a UISequentialSpinItem type.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/events/EventEx.h"
#include "core/routines/SequenceHost.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/framework/spinners/SpinMotion.h"
#include "screens/framework/spinners/UISequentialSpinItem.h"
#include "shell/sound/SoundObject.h"

namespace Zendra {

template <class T>
class UISequentialSpinner : public SequenceHost {
public:
    float currentTime() const { return SpinMotion::Now(m_bUnscaledTime); }

    // Rounded down, so a distance of 7.9 counts as 7 steps until the eighth is fully covered.
    static int GetSpinDistance(float fTime, float fAccel, float fSpeed) {
        return static_cast<int>(std::floor(SpinMotion{0, 0, fAccel, fSpeed}.DistanceAt(fTime)));
    }

    void Spin(int iFinalIndex, EventEx::On<> onFinished) {
        StopCo(false);
        const int count = static_cast<int>(m_lstItems.size());
        // With 5 items, final index 2 and 20 rounds this is 102 steps, and 102 % 5 is 2 again.
        StartCo(CoSpin(m_lstItems, m_fSpinDuration, m_fSpinSpeed, iFinalIndex + m_iMinSpinRound * count,
                       std::move(onFinished)));
    }

    // The row is taken by value, so the running routine keeps its own list when m_lstItems
    // changes.
    engine::Routine CoSpin(std::vector<engine::Ref<T>> listRewards, float fDuration, float fSpeed,
                           int iSpinCount, EventEx::On<> onFinished) {
        // Also keeps the remainders below from dividing by zero. The finish callback does not run
        // for an empty row.
        if (listRewards.empty()) co_return;
        const int count = static_cast<int>(listRewards.size());
        int index = 0;
        if (fDuration > 0) {
            const SpinMotion motion = SpinMotion::Plan(static_cast<float>(iSpinCount), fDuration, fSpeed,
                                                       static_cast<float>(count));
            // Plan may have added whole rows, which leaves the remainder by `count` unchanged.
            // Rounding to nearest keeps a float error from losing a step.
            iSpinCount = static_cast<int>(std::lround(motion.distance));
            const float start = currentTime();
            const float end = start + fDuration;
            int reached = 0;
            while (end > currentTime()) {
                const int n =
                    std::abs(GetSpinDistance(currentTime() - start, motion.accel, motion.startSpeed));
                // A long frame may pass several items at once; only the one reached is marked,
                // with a single sound.
                if (n > reached) {
                    reached = n;
                    // Unmark before marking: in a row of one both calls reach the same item, and
                    // the mark has to remain.
                    Select(listRewards, index, false);
                    index = n % count;
                    Select(listRewards, index, true);
                    PlaySound(m_audioSelected);
                }
                co_yield nullptr;
            }
        }
        // The last frame usually falls short of the full distance, so the mark is cleared wherever
        // it was left.
        Select(listRewards, index, false);
        index = iSpinCount % count;
        // Select has just stored the old position, so the final one is written here, before the
        // callback can read it.
        m_iCurrentIndex = index;
        if (T* item = listRewards[index].get()) item->SetRewarded(true);
        PlaySound(m_audioRewarded);
        onFinished();
    }

    void PlaySound(const SoundObject::Clip& clip) {
        if (clip && m_soundObject) m_soundObject->PlayOnce(clip);
    }

    // The item the highlight is on (or stopped on); -1 before any spin.
    int currentIndex() const { return m_iCurrentIndex; }

    std::vector<engine::Ref<T>> m_lstItems;
    int m_iMinSpinRound = 20;
    float m_fSpinDuration = 3;
    float m_fSpinSpeed = 1;
    bool m_bUnscaledTime = false;
    engine::Ref<SoundObject> m_soundObject;
    SoundObject::Clip m_audioSelected;
    SoundObject::Clip m_audioRewarded;

private:
    void Select(const std::vector<engine::Ref<T>>& items, int index, bool selected) {
        m_iCurrentIndex = index;
        // An item that no longer exists is skipped, though its index still counts as the current
        // one.
        if (T* item = items[index].get()) item->SetSelected(selected);
    }

    int m_iCurrentIndex = -1;
};

}  // namespace Zendra
