// The screen as a phone shows it at 540 x 960: every text a player sees stands at least 24 pixels high, an
// order panel keeps clear of the money counter and the level bar (and over a car, of the goods in its bed),
// and a pad's price digits lie clear of the icon above them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MillPlay.h"
#include "Scenario.h"
#include "ai/CarBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/TaskItem.h"
#include "ui/TaskPanel.h"
#include "zones/BaseMoneyDrawZone.h"

using eng::Rect;
using eng::Vec2;
using eng::Vec3;

namespace {

constexpr float kMinTextPixels = 24;

// Sees the canvases through the map's camera and lays them out once.
void LayOutThroughTheCamera(Scenario& s) {
    ASSERT_TRUE(SeeThroughTheCamera(s));
    eng::UiSystem::Of(&s.engine())->Build();
}

template <class T>
std::vector<T*> Shown(Scenario& s) {
    std::vector<T*> out, all;
    for (auto& root : s.scene().Roots()) root->GetComponentsInChildren(all, false);
    for (T* c : all)
        if (c->Enabled() && c->gameObject().ActiveInHierarchy()) out.push_back(c);
    return out;
}

bool OnScreen(const Rect& r) {
    return r.w > 0 && r.h > 0 && r.Right() > 0 && r.x < 540 && r.Bottom() > 0 && r.y < 960;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

// Every visible text on the screen, at the size it is drawn (its own size, or less where it fits a line
// to its box), in pixels of the screen.
void ExpectEveryShownTextLegible(Scenario& s) {
    LayOutThroughTheCamera(s);
    int seen = 0;
    for (eng::Text* text : Shown<eng::Text>(s)) {
        if (text->text.empty() || text->color.a < 0.5f) continue;
        auto* rect = text->gameObject().GetComponent<eng::RectTransform>();
        eng::Affine2 m;
        if (!rect || !rect->FrameToScreen(m) || !OnScreen(rect->ScreenRect())) continue;
        const float pixelsPerUnit = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        const float pixels = pixelsPerUnit * text->FittedSize(rect->Size().x);
        EXPECT_GE(pixels, kMinTextPixels) << text->gameObject().Path() << " \"" << text->text << "\"";
        ++seen;
    }
    EXPECT_GT(seen, 3) << "the screen shows texts";
}

// The lines of every open order panel lie below the counter and the bar (not under them, nor above the
// screen's top).
void ExpectOrdersClearOfTheTopRow(Scenario& s, int wantLines) {
    LayOutThroughTheCamera(s);
    float rowBottom = 0;
    for (const char* id : {"money_counter", "level_bar"}) {
        eng::GameObject* o = s.Find(id);
        ASSERT_NE(o, nullptr) << id;
        rowBottom = std::max(rowBottom, o->GetComponent<eng::RectTransform>()->ScreenRect().Bottom());
    }
    int lines = 0;
    for (TaskItem* line : Shown<TaskItem>(s)) {
        const Rect r = line->gameObject().GetComponent<eng::RectTransform>()->ScreenRect();
        ++lines;
        EXPECT_GE(r.y, rowBottom) << line->gameObject().Path() << " at y " << r.y << ".." << r.Bottom()
                                  << ", the top row ends at y " << rowBottom;
    }
    EXPECT_GE(lines, wantLines) << "an order shows";
}

}  // namespace

TEST(ScreenLayoutTest, EveryTextShownInTheMapZeroOpeningIsAtLeast24PixelsHigh) {
    struct Case {
        const char* state;
        std::string timeline;
        double settle;  // seconds for windows to pop in and panels to appear
    };
    const Case cases[] = {
        {"the first view", "", 2.5},
        {"the level-up window",
         std::string(kMapZeroOpening) + R"({"t": 5.5, "wait_until": "open level_up_window", "timeout": 10}
)",
         1.5},
        {"the settings window",
         std::string(kMapZeroOpening) + kMapZeroLevelUp + R"({"t": 8, "tap_button": "settings_button"}
{"t": 8.1, "wait_until": "open settings_window", "timeout": 5}
)",
         1.0},
        {"an order at the till", std::string(kMapZeroOpening) + kMapZeroLevelUp + kMapZeroFirstSale, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Scenario s(1, c.timeline);
        const double done = c.timeline.empty() ? 0 : s.RunTimeline(300);
        s.RunUntil(done + c.settle);
        ExpectEveryShownTextLegible(s);
    }
}

