// Panels floating in the scene: placement by the target's anchor, the order panel's lines following their
// order lines, and the capacity sign's pop-in and pop-out.
#include <memory>
#include <string>

#include "UiGameFixture.h"
#include "common/OneTask.h"
#include "common/TasksOnLevel.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "ui/CapacityVisualizer.h"
#include "ui/TaskItem.h"
#include "ui/TaskPanel.h"
#include "ui/WorldSpacePanelOffset.h"

namespace {

// Gives the panel tests a turned camera, a target away from the origin and a panel with three
// lines. Objects go straight into the scene and not under the canvas, since these panels are
// placed by world position.
class WorldPanelsTest : public UiGameFixture {
  protected:
    WorldPanelsTest() {
        camera = scene->CreateObject("Camera");
        camera->AddComponent<eng::Camera>();
        // Tilted and turned, so a panel that kept its own default rotation would fail the facing
        // check.
        camera->transform().SetEulerAngles({50, 30, 0});
        target = scene->CreateObject("Customer");
        target->transform().SetPosition({3, 0, -2});
    }
    // A panel of three lines, initialised.
    TaskPanel* MakePanel() {
        eng::GameObject* o = scene->CreateObject("TaskPanel");
        auto* panel = o->AddComponent<TaskPanel>();
        for (int i = 0; i < 3; ++i) {
            // The lines are made as children before Init, so that the panel can find them when it
            // initialises.
            eng::GameObject* line = scene->CreateObject("Line" + std::to_string(i), o);
            auto* item = line->AddComponent<TaskItem>();
            item->_text = line->AddComponent<eng::Text>();
            lines.push_back(item);
        }
        panel->Init();
        return panel;
    }
    static std::shared_ptr<OneTask> Line(ItemType type, int count) {
        auto task = std::make_shared<OneTask>();
        task->ItemType = type;
        task->ItemsCount = count;
        return task;
    }
    bool Shown(int i) const { return lines[static_cast<std::size_t>(i)]->gameObject().ActiveSelf(); }
    std::string Count(int i) const { return lines[static_cast<std::size_t>(i)]->_text->text; }

    eng::GameObject* camera = nullptr;
    eng::GameObject* target = nullptr;
    std::vector<TaskItem*> lines;
};

TEST_F(WorldPanelsTest, APanelSitsAtItsTargetPlusTheAnchorFacingLikeTheCamera) {
    TaskPanel* panel = MakePanel();
    panel->Show(target);
    EXPECT_NEAR(Distance(panel->transform().Position(), {3, 0, -2}), 0, 1e-4f)
        << "no offset: the default anchor";
    // Compares the forward directions rather than the raw rotations: the panel has to look the
    // same way as the camera, not towards it.
    const eng::Vec3 forward = panel->transform().Rotation() * eng::Vec3{0, 0, 1};
    const eng::Vec3 looking = camera->transform().Rotation() * eng::Vec3{0, 0, 1};
    EXPECT_NEAR(Distance(forward, looking), 0, 1e-4f);

    Anchor anchor;
    anchor.Position = {0, 2.5f, 0};
    target->AddComponent<WorldSpacePanelOffset>()->SetAnchor(anchor);
    panel->Show(target, {1, 0, 0}, false);
    // Target, extra offset and anchor add up: (3, 0, -2) + (1, 0, 0) + (0, 2.5, 0) = (4, 2.5, -2).
    // Offset() holds the last two without the target's position.
    EXPECT_NEAR(Distance(panel->transform().Position(), {4, 2.5f, -2}), 0, 1e-4f);
    EXPECT_NEAR(Distance(panel->Offset(), {1, 2.5f, 0}), 0, 1e-4f);
}

TEST_F(WorldPanelsTest, LinesShowTheirOrderAndFollowItUntilComplete) {
    TaskPanel* panel = MakePanel();
    auto order = std::make_shared<TasksOnLevel>();
    // Two order lines for three panel lines cover a line in progress, one that wants nothing and
    // one left without an order.
    order->Tasks = {Line(ItemType::Log, 5), Line(ItemType::Board, 0)};
    panel->Show(target);
    panel->SetupTask(order);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(Count(0), "5");
    EXPECT_FALSE(Shown(1)) << "a line wanting nothing hides at once";
    EXPECT_FALSE(Shown(2)) << "a panel line without an order line stays hidden";

    order->Tasks[0]->ItemsCount = 3;
    // Writing the count and announcing it are separate steps, and the text is checked after the
    // announcement.
    order->Tasks[0]->ReportProgress();
    EXPECT_EQ(Count(0), "3");
    // Keeps a handle on the line, so that progress can still be reported on it after it completes.
    std::shared_ptr<OneTask> done = order->Tasks[0];
    done->Complete();
    EXPECT_FALSE(Shown(0));
    done->ItemsCount = 1;
    done->ReportProgress();
    EXPECT_EQ(Count(0), "3") << "a completed line is no longer followed";

    panel->SetupTask(std::shared_ptr<TasksOnLevel>());
    EXPECT_FALSE(panel->gameObject().ActiveSelf()) << "no order closes the panel";
}

TEST_F(WorldPanelsTest, AnOrderShownOverItsBuyerOpensThePanelOnce) {
    TaskPanel* panel = MakePanel();
    int opened = 0;
    eng::Connection held = panel->Opened.Add([&](BaseWindow*) { ++opened; });
    auto order = std::make_shared<TasksOnLevel>();
    order->Tasks = {Line(ItemType::Log, 2)};
    // As a buyer shows its order: placed over it (which opens it), then filled.
    panel->Show(target);
    // The panel was already opened by Show, so filling it must not raise Opened a second time.
    panel->SetupTask(order);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Shown(0));
    // Back in the pool and lent out again: the next order opens it again.
    panel->Reset();
    panel->Close();
    // After the Close, SetupTask alone has to open the panel, without a Show before it; the count
    // goes from 1 to 2.
    panel->SetupTask(order);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
}

TEST_F(WorldPanelsTest, TheSignPopsInOnceAndAHideCanBeTakenBack) {
    eng::GameObject* o = scene->CreateObject("Sign");
    auto* sign = o->AddComponent<CapacityVisualizer>();
    sign->capacityText = scene->CreateObject("Label", o)->AddComponent<eng::Text>();
    sign->SetTarget(target);
    // Giving the sign a target does not show it; it stays hidden until Show.
    EXPECT_FALSE(o->ActiveSelf());
    sign->ShowCount(12, 12);
    EXPECT_EQ(sign->capacityText->text, "12/12");
    sign->Show();
    Run(0.2f);
    sign->Show();  // no second pop-in
    // Had the second Show restarted the pop-in, the label would be just 0.2 s into it here instead
    // of at full size after 0.4 s.
    Run(0.2f);
    EXPECT_FLOAT_EQ(sign->Label()->transform().LocalScale().x, 1.0f);

    sign->Hide();
    Run(0.8f);
    EXPECT_LT(sign->Label()->transform().LocalScale().x, 1.0f);
    sign->Show();  // shown again within the pop-out: it grows back and stays
    // This is 1.8 s after Hide, while an undisturbed pop-out is over within 1.1 s, as the end of
    // this test shows. A hide that was not cancelled would have switched the sign off by now.
    Run(1.0f);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_FLOAT_EQ(sign->Label()->transform().LocalScale().x, 1.0f);

    sign->Hide();
    Run(1.1f);
    EXPECT_FALSE(o->ActiveSelf());
    // The text can be changed while the sign is hidden.
    sign->ShowMax(true);
    EXPECT_EQ(sign->capacityText->text, "MAX");
}

}  // namespace
