/*
 * Base for the player tests: SetUp builds the services first and the worker last, because the
 * worker's components are given pointers to the records, controllers and camera rig made before
 * him. A test then places its pads and piles, calls Bootstrap to hand the services round, and
 * drives time with Run or RunListening. Bootstrap reaches only what is in the scene when it is
 * called, so placing normally comes first. The scene owns the objects and the fixture keeps plain
 * pointers to them, while the stat records and animator controllers belong to the fixture itself.
 */
#pragma once
// A small mill scene built in code: in-memory stores, an item pool, a ground plane, a joystick, a camera rig,
// the currency and a sound player, and the worker laid out as content lays him out (collider and
// interaction on one object, the animated body below it, the carried stack, the money point and counter,
// two feet). The services reach the worker in the bootstrap's order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTestKit.h"
#include "StatRecords.h"
#include "Subscriptions.h"
#include "bootstrap/CharactersInitializer.h"
#include "common/CommonTypes.h"
#include "common/Enums.h"
#include "common/GameLayers.h"
#include "common/GameSession.h"
#include "economy/CurrencySystem.h"
#include "economy/SaveSystem.h"
#include "economy/Upgradable.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/RigWeights.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Joystick.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/Haptics.h"
#include "platform/stores/GameStores.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Text.h"
#include "player/AnimationsController.h"
#include "player/Character.h"
#include "player/CharacterHandsController.h"
#include "player/CharacterInitializer.h"
#include "player/InteractionBehaviour.h"
#include "player/MoneyPickShow.h"
#include "player/PlayerTypes.h"
#include "presentation/SoundSystem.h"
#include "tutorial/TutorialTypes.h"
#include "ui/UiGameTypes.h"
#include "world/CollectableItem.h"
#include "world/ItemsPool.h"
#include "world/PlayerContainer.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"
#include "world/ViewConfig.h"
#include "world/WorldTypes.h"

class PlayerFixture : public ::testing::Test {
  protected:
    // Half the fixedDeltaTime that SetUp sets; Run(1) makes 100 frames of this length.
    static constexpr float kDt = 0.01f;
    // Twice the 4 places backStack grants at level 0, so the upgrade and not the number of points
    // limits the load. Level 2 would use them all: 4 + 2 * 2 = 8.
    static constexpr int kStackPoints = 8;

    // The stores open before SaveSystem::Init, and the scene is made active before objects are
    // created in it. A derived SetUp that wants no hand-built worker has to clear buildWorker
    // before it calls this one.
    void SetUp() override {
        // Copying templates (the item pool, the dust) goes through the registry.
        RegisterCommonTypes();
        RegisterWorldTypes();
        RegisterUiGameTypes();
        RegisterTutorialTypes();
        RegisterPlayerTypes();
        eng::RegisterRenderTypes();
        eng::RegisterParticleTypes();
        eng::RegisterPhysicsTypes();
        eng::RegisterAnimTypes();
        eng::RegisterAudioTypes();
        GameSession::Of(engine).inputBlocked = false;
        eng::Haptics::Of(engine).ResetCount();
        eng::GameStores::Of(engine).OpenInMemory();
        // The engine takes ownership, so the pointer fetched on the next line holds only until
        // another scene is made active.
        engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
        scene = engine.ActiveScene();
        engine.time().fixedDeltaTime = 0.02f;
        auto* save = scene->CreateObject("SaveSystem")->AddComponent<SaveSystem>();
        save->Init();

        MakePools();
        MakeGround();
        joystick = scene->CreateObject("Joystick")->AddComponent<eng::Joystick>();
        cameraRig = scene->CreateObject("CameraRig");
        currency = scene->CreateObject("Currency")->AddComponent<CurrencySystem>();
        MakeSounds();
        MakeController();
        walkSpeed = Record(4.5f, 0.5f, 1);  // 5 units per second
        backStack = Record(4, 2, 0);        // 4 places
        if (buildWorker) MakeWorker();
    }

    // gtest calls this before the fixture's members are destroyed, so the engine is still there to
    // drop its tweens and close its stores.
    void TearDown() override {
        eng::TweenEngine::Of(engine).Clear();
        eng::GameStores::Of(engine).Close();
        GameSession::Of(engine).inputBlocked = false;
    }

