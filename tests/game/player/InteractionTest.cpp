/*
 * Walks the worker onto piles and drop zones and checks what moves between them and the stack on
 * the back. Piles give items of one kind until the stack's four places are full; drop zones take
 * items of their own kind while they have room. Sounds and arm poses are checked along the way,
 * since they follow the stack's count. Containers need Init before they are filled or visited, and
 * the timed runs leave the items time to travel.
 */
#include <vector>

#include "PlayerFixture.h"
#include "world/DrawContainer.h"
#include "world/ProductionContainer.h"
#include "world/UniversalDrawContainer.h"

namespace {

class InteractionTest : public PlayerFixture {
  protected:
    // The kind is set by hand, and Init is left to the test, which calls it after Bootstrap. The
    // pile has 12 places, more than any test here fills.
    ProductionContainer* Pile(ContainerType type, ItemType kind, eng::Vec3 at = {6, 0, 0}) {
        auto* pile = Place<ProductionContainer>("Pile", type, at, 12);
        pile->itemsType = kind;
        pile->custom = true;
        return pile;
    }
    // The number of points is the zone's capacity, which lets a test choose a zone too small for
    // the load.
    DrawContainer* Zone(ContainerType type, ItemType kind, eng::Vec3 at, int points) {
        auto* zone = Place<DrawContainer>("Zone", type, at, points);
        zone->itemsType = kind;
        zone->custom = true;
        return zone;
    }
    int Carried(ItemType kind) const { return Stack()->Record(kind)->Count; }
};

}  // namespace

// The back holds one kind at a time: two boards leave two of the four places free, yet no log is
// taken and no exchange begins.
TEST_F(InteractionTest, CarryingBoardsOntoALogPileTakesNothing) {
    ProductionContainer* logs = Pile(ContainerType::Production_Logs, ItemType::Log);
    Bootstrap();
    logs->Init();
    Fill(logs, ItemType::Log, 5);
    Fill(Stack(), ItemType::Board, 2);

    MoveWorker({6, 0, 0});
    Run(1.5f);  // entering, then standing for many physics steps
    EXPECT_EQ(Carried(ItemType::Board), 2);
    EXPECT_EQ(Carried(ItemType::Log), 0);
    EXPECT_EQ(logs->GetItemsCount(), 5);
    EXPECT_FALSE(interaction->ComesToInteract());
}

TEST_F(InteractionTest, LogsHopOntoTheBackOneByOneWithRisingPitch) {
    ProductionContainer* logs = Pile(ContainerType::Production_Logs, ItemType::Log);
    Bootstrap();
    logs->Init();
    Fill(logs, ItemType::Log, 6);

    MoveWorker({6, 0, 0});
    std::vector<int> counts;
    std::vector<float> pitches;
    // Holds each source's play count from the frame before. A changed count means a new sound, so
    // pitches are collected in the order they are played, whichever source plays them.
    std::vector<int> seen(sounds->_sources.size());
    for (int f = 0; f < 150; ++f) {
        engine.Frame(kDt);
        for (std::size_t i = 0; i < sounds->_sources.size(); ++i) {
            eng::AudioSource* s = sounds->_sources[i];
            if (s->PlayCount() != seen[i]) pitches.push_back(s->LastPitch());
            seen[i] = s->PlayCount();
        }
        // Records the count just when it changes. A jump such as 1 to 3 would show as a missing
        // number in the list below.
        if (counts.empty() || counts.back() != Carried(ItemType::Log))
            counts.push_back(Carried(ItemType::Log));
    }
    // Each landing adds one log: the four places fill one after the other.
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(pitches.size(), 4u);
    // Each landing raises the pitch by 0.1, giving 1, 1.1, 1.2 and 1.3 for the four logs.
    for (std::size_t i = 0; i < pitches.size(); ++i)
        EXPECT_NEAR(pitches[i], 1 + 0.1f * static_cast<float>(i), 1e-5);
    EXPECT_EQ(logs->GetItemsCount(), 2);
    // A full stack takes nothing more while the worker stands there.
    Run(1);
    EXPECT_EQ(Carried(ItemType::Log), 4);
    EXPECT_EQ(logs->GetItemsCount(), 2);
}

struct StandCase {
    ContainerType type;
    ItemType kind;
    // For example 1 + 2 = 3 for logs, which fits the four places. Trash stays at 1, because
    // arrivals there are not taken by a worker who is already standing on the pile.
    int carriedAfterArrivals;  // one already taken on entering, two arrive while standing
};

TEST_F(InteractionTest, StandingOnAPileTakesArrivalsExceptFromTrash) {
    const StandCase cases[] = {
        {ContainerType::Production_Logs, ItemType::Log, 3},
        {ContainerType::Production_Saw, ItemType::Board, 3},
        {ContainerType::Production_Paper, ItemType::Paper, 3},
        {ContainerType::Production_Trash, ItemType::Trash, 1},
    };
    Bootstrap();
    float x = 6;
    for (const StandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "container type " << static_cast<int>(c.type));
        ProductionContainer* pile = Pile(c.type, c.kind, {x, 0, 0});
        // These piles are placed after Bootstrap, so the pool is passed by hand; the tests that
        // place theirs earlier make no such call.
        pile->GetPool(handler);
        pile->Init();
        Fill(pile, c.kind, 1);
        MoveWorker({x, 0, 0});
        Run(1);
        ASSERT_EQ(Carried(c.kind), 1);
        Fill(pile, c.kind, 2);
        Run(1.5f);
        EXPECT_EQ(Carried(c.kind), c.carriedAfterArrivals);
        // Empty the back for the next pile, far away from this one.
        MoveWorker({0, 0, -10});
        Run(0.1f);
        // The back must be emptied between cases, since leftover items of one kind would block the
        // next pile. It happens after the worker has walked off, so the old pile cannot refill it.
        Stack()->DeSpawnAllItems();
        x += 6;
    }
}

