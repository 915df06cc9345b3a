#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/EngineFixture.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

// Frames of 0.1 s; a clip of 1 s is 10 frames long.
class AudioSourceTest : public testing_support::EngineTest {
protected:
    AudioSourceTest() {
        entity = engine::Entity::Create("speaker");
        source = entity->AddComponent<AudioSource>();
        Step(1);  // the source starts
    }
    void Step(int frames) { Frames(frames, 0.1); }

    static AudioSource::Clip Clip(double seconds) {
        return AudioClip::Create("clip", static_cast<std::int64_t>(seconds * 1000), 1, 1000);
    }

    engine::Entity* entity;
    AudioSource* source;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthAtThePitch) {
    source->setClip(Clip(1.0));
    ASSERT_TRUE(source->Play());
    Step(9);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.9, 1e-5);
    Step(1);
    EXPECT_FALSE(source->isPlaying());

    source->setPitch(2.0f);
    source->Play();
    Step(4);
    EXPECT_TRUE(source->isPlaying());
    Step(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndPlaysOn) {
    source->setClip(Clip(0.25));
    source->setLoop(true);
    source->Play();
    Step(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.05, 1e-5);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheOwnClipWithoutChangingIt) {
    auto own = Clip(2.0);
    source->setClip(own);
    source->Play();
    ASSERT_TRUE(source->PlayOneShot(Clip(0.5)));
    ASSERT_TRUE(source->PlayOneShot(Clip(1.0)));
    EXPECT_EQ(source->clip(), own);
    EXPECT_EQ(source->oneShotCount(), 2);
    Step(5);
    EXPECT_EQ(source->oneShotCount(), 1);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);

    // A one-shot alone keeps the source playing.
    source->PlayOneShot(Clip(0.3));
    EXPECT_TRUE(source->isPlaying());
    Step(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->PlayOneShot(nullptr));
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceWhereItIs) {
    source->setClip(Clip(1.0));
    source->Play();
    source->PlayOneShot(Clip(0.5));
    Step(3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Step(20);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3, 1e-5);
    Step(2);
    EXPECT_EQ(source->oneShotCount(), 0);
    Step(5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayWaitsThenPlaysTheWholeClip) {
    source->setClip(Clip(0.5));
    source->PlayDelayed(0.3f);
    EXPECT_TRUE(source->isPlaying());
    Step(3);
    EXPECT_NEAR(source->time(), 0.0, 1e-5);
    Step(4);
    EXPECT_TRUE(source->isPlaying());
    Step(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceStopsAndRefusesToPlay) {
    source->setClip(Clip(1.0));
    source->Play();
    source->PlayOneShot(Clip(1.0));
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->Play());
    EXPECT_FALSE(source->PlayOneShot(Clip(1.0)));
    EXPECT_TRUE(log.Contains("can not play a disabled audio source"));
    source->setEnabled(true);
    EXPECT_FALSE(source->isPlaying());
    entity->SetActive(false);
    EXPECT_FALSE(source->Play());
    entity->SetActive(true);
    EXPECT_TRUE(source->Play());
    // Without a clip there is nothing to play.
    source->setClip(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->Play());
}

TEST_F(AudioSourceTest, VolumeStaysWithinZeroAndOne) {
    for (auto [given, kept] : {std::pair{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}}) {
        source->setVolume(given);
        EXPECT_EQ(source->volume(), kept) << given;
    }
}

}  // namespace
