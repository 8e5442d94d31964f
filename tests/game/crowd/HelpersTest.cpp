// Hired helpers: how many the record hires, the jobs they are given (from "Production" stacks to "Draw"
// zones), their speed, load and clothing, and what they do when a job falls through.
#include <gtest/gtest.h>

#include <algorithm>

#include "CrowdFixture.h"
#include "Subscriptions.h"
#include "ai/HelperBehaviour.h"
#include "ai/HelperController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "presentation/CameraController.h"
#include "world/HelperContainer.h"

namespace {

using eng::Vec3;

// Builds a small scene of stacks, shelves and stand points, lets a HelperController hire helpers
// in it, and checks what they do as simulated time is stepped. A test first adjusts the records
// and calls Source() and Zone(), which only note how many items each place should get; Start()
// then brings the scene up and fills the places. After that Run() and RunUntil() move the clock,
// and results are read from the helpers and the containers. The records count, speed and load are
// shared with the controller, so an Upgrade() on one also reaches helpers already hired.
class HelpersTest : public CrowdFixture {
  protected:
    void SetUp() override {
        CrowdFixture::SetUp();
        // One test runs TearDown() and SetUp() again on the same fixture object, so both lists
        // must be emptied here; otherwise Start() would initialise containers of the previous
        // scene.
        places.clear();
        initialItems.clear();
        count = Record("Helpers", UpgradeType::HelpersCount, 0, 0, 1, 5);
        speed = Record("HelperSpeed", UpgradeType::HelperSpeed, 2.5f, 0.5f, 0, 4);
        // The load starts from 3 and grows by 1 a level. At level 1 a helper carries 3 + 1 = 4,
        // and one purchase makes it 5.
        load = Record("HelperLoad", UpgradeType::HelperCapacity, 3, 1, 1, 4);
        eng::GameObject* camera = scene->CreateObject("Camera");
        cameraController = camera->AddComponent<CameraController>();
        cameraController->zoomCamera =
            scene->CreateObject("Zoom", camera)->AddComponent<eng::VirtualCamera>();
        cameraController->zoomCamera->gameObject().SetActive(false);
        controller = scene->CreateObject("Helpers", root)->AddComponent<HelperController>();
        // Template() reads speed and load, so those records have to exist before this call.
        controller->helperPrefab = Template();
        controller->helpersCount = count;
        controller->stats = {speed, load};
        controller->cameraController = cameraController;
    }

