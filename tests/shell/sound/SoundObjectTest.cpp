#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/PlayerPrefs.h"
#include "shell/sound/SoundObject.h"
#include "shell/sound/SoundObjectGroup.h"
#include "tests/shell/ShellFixture.h"

using engine::AudioSource;
using engine::Entity;
using engine::PlayerPrefs;
using Zendra::RegisteredBehaviour;
using Zendra::SoundObject;
using Zendra::SoundObjectBase;
using Zendra::SoundObjectGroup;
using TYPE = Zendra::SoundObjectBase::TYPE;

namespace {

// Frames of 0.1 s; clips are silent and as long as asked.
class SoundChannelTest : public testing_support::ShellTest {
protected:
    void Step(int frames) { Frames(frames, 0.1); }
    static AudioSource::Clip Clip(double seconds, const std::string& name = "clip") {
        return engine::AudioClip::Create(name, static_cast<std::int64_t>(seconds * 1000), 1, 1000);
    }

    // A channel of `type` over a source on the same entity, woken once both are there.
    SoundObject* Channel(TYPE type, const std::string& name = "", bool registered = false) {
        auto* entity = Entity::Create("channel");
        entity->SetActive(false);
        entity->AddComponent<AudioSource>();
        auto* channel = entity->AddComponent<SoundObject>();
        channel->setType(type);
        channel->setName(name);
        channel->setRegistered(registered);
        entity->SetActive(true);
        Step(1);
        return channel;
    }

