// The star flight: every particle of the star emitter that is about to expire becomes an icon from the icon
// pool at the particle's place, flies to the level bar's landing place and goes back to the pool.
#include "ProgressFixture.h"
#include "common/CommonTypes.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "progress/ProgressParticleController.h"
#include "progress/ProgressTypes.h"
#include "progress/UIVisualConfig.h"
#include "progress/UIVisualItem.h"
#include "progress/UIVisualItemsPool.h"
#include "tutorial/TutorialTypes.h"
#include "ui/ScreenSpace.h"
#include "ui/UIMoveTarget.h"
#include "ui/UiGameTypes.h"
#include "world/PoolHandler.h"
#include "world/WorldTypes.h"

namespace {

// Drives the star emitter by hand and follows its particles as they turn into pooled icons. The
// set-up builds a landing place, an icon template with one look per kind, a pool of four icons and
// an emitter that makes no particles at a steady rate. Tests then emit three particles, advance
// time and count the active icons under the pool object. The pool must be initialized before the
// stars receive its handler, and component types must be registered before that.
class StarFlightTest : public ProgressFixture {
  protected:
    void SetUp() override {
        // Pools copy their template through the content registry.
        RegisterCommonTypes();
        eng::RegisterUiTypes();
        RegisterWorldTypes();
        RegisterUiGameTypes();
        RegisterTutorialTypes();
        RegisterProgressTypes();
        StartScene(0);
        landing = Node("StarLanding");
        landing->AddComponent<UIMoveTarget>()->targetType = UITargetType::Stars;
        landing->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0, 800});

        // The icon template: one look per kind.
        eng::GameObject* iconTemplate = scene->CreateObject("IconTemplate");
        iconTemplate->AddComponent<eng::RectTransform>();
        for (UITargetType type : {UITargetType::Money, UITargetType::Stars}) {
            eng::GameObject* look = scene->CreateObject(ToString(type), iconTemplate);
            // Looks start hidden, so a visible one later proves that the flight chose it by kind.
            look->SetActive(false);
            auto* config = look->AddComponent<UIVisualConfig>();
            config->TargetType = type;
            // The config sits on the very object it shows and hides.
            config->Visual = look;
        }
        auto* templateView = iconTemplate->AddComponent<UIVisualItem>();
        iconTemplate->SetActive(false);
        eng::GameObject* poolObject = scene->CreateObject("Pools");
        pool = poolObject->AddComponent<UIVisualItemsPool>();
        pool->baseView = templateView;
        // One more than the three particles a test emits.
        pool->itemCount = 4;
        handler = poolObject->AddComponent<PoolHandler>();
        handler->pools = {pool};
        handler->Initialize();

        // The component may not have looked up its emitter yet at this point, so the particle
        // system on the same object is the fallback.
        emitter =
            stars->Emitter() ? stars->Emitter() : stars->gameObject().GetComponent<eng::ParticleSystem>();
        // Equal bounds give every particle exactly 0.3 seconds, and zero speed keeps it where it
        // was emitted, so the timings in the tests are exact.
        emitter->startLifetime = {0.3f, 0.3f};
        emitter->startSpeed = {0, 0};
        emitter->rateOverTime = 0;
        stars->UI = true;
        stars->gameObject().transform().SetPosition({500, 900, 0});

        StartProgress();
        stars->ClaimScreenSpaceCanvas(screen);
        stars->GetPool(handler);
    }
    // Counts direct children only, so it relies on icons staying parented to the pool object while
    // they fly. Idle icons are inactive and are skipped.
    int IconsOut() const {
        int n = 0;
        for (auto& child : pool->gameObject().Children())
            if (child->ActiveSelf() && child->GetComponent<UIVisualItem>()) ++n;
        return n;
    }

    eng::GameObject* landing = nullptr;
    UIVisualItemsPool* pool = nullptr;
    PoolHandler* handler = nullptr;
    eng::ParticleSystem* emitter = nullptr;
};

TEST_F(StarFlightTest, ExpiringParticlesFlyToTheBarAndReturnToThePool) {
    stars->Play();
    emitter->Emit(3);
    Run(0.1f);
    EXPECT_EQ(IconsOut(), 0) << "particles still alive";
    // 0.35 seconds have now passed in total, just over the 0.3 second lifetime, so all three have
    // expired while their icons are still on the way.
    Run(0.25f);
    EXPECT_GE(IconsOut(), 3) << "each particle in its last moment became an icon";
    UIVisualItem* icon = nullptr;
    // Keeps the last active icon; any of them would do. The pointer is used again after landing,
    // which works because the pool keeps its icons instead of destroying them.
    for (auto& child : pool->gameObject().Children())
        if (child->ActiveSelf()) icon = child->GetComponent<UIVisualItem>();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->ItemConfig(), nullptr);
    EXPECT_EQ(icon->ItemConfig()->TargetType, UITargetType::Stars);
    EXPECT_TRUE(icon->ItemConfig()->Visual->ActiveSelf());

    Run(1.1f);
    EXPECT_EQ(IconsOut(), 0) << "every icon landed and went back";
    // Read after the icon went back: returning it leaves its position alone, so it still shows
    // where the flight ended.
    const eng::Vec3 at = icon->gameObject().transform().Position();
    const eng::Vec3 target = landing->transform().Position();
    EXPECT_NEAR(at.x, target.x, 0.5f);
    EXPECT_NEAR(at.y, target.y, 0.5f);
    EXPECT_FALSE(icon->ItemConfig()->Visual->ActiveSelf()) << "its look is hidden in the pool";
}

TEST_F(StarFlightTest, WithoutAPoolNothingFlies) {
    // Replaces the handler given in the set-up, leaving the rest of the scene as it was.
    stars->GetPool(nullptr);
    stars->Play();
    emitter->Emit(3);
    // Longer than the 0.3 second lifetime, so the particles do expire and a count of 0 cannot mean
    // they are still alive.
    Run(0.5f);
    EXPECT_EQ(IconsOut(), 0);
}

}  // namespace