TEST_F(InteractionTest, TheArmsRiseWithTheFirstItemAndDropWhenTheStackEmpties) {
    ProductionContainer* logs = Pile(ContainerType::Production_Logs, ItemType::Log);
    DrawContainer* saw = Zone(ContainerType::Draw_Saw, ItemType::Log, {-6, 0, 0}, 10);
    Bootstrap();
    logs->Init();
    saw->Init();
    Fill(logs, ItemType::Log, 3);
    // Taken before any item lands, to prove later that the hand returns to exactly this pose.
    const eng::Vec3 rest = leftHand->transform().LocalPosition();
    ASSERT_EQ(hands->State(), HandsState::HandsDown);

    MoveWorker({6, 0, 0});
    Run(0.5f);
    // Logs are on their way, none has landed yet.
    EXPECT_EQ(hands->State(), HandsState::HandsDown);
    EXPECT_EQ(rig->Weight(0), 0);
    // The first log lands between 0.5 and 0.8 s. The state changes with the landing, not with the
    // start of the exchange.
    Run(0.3f);
    EXPECT_EQ(hands->State(), HandsState::HandsUp);
    EXPECT_EQ(leftHand->transform().LocalPosition(), hands->controllers[0].Position);
    // The hand target jumps to its pose at once, while the rig weight is given another second to
    // reach 1.
    Run(1);
    EXPECT_FLOAT_EQ(rig->Weight(0), 1);
    EXPECT_FLOAT_EQ(rig->Weight(1), 1);
    ASSERT_EQ(Carried(ItemType::Log), 3);

    MoveWorker({-6, 0, 0});
    Run(0.1f);
    // Unloading: the arms stay up until the draw has emptied the stack.
    EXPECT_EQ(hands->State(), HandsState::HandsUp);
    Run(0.3f);
    EXPECT_EQ(hands->State(), HandsState::HandsDown);
    // The state is down by 0.4 s, and the weight then needs time to blend back to 0 before the
    // pose is compared.
    Run(0.6f);
    EXPECT_FLOAT_EQ(rig->Weight(0), 0);
    const eng::Vec3 back = leftHand->transform().LocalPosition();
    EXPECT_NEAR(back.x, rest.x, 1e-4);
    EXPECT_NEAR(back.y, rest.y, 1e-4);
    Run(0.5f);
    EXPECT_EQ(saw->GetItemsCount(), 3);
}

// Two refusals in one walk: the trash zone turns logs away by kind, then the saw's zone takes 2 of
// 4 and is full. The arms stay up because the back is not empty.
TEST_F(InteractionTest, ADropZoneTakesOnlyItsKindAndOnlyWhatFits) {
    DrawContainer* trashBin = Zone(ContainerType::Draw_Trash, ItemType::Trash, {-6, 0, 0}, 10);
    DrawContainer* saw = Zone(ContainerType::Draw_Saw, ItemType::Log, {-12, 0, 0}, 2);
    Bootstrap();
    trashBin->Init();
    saw->Init();
    Fill(Stack(), ItemType::Log, 4);

    MoveWorker({-6, 0, 0});
    Run(1);
    EXPECT_EQ(Carried(ItemType::Log), 4);
    EXPECT_TRUE(trashBin->IsEmpty());

    // Two places left in the saw's zone: two logs go, two stay on the back rather than being lost.
    MoveWorker({-12, 0, 0});
    Run(1.5f);
    EXPECT_EQ(saw->GetItemsCount(), 2);
    EXPECT_EQ(Carried(ItemType::Log), 2);
    EXPECT_EQ(hands->State(), HandsState::HandsUp);
}

TEST_F(InteractionTest, AGroupOfDropZonesTakesIntoTheZoneOfTheCarriedKind) {
    eng::GameObject* shelves = Volume("Shelves", {0, 0, 6}, {4, 1, 2});
    auto* group = shelves->AddComponent<UniversalDrawContainer>();
    std::vector<DrawContainer*> zones;
    // The board shelf comes first on purpose: a group that simply used its first zone would fail
    // the test.
    for (ItemType kind : {ItemType::Board, ItemType::Log}) {
        eng::GameObject* o = scene->CreateObject("Shelf", shelves);
        auto* zone = o->AddComponent<DrawContainer>();
        zone->containerType = kind == ItemType::Board ? ContainerType::Draw_Boards : ContainerType::Draw_Logs;
        zone->itemsType = kind;
        zone->custom = true;
        // These shelves are built without the Place helper, so their six places have to be added
        // one by one.
        for (int i = 0; i < 6; ++i)
            zone->containerPoints.push_back(scene->CreateObject("P", o)->AddComponent<PointView>());
        zones.push_back(zone);
    }
    Bootstrap();
    // The group is initialized before its zones, and both steps come before the worker arrives.
    group->Initialize();
    for (auto* z : zones) z->Init();
    Fill(Stack(), ItemType::Log, 3);

    MoveWorker({0, 0, 6});
    Run(1.5f);
    EXPECT_EQ(zones[0]->GetItemsCount(), 0);
    EXPECT_EQ(zones[1]->GetItemsCount(), 3);
    EXPECT_TRUE(Stack()->IsEmpty());
}