    // The hand-overs of the bootstrap, in its order: pools, the player, the currency, sound.
    void Bootstrap(int soft = 0) {
        // A container placed after this call gets no pool from here; its test has to call GetPool
        // itself.
        for (auto* c : scene->FindAll<IPoolClaimer>()) c->GetPool(handler);
        characters->Initialize();
        currency->Initialize();
        // The opening balance goes in before the currency is handed to the components, so they
        // first meet it with the money already there. Zero adds nothing at all.
        if (soft) currency->AddCurrency(CurrencyType::Soft, soft);
        for (auto* c : scene->FindAll<ICurrencyComponent>()) c->SetCurrencySystem(currency);
        for (auto* c : scene->FindAll<ISoundPlayer>()) c->InitSound(sounds);
    }

    void Run(float seconds) {
        // The sum of float steps can end just short of the target, and the small margin keeps that
        // from adding a frame: Run(0.3f) makes 30 frames, not 31.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) engine.Frame(kDt);
    }
    // Runs, noting the pitch of every sound the sound player starts, in order.
    std::vector<float> RunListening(float seconds) {
        // Play counts are noted before the first frame, so sounds started earlier are left out of
        // the result.
        std::vector<float> pitches;
        std::vector<int> seen(sounds->_sources.size());
        for (std::size_t i = 0; i < seen.size(); ++i) seen[i] = sounds->_sources[i]->PlayCount();
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            engine.Frame(kDt);
            for (std::size_t i = 0; i < seen.size(); ++i) {
                eng::AudioSource* s = sounds->_sources[i];
                // A source is looked at once per frame: it adds at most one pitch per frame, and
                // pitches from the same frame come in the order of the sources.
                if (s->PlayCount() != seen[i]) pitches.push_back(s->LastPitch());
                seen[i] = s->PlayCount();
            }
        }
        return pitches;
    }
    // The stick stays where it is put over the following frames, so a test sets it once and the
    // worker keeps walking until ReleaseStick.
    void Stick(float h, float v) { engine.input().SetExternalStick(eng::Vec2{h, v}); }
    void ReleaseStick() { engine.input().SetExternalStick(std::nullopt); }

    Upgradable* Record(float start, float increment, int level) {
        // The number is one more than the records held so far, so walkSpeed, the first, is
        // Record1. The value grows from start by increment per level: 4.5 + 0.5 * 1 = 5 for
        // walkSpeed.
        const std::string name = "Record" + std::to_string(records.size() + 1);
        return records.Add(engine, {.name = name, .start = start, .increment = increment, .level = level});
    }

    // A trigger volume of `size` on the collectables' layer, `at` on the ground.
    eng::GameObject* Volume(const std::string& name, eng::Vec3 at, eng::Vec3 size = {2, 1, 2}) {
        eng::GameObject* o = scene->CreateObject(name);
        o->transform().SetPosition(at);
        test_support::MakeCollectVolume(*o, size);
        return o;
    }

    // A container of `points` plain places on a volume, its pools handed over and initialised.
    template <class C>
    C* Place(const std::string& name, ContainerType type, eng::Vec3 at, int points) {
        // The pool and Init are left to the caller: MoneyPile calls GetPool and Init at once,
        // while a pile placed before Bootstrap can wait for it and be initialised afterwards.
        // Either way this comes before Fill.
        eng::GameObject* o = Volume(name, at);
        auto* c = o->AddComponent<C>();
        c->containerType = type;
        test_support::AddStackedPoints(*scene, *c, points, 0.3f);
        return c;
    }

    void Fill(Container* c, ItemType kind, int count) {
        for (int i = 0; i < count; ++i) c->ForceMoveToContainer(itemsPool->GetItem(kind));
    }
    // Puts the worker somewhere at once, as walking there would.
    void MoveWorker(eng::Vec3 to) { worker->transform().SetPosition(to); }

    PlayerContainer* Stack() const { return interaction->GetPlayerContainer(); }
    // Needs the hand-built worker, since MakeWorker is what sets body; PrefabTest leaves it null.
    float AnimatorSpeed() const { return body->GetFloat("Speed"); }

    // Shared data outlives the scene, as assets do.
    test_support::StatRecords records;
    // The animator and Character hold raw pointers into these. Members are destroyed in reverse
    // order of declaration, so standing before the engine makes them outlive it.
    std::unique_ptr<eng::AnimatorController> normalController, jetController;
    eng::Engine engine;
    eng::Scene* scene = nullptr;
    PoolHandler* handler = nullptr;
    ItemsPool* itemsPool = nullptr;
    eng::Joystick* joystick = nullptr;
    eng::GameObject* cameraRig = nullptr;
    CurrencySystem* currency = nullptr;
    SoundSystem* sounds = nullptr;
    Upgradable* walkSpeed = nullptr;
    Upgradable* backStack = nullptr;

    // MakeWorker fills the members from here to feet. With buildWorker false they start null or
    // empty, and the derived fixture must set at least characters before Bootstrap, which calls it
    // unchecked. PrefabTest sets the components it finds, but not graphics, jet, body, leftHand,
    // counter, counterText or feet.
    CharactersInitializer* characters = nullptr;
    eng::GameObject* worker = nullptr;
    eng::GameObject* graphics = nullptr;
    eng::GameObject* jet = nullptr;
    eng::Animator* body = nullptr;
    eng::RigWeights* rig = nullptr;
    eng::GameObject* leftHand = nullptr;
    Character* character = nullptr;
    CharacterHandsController* hands = nullptr;
    CharacterInitializer* steps = nullptr;
    InteractionBehaviour* interaction = nullptr;
    MoneyPickShow* counter = nullptr;
    eng::Text* counterText = nullptr;
    std::vector<eng::GameObject*> feet;
    // Tests of the authored worker leave the hand-built one out.
    bool buildWorker = true;
    // Declared last and so destroyed first, while the engine still exists.
    test_support::Subscriptions held;

  private:
    // The item template and the pool's settings are in place, and the pool is listed in the
    // handler, before Initialize runs. Tests compare listOfItems with CreatedCount to see that
    // every item has come back.
    void MakePools() {
        CollectableItem* collectable = test_support::MakeItemTemplate(*scene, true);
        eng::GameObject* pools = scene->CreateObject("Pools");
        handler = pools->AddComponent<PoolHandler>();
        itemsPool = scene->CreateObject("Items", pools)->AddComponent<ItemsPool>();
        itemsPool->itemCount = 60;
        itemsPool->baseView = collectable;
        handler->pools.push_back(itemsPool);
        handler->Initialize();
    }

    void MakeGround() {
        eng::GameObject* ground = scene->CreateObject("Ground");
        ground->SetLayer(GameLayers::GROUND_LAYER);
        // The box is 1 high and centred half a unit down, so its top lies at y = 0. It reaches 30
        // units from the origin along x and z, which bounds where tests can put pads and walk the
        // worker.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<eng::BoxCollider>()->size = {60, 1, 60};
    }

    void MakeSounds() {
        sounds = scene->CreateObject("Sounds")->AddComponent<SoundSystem>();
        for (int i = 0; i < 12; ++i)
            sounds->_sources.push_back(
                scene->CreateObject("Source", &sounds->gameObject())->AddComponent<eng::AudioSource>());
        // Only these two sounds have a clip; a test that listens for another must add its entry.
        // The first element spells out std::pair so that the list's type can be deduced, and the
        // second is converted to it.
        for (auto [type, clip] :
             {std::pair{GameSoundType::PickUp, "pickup"}, {GameSoundType::MoneyDraw, "money_draw"}}) {
            GameSound s;
            s.Type = type;
            s.Clip = {eng::AudioClip::Named(clip)};
            sounds->_sounds.push_back(s);
        }
    }

    // Both controllers have the same parameters and states except for the name of the moving
    // state, Walk or Fly, so the state's name tells a test which controller is in use.
    static std::unique_ptr<eng::AnimatorController> Controller(const char* walk) {
        auto c = std::make_unique<eng::AnimatorController>();
        c->parameters = {{"Speed", eng::AnimatorParameterType::Float},
                         {"Hit", eng::AnimatorParameterType::Trigger},
                         {"Carry", eng::AnimatorParameterType::Bool}};
        eng::AnimatorState idle;
        idle.name = "Idle";
        eng::AnimatorState moving;
        moving.name = walk;
        moving.length = 0.8f;
        // A work motion whose hit moment calls the wrapper's Punch.
        eng::AnimatorState chop;
        chop.name = "Chop";
        chop.loop = false;
        chop.events = {{0.5f, "Punch"}};
        // The states are copied in here, so they have to be filled before this line.
        c->states = {idle, moving, chop};
        return c;
    }
    void MakeController() {
        // Has to run before MakeWorker, which passes on the raw pointers.
        normalController = Controller("Walk");
        jetController = Controller("Fly");
    }

    // Builds the objects first and links the components at the end, because the links point to
    // children made along the way.
    void MakeWorker() {
        eng::GameObject* group = scene->CreateObject("Characters");
        characters = group->AddComponent<CharactersInitializer>();

        worker = scene->CreateObject("Worker", group);
        test_support::MakeWorkerBody(*worker);
        auto* motor = worker->AddComponent<eng::CharacterMotor>();
        motor->radius = 0.4f;
        worker->AddComponent<eng::AudioSource>();
        rig = worker->AddComponent<eng::RigWeights>();
        // The arm set up below refers to these layers by name, so the strings must match. The
        // authored worker names his differently, LeftArm instead of LeftArmReach.
        rig->AddLayer("LeftArmReach");
        rig->AddLayer("LeftArmTurn");

        character = worker->AddComponent<Character>();
        hands = worker->AddComponent<CharacterHandsController>();
        steps = worker->AddComponent<CharacterInitializer>();
        interaction = worker->AddComponent<InteractionBehaviour>();

        graphics = scene->CreateObject("Graphics", worker);
        body = graphics->AddComponent<eng::Animator>();
        body->runtimeAnimatorController = normalController.get();
        graphics->AddComponent<AnimationsController>();
        for (const char* f : {"LeftFoot", "RightFoot"}) {
            eng::GameObject* foot = scene->CreateObject(f, graphics);
            foot->transform().SetLocalPosition({0, 0.5f, 0});  // off the ground until a test puts it down
            // Kept left then right: StepsTest expects the probe at index i to hang under feet[i].
            feet.push_back(foot);
        }
        leftHand = scene->CreateObject("LeftHandTarget", graphics);
        leftHand->transform().SetLocalPosition({-0.3f, 1, 0});

        jet = scene->CreateObject("Jet", worker);
        jet->SetActive(false);

        eng::GameObject* back = scene->CreateObject("Back", worker);
        back->transform().SetLocalPosition({0, 1, -0.4f});
        eng::GameObject* stackObject = scene->CreateObject("Stack", worker);
        auto* stack = stackObject->AddComponent<PlayerContainer>();
        stack->containerUpgradable = backStack;
        stack->firstPoint = back;
        for (int i = 0; i < kStackPoints; ++i) {
            auto* p =
                scene->CreateObject("Place" + std::to_string(i), stackObject)->AddComponent<PointView>();
            // Starting heights only: place 0 is level with the Back anchor at 1, and place 7 is at
            // 2.75.
            p->transform().SetLocalPosition({0, 1 + 0.25f * static_cast<float>(i), -0.4f});
            stack->containerPoints.push_back(p);
        }

        auto* moneyPoint = scene->CreateObject("MoneyPoint", worker)->AddComponent<PointView>();
        moneyPoint->transform().SetLocalPosition({0, 1.5f, 0});
        eng::GameObject* counterObject = scene->CreateObject("Counter", worker);
        counterObject->transform().SetLocalPosition({0.2f, 1.8f, 0});
        counterText = counterObject->AddComponent<eng::Text>();
        counter = counterObject->AddComponent<MoneyPickShow>();
        counter->text = counterText;

        // The rig is never turned here, and tests count on Stick(0, 1) walking the worker along
        // +z.
        character->externalAxis = cameraRig;
        character->jet = jet;
        character->normal = normalController.get();
        character->jetpack = jetController.get();
        character->graphics = graphics;
        character->upgradable = walkSpeed;

        HandRigController arm;
        arm.HandTarget = leftHand;
        arm.Rig = "LeftArmReach";
        arm.Rotator = "LeftArmTurn";
        arm.Position = {-0.25f, 1.2f, 0.35f};
        arm.EulerAngles = {-80, 0, 0};
        // The list takes a copy, so changes to arm after this line would not reach the hands.
        hands->controllers = {arm};

        interaction->moneyPickPoint = moneyPoint;
        interaction->moneyPick = counter;
        interaction->character = character;
    }
};