    // A group with one source on its own entity and one on each of `children` children.
    SoundObjectGroup* Group(int children) {
        auto* entity = Entity::Create("group");
        entity->SetActive(false);
        entity->AddComponent<AudioSource>();
        for (int i = 0; i < children; ++i) Entity::Create("voice", entity)->AddComponent<AudioSource>();
        auto* inactive = Entity::Create("inactive voice", entity);
        inactive->AddComponent<AudioSource>();
        inactive->SetActive(false);
        auto* group = entity->AddComponent<SoundObjectGroup>();
        entity->SetActive(true);
        Step(1);
        return group;
    }
};

TEST_F(SoundChannelTest, MusicComesBackFromTheStartOfItsLoop) {
    SoundObject* music = Channel(TYPE::MUSIC);
    music->PlayLoop(Clip(1.0), 0.5f);
    EXPECT_EQ(music->volume(), 0.5f);
    Step(4);
    ASSERT_TRUE(music->isPlaying());
    SoundObjectBase::SetOn(TYPE::MUSIC, false);
    EXPECT_FALSE(music->active());
    EXPECT_FALSE(music->isPlaying());
    Step(3);
    SoundObjectBase::SetOn(TYPE::MUSIC, true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->audioSource()->time(), 0.0f);
}

TEST_F(SoundChannelTest, EffectsAreOnlyReEnabled) {
    SoundObject* effects = Channel(TYPE::SOUNDS);
    effects->PlayLoop(Clip(1.0));  // even a looping effect stays silent
    effects->PlayOnce(Clip(1.0));
    SoundObjectBase::SetOn(TYPE::SOUNDS, false);
    EXPECT_FALSE(effects->isPlaying());
    SoundObjectBase::SetOn(TYPE::SOUNDS, true);
    EXPECT_TRUE(effects->active());
    EXPECT_FALSE(effects->isPlaying());
}

TEST_F(SoundChannelTest, ChannelWakesWithItsStoredSetting) {
    PlayerPrefs::SetInt("SOUNDS", 0);
    SoundObject* effects = Channel(TYPE::SOUNDS);
    EXPECT_FALSE(effects->active());
    effects->PlayOnce(Clip(1.0));
    EXPECT_FALSE(effects->isPlaying());
    // A type without setting ignores the settings.
    SoundObject* odd = Channel(static_cast<TYPE>(5));
    EXPECT_TRUE(odd->active());
    SoundObjectBase::ManualSetting(false);
    EXPECT_TRUE(odd->active());
    SoundObjectBase::RestoreSetting();
}

TEST_F(SoundChannelTest, PlaysLeaveTheSourceAsTheyShould) {
    SoundObject* channel = Channel(TYPE::SOUNDS);
    auto own = Clip(2.0, "own");
    channel->PlayLoop(own);
    channel->setPitch(1.5f);
    channel->PlayOnce(Clip(0.5), 0.3f);
    EXPECT_EQ(channel->clip(), own);
    EXPECT_EQ(channel->pitch(), 1.0f);
    EXPECT_FALSE(channel->audioSource()->loop());
    EXPECT_EQ(channel->audioSource()->oneShotCount(), 1);
    channel->PlayOnce(nullptr);
    channel->PlayLoop(nullptr);
    EXPECT_EQ(channel->clip(), own);

    channel->PlayDelayed(Clip(0.2), 0.5f);
    Step(5);
    EXPECT_LT(channel->audioSource()->time(), 0.01f);
    channel->Pause();
    EXPECT_FALSE(channel->isPlaying());
    channel->UnPause();
    EXPECT_TRUE(channel->isPlaying());

    channel->setPitch(2.0f);
    channel->Stop();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(channel->clip(), nullptr);
    EXPECT_EQ(channel->pitch(), 1.0f);
    channel->PlayDelayed(nullptr, 0.1f);
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(SoundChannelTest, RegisteredChannelIsFoundByNameUntilDestroyed) {
    SoundObject* channel = Channel(TYPE::MUSIC, "bgm", true);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(RegisteredBehaviour::GetCachedBehaviour<SoundObject>("bgm"), channel);
    engine.DestroyImmediate(channel->entity());
    EXPECT_EQ(RegisteredBehaviour::GetCachedBehaviour<SoundObject>("bgm"), nullptr);
    // Its listener left with it.
    SoundObjectBase::SetOn(TYPE::MUSIC, false);
    SoundObjectBase::SetOn(TYPE::MUSIC, true);
}

TEST_F(SoundChannelTest, ChannelWithoutSourceDoesNothing) {
    auto* entity = Entity::Create("bare");
    auto* channel = entity->AddComponent<SoundObject>();
    channel->PlayLoop(Clip(1.0));
    channel->PlayOnce(Clip(1.0));
    channel->Stop();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(channel->clip(), nullptr);
    SoundObjectBase::ManualSetting(false);
    SoundObjectBase::RestoreSetting();
}

TEST_F(SoundChannelTest, GroupHandsOutIdleSourcesOnly) {
    SoundObjectGroup* group = Group(2);
    EXPECT_EQ(group->waitingCount(), 3);
    AudioSource* a = group->PlayOnce(Clip(0.3));
    AudioSource* b = group->PlayOnce(Clip(1.0));
    AudioSource* c = group->PlayOnce(Clip(1.0), 0.5f);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_EQ(group->PlayOnce(Clip(1.0)), nullptr);
    EXPECT_EQ(group->playingCount(), 3);
    EXPECT_EQ(group->waitingCount(), 0);
    Step(3);
    EXPECT_EQ(group->PlayOnce(Clip(1.0)), a);
    EXPECT_EQ(group->playingCount(), 3);
    EXPECT_EQ(group->PlayLoop(Clip(1.0)), nullptr);
}

TEST_F(SoundChannelTest, SwitchingTheGroupOffStopsEverySourceUntilItIsOnAgain) {
    SoundObjectGroup* group = Group(2);
    AudioSource* looping = group->PlayLoop(Clip(1.0), 0.4f);
    AudioSource* delayed = group->PlayDelayed(Clip(1.0), 0.5f);
    ASSERT_TRUE(looping && delayed);
    EXPECT_TRUE(looping->loop());
    SoundObjectBase::SetOn(TYPE::SOUNDS, false);
    EXPECT_FALSE(group->entity()->activeSelf());
    EXPECT_FALSE(looping->isPlaying());
    EXPECT_EQ(looping->clip(), nullptr);
    EXPECT_EQ(group->waitingCount(), 3);
    EXPECT_EQ(group->playingCount(), 0);
    EXPECT_EQ(group->PlayOnce(Clip(1.0)), nullptr);
    SoundObjectBase::SetOn(TYPE::SOUNDS, true);
    EXPECT_NE(group->PlayOnce(Clip(1.0)), nullptr);
}

TEST_F(SoundChannelTest, GroupWakesOffWhenSoundsAreOff) {
    PlayerPrefs::SetInt("SOUNDS", 0);
    SoundObjectGroup* group = Group(1);
    EXPECT_FALSE(group->entity()->activeSelf());
    EXPECT_EQ(group->PlayOnce(Clip(1.0)), nullptr);
    EXPECT_EQ(group->waitingCount(), 2);
}

TEST_F(SoundChannelTest, FailedPlayPutsThePoppedSourceBack) {
    SoundObjectGroup* group = Group(0);
    EXPECT_EQ(group->PlayOnce(nullptr), nullptr);
    EXPECT_EQ(group->waitingCount(), 1);
    EXPECT_FALSE(log.Contains("no AudioSource!"));
    EXPECT_FALSE(group->PlayLoop(nullptr, Clip(1.0, "drum")));
    EXPECT_TRUE(log.Contains("SoundObjectGroup.PlayLoop( null, drum ) is failed. no AudioSource!"));
    EXPECT_FALSE(group->PlayDelayed(nullptr, Clip(1.0, "bell"), 0.5f));
    EXPECT_TRUE(log.Contains("SoundObjectGroup.PlayDelayed( null, bell, 0.5 ) is failed. no AudioSource!"));
    group->Stop(nullptr);
    group->SetEnable(nullptr, true);
}

}  // namespace
