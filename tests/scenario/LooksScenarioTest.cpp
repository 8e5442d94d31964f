// The shipped map as the camera sees it: the paid share of a price pad fills inside the pad's top and the
// scene in front of the pad (the worker standing on it) hides the fill; the tree stands where it was put
// while the lumberjacks chop at it; a celebration showers the worker with confetti; a sale rises as "+N"
// and pickups squash the worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Scenario.h"
#include "common/GamePause.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/FloatingTexts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "presentation/Celebration.h"
#include "world/Container.h"

using eng::Vec2;
using eng::Vec3;

namespace {

// Twice the signed area of triangle abc; positive when c lies left of a->b on screen.
float Cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether p lies inside the convex quad q (either winding), with `slack` pixels to spare.
bool InsideQuad(const Vec2 (&q)[4], Vec2 p, float slack) {
    float sign = Cross(q[0], q[1], q[2]) > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = q[i], b = q[(i + 1) % 4];
        float edge = (b - a).Length();
        if (sign * Cross(a, b, p) < -slack * edge) return false;
    }
    return true;
}

float QuadArea(const Vec2 (&q)[4]) {
    return 0.5f * std::fabs(Cross(q[0], q[1], q[2]) + Cross(q[0], q[2], q[3]));
}

}  // namespace

TEST(LooksScenarioTest, FillStaysInsideItsPadAndIsHiddenByWhatStandsOnIt) {
    Scenario s(1);
    s.RunUntil(0.2);
    ASSERT_TRUE(SeeThroughTheCamera(s));
    eng::Camera* camera = eng::Camera::Main(s.engine());
    eng::UiSystem* ui = eng::UiSystem::Of(&s.engine());

    const char* pads[] = {"pad_log_yard", "pad_shop", "pad_saw"};
    // One pad at a time shows a fill, so the fill in the list is that pad's.
    for (const char* id : pads)
        s.Find(id)->Find("Frame/Canvas/Fill")->GetComponent<eng::Image>()->fillAmount = 0;
    for (const char* id : pads) {
        SCOPED_TRACE(id);
        eng::GameObject* pad = s.Find(id);
        ASSERT_NE(pad, nullptr);
        for (eng::GameObject* o = pad; o; o = o->Parent()) o->SetActive(true);
        auto* base = pad->Find("Frame/Base")->GetComponent<eng::MeshRenderer>();
        auto* fill = pad->Find("Frame/Canvas/Fill")->GetComponent<eng::Image>();
        ASSERT_NE(base, nullptr);
        ASSERT_NE(fill, nullptr);
        eng::GameObject* frame = pad->Find("Frame");
        // The pad swells while the worker stands on it: the fill keeps inside it at either size.
        for (float swell : {1.0f, 1.3f}) {
            SCOPED_TRACE(swell);
            frame->transform().SetLocalScale(eng::Vec3::One() * swell);
            // The top face of the pad's base, on screen.
            eng::Mat4 m = base->MeshToWorld();
            Vec2 top[4];
            const Vec3 corners[4] = {
                {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}};
            for (int i = 0; i < 4; ++i) {
                Vec3 p = camera->WorldToScreenPoint(m.MultiplyPoint(corners[i]));
                top[i] = {p.x, p.y};
            }
            Vec3 centre = camera->WorldToScreenPoint(m.MultiplyPoint({0, 0.5f, 0}));

            for (float amount : {0.0f, 0.5f, 1.0f}) {
                SCOPED_TRACE(amount);
                fill->fillAmount = amount;
                const eng::DrawList& list = ui->Build();
                const eng::DrawCmd* cmd = nullptr;
                for (const eng::DrawCmd& c : list.commands)
                    if (c.fill.method == eng::FillMethod::Horizontal && c.color.g > c.color.r &&
                        c.color.g > c.color.b)
                        cmd = &c;
                if (amount == 0) {
                    EXPECT_EQ(cmd, nullptr) << "nothing paid, nothing filled";
                    continue;
                }
                ASSERT_NE(cmd, nullptr);
                // The filled part of the shape, in the command's own units, mapped to the screen.
                float w = cmd->frameSize.x * amount;
                eng::Rect r = cmd->shape;
                float right = std::min(r.Right(), w);
                const Vec2 local[4] = {{r.x, r.y}, {right, r.y}, {right, r.Bottom()}, {r.x, r.Bottom()}};
                Vec2 filled[4];
                for (int i = 0; i < 4; ++i) {
                    filled[i] = cmd->toScreen.Apply(local[i]);
                    EXPECT_TRUE(InsideQuad(top, filled[i], 1.0f))
                        << "corner " << i << " at " << filled[i].x << "," << filled[i].y
                        << " lies outside the pad";
                }
                // It covers the paid share of the pad, give or take the pad's rim.
                EXPECT_NEAR(QuadArea(filled) / QuadArea(top), amount, 0.25f * amount);
                // Drawn at the pad's depth, so what stands on the pad is drawn over it.
                ASSERT_TRUE(cmd->depthTested);
                Vec2 mid = cmd->toScreen.Apply({right * 0.5f, r.y + r.h * 0.5f});
                float depth =
                    cmd->depth.x * (right * 0.5f) + cmd->depth.y * (r.y + r.h * 0.5f) + cmd->depth.z;
                EXPECT_NEAR(depth, centre.z, 1.5f);
                EXPECT_TRUE(InsideQuad(top, mid, 0));
            }
        }
        frame->transform().SetLocalScale(eng::Vec3::One());
        fill->fillAmount = 0;
    }
}

