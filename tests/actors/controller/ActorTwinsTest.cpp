/*
 * Holds three controller types to one contract and then checks what the two networked ones add.
 * The shared part is a template: it builds a small entity tree with counters on it, passes actor
 * data in through the controller, clears it, and reads the counters to see what arrived. The
 * remaining tests call the network callbacks by hand, with no network running, and look at the log
 * and the serialized bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/controller/ActorComponent.h"
#include "actors/controller/ActorController.h"
#include "actors/controller/ActorCtrlNetBehaviour.h"
#include "actors/controller/ActorCtrlNetLobby.h"
#include "engine/Entity.h"
#include "tests/actors/ActorFixture.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra;

namespace {

// An actor component that counts what its controller hands it.
class CountingComponent : public ActorComponent {
public:
    int inits = 0;
    int clears = 0;
    std::string lastName;

    // Null data is recorded as an empty name, so a call without data is still counted.
    void InitActor(const ActorDataPtr& data) override {
        ++inits;
        lastName = data ? data->name() : "";
    }
    void Clear() override { ++clears; }
};

class ActorTwinsTest : public testing_support::EngineTest {
protected:
    // A controller of kind T with a counting component on its entity and one on an active and an inactive
    // child; the tree wakes once it is built.
    template <class T>
    T* Make(const char* name) {
        engine::Entity* root = engine::Entity::Create(name);
        // Switched off before any component is added, so that the controller does not wake until
        // the whole tree stands; awake earlier, it could not find counters added after it. The
        // hidden child is switched off on its own account and so stays inactive when the root
        // comes on.
        root->SetActive(false);
        T* controller = root->AddComponent<T>();
        root->AddComponent<CountingComponent>();
        engine::Entity::Create("child", root)->AddComponent<CountingComponent>();
        engine::Entity* hidden = engine::Entity::Create("hidden", root);
        hidden->AddComponent<CountingComponent>();
        hidden->SetActive(false);
        root->SetActive(true);
        return controller;
    }

    template <class T>
    void CheckContract(const char* name) {
        SCOPED_TRACE(name);
        T* controller = Make<T>(name);
        // Three counters were made, but the one on the hidden child must not be gathered. This
        // stops the check early, since the loops below prove something only if the list is filled.
        ASSERT_EQ(controller->actorComponents().size(), 2u) << "its own and the active child's";
        auto data = std::make_shared<testing_support::TestActorData>();
        data->m_name = "hero";
        controller->InitActor(data);
        // Compares pointers, so the controller must hold the very object it was given and not an
        // equal copy.
        EXPECT_EQ(controller->actorData(), data);
        for (IActorComponent* c : controller->actorComponents()) {
            auto* counting = dynamic_cast<CountingComponent*>(c);
            EXPECT_EQ(counting->inits, 1);
            EXPECT_EQ(counting->lastName, "hero");
            if (counting->entity() == controller->entity())
                EXPECT_EQ(counting->actorController(), controller);
        }
        controller->Clear();
        EXPECT_EQ(controller->actorData(), nullptr);
        for (IActorComponent* c : controller->actorComponents())
            EXPECT_EQ(dynamic_cast<CountingComponent*>(c)->clears, 1);
        EXPECT_EQ(controller->transform(), controller->entity()->transform());
    }
};

TEST_F(ActorTwinsTest, EveryControllerGathersItsActiveComponentsAndHandsThemTheDataAndTheClearing) {
    CheckContract<ActorController>("pooled");
    CheckContract<ActorCtrlNetBehaviour>("networked");
    CheckContract<ActorCtrlNetLobby>("lobby player");
}

TEST_F(ActorTwinsTest, TheNetworkedControllerLogsItsStepsAndSendsNoStateOfItsOwn) {
    ActorCtrlNetBehaviour* controller = Make<ActorCtrlNetBehaviour>("knight");
    // Start() runs with the first frame, not on activation, so its log line needs this frame. The
    // network steps that follow are called directly.
    Frames(1);
    controller->OnStartServer();
    controller->OnStartClient();
    controller->OnStartLocalPlayer();
    controller->OnStartAuthority();
    controller->OnStopAuthority();
    for (const char* step : {"Awake()", "OnEnable()", "Start()", "OnStartServer()", "OnStartClient()",
                             "OnStartLocalPlayer()", "OnStartAuthority()", "OnStopAuthority()"})
        EXPECT_TRUE(log.Contains(std::string("ActorCtrlNetBehaviour.") + step + " - knight")) << step;
    std::vector<std::uint8_t> written;
    // Even an initial state, the case in which the lobby controller always writes, yields false
    // and no bytes here.
    EXPECT_FALSE(controller->OnSerialize(written, true));
    EXPECT_TRUE(written.empty());
}

TEST_F(ActorTwinsTest, TheLobbyControllerSendsItsSlotAndReadinessAndReportsOnlyChanges) {
    ActorCtrlNetLobby* sender = Make<ActorCtrlNetLobby>("sender");
    EXPECT_TRUE(log.Contains("ActorCtrlNetLobby.Awake() - sender"));
    sender->setSlot(3);
    sender->setReadyToBegin(true);
    std::vector<std::uint8_t> state;
    // The slot and readiness set above count as changes, so a non-initial write goes out. That
    // write also marks them as sent, which is why the next one returns false.
    EXPECT_TRUE(sender->OnSerialize(state, false));
    std::vector<std::uint8_t> again;
    EXPECT_FALSE(sender->OnSerialize(again, false)) << "nothing changed since the last write";
    EXPECT_TRUE(sender->OnSerialize(again, true)) << "an initial state always counts";

    ActorCtrlNetLobby* receiver = Make<ActorCtrlNetLobby>("receiver");
    receiver->OnDeserialize(state, true);
    EXPECT_EQ(receiver->slot(), 3);
    EXPECT_TRUE(receiver->readyToBegin());
    // One byte where two are needed: had it been read, the slot would turn from 3 to 7.
    const std::uint8_t shortState[] = {7};
    receiver->OnDeserialize(shortState, false);
    EXPECT_EQ(receiver->slot(), 3) << "a state shorter than its two bytes is ignored";
    EXPECT_FALSE(receiver->clientStarted());
    receiver->PreStartClient();
    EXPECT_TRUE(receiver->clientStarted());
}

}  // namespace
