/*
 * Plays short scenes in simulated time and checks what the player feels and sees: haptic pulses
 * during an exchange, the money counter's rise and hide, and the entrance door's leaves. Each test
 * sets the scene up, moves a body or calls the counter, runs the engine for a set time and
 * compares the state. The run lengths are chosen to fall between expected events, so changing a
 * delay in the game means retiming these steps.
 */
#include "PlayerFixture.h"
#include "player/DoorBehaviour.h"
#include "player/EntranceDoor.h"
#include "world/ProductionContainer.h"

namespace {

class FeedbackTest : public PlayerFixture {
  protected:
    // Tests call this after Bootstrap, so the pool is handed over here, before Init and before any
    // logs are filled in.
    ProductionContainer* LogPile(int logs) {
        auto* pile = Place<ProductionContainer>("Logs", ContainerType::Production_Logs, {6, 0, 0}, 12);
        pile->itemsType = ItemType::Log;
        pile->custom = true;
        pile->GetPool(handler);
        pile->Init();
        Fill(pile, ItemType::Log, logs);
        return pile;
    }
    // A running total, so expectations compare sums and not the pulses since the last check.
    int Pulses() { return eng::Haptics::Of(engine).PulseCount(); }
};

}  // namespace

TEST_F(FeedbackTest, APickUpPulsesOncePerItemToCome) {
    Bootstrap();
    LogPile(10);
    MoveWorker({6, 0, 0});
    Run(0.05f);
    // Four places, the first log already on its way: three more places, so three pulses 0.1 s apart.
    EXPECT_EQ(Pulses(), 1);
    // At 0.25 s the pulses of 0, 0.1 and 0.2 s have come. The two further seconds show that no
    // fourth follows.
    Run(0.2f);
    EXPECT_EQ(Pulses(), 3);
    Run(2);
    EXPECT_EQ(Pulses(), 3);
}

TEST_F(FeedbackTest, LeavingDuringAnExchangeEndsWithThreeMorePulses) {
    Bootstrap();
    LogPile(10);
    MoveWorker({6, 0, 0});
    Run(0.15f);  // pulses at 0 and 0.1
    ASSERT_EQ(Pulses(), 2);
    // The worker leaves before the pulse due at 0.2 s. That one notices the end and three more
    // follow: 2 + 1 + 3 = 6.
    MoveWorker({0, 0, 0});
    Run(0.06f);
    EXPECT_FALSE(interaction->ComesToInteract());
    Run(1);
    // The pulse that finds the exchange over, then three more.
    EXPECT_EQ(Pulses(), 6);
}

TEST_F(FeedbackTest, TheMoneyCounterRisesShowsTheSumAndHidesLater) {
    counter->t = cameraRig;
    cameraRig->transform().SetEulerAngles({50, 30, 0});
    Bootstrap();
    ASSERT_FALSE(counter->gameObject().ActiveSelf());
    counter->ShowText();
    EXPECT_TRUE(counter->gameObject().ActiveSelf());
    EXPECT_EQ(counterText->text, " ");
    EXPECT_EQ(counter->transform().LocalPosition(), (eng::Vec3{0.2f, 1.8f, 0}));
    Run(0.45f);
    EXPECT_FLOAT_EQ(counter->transform().LocalPosition().y, 1.8f);  // the rise waits half a second
    // By now 1.65 s have passed since ShowText, enough for the half-second wait and the full rise
    // of 0.75, from 1.8 to 2.55.
    Run(1.2f);
    EXPECT_NEAR(counter->transform().LocalPosition().y, 2.55f, 1e-3);
    EXPECT_LT(eng::Angle(counter->transform().Rotation(), cameraRig->transform().Rotation()), 0.01f);

    counter->ShowCount(12);
    EXPECT_EQ(counterText->text, "$12");

    counter->DeactivateInSec();
    Run(1.0f);
    // Shown anew before the hide came: the hide is off.
    counter->ShowText();
    // Two seconds after the hide was asked for, the counter is still up. A hide takes between 1.4
    // and 1.6 s, as the steps below show, so the first one was really cancelled.
    Run(1.0f);
    EXPECT_TRUE(counter->gameObject().ActiveSelf());
    counter->DeactivateInSec();
    Run(1.4f);
    EXPECT_TRUE(counter->gameObject().ActiveSelf());
    Run(0.2f);
    EXPECT_FALSE(counter->gameObject().ActiveSelf());
    // Hiding also puts the counter back at its start height, ready for the next rise.
    EXPECT_EQ(counter->transform().LocalPosition(), (eng::Vec3{0.2f, 1.8f, 0}));
}

TEST_F(FeedbackTest, TheDoorStaysOpenUntilTheLastCustomerHasLeft) {
    eng::GameObject* door = Volume("Door", {0, 0, 10}, {2, 2, 2});
    auto* entrance = door->AddComponent<EntranceDoor>();
    for (float z : {-0.55f, 0.55f}) {
        eng::GameObject* leaf = scene->CreateObject("Leaf", door);
        leaf->transform().SetLocalPosition({0, 1, z});
        entrance->doors.push_back(leaf);
    }
    // Customers start at z -20, well away from the door, so it stays shut until a test step moves
    // one there.
    auto customer = [&](const char* name) {
        eng::GameObject* c = scene->CreateObject(name);
        c->transform().SetPosition({0, 0, -20});
        c->SetLayer(GameLayers::AI_LAYER);
        c->AddComponent<eng::CapsuleCollider>()->center = {0, 1, 0};
        c->AddComponent<DoorBehaviour>();
        return c;
    };
    eng::GameObject* a = customer("A");
    eng::GameObject* b = customer("B");
    auto leafZ = [&](int i) {
        return entrance->doors[static_cast<std::size_t>(i)]->transform().LocalPosition().z;
    };

    // The worker opens no doors.
    Bootstrap();
    MoveWorker({0, 0, 10});
    Run(0.6f);
    EXPECT_FALSE(entrance->IsOpen());
    MoveWorker({0, 0, 0});

    a->transform().SetPosition({0, 0, 10});
    Run(0.6f);
    EXPECT_TRUE(entrance->IsOpen());
    // Each leaf slides 0.55 outwards from its closed place, from 0.55 to 1.1 on its own side.
    EXPECT_NEAR(leafZ(0), -1.1f, 1e-4);
    EXPECT_NEAR(leafZ(1), 1.1f, 1e-4);

    // The second customer arrives before the first leaves, so the doorway is not empty in between
    // and the door must not start to close.
    b->transform().SetPosition({0, 0, 10.5f});
    Run(0.1f);
    a->transform().SetPosition({0, 0, 20});
    Run(0.6f);
    EXPECT_TRUE(entrance->IsOpen());
    EXPECT_NEAR(leafZ(1), 1.1f, 1e-4);

    b->transform().SetPosition({0, 0, 20});
    Run(0.2f);
    EXPECT_FALSE(entrance->IsOpen());
    // Closing started from the open pose and takes half a second.
    EXPECT_GT(leafZ(1), 0.6f);
    Run(0.4f);
    EXPECT_NEAR(leafZ(0), -0.55f, 1e-4);
    EXPECT_NEAR(leafZ(1), 0.55f, 1e-4);
}
