/*
 * Drives the game's sound service and reads the outcome from the audio source of the effect
 * channel, whose one-shot count goes up by one for a sound that plays. The fixture builds two
 * channels and the service under one entity, hands the service its clips and starts a looping clip
 * on the effect channel. The tests then take away a clip or the channel, switch the stored effect
 * setting, or register a clip by name, and check how far the count has moved.
 */
#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "game/sound/SoundManager.h"
#include "shell/sound/SoundObject.h"
#include "shell/sound/SoundObjectBase.h"
#include "tests/shell/ShellFixture.h"

namespace Moonfield {
namespace {

using engine::AudioSource;
using TYPE = Zendra::SoundObjectBase::TYPE;

// The game's sound service placed with an effect channel that already plays a clip of its own, and a
// music channel.
class GameSoundTest : public testing_support::ShellTest {
protected:
    GameSoundTest() {
        auto* root = engine::Entity::Create("GameSound");
        effect = Channel(root, TYPE::SOUNDS);
        music = Channel(root, TYPE::MUSIC);
        manager = root->AddComponent<SoundManager>();
        manager->setSoundEffect(effect);
        manager->setSoundMusic(music);
        // The clip members are built by their initialisers before this body runs, so they can be
        // handed over here although they are declared further down.
        manager->setClipThrowFromHand(throwClip);
        manager->setClipHitOnGround(groundClip);
        manager->setClipHitOnCard(cardClip);
        manager->setClipTakeCard(takeClip);
        Frames(1);
        // With a clip of its own on the channel, a test can tell a one-shot from a call that
        // replaces the clip: after the one-shots clip() must still be ownClip.
        effect->PlayLoop(ownClip);
    }

    static Zendra::SoundObject* Channel(engine::Entity* root, TYPE type) {
        auto* entity = engine::Entity::Create("channel", root);
        entity->AddComponent<AudioSource>();
        auto* channel = entity->AddComponent<Zendra::SoundObject>();
        channel->setType(type);
        return channel;
    }
    static AudioSource::Clip Clip(const char* name) { return engine::AudioClip::Create(name, 1000, 1, 1000); }

    // Reads the fixture's channel, not the one the service holds at the moment, so it still counts
    // on the old channel after setSoundEffect(nullptr).
    int OneShots() const { return effect->audioSource()->oneShotCount(); }

    AudioSource::Clip ownClip = Clip("own");
    AudioSource::Clip throwClip = Clip("throw");
    AudioSource::Clip groundClip = Clip("ground");
    AudioSource::Clip cardClip = Clip("card");
    AudioSource::Clip takeClip = Clip("take");
    Zendra::SoundObject* effect = nullptr;
    Zendra::SoundObject* music = nullptr;
    SoundManager* manager = nullptr;
};

TEST_F(GameSoundTest, EachGameSoundIsAOneShotOverTheEffectChannelsOwnClip) {
    manager->PlayThrowHand();
    manager->PlayHitGround();
    manager->PlayHitCard();
    manager->PlayTakeCard();
    EXPECT_EQ(OneShots(), 4);
    EXPECT_EQ(effect->clip(), ownClip);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(GameSoundTest, AMissingClipOrChannelPlaysNothing) {
    manager->PlayFxSound(nullptr);
    manager->setClipHitOnCard(nullptr);
    manager->PlayHitCard();
    EXPECT_EQ(OneShots(), 0);
    // The take clip is still set, so only the missing channel can keep the next sound from
    // playing.
    manager->setSoundEffect(nullptr);
    manager->PlayTakeCard();
    EXPECT_EQ(OneShots(), 0);
}

TEST_F(GameSoundTest, MutedEffectsFollowTheChannelsStoredSetting) {
    // The setting is kept by type and not on the channel object, so the service must notice it
    // without being told.
    Zendra::SoundObjectBase::SetOn(TYPE::SOUNDS, false);
    manager->PlayTakeCard();
    EXPECT_EQ(OneShots(), 0);
    Zendra::SoundObjectBase::SetOn(TYPE::SOUNDS, true);
    manager->PlayTakeCard();
    EXPECT_EQ(OneShots(), 1);
}

TEST_F(GameSoundTest, LoadedClipsAreTheRegisteredOnesByNameAndSetClipsStayWhereNoneIsRegistered) {
    // Without a channel or a take clip the service makes its channel and finds the registered clip.
    manager->setSoundEffect(nullptr);
    manager->setClipTakeCard(nullptr);
    engine::AudioClips::Register(SoundManager::CLIP_TAKE_CARD, Clip("registered"));
    manager->LoadClips();
    // Taken out before the first assertion that can end the test, so the registration does not
    // outlive it. The play below then shows that the service holds on to the clip it found.
    engine::AudioClips::Unregister(SoundManager::CLIP_TAKE_CARD);
    Zendra::SoundObject* made = manager->soundEffect();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made, effect);
    manager->PlayTakeCard();
    EXPECT_EQ(made->audioSource()->oneShotCount(), 1);
    // The hit clip has no registered one under its name: the one set stays and plays.
    manager->PlayHitCard();
    EXPECT_EQ(made->audioSource()->oneShotCount(), 2);
    // A second load keeps the channel it made.
    manager->LoadClips();
    EXPECT_EQ(manager->soundEffect(), made);
}

TEST_F(GameSoundTest, ThePlacedServiceIsTheOneTheCardsReach) {
    EXPECT_EQ(SoundManager::Instance(), manager);
}

}  // namespace
}  // namespace Moonfield
