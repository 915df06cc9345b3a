#pragma once
// A scene load that takes frames: the engine builds the scene at the end of its last frame and reports
// its progress meanwhile. A routine can yield it and goes on once the scene is built.
#include <string>

#include "engine/Routine.h"

namespace engine {

// How a scene load treats the loaded scenes: single replaces them, additive adds the scene beside them.
enum class LoadSceneMode : int { Single = 0, Additive = 1 };

class SceneLoadOperation : public IAsyncWait {
public:
    SceneLoadOperation(std::string sceneName, bool additive, int frames)
        : m_sceneName(std::move(sceneName)), m_additive(additive), m_frames(frames < 1 ? 1 : frames) {}

    const std::string& sceneName() const { return m_sceneName; }
    bool isAdditive() const { return m_additive; }
    bool isDone() const override { return m_isDone; }
    // 0 when asked, rising with each frame, 1 once the scene is built.
    float progress() const { return m_progress; }

private:
    friend class Engine;
    // One frame of the load; true when this frame built the scene.
    bool Advance() {
        if (m_isDone) return false;
        ++m_framesDone;
        if (m_framesDone < m_frames) {
            m_progress = static_cast<float>(m_framesDone) / static_cast<float>(m_frames);
            return false;
        }
        return true;
    }
    void Finish() {
        m_progress = 1.0f;
        m_isDone = true;
    }

    std::string m_sceneName;
    bool m_additive;
    int m_frames;
    int m_framesDone = 0;
    float m_progress = 0.0f;
    bool m_isDone = false;
};

}  // namespace engine
