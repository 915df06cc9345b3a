#pragma once
// A call of a component's method after some seconds of game time, the way screens schedule a step ("close
// in 2 s"). The call waits while its entity is inactive, runs even while the component is disabled, and is
// dropped when the component is destroyed or the call cancelled. A call that fails is logged.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class DelayedCall : public Component {
public:
    // Calls `method` on `owner` after `seconds` (0 or less: on the next frame). 0, with nothing scheduled,
    // for a null owner or one whose entity is being destroyed.
    template <class T>
    static int Invoke(T* owner, void (T::*method)(), float seconds) {
        if (!owner || !method) return 0;
        return Schedule(
            owner, [owner, method] { (owner->*method)(); }, seconds);
    }
    static int Schedule(Component* owner, std::function<void()> call, float seconds);

    // Drops one call; false when it already ran or was dropped.
    static bool Cancel(int id);
    // Drops every pending call of `owner`.
    static void CancelAll(const Component* owner);
    static bool IsInvoking(const Component* owner);

protected:
    void Update() override;

private:
    struct Pending {
        int id;
        Ref<Component> owner;
        double due;
        int frame;  // scheduled in; it never runs in the same frame
        std::function<void()> call;
    };
    static DelayedCall* RunnerOf(const Component* owner);
    std::vector<Pending> m_pending;
    static inline int s_nextId = 0;
};

}  // namespace engine