TEST(ScreenLayoutTest, AnOrderOfFourLinesOverACarStaysClearOfTheCounterTheLevelBarAndTheCarsBed) {
    mill_play::Earlier e;
    e.zonesBought = {1, 2, 3, 4, 5, 6};
    e.preferences = {{"FirstTimeTrash", 1}, {"TutorialID", 11}};
    Scenario s(1, R"({"t": 0.5, "walk_to": "car_register"}
)",
               mill_play::Prepare(e, "car-order-panel").Path());
    // The car's panel stacks its lines upward beside the car, which stands near the top of the view.
    ASSERT_TRUE(mill_play::RunUntil(
        s, [&] { return Shown<TaskItem>(s).size() >= 3; }, 60))
        << "a car comes and orders";
    s.RunUntil(s.Now() + 1.0);
    ExpectOrdersClearOfTheTopRow(s, 3);
    ExpectEveryShownTextLegible(s);

    // The goods loaded stay in sight: once the worker stands at the car's till and the view has followed
    // him, no line covers the bed, up to a layer of goods above its floor.
    ASSERT_TRUE(mill_play::RunUntil(
        s, [&] { return s.Finished(); }, 60))
        << "the worker reaches the till";
    s.RunUntil(s.Now() + 2.0);
    LayOutThroughTheCamera(s);
    TaskPanel* panel = nullptr;
    for (TaskPanel* p : Shown<TaskPanel>(s))
        if (p->Target() && p->Target()->GetComponent<CarBehaviour>()) panel = p;
    ASSERT_NE(panel, nullptr) << "the car's order shows";
    eng::GameObject* bed = panel->Target()->Find("Bed");
    ASSERT_NE(bed, nullptr);
    eng::Camera* camera = eng::Camera::Main(s.engine());
    Rect goods{1e9f, 1e9f, 0, 0};
    float right = -1e9f, bottom = -1e9f;
    for (const auto& place : bed->Children())
        for (float lift : {0.0f, 0.4f}) {
            const Vec3 p = camera->WorldToScreenPoint(place->transform().Position() + Vec3{0, lift, 0});
            goods.x = std::min(goods.x, p.x);
            goods.y = std::min(goods.y, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
    goods.w = right - goods.x;
    goods.h = bottom - goods.y;
    ASSERT_TRUE(OnScreen(goods)) << "the bed at " << goods.x << ".." << goods.Right() << ", " << goods.y
                                 << ".." << goods.Bottom();
    const std::vector<TaskItem*> lines = panel->gameObject().GetComponentsInChildren<TaskItem>(false);
    EXPECT_GE(lines.size(), 3u);
    for (TaskItem* line : lines) {
        const Rect r = line->gameObject().GetComponent<eng::RectTransform>()->ScreenRect();
        EXPECT_FALSE(Overlap(r, goods)) << line->gameObject().Path() << " at " << r.x << ".." << r.Right()
                                        << ", " << r.y << ".." << r.Bottom() << "; the bed at " << goods.x
                                        << ".." << goods.Right() << ", " << goods.y << ".." << goods.Bottom();
        EXPECT_TRUE(r.x >= 0 && r.Right() <= 540)
            << line->gameObject().Path() << " lies on the screen, not at " << r.x << ".." << r.Right();
    }
}

TEST(ScreenLayoutTest, APadsPriceLiesClearOfItsIconOnBothMaps) {
    for (int scene : {1, 2}) {
        SCOPED_TRACE(scene);
        Scenario s(scene);
        s.RunUntil(0.2);
        LayOutThroughTheCamera(s);
        std::vector<BaseMoneyDrawZone*> pads;
        for (auto& root : s.scene().Roots()) root->GetComponentsInChildren(pads, true);
        int checked = 0;
        for (BaseMoneyDrawZone* pad : pads) {
            eng::GameObject* canvas = pad->gameObject().Find("Frame/Canvas");
            if (!canvas) continue;
            eng::GameObject* icon = canvas->Find("Icon");
            eng::GameObject* price = canvas->Find("Price");
            ASSERT_NE(icon, nullptr) << pad->gameObject().Path();
            ASSERT_NE(price, nullptr) << pad->gameObject().Path();
            for (eng::GameObject* o = &pad->gameObject(); o; o = o->Parent()) o->SetActive(true);
            const Rect i = icon->GetComponent<eng::RectTransform>()->ScreenRect();
            const Rect p = price->GetComponent<eng::RectTransform>()->ScreenRect();
            ASSERT_GT(i.w * i.h, 0) << pad->gameObject().Path();
            EXPECT_FALSE(Overlap(i, p)) << pad->gameObject().Path() << ": icon y " << i.y << ".."
                                        << i.Bottom() << ", price y " << p.y << ".." << p.Bottom();
            // The digits take most of the pad's height below the icon.
            EXPECT_GT(p.h, 1.2f * i.h) << pad->gameObject().Path();
            ++checked;
        }
        EXPECT_GE(checked, 3);
    }
}
