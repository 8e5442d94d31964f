// Goals in the shipped scenes: a tap lands on a button's centre, names the scene lacks and conditions
// that never come fail the run with a message naming the line, and a walk to a solid thing ends beside it.
#include <gtest/gtest.h>

#include <cmath>

#include "Scenario.h"
#include "platform/core/GameObject.h"

namespace {
std::string FailureOf(int scene, const std::string& timeline, double seconds) {
    Scenario s(scene, timeline);
    try {
        s.RunUntil(seconds);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(TimelineGoalsTest, ATapOnTheConsentButtonOpensTheMap) {
    Scenario s(0, R"({"t": 0.1, "tap_button": "consent_button"}
{"t": 0.2, "wait_until": "scene 1", "timeout": 10}
{"t": 0.3, "walk_to": "pad_log_yard"}
)");
    s.RunTimeline(20);
    EXPECT_EQ(s.scene().BuildIndex(), 1);
    eng::Vec3 at = s.Find("player")->transform().Position(),
              pad = s.Find("pad_log_yard")->transform().Position();
    EXPECT_LT(std::hypot(at.x - pad.x, at.z - pad.z), 0.6) << "he stands on the pad";
}

TEST(TimelineGoalsTest, ProblemsNameTheLine) {
    struct Case {
        int scene;
        const char* timeline;
        double seconds;
        const char* message;
    };
    for (const Case& c : {
             Case{1, "{\"t\": 0.2, \"key\": \"W\"}\n{\"t\": 0.5, \"walk_to\": \"pad_sw\"}", 1,
                  "scenario:2: walk_to 'pad_sw': no object 'pad_sw' in scene 'Lumber 1' (build index 1)"},
             Case{0, "{\"t\": 0.1, \"walk_to\": \"pad_saw\"}", 1,
                  "scenario:1: walk_to 'pad_saw': no object 'pad_saw' in scene 'Loading' (build index 0)"},
             Case{1, "{\"t\": 0.5, \"tap_button\": \"pad_saw\"}", 1,
                  "scenario:1: tap_button 'pad_saw': 'pad_saw' is not an interface element (it has no screen "
                  "rectangle)"},
             Case{1, "{\"t\": 0.5, \"wait_until\": \"bought log_pile\"}", 1,
                  "scenario:1: wait_until 'bought log_pile': 'log_pile' is not an area pad"},
             Case{1, "{\"t\": 0.5, \"wait_until\": \"open pad_saw\"}", 1,
                  "scenario:1: wait_until 'open pad_saw': 'pad_saw' holds no window"},
             Case{1, "{\"t\": 0.5, \"wait_until\": \"balance >= 5000\", \"timeout\": 2}", 3,
                  "scenario:1: wait_until 'balance >= 5000': not met within 2 s (it stands at 0)"},
             Case{1, "{\"t\": 0.5, \"tap_button\": \"map_open_button\", \"timeout\": 1}", 2,
                  "scenario:1: tap_button 'map_open_button': not met within 1 s (it is not shown where a "
                  "finger "
                  "can tap it)"},
         }) {
        EXPECT_EQ(FailureOf(c.scene, c.timeline, c.seconds), c.message) << c.timeline;
    }
}

TEST(TimelineGoalsTest, AWalkToASolidThingEndsBesideIt) {
    // The crate is solid: the worker cannot stand on it, so he stops at the nearest place he can.
    Scenario s(1, "{\"t\": 0.2, \"walk_to\": \"decor_crate\"}\n");
    s.RunTimeline(15);
    eng::Vec3 at = s.Find("player")->transform().Position(),
              crate = s.Find("decor_crate")->transform().Position();
    const float gap = std::max(std::fabs(at.x - crate.x), std::fabs(at.z - crate.z));
    EXPECT_GT(gap, 0.5f + 0.3f) << "outside the crate's half width and the worker's radius";
    EXPECT_LT(gap, 0.5f + 0.35f + 0.5f) << "yet right beside it";
}
