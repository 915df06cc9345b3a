/*
 * Checks SoundManager with real channels: distance volume, music and effect playback, missing
 * channels and clips loaded by path. The fixture builds an inactive sound tree, hands the channels
 * to the manager and then wakes everything together. Tests call the manager directly or through
 * its static Req functions, which reach the same instance, and read the outcome from the audio
 * sources. Data path and clip cache outlive a single test, so the path is reset afterwards and
 * file names are numbered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/Entity.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "shell/sound/SoundManager.h"
#include "shell/sound/SoundObject.h"
#include "shell/sound/SoundObjectGroup.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavFile.h"

using engine::AudioSource;
using engine::Entity;
using Zendra::SoundManager;
using Zendra::SoundObject;
using Zendra::SoundObjectGroup;
using TYPE = Zendra::SoundObjectBase::TYPE;

namespace {

// A sound manager placed with a music channel, an effect channel and a group of two sources; the game's
// data folder holds one tiny WAV file.
class SoundManagerTest : public testing_support::ShellTest {
protected:
    SoundManagerTest() {
        engine::Application::SetDataPath(data.path().string());
        // The clip cache lasts for the whole run: each test asks for paths of its own.
        static int s_run = 0;
        // Incremented once and reused for the next name, so both belong to the same run. Only tap
        // gets a file; later stays missing until its test writes one.
        tap = "sounds/tap" + std::to_string(++s_run);
        later = "sounds/later" + std::to_string(s_run);
        data.Write(tap + ".wav", testing_support::AsText(testing_support::SilentWav(200)));
        auto* root = Entity::Create("Sound");
        root->SetActive(false);  // everything wakes once placed
        music = Channel(root, TYPE::MUSIC);
        effect = Channel(root, TYPE::SOUNDS);
        auto* groupEntity = Entity::Create("group", root);
        groupEntity->AddComponent<AudioSource>();
        Entity::Create("voice", groupEntity)->AddComponent<AudioSource>();
        // Added after both sources exist, one on the group's own entity and one on its child.
        // Tests rely on exactly two being available.
        group = groupEntity->AddComponent<SoundObjectGroup>();
        manager = root->AddComponent<SoundManager>();
        // Assigned while the root is still inactive, so the manager has its channels when it
        // wakes.
        manager->setSoundMusic(music);
        manager->setSoundEffect(effect);
        manager->setSoundEffectGroup(group);
        root->SetActive(true);
        Frames(1);
    }
    // The path is global and points into a temporary folder owned by this fixture, so it must not
    // stay set for later tests.
    ~SoundManagerTest() override { engine::Application::SetDataPath(""); }

    static SoundObject* Channel(Entity* root, TYPE type) {
        auto* entity = Entity::Create("channel", root);
        entity->AddComponent<AudioSource>();
        auto* channel = entity->AddComponent<SoundObject>();
        channel->setType(type);
        return channel;
    }
    // With 1000 samples per second and one channel, the sample count is the length in
    // milliseconds: 0.2 seconds give 200 samples.
    static AudioSource::Clip Clip(double seconds) {
        return engine::AudioClip::Create("clip", static_cast<std::int64_t>(seconds * 1000), 1, 1000);
    }

    testing_support::TempFolder data;
    std::string tap;
    std::string later;
    SoundObject* music = nullptr;
    SoundObject* effect = nullptr;
    SoundObjectGroup* group = nullptr;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, DistanceVolumeFallsOffLinearlyBetweenTheDistances) {
    struct Case {
        float min, max, distance, volume;
    };
    // Between the distances the volume is (max - distance) / (max - min), so 7 in 2..12 gives 5 /
    // 10 = 0.5. Equal distances turn the slope into a step that still includes the limit itself.
    // Swapped ones, 8 and 3, must also end in 0 or 1 at the tested points.
    for (auto [min, max, distance, volume] :
         {Case{2, 12, 0, 1}, Case{2, 12, 2, 1}, Case{2, 12, 7, 0.5f}, Case{2, 12, 12, 0}, Case{2, 12, 20, 0},
          Case{5, 5, 4, 1}, Case{5, 5, 5, 1}, Case{5, 5, 5.01f, 0}, Case{8, 3, 9, 0}, Case{8, 3, 2, 1}}) {
        manager->setAudioDistance(min, max);
        EXPECT_FLOAT_EQ(manager->GetVolume(distance), volume) << min << ".." << max << " at " << distance;
    }
}

TEST_F(SoundManagerTest, MusicLoopsAtTheMusicVolumeAndEffectsPlayOnce) {
    manager->setVolumeBgm(0.25f);
    auto song = Clip(1.0);
    SoundManager::ReqPlayMusic(song);
    EXPECT_EQ(music->clip(), song);
    EXPECT_TRUE(music->audioSource()->loop());
    EXPECT_EQ(music->volume(), 0.25f);
    // The switch works by type, so turning effects off must leave the music playing.
    Zendra::SoundObjectBase::SetOn(TYPE::SOUNDS, false);
    EXPECT_TRUE(music->isPlaying());
    Zendra::SoundObjectBase::SetOn(TYPE::SOUNDS, true);

    auto open = Clip(0.2);
    manager->setAudioFxOpen(open);
    manager->PlayEffectOpen();
    SoundManager::ReqPlayEffect(Clip(0.2));
    // One-shots run on the channel's source without becoming its clip, so the two count up side by
    // side and clip stays null.
    EXPECT_EQ(effect->audioSource()->oneShotCount(), 2);
    EXPECT_EQ(effect->clip(), nullptr);
    manager->PlayEffectDelayed(Clip(0.2), 1.0f);
    EXPECT_TRUE(effect->isPlaying());

    EXPECT_NE(manager->PlayEffectGroupDistance(Clip(0.2), 3.0f), nullptr);
    // A delayed play occupies its source from the request on, not from the first sound, so
    // together with the previous call the group is full.
    EXPECT_NE(manager->PlayEffectGroupDelayed(Clip(0.2), 0.5f), nullptr);
    EXPECT_EQ(manager->PlayEffectGroup(Clip(0.2)), nullptr);  // both sources busy
}

TEST_F(SoundManagerTest, MissingChannelsMakeEveryPlayNothing) {
    manager->setSoundMusic(nullptr);
    manager->setSoundEffect(nullptr);
    manager->setSoundEffectGroup(nullptr);
    manager->PlayMusic(Clip(1.0));
    manager->PlayEffect(Clip(1.0));
    manager->PlayEffectDelayed(Clip(1.0), 0.1f);
    manager->PlayEffectClose();
    EXPECT_EQ(manager->PlayEffectGroup(Clip(1.0)), nullptr);
    // The file for tap exists, so null here comes from the missing group and not from a failed
    // load.
    EXPECT_EQ(SoundManager::ReqPlayEffectGroup(tap), nullptr);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(group->playingCount(), 0);
}

TEST_F(SoundManagerTest, ClipsByPathAreLoadedOnceAndKept) {
    AudioSource* first = SoundManager::ReqPlayEffectGroup(tap);
    ASSERT_NE(first, nullptr);
    // The file is gone, yet the second request plays the kept clip.
    std::filesystem::remove(data / (tap + ".wav"));
    // A different function asks for the same path, so the kept clip is shared between the entry
    // points and not tied to one of them.
    EXPECT_NE(SoundManager::ReqPlayEffectGroupDistance(tap, 1.0f), nullptr);
    SoundManager::ReqPlayEffect(tap);
    EXPECT_EQ(effect->audioSource()->oneShotCount(), 1);
}

TEST_F(SoundManagerTest, AFailedLoadIsTriedAgainNextTime) {
    // The failure must not be remembered for this path, or the request after the file is written
    // would still give null.
    EXPECT_EQ(SoundManager::ReqPlayEffectGroup(later), nullptr);
    EXPECT_EQ(SoundManager::ReqPlayEffectGroup(""), nullptr);
    data.Write(later + ".wav", testing_support::AsText(testing_support::SilentWav(200)));
    EXPECT_NE(SoundManager::ReqPlayEffectGroup(later), nullptr);
}

}  // namespace
