/*
 * Checks how the device layer picks its language and reachability, and how the main camera is
 * chosen. The device tests set process-wide state, both environment variables and static
 * overrides, and put it back so that later tests see the defaults. The camera test adds cameras
 * one by one and changes their flags, so each check depends on the entities made before it.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Entity.h"
#include "engine/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The whole language code has to match, in either case: "kok_IN" starts with ko but names another
// language. A null locale falls back to English.
TEST(Device, LocaleNamesKoreanOnlyForTheKoreanLanguageCode) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"ko_KR.UTF-8", SystemLanguage::Korean}, {"ko", SystemLanguage::Korean},
        {"KO-kr", SystemLanguage::Korean},       {"ko@euro", SystemLanguage::Korean},
        {"en_US.UTF-8", SystemLanguage::English}, {"C", SystemLanguage::English},
        {"", SystemLanguage::English},           {"k", SystemLanguage::English},
        {"kok_IN", SystemLanguage::English},     {nullptr, SystemLanguage::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale ? c.locale : "(none)");
        EXPECT_EQ(Device::LanguageOfLocale(c.locale), c.language);
    }
}

TEST(Device, SystemLanguageFollowsTheLocaleUnlessSet) {
    const char* saved[3] = {};
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Values are copied because later setenv calls may invalidate what getenv returned. A null in
    // saved means the variable was unset, and the last loop then unsets it again.
    std::string copies[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = getenv(names[i])) saved[i] = (copies[i] = v).c_str();

    // Both go before LANG, so a value left from the caller's environment would hide the one set
    // below.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Korean);
    setenv("LC_ALL", "en_GB.UTF-8", 1);  // LC_ALL goes before LANG
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::English);

    // The override wins over LC_ALL, which still says English, until nullopt clears it.
    Device::SetSystemLanguage(SystemLanguage::Korean);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Korean);
    Device::SetSystemLanguage(std::nullopt);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::English);

    for (int i = 0; i < 3; ++i) saved[i] ? setenv(names[i], saved[i], 1) : unsetenv(names[i]);
}

TEST(Device, ReachabilityDefaultsToTheLocalNetworkAndCanBeSet) {
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Device::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(static_cast<int>(Device::internetReachability()), 0);
    // The setting is static and outlives this test, so the default is put back.
    Device::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

class CameraTest : public testing_support::EngineTest {};

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveEntity) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* untagged = Entity::Create("untagged")->AddComponent<Camera>();
    auto* disabled = Entity::Create("disabled")->AddComponent<Camera>();
    disabled->setMainTagged(true);
    disabled->setEnabled(false);
    Entity* hiddenEntity = Entity::Create("hidden");
    hiddenEntity->AddComponent<Camera>()->setMainTagged(true);
    hiddenEntity->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    auto* main = Entity::Create("main")->AddComponent<Camera>();
    main->setMainTagged(true);
    EXPECT_EQ(Camera::main(), main);
    // This camera was created before main, so it takes over as soon as it is enabled.
    disabled->setEnabled(true);
    EXPECT_EQ(Camera::main(), disabled);  // the first one found
    (void)untagged;

    // The rotation in the world, a parent's turn included.
    Entity* rig = Entity::Create("rig");
    rig->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    // Passing false keeps the camera's unturned local rotation, so the rig's quarter turn shows in
    // the world and forward goes from (0,0,1) to (1,0,0). Keeping the world placement would cancel
    // the turn.
    main->transform()->SetParent(rig->transform(), false);
    const Vector3 forward = main->rotation() * Vector3::forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
}

}  // namespace
