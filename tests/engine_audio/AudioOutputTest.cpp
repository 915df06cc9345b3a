#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/EngineFixture.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

// An output that writes down what the sources ask of it.
class RecordingOutput : public engine::AudioOutput {
public:
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
        bool playing = true;
        bool paused = false;
    };

    int Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override {
        voices[++last] = {clip->name(), volume, loop};
        return last;
    }
    void Stop(int voice) override { voices[voice].playing = false; }
    void SetPaused(int voice, bool paused) override { voices[voice].paused = paused; }
    void SetVolume(int voice, float volume) override { voices[voice].volume = volume; }

    int playing() const {
        int n = 0;
        for (const auto& [id, voice] : voices) n += voice.playing;
        return n;
    }

    std::map<int, Voice> voices;
    int last = 0;
};

// Frames of 0.1 s with the recording output installed.
class AudioOutputTest : public testing_support::EngineTest {
protected:
    AudioOutputTest() {
        engine::AudioOutput::Install(&output);
        entity = engine::Entity::Create("speaker");
        source = entity->AddComponent<AudioSource>();
        Frames(1, 0.1);
    }
    ~AudioOutputTest() override { engine::AudioOutput::Install(nullptr); }

    static AudioSource::Clip Clip(const std::string& name, double seconds) {
        return AudioClip::Create(name, static_cast<std::int64_t>(seconds * 1000), 1, 1000);
    }

    RecordingOutput output;
    engine::Entity* entity;
    AudioSource* source;
};

TEST_F(AudioOutputTest, OwnClipSoundsAtTheVolumeAndEndsWithItsLength) {
    source->setClip(Clip("music", 0.5));
    source->setVolume(0.4f);
    source->setLoop(false);
    ASSERT_TRUE(source->Play());
    ASSERT_EQ(output.voices.size(), 1u);
    EXPECT_EQ(output.voices[1].clip, "music");
    EXPECT_FLOAT_EQ(output.voices[1].volume, 0.4f);
    source->setVolume(0.8f);
    EXPECT_FLOAT_EQ(output.voices[1].volume, 0.8f);
    Frames(5, 0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(output.playing(), 0);

    // Playing again replaces the voice; a looping one is started as a loop.
    source->setLoop(true);
    source->Play();
    source->Play();
    EXPECT_EQ(output.playing(), 1);
    EXPECT_TRUE(output.voices[output.last].loop);
}

TEST_F(AudioOutputTest, DelayedPlayStartsTheVoiceOnceTheDelayIsOver) {
    source->setClip(Clip("late", 1.0));
    source->PlayDelayed(0.25f);
    Frames(2, 0.1);
    EXPECT_TRUE(output.voices.empty());
    Frames(1, 0.1);
    EXPECT_EQ(output.playing(), 1);
}

TEST_F(AudioOutputTest, OneShotsPauseAndStopWithTheSource) {
    source->setVolume(0.5f);
    source->setClip(Clip("own", 2.0));
    source->Play();
    source->PlayOneShot(Clip("click", 1.0), 0.5f);
    ASSERT_EQ(output.voices.size(), 2u);
    EXPECT_FLOAT_EQ(output.voices[2].volume, 0.25f);

    source->Pause();
    EXPECT_TRUE(output.voices[1].paused);
    EXPECT_TRUE(output.voices[2].paused);
    source->UnPause();
    EXPECT_FALSE(output.voices[2].paused);
    // Playing the own clip again ends a pause for the one-shot too.
    source->Pause();
    source->Play();
    EXPECT_FALSE(output.voices[2].paused);
    EXPECT_TRUE(output.voices[2].playing);

    // The one-shot ends by its length, then disabling the source ends the rest.
    Frames(11, 0.1);
    EXPECT_FALSE(output.voices[2].playing);
    EXPECT_EQ(output.playing(), 1);
    source->setEnabled(false);
    EXPECT_EQ(output.playing(), 0);
}

}  // namespace
