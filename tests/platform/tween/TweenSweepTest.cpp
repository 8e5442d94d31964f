// The update keeps free values that play undisturbed in columns of their own and sweeps them in creation
// order with every other tween. These tests compare each scenario with the same one in which every value
// takes the general way (a do-nothing update callback keeps a tween out of the columns): every value, clock,
// callback and its order must be the same, frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Tween;
namespace tw = eng::tween;

// A driven-by-hand engine and a log of everything observable, written one line per event.
struct Playthrough {
    explicit Playthrough(bool general) : general(general) {}

    // A value from `from` to `to`; each step's value goes into the log and into `slot` (values share slots
    // to see which tween wins).
    Tween Value(int id, float* slot, float from, float to, float duration) {
        Tween t = tw::Value(te, from, to, duration, [this, id, slot](float v) {
            *slot = v;
            log << "set " << id << ' ' << v << '\n';
        });
        t.OnComplete([this, id] { log << "complete " << id << '\n'; });
        t.OnKill([this, id] { log << "kill " << id << '\n'; });
        if (general) t.OnUpdate([] {});
        return t;
    }

    void Frame(float dt, float unscaledDt) {
        log << "frame\n";
        te.Update(dt, unscaledDt);
    }

    void Note(const char* what, const Tween& t) {
        log << what << ' ' << t.IsActive() << ' ' << t.IsPlaying() << ' ' << t.Elapsed() << '\n';
    }

    bool general;
    eng::TweenEngine te;
    std::ostringstream log;
};

// Runs `scenario` both ways and compares the logs.
void ExpectSameBothWays(const std::function<void(Playthrough&)>& scenario) {
    Playthrough lane(false), general(true);
    scenario(lane);
    scenario(general);
    EXPECT_EQ(lane.log.str(), general.log.str());
    EXPECT_EQ(lane.te.ActiveCount(), general.te.ActiveCount());
}

TEST(TweenSweep, SettersRunInCreationOrderWhateverStartedFirst) {
    ExpectSameBothWays([](Playthrough& r) {
        float shared = 0, other = 0;
        // The first waits, so the second starts (and settles into the columns) first; each frame the later
        // tween on the shared value must still win.
        r.Value(1, &shared, 0, 10, 2).SetDelay(0.25f).SetEase(Ease::Linear);
        r.Value(2, &shared, 100, 200, 2).SetEase(Ease::InQuad);
        r.Value(3, &other, 0, 1, 1).SetLoops(-1, LoopType::Yoyo);  // never in the columns
        r.Value(4, &shared, -5, 5, 3).SetDelay(0.5f).SetUpdate(true);
        for (int i = 0; i < 40; ++i) {
            r.Frame(0.1f, 0.05f);
            r.log << "shared " << shared << " other " << other << '\n';
        }
    });
}

// What a callback does to a running value, from a tween created before it (so the callback runs before the
// value's turn in the frame) or after it (after its turn).
struct Action {
    const char* name;
    std::function<void(Tween&)> apply;
};

TEST(TweenSweep, ChangesFromCallbacksInTheMiddleOfAFrameTakeEffectAsOnTheGeneralWay) {
    const Action actions[] = {
        {"pause", [](Tween& t) { t.Pause(); }},
        {"pause and play", [](Tween& t) { t.Pause(), t.Play(); }},
        {"kill", [](Tween& t) { t.Kill(); }},
        {"kill completing", [](Tween& t) { t.Kill(true); }},
        {"complete", [](Tween& t) { t.Complete(); }},
        {"ease", [](Tween& t) { t.SetEase(Ease::OutBack); }},
        {"unscaled", [](Tween& t) { t.SetUpdate(true); }},
        {"loops", [](Tween& t) { t.SetLoops(3, LoopType::Incremental); }},
        {"update callback", [](Tween& t) { t.OnUpdate([] {}); }},
    };
    for (const Action& action : actions) {
        for (bool before : {true, false}) {
            SCOPED_TRACE(std::string(action.name) + (before ? ", before its turn" : ", after its turn"));
            ExpectSameBothWays([&](Playthrough& r) {
                float v = 0, w = 0, dummy = 0;
                Tween target, driver;
                auto drive = [&r, &target, &action] {
                    r.Note("before", target);
                    action.apply(target);
                    r.Note("after", target);
                };
                if (before) driver = tw::DelayedCall(r.te, 0.35f, drive);
                target = r.Value(1, &v, 0, 1, 1).SetEase(Ease::Linear);
                r.Value(2, &w, 0, 2, 1.5f);  // a neighbour in the columns, unaffected
                if (!before) driver = tw::DelayedCall(r.te, 0.35f, drive);
                r.Value(3, &dummy, 0, 1, 0.1f);  // ends early and leaves a gap in front of nobody
                for (int i = 0; i < 14; ++i) {
                    r.Frame(0.1f, 0.2f);
                    r.Note("target", target);
                    if (i == 6) target.Play();
                }
            });
        }
    }
}

TEST(TweenSweep, CompletionsThatStartAndKillTweensEveryFrameKeepEveryValueInStep) {
    ExpectSameBothWays([](Playthrough& r) {
        std::vector<float> slots(64, 0.0f);
        std::vector<Tween> live;
        int next = 0;
        // Every completion starts two values and kills the oldest still alive: the columns lose and gain
        // entries on most frames, in the middle of the active list as well as at its end.
        std::function<void()> churn = [&] {
            for (int k = 0; k < 2 && next < 400; ++k, ++next) {
                float* slot = &slots[static_cast<std::size_t>(next) % slots.size()];
                Tween t = r.Value(next, slot, 0, static_cast<float>(next), 0.15f + 0.05f * (next % 7))
                              .SetEase(static_cast<Ease>(next % eng::kEaseCount))
                              .SetDelay(0.05f * (next % 3));
                t.OnComplete(churn);
                live.push_back(t);
            }
            for (Tween& t : live)
                if (t.IsActive() && t.Elapsed() > 0.1f) {
                    t.Kill();
                    break;
                }
        };
        for (int i = 0; i < 6; ++i) churn();
        for (int frame = 0; frame < 200 && r.te.ActiveCount() > 0; ++frame) r.Frame(0.033f, 0.033f);
        r.log << "started " << next << '\n';
    });
}

TEST(TweenSweep, AnOldHandleLeavesTheValueThatReusedItsRecordAlone) {
    eng::TweenEngine te;
    float a = 0, b = 0;
    Tween old = tw::Value(te, 0, 1, 0.25f, [&a](float v) { a = v; });
    te.Update(0.25f, 0.25f);
    ASSERT_FALSE(old.IsActive());
    Tween fresh = tw::Value(te, 0, 4, 1, [&b](float v) { b = v; }).SetEase(Ease::Linear);
    ASSERT_EQ(fresh.Index(), old.Index()) << "the record is reused";
    te.Update(0.25f, 0.25f);
    te.Update(0.25f, 0.25f);  // by now the fresh value runs from the columns
    old.SetEase(Ease::InBack).SetUpdate(true).SetLoops(-1).Pause();
    old.OnUpdate([] {});
    old.Kill(true);
    old.Complete();
    EXPECT_EQ(old.Elapsed(), 0.0f);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FLOAT_EQ(fresh.Elapsed(), 0.5f);
    te.Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(b, 3.0f);
    te.Update(0.25f, 0.0f);
    EXPECT_EQ(b, 4.0f);
    EXPECT_FALSE(fresh.IsActive());
}

}  // namespace
