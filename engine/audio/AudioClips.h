#pragma once
// Clips by resource path: a clip registered under a path (one made in code, or one the window's loader
// decoded) answers for that path; otherwise the WAV file of that path under the data folder is read, the
// path as given or, when it names no file, with ".wav" appended. Main thread only.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClips {
public:
    // The registered clip, else a clip read from the file (a fresh one at each call; callers keep what
    // they want to reuse); none when there is neither or the file is no WAV file.
    static std::shared_ptr<const AudioClip> Load(const std::string& path);

    // A null clip removes the path's entry.
    static void Register(const std::string& path, std::shared_ptr<const AudioClip> clip);
    static void Unregister(const std::string& path);
    static void Clear();
};

}  // namespace engine
