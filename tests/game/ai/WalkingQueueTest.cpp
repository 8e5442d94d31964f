// Characters that really walk: an entrance line ending at a till and a way out, served head by head.
#include <gtest/gtest.h>

#include "AiFixture.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"

namespace {

using eng::Vec3;

// Moves the characters in list order from the component's own Update, so the test only runs frames
// and never calls UpdateMovement itself.
class QueueMover : public eng::Component {
  public:
    std::vector<BaseAI*> characters;
    void Update(float dt) override {
        for (BaseAI* c : characters) c->UpdateMovement(dt);
    }
};

class WalkingQueueTest : public AiFixture {};

// Four customers share three entrance places and one exit place, so both blocks have to hand
// places on. Everything after the setup happens in the arrival callbacks: a customer at the till
// frees it and asks for the exit, and one at the exit frees that and is done.
TEST_F(WalkingQueueTest, EntranceLineMovesUpAsEachCustomerIsServedAndLeaves) {
    eng::NavWorld::Of(engine).SetSettings(eng::NavSettings{});
    scene().CreateObject("floor")->AddComponent<eng::NavSurface>()->SetSize({24, 24});
    QueueBlock* entrance = Block("In", 1, 3, PointType::CashRegister, {0, 0, 0});
    QueueBlock* exit = Block("Out", 3, 1, PointType::ExitPoint, {6, 0, -4});
    eng::GameObject* spawn = scene().CreateObject("spawn");
    spawn->transform().SetPosition({0, 0, 8});
    system->Initialize();
    auto* mover = scene().CreateObject("mover")->AddComponent<QueueMover>();

    std::vector<std::string> servedAt, left;
    std::vector<float> tillGap;
    std::vector<TestCharacter*> people;
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* o = scene().CreateObject("c" + std::to_string(i));
        o->AddComponent<eng::NavAgent>();
        auto* c = o->AddComponent<TestCharacter>();
        c->name = o->Name();
        c->Init();
        c->SetSpeed(2);
        // c is captured by value because the callback runs in the frame loop, long after this
        // iteration has ended; the lists are captured by reference and outlive the loop.
        c->onArrival = [&, c] {
            PointView* at = c->GetCurrentPoint();
            if (at->Type() == PointType::CashRegister) {
                servedAt.push_back(c->name);
                tillGap.push_back(Distance(c->transform().Position(), at->transform().Position()));
                c->FreeLastPoint();  // the till is free for the next one
                Ask(3, c);
            } else if (at->Type() == PointType::ExitPoint) {
                left.push_back(c->name);
                // Frees the exit place, which lets in the next customer waiting for room 3.
                // RemoveFromAllQueue then only clears the wait list.
                c->FreePoints();
                system->RemoveFromAllQueue(c);
            }
        };
        mover->characters.push_back(c);
        people.push_back(c);
    }
    for (auto* c : people) {
        c->ForceMoveTo(spawn);
        Ask(1, c);
    }
    EXPECT_EQ(Line(entrance), (Calls{"c0", "c1", "c2"}));
    EXPECT_EQ(Waiting(), (Calls{"c3"}));

    // The cap of 3600 frames makes a stuck line fail the checks below instead of looping forever.
    for (int frame = 0; frame < 60 * 60 && left.size() < people.size(); ++frame) Frames(1);

    EXPECT_EQ(servedAt, (Calls{"c0", "c1", "c2", "c3"}));
    EXPECT_EQ(left, (Calls{"c0", "c1", "c2", "c3"}));
    for (float gap : tillGap) EXPECT_LT(gap, 0.01f);
    EXPECT_TRUE(Line(entrance).empty());
    EXPECT_TRUE(Line(exit).empty());
    EXPECT_TRUE(Waiting().empty());
    // IsFree is also false for a reserved point, so this catches reservations left behind.
    for (PointView* p : entrance->BlockPoints()) EXPECT_TRUE(p->IsFree()) << p->gameObject().Name();
    EXPECT_TRUE(exit->BlockPoints()[0]->IsFree());
}

}  // namespace