    // The helper as a designer builds it: a stack of 8 places, three outfits, a tablet and a sparkle.
    HelperBehaviour* Template() {
        eng::GameObject* o = scene->CreateObject("HelperTemplate");
        auto* helper = o->AddComponent<HelperBehaviour>();
        o->AddComponent<eng::NavAgent>();
        helper->speedUpgradable = speed;
        for (const char* outfit : {"Cap", "Helmet", "Vest"}) {
            eng::GameObject* piece = scene->CreateObject(outfit, o);
            // The list is empty on the first pass only, so the cap starts on while the helmet and
            // the vest start off. The order of the names is the order of the clothing stages: 0,
            // 1, 2.
            piece->SetActive(helper->controlConfigs.empty());
            helper->controlConfigs.push_back({{piece}});
        }
        helper->workerTablet = scene->CreateObject("Tablet", o);
        helper->workerTablet->SetActive(false);
        helper->fx = scene->CreateObject("Fx", o)->AddComponent<eng::ParticleSystem>();
        helper->fx->playOnAwake = false;
        helper->fx->looping = false;
        auto* stack = Stack<HelperContainer>("Stack", ContainerType::Helper, 8, {}, o);
        stack->containerUpgradable = load;
        o->SetActive(false);
        return helper;
    }
    // A source or a destination of `kind` with `items` in it and the point a helper stands at beside it.
    template <class C>
    C* Place(const std::string& name, ContainerType type, ItemType kind, Vec3 at, int items,
             PointType standAt) {
        auto* c = Stack<C>(name, type, 40, at);
        c->itemsType = kind;
        // Ten times x: a shelf at x = 6 gets 60 and a stack at x = -8 gets -80. Places that differ
        // only in z share a number.
        c->num = static_cast<int>(at.x * 10);
        Point(name + "Spot", standAt, at + Vec3{0, 0, 1.5f});
        // Index i of both lists describes the same place. The items are only noted here, because
        // filling has to wait until Start() has run the bootstrap.
        places.push_back(c);
        initialItems.push_back(items);
        return c;
    }
    // `spots` claim points beside it: one helper can stand at each.
    ProductionContainer* Source(const std::string& name, ItemType kind, Vec3 at, int items,
                                ContainerType type = ContainerType::Production_Saw, int spots = 1) {
        auto* source = Place<ProductionContainer>(name, type, kind, at, items, PointType::ClaimPoint);
        // Place() has already made the first point, so the loop starts at 1. With 5 spots the
        // other four stand 0.8, 1.6, 2.4 and 3.2 further along x.
        for (int i = 1; i < spots; ++i)
            Point(name + "Spot" + std::to_string(i), PointType::ClaimPoint,
                  at + Vec3{0.8f * static_cast<float>(i), 0, 1.5f});
        return source;
    }
    DrawContainer* Zone(const std::string& name, ItemType kind, Vec3 at, int items = 0,
                        ContainerType type = ContainerType::Draw_Boards) {
        return Place<DrawContainer>(name, type, kind, at, items, PointType::DrawPoint);
    }
    // The bootstrap's order: the controller (step 7) before the pools, points and containers.
    void Start() {
        controller->Initialize(points, root);
        Bootstrap();
        // Every container is initialised before items go into it, and both steps come after
        // Bootstrap().
        for (std::size_t i = 0; i < places.size(); ++i) {
            places[i]->Init();
            Fill(places[i], Kind(places[i]), initialItems[i]);
        }
    }
    static ItemType Kind(Container* c) {
        // places may hold only these two classes: whatever is not a ProductionContainer is cast to
        // DrawContainer without a check.
        if (auto* p = dynamic_cast<ProductionContainer*>(c)) return p->itemsType;
        return static_cast<DrawContainer*>(c)->itemsType;
    }
    // Usable once Start() has run, for i below Helpers().size(). The list also holds helpers that
    // are not hired yet, in the order they will be.
    HelperBehaviour* Helper(int i) const { return controller->Helpers()[static_cast<std::size_t>(i)]; }
    bool Active(const HelperBehaviour* h) const { return h->gameObject().ActiveInHierarchy(); }
    eng::GameObject* Outfit(const HelperBehaviour* h, const char* name) const {
        return h->gameObject().Find(name);
    }

