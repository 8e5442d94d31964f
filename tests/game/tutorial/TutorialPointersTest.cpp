// The arrow over the target and the pointer at the worker.
#include <gtest/gtest.h>

#include <cmath>

#include "TutorialFixture.h"
#include "ui/WorldSpacePanelOffset.h"

TEST_F(TutorialFixture, TheArrowStandsAtItsTargetByTheTargetsAnchorAndBobsAboveIt) {
    eng::GameObject* graphic = scene->CreateObject("Graphic", &arrow->gameObject());
    graphic->transform().SetLocalPosition({0, 2, 0});
    arrow->graphic = graphic;
    arrow->bobHeight = 0.5f;
    arrow->gameObject().SetActive(true);
    Run(kDt);  // started: the graphic's designed place is the middle of the bob

    Area pad = MakeArea(1, 10);
    pad.opener->transform().SetPosition({3, 0, -2});
    TutorialTarget* target = Mark(pad.opener, 0);
    arrow->SetTarget(target);
    EXPECT_EQ(arrow->transform().Position(), (eng::Vec3{3, 0, -2}));
    EXPECT_EQ(arrow->transform().LocalScale(), (eng::Vec3{1, 1, 1})) << "no anchor: the default one";

    auto* offset = pad.opener->gameObject().AddComponent<WorldSpacePanelOffset>();
    Anchor anchor;
    anchor.Position = {0, 1, -1.5f};
    anchor.Scale = {2, 2, 2};
    offset->SetAnchor(anchor);
    arrow->SetTarget(target);
    // The anchor's place is added to the target's: (3, 0, -2) and (0, 1, -1.5) give (3, 1, -3.5).
    // Its scale becomes the arrow's own.
    EXPECT_EQ(arrow->transform().Position(), (eng::Vec3{3, 1, -3.5f}));
    EXPECT_EQ(arrow->transform().LocalScale(), (eng::Vec3{2, 2, 2}));

    // The graphic rises and falls within the bob and the arrow follows a moving target.
    float low = 10, high = -10;
    // The extremes start far outside the range, so the first sample replaces both. A middle of 2
    // and a bob of 0.5 should give 1.5 and 2.5.
    for (int i = 0; i < 90; ++i) {
        Run(kDt);
        const float y = graphic->transform().LocalPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(low, 1.5f, 0.05f);
    EXPECT_NEAR(high, 2.5f, 0.05f);
    // One frame is enough to follow, with the anchor still applied: (5, 0, 0) becomes (5, 1,
    // -1.5).
    pad.opener->transform().SetPosition({5, 0, 0});
    Run(kDt);
    EXPECT_EQ(arrow->transform().Position(), (eng::Vec3{5, 1, -1.5f}));
}

TEST_F(TutorialFixture, ThePointerHidesNearItsLookTargetAndOtherwiseTurnsTowardIt) {
    pointer->offset = {0, 0.1f, 0};
    pointer->gameObject().SetActive(true);
    eng::GameObject* worker = pointer->_target;
    eng::GameObject* look = pointer->lookTarget;
    look->SetActive(true);
    struct Case {
        eng::Vec3 worker, look;
        bool shown;
    };
    // Shown and hidden cases alternate, so the graphic has to switch both ways. The fourth is
    // about 4.24 units apart, under the limit of 5 though neither coordinate is zero.
    const Case cases[] = {
        {{0, 0, 0}, {4.9f, 0, 0}, false},  // within 5 units
        {{0, 0, 0}, {0, 0, 8}, true},      // straight ahead
        {{2, 0, 2}, {-6, 3, 2}, true},     // to the left, and higher: only the turn about the vertical
        {{0, 0, 0}, {3, 0, 3}, false},     // near again
        {{10, 0, 0}, {10, 0, -20}, true},  // behind
    };
    for (const Case& c : cases) {
        worker->transform().SetPosition(c.worker);
        look->transform().SetPosition(c.look);
        Run(kDt);
        EXPECT_EQ(pointer->pointer->ActiveSelf(), c.shown);
        // A hidden pointer's place and turn are not checked.
        if (!c.shown) continue;
        EXPECT_EQ(pointer->transform().Position(), (c.worker + eng::Vec3{0, 0.1f, 0}));
        const eng::Vec3 forward = pointer->pointer->transform().Forward();
        eng::Vec3 want = c.look - c.worker;
        // The height is dropped before normalizing. In the third case (-8, 3, 0) becomes (-1, 0,
        // 0), so the higher target does not tilt the pointer.
        want.y = 0;
        want = want.Normalized();
        EXPECT_NEAR(forward.x, want.x, 1e-4f);
        EXPECT_NEAR(forward.y, 0, 1e-4f);
        EXPECT_NEAR(forward.z, want.z, 1e-4f);
    }
}