TEST(LooksScenarioTest, TheTreeStaysWhereItStandsWhileTheLumberjacksChop) {
    // The opening pays the log yard's pad: the line starts and the first lumberjack chops.
    Scenario s(1, kMapZeroOpening);
    eng::GameObject* tree = s.Find("log_tree");
    ASSERT_NE(tree, nullptr);
    const Vec3 authored = tree->transform().Position();
    EXPECT_NEAR(authored.x, -11.6f, 1e-3f);
    EXPECT_NEAR(authored.z, 2.0f, 1e-3f);
    float furthest = 0;
    for (double t = 8; t <= 20; t += 0.25) {
        s.RunUntil(t);
        Vec3 at = tree->Find("Trunk")->transform().Position();
        furthest = std::max(furthest, Vec3{at.x - authored.x, 0, at.z - authored.z}.Length());
    }
    ASSERT_TRUE(s.Find("logline_lumber_0")->ActiveInHierarchy()) << "the yard opened and a lumberjack works";
    EXPECT_LT(furthest, 0.05f) << "the strikes only shake the trunk";
    EXPECT_EQ(Distance(tree->transform().Position(), authored), 0);
}

TEST(LooksScenarioTest, ACelebrationShowersTheWorkerWithConfettiEvenWhileTheGameIsHeld) {
    Scenario s(1);
    s.RunUntil(0.5);
    eng::GameObject* confetti = s.Find("player")->Find("Confetti");
    ASSERT_NE(confetti, nullptr);
    std::vector<eng::ParticleSystem*> systems;
    confetti->GetComponentsInChildren(systems, false);
    ASSERT_FALSE(systems.empty());
    auto alive = [&] {
        int n = 0;
        for (eng::ParticleSystem* p : systems) n += p->ParticleCount();
        return n;
    };
    EXPECT_EQ(alive(), 0);
    // A window holds the game (as the level-up window does) and asks for the celebration.
    GamePause::Of(s.engine()).Hold(GamePause::Reason::Settings);
    ASSERT_TRUE(Celebration::Play(s.engine()));
    s.RunUntil(0.55);
    ASSERT_GT(alive(), 20);
    const Vec3 before = systems[0]->WorldPosition(systems[0]->Particles()[0]);
    s.RunUntil(0.8);
    EXPECT_GT((systems[0]->WorldPosition(systems[0]->Particles()[0]) - before).Length(), 0.1f)
        << "the confetti fly while the game stands still";
    s.RunUntil(3.5);
    EXPECT_EQ(alive(), 0) << "and are gone after their lifetime";
}

TEST(LooksScenarioTest, ASaleRisesAsPlusNOverTheTillAndPickupsSquashTheWorkerBackToHisSize) {
    const std::string timeline = std::string(kMapZeroOpening) + kMapZeroLevelUp + kMapZeroFirstSale;
    Scenario s(1, timeline);
    eng::FloatingTexts* texts = eng::FloatingTexts::Of(s.engine());
    ASSERT_NE(texts, nullptr) << "the map's floating texts serve its engine";
    eng::GameObject* figure = s.Find("player")->Find("Graphics");
    ASSERT_NE(figure, nullptr);
    const Vec3 rest = figure->transform().LocalScale();
    Container* pile = s.Find("register_money")->GetComponent<Container>();
    float flattest = rest.y;
    std::string sale;
    int coins = 0;
    while (!s.Finished() || s.Now() < 1) {
        s.RunUntil(s.Now() + 1.0 / 60);
        ASSERT_LT(s.Now(), 400) << "the round took too long";
        flattest = std::min(flattest, figure->transform().LocalScale().y);
        coins = std::max(coins, pile->GetItemsCount());
        if (sale.empty())
            for (eng::GameObject* label : texts->Labels())
                if (label->ActiveSelf()) sale = label->GetComponent<eng::Text>()->text;
    }
    s.RunUntil(s.Now() + 5);  // the coins of the sale land on the pile
    coins = std::max(coins, pile->GetItemsCount());
    ASSERT_FALSE(sale.empty()) << "the sale showed a floating text";
    ASSERT_EQ(sale[0], '+');
    const int shown = std::stoi(sale.substr(1));
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, coins) << "the text says what the sale paid onto the pile";
    EXPECT_LT(flattest, rest.y * 0.97f) << "picking up and dropping squash the worker";
    const Vec3 now = figure->transform().LocalScale();
    EXPECT_NEAR(now.x, rest.x, 1e-4f);
    EXPECT_NEAR(now.y, rest.y, 1e-4f) << "and he springs back to his own size";
}