    Upgradable* count = nullptr;
    Upgradable* speed = nullptr;
    Upgradable* load = nullptr;
    CameraController* cameraController = nullptr;
    HelperController* controller = nullptr;
    std::vector<Container*> places;
    std::vector<int> initialItems;
};

// Five claim points let every hired helper find a place to stand, so none is left waiting for a
// spot when its state is checked.
TEST_F(HelpersTest, TheNumberRecordHiresHelpersASecondAfterTheStartAndEveryPurchaseOneMore) {
    count->Level = 2;
    Source("Saw", ItemType::Board, {0, 0, 0}, 30, ContainerType::Production_Saw, 5);
    Zone("Shelf", ItemType::Board, {6, 0, 0});
    Start();
    // The list is built up to the record's top level of 5, although the level is only 2; the
    // copies beyond the level stay inactive until they are bought.
    ASSERT_EQ(controller->Helpers().size(), 5u);
    for (HelperBehaviour* h : controller->Helpers()) {
        EXPECT_EQ(h->gameObject().Parent(), &controller->gameObject());
        EXPECT_FALSE(Active(h));
    }
    // 0.9 and then 1.1 seconds after the start bracket the one-second delay of the first hiring.
    Run(0.9f);
    EXPECT_EQ(controller->ActiveHelpersCount(), 0);
    Run(0.2f);
    EXPECT_EQ(controller->ActiveHelpersCount(), 2);
    EXPECT_TRUE(Active(Helper(0)) && Active(Helper(1)));
    EXPECT_FALSE(Active(Helper(2)));
    EXPECT_EQ(Helper(0)->GetState(), HelperState::Working);

    // No time passes between the purchase and the checks, so the third helper, at index 2, has to
    // be hired and at work inside Upgrade() itself.
    count->Upgrade();
    HelperBehaviour* hired = Helper(2);
    EXPECT_TRUE(Active(hired));
    EXPECT_EQ(hired->GetState(), HelperState::Working);
    EXPECT_TRUE(hired->workerTablet->ActiveSelf());
    EXPECT_EQ(cameraController->InputHolds(), 1);
    EXPECT_EQ(cameraController->zoomCamera->FollowTarget(), &hired->gameObject());
    // The tablet is put away after five seconds: still out at 4.9, gone at 5.1.
    Run(4.9f);
    EXPECT_TRUE(hired->workerTablet->ActiveSelf());
    Run(0.2f);
    EXPECT_FALSE(hired->workerTablet->ActiveSelf());

    controller->SpawnHelper();
    controller->SpawnHelper();
    controller->SpawnHelper();  // all five are hired: nothing more to hire
    EXPECT_EQ(controller->ActiveHelpersCount(), 5);
}

TEST_F(HelpersTest, ContainersAreSourcesOrDestinationsByTheNameOfTheirKind) {
    std::vector<Container*> sources, destinations;
    // Draw_Paper has to remain the last value of ContainerType, or kinds placed after it would not
    // be covered by this loop.
    for (int t = 0; t <= static_cast<int>(ContainerType::Draw_Paper); ++t) {
        const auto type = static_cast<ContainerType>(t);
        auto* c = Stack<Container>(ToString(type), type, 1, {});
        const std::string name = ToString(type);
        if (name.find("Production") != std::string::npos) sources.push_back(c);
        if (name.find("Draw") != std::string::npos) destinations.push_back(c);
    }
    // Inactive ones count too; helpers' own stacks never do.
    places.push_back(Stack<Container>("Locked", ContainerType::Production_Paper, 1, {}));
    places.back()->gameObject().SetActive(false);
    sources.push_back(places.back());
    // Start() would pass a plain Container to Kind(), which can only tell the production and draw
    // classes apart, so the list is emptied first. The object itself stays in the scene.
    places.clear();
    Start();
    // Four production kinds from the loop and the locked stack make 5.
    EXPECT_EQ(sources.size(), 5u);
    EXPECT_EQ(destinations.size(), 5u);
    // Vectors compare element by element, so the controller has to list the containers in the
    // order they were created, with the locked one last.
    EXPECT_EQ(controller->ProductionContainers(), sources);
    EXPECT_EQ(controller->DrawContainers(), destinations);
}

// One route to test. The name becomes the suffix of the test's name, so it must be unique and made
// of letters and digits.
struct Trip {
    const char* name;
    ContainerType from, to;
    ItemType kind;
};

// WithParamInterface adds GetParam() without bringing in a second testing::Test base, which the
// fixture already has.
class HelperTripsTest : public HelpersTest, public ::testing::WithParamInterface<Trip> {};

TEST_P(HelperTripsTest, AHelperCarriesAsMuchAsItHoldsFromTheStackToTheZoneUntilTheStackIsEmpty) {
    const Trip& trip = GetParam();
    ProductionContainer* source = Source("Source", trip.kind, {0, 0, 0}, 10, trip.from);
    DrawContainer* zone = Zone("Zone", trip.kind, {6, 0, 0}, 0, trip.to);
    // A zone for another kind is never chosen.
    Zone("Other", trip.kind == ItemType::Board ? ItemType::Log : ItemType::Board, {0, 0, 6}, 0,
         trip.kind == ItemType::Board ? ContainerType::Draw_Logs : ContainerType::Draw_Boards);
    Start();
    Run(1.05f);
    HelperBehaviour* h = Helper(0);
    EXPECT_EQ(h->GetCapacity(), 4);
    EXPECT_EQ(h->GetDrawContainer(), zone);

    // The loads it carries, trip by trip.
    std::vector<int> loads;
    int carried = 0;
    // At 60 frames a second this gives up after 50 simulated seconds, so a stuck helper fails the
    // checks below instead of hanging the test.
    for (int frame = 0; frame < 60 * 50 && zone->GetItemsCount() < 10; ++frame) {
        engine.Frame(1.0f / 60);
        const int now = h->GetHelperContainer()->GetItemsCount();
        // Keeps the peak of the current trip. While the stack goes 1, 2, 3, 4 and back down,
        // carried stays at 4, and it is recorded once the stack is empty again.
        if (now > carried) carried = now;
        if (now == 0 && carried > 0) {
            loads.push_back(carried);
            carried = 0;
        }
    }
    // Gives the helper time to look for another job and find none before its state is read.
    Run(1);
    // Ten items at four a trip: 4 + 4 leaves 2 for the last one.
    EXPECT_EQ(loads, (std::vector<int>{4, 4, 2}));
    EXPECT_EQ(zone->GetItemsCount(), 10);
    EXPECT_TRUE(source->IsEmpty());
    // Nothing left to carry: it waits where it dropped the last load and keeps looking.
    EXPECT_EQ(h->GetState(), HelperState::Waiting);
    // The 1.5 along z is the offset Place() gives the stand point, so the helper is measured
    // against that point and not against the zone itself.
    EXPECT_LT(Distance(h->transform().Position(), zone->transform().Position() + Vec3{0, 0, 1.5f}),
              HelperBehaviour::kStoppingDistance + 0.05f);
}

// Each row pairs a source and a zone of the same kind. The lambda at the end supplies the suffix,
// as in Kinds/HelperTripsTest, then the test's name, then /Boards.
INSTANTIATE_TEST_SUITE_P(Kinds, HelperTripsTest,
                         ::testing::Values(Trip{"Boards", ContainerType::Production_Saw,
                                                ContainerType::Draw_Boards, ItemType::Board},
                                           Trip{"Paper", ContainerType::Production_Paper,
                                                ContainerType::Draw_Paper, ItemType::Paper},
                                           Trip{"Logs", ContainerType::Production_Logs,
                                                ContainerType::Draw_Logs, ItemType::Log}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpersTest, SpeedAndLoadPurchasesMakeHiredHelpersFasterAndStronger) {
    Source("Saw", ItemType::Board, {0, 0, -12}, 30);
    Zone("Shelf", ItemType::Board, {0, 0, 12});
    Start();
    Run(1.05f);
    HelperBehaviour* h = Helper(0);
    ASSERT_EQ(h->GetState(), HelperState::Working);
    EXPECT_FLOAT_EQ(h->Agent()->Speed(), 2.5f);
    // Distance is taken in a straight line, so it equals the path walked only while the helper
    // keeps one direction. The far-apart places leave room for both measurements, about 2.5 + 3.5
    // = 6 units.
    Vec3 before = h->transform().Position();
    Run(1);
    EXPECT_NEAR(Distance(h->transform().Position(), before), 2.5f, 0.1f);

    // Two levels at 0.5 each: 2.5 + 1.0 = 3.5. The agent must have the new speed before another
    // frame runs.
    speed->Upgrade();
    speed->Upgrade();
    EXPECT_FLOAT_EQ(h->Agent()->Speed(), 3.5f);
    before = h->transform().Position();
    Run(1);
    EXPECT_NEAR(Distance(h->transform().Position(), before), 3.5f, 0.1f);

    // Bought while the helper is still on its way, so the very first pick-up must already use the
    // new limit of five.
    load->Upgrade();
    EXPECT_EQ(h->GetCapacity(), 5);
    ASSERT_TRUE(RunUntil([&] { return h->GetHelperContainer()->GetItemsCount() == 5; }, 20));
}

TEST_F(HelpersTest, PurchasesDressTheHelpersUpThreeQuartersOfASecondLater) {
    Source("Saw", ItemType::Board, {0, 0, 0}, 30);
    Zone("Shelf", ItemType::Board, {6, 0, 0});
    Start();
    Run(1.05f);
    HelperBehaviour* h = Helper(0);
    // While the speed record is at level 0, no purchase changes clothes.
    load->Upgrade();
    // A full second is longer than the 0.75 delay, so a change wrongly started by the load
    // purchase would show by now.
    Run(1);
    EXPECT_TRUE(Outfit(h, "Cap")->ActiveSelf());
    EXPECT_FALSE(Outfit(h, "Helmet")->ActiveSelf());
    EXPECT_FALSE(h->fx->IsPlaying());

    speed->Upgrade();
    // 0.7 and then 0.8 seconds after the purchase bracket the three quarters of a second.
    Run(0.7f);
    EXPECT_TRUE(Outfit(h, "Cap")->ActiveSelf());
    Run(0.1f);
    EXPECT_FALSE(Outfit(h, "Cap")->ActiveSelf());
    EXPECT_TRUE(Outfit(h, "Helmet")->ActiveSelf());
    EXPECT_TRUE(h->fx->IsPlaying());

    // With speed now above level 0, the same kind of purchase that changed nothing before moves
    // the helper on to the vest, stage 2.
    load->Upgrade();
    Run(0.8f);
    EXPECT_FALSE(Outfit(h, "Helmet")->ActiveSelf());
    EXPECT_TRUE(Outfit(h, "Vest")->ActiveSelf());
    // A later speed purchase keeps the best outfit on rather than putting the helmet over the vest.
    speed->Upgrade();
    Run(0.8f);
    EXPECT_FALSE(Outfit(h, "Helmet")->ActiveSelf());
    EXPECT_TRUE(Outfit(h, "Vest")->ActiveSelf());
    EXPECT_EQ(h->ClothingStage(), 2);

    // A helper hired once speed has been bought wears stage 1 from the start, without the sparkle.
    count->Upgrade();
    HelperBehaviour* hired = Helper(1);
    EXPECT_FALSE(Outfit(hired, "Cap")->ActiveSelf());
    EXPECT_TRUE(Outfit(hired, "Helmet")->ActiveSelf());
    EXPECT_FALSE(hired->fx->IsPlaying());
}

TEST_F(HelpersTest, TheEmptiestOpenZoneForTheKindIsChosenAnEmptyOneFirst) {
    count->Level = 5;
    Source("Saw", ItemType::Board, {0, 0, 0}, 30, ContainerType::Production_Saw, 5);
    Zone("Three", ItemType::Board, {6, 0, 0}, 3);
    DrawContainer* one = Zone("One", ItemType::Board, {-6, 0, 0}, 1);
    DrawContainer* closed = Zone("Closed", ItemType::Board, {0, 0, 8}, 0);
    // The closed zone holds nothing, so it would win over the one with a single board if being
    // open did not count.
    closed->IsOpened = false;
    Start();
    Run(1.05f);
    // All five choose before anyone has delivered, so the counts they compare are still 3 and 1.
    for (HelperBehaviour* h : controller->Helpers()) EXPECT_EQ(h->GetDrawContainer(), one);

    // Builds a second scene inside the same test. Every pointer taken from the first one is dead
    // from here on, and the framework's own TearDown() later ends the second.
    TearDown();
    SetUp();
    count->Level = 5;
    Source("Saw", ItemType::Board, {0, 0, 0}, 30, ContainerType::Production_Saw, 5);
    Zone("Three", ItemType::Board, {6, 0, 0}, 3);
    Zone("One", ItemType::Board, {-6, 0, 0}, 1);
    // At 8 units this zone is farther from the saw than the other two at 6, so it can only be
    // picked for being empty.
    DrawContainer* empty = Zone("Empty", ItemType::Board, {0, 0, 8}, 0);
    Start();
    Run(1.05f);
    for (HelperBehaviour* h : controller->Helpers()) EXPECT_EQ(h->GetDrawContainer(), empty);
}

TEST_F(HelpersTest, WhenItsSourceIsEmptiedOnTheWayTheHelperStopsAndGetsANewJobInTheSameFrame) {
    test_support::Subscriptions held;
    ProductionContainer* a = Source("A", ItemType::Board, {-8, 0, 0}, 5);
    ProductionContainer* b = Source("B", ItemType::Board, {8, 0, 0}, 5);
    Zone("Shelf", ItemType::Board, {0, 0, 10});
    Start();
    Run(1.05f);
    HelperBehaviour* h = Helper(0);
    auto* target = static_cast<ProductionContainer*>(h->ClaimContainer());
    // Either stack is a fair choice, as both hold 5 and stand 8 from the middle. The test goes on
    // with whichever was picked.
    ASSERT_TRUE(target == a || target == b);
    ProductionContainer* other = target == a ? b : a;
    PointView* spot = h->GetTargetPoint();
    // At 2.5 units a second this is about 1.25 units of walking, so the helper is under way but
    // not there yet.
    Run(0.5f);

    // The worker takes the whole stack; the moment it is empty the helper is given the other one.
    auto* worker = Stack<Container>("Worker", ContainerType::Player, 10, {0, 0, -5});
    // The worker is made after Start(), so it gets its pool and is initialised by hand, in that
    // order.
    worker->GetPool(handler);
    worker->Init();
    Container* claimedWhenEmptied = nullptr;
    Vec3 stoppedAt;
    // Reads the claim inside the event itself: by then it must already be the other stack, which a
    // check on a later frame could not prove. The handler writes to locals by reference, so it
    // must not fire after the test body returns.
    held += target->OnEmpty.Add([&](Container*) {
        claimedWhenEmptied = h->ClaimContainer();
        stoppedAt = h->transform().Position();
    });
    target->DrawFromTo(5, worker);
    ASSERT_TRUE(RunUntil([&] { return claimedWhenEmptied != nullptr; }, 2));
    EXPECT_EQ(claimedWhenEmptied, other);
    EXPECT_EQ(h->GetState(), HelperState::Working);
    // The abandoned claim point has to be given back, or no other helper could stand there.
    EXPECT_TRUE(spot->IsFree());
    EXPECT_TRUE(RunUntil([&] { return h->GetHelperContainer()->GetItemsCount() == 4; }, 20));
    // The helper takes its full load of 4 out of 5.
    EXPECT_EQ(other->GetItemsCount(), 1);
}

TEST_F(HelpersTest, WithNothingToFetchOrNowhereToStandTheHelperLooksAgainEveryHalfSecond) {
    ProductionContainer* source = Source("Saw", ItemType::Board, {0, 0, 0}, 0);
    Zone("Shelf", ItemType::Board, {6, 0, 0});
    Start();
    eng::LogCapture log;
    Run(1.05f);
    HelperBehaviour* h = Helper(0);
    EXPECT_EQ(h->GetState(), HelperState::Waiting);

    // Goods arrive: the next look finds them, half a second at most later.
    Fill(source, ItemType::Board, 3);
    // Filling the stack does not wake the helper; it finds the goods only at its next timed look.
    // The 0.52 below is that half second plus a small margin.
    EXPECT_EQ(h->GetState(), HelperState::Waiting);
    ASSERT_TRUE(RunUntil([&] { return h->GetState() == HelperState::Working; }, 0.52f));
    EXPECT_EQ(h->ClaimContainer(), source);

    // Back with nothing to fetch (the worker took it all), and every claim point taken: no walk to nowhere.
    auto* worker = Stack<Container>("Worker", ContainerType::Player, 5, {0, 0, -5});
    worker->GetPool(handler);
    worker->Init();
    source->DrawFromTo(3, worker);
    ASSERT_TRUE(RunUntil([&] { return h->GetState() == HelperState::Waiting; }, 0.5f));
    PointView* spot = points->GetPoint(PointType::ClaimPoint);
    // This is the only claim point in the scene, so reserving it leaves goods in the stack but
    // nowhere to stand.
    spot->SetReserved(true);
    Fill(source, ItemType::Board, 3);
    // Long enough for repeated looks, each of which has to end in waiting without an attempt to
    // walk to a missing target.
    Run(1.0f);
    EXPECT_EQ(h->GetState(), HelperState::Waiting);
    EXPECT_FALSE(log.Contains("Target is null"));

    spot->SetReserved(false);
    EXPECT_EQ(h->GetState(), HelperState::Waiting);
    EXPECT_TRUE(RunUntil([&] { return h->GetState() == HelperState::Working; }, 0.52f));
    EXPECT_EQ(h->ClaimContainer(), source);
}

TEST_F(HelpersTest, AHelperArrivingWhileTheStackIsBeingTakenFromWaitsASecondAndTakesWhatIsLeft) {
    ProductionContainer* source = Source("Saw", ItemType::Board, {0, 0, 0}, 20);
    Zone("Shelf", ItemType::Board, {6, 0, 0});
    Start();
    auto* worker = Stack<Container>("Worker", ContainerType::Player, 20, {0, 0, -5});
    worker->GetPool(handler);
    worker->Init();
    Run(1.05f);
    HelperBehaviour* h = Helper(0);
    // Less than 1 unit from the claim point, the helper needs under 0.4 seconds more at 2.5 a
    // second, so it arrives while the twelve boards are still being moved.
    ASSERT_TRUE(RunUntil(
        [&] { return Distance(h->transform().Position(), h->GetTargetPoint()->transform().Position()) < 1; },
        5));
    // The worker starts a long pick-up just before the helper gets there.
    source->DrawFromTo(12, worker);
    ASSERT_TRUE(RunUntil([&] { return h->GetState() == HelperState::Waiting; }, 2));
    const double arrived = engine.time().time;
    // Shows that the wait comes from the pick-up in progress and not from an empty stack.
    EXPECT_TRUE(source->IsDrawing());
    ASSERT_TRUE(RunUntil([&] { return h->GetHelperContainer()->GetItemsCount() > 0; }, 3));
    // The wait lasts a second; 0.99 leaves room for rounding in the summed frame times.
    EXPECT_GE(engine.time().time - arrived, 0.99);
    EXPECT_TRUE(RunUntil([&] { return h->GetHelperContainer()->GetItemsCount() == 4; }, 1));
    EXPECT_EQ(worker->GetItemsCount(), 12);
    // 20 boards less 12 for the worker and 4 for the helper.
    EXPECT_EQ(source->GetItemsCount(), 4);
}

}  // namespace
