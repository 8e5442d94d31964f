// Start and tick order while components fall asleep and wake up: sleepers leave the engine's lists, yet every
// Start and tick happens in the order of a walk over all components asking each whether it is awake.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"

using namespace eng;

namespace {

std::vector<std::string> g_log;

struct Starter : Component {
    std::string tag;
    void Start() override { g_log.push_back(tag); }
};

struct Ticker : Component {
    std::string tag;
    std::function<void()> onUpdate;
    void Update(float) override {
        g_log.push_back(tag);
        if (onUpdate) onUpdate();
    }
};

class TickOrderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_log.clear();
        engine.SetActiveScene(std::make_unique<Scene>("t", 1));
        scene = engine.ActiveScene();
    }
    template <class T>
    T* Make(const std::string& tag) {
        auto* c = scene->CreateObject(tag)->AddComponent<T>();
        c->tag = tag;
        return c;
    }
    std::vector<std::string> Frame() {
        g_log.clear();
        engine.Frame(0.016f);
        return g_log;
    }
    using Log = std::vector<std::string>;
    Engine engine;
    Scene* scene = nullptr;
};

TEST_F(TickOrderTest, SleepersStartInTheirQueueOrderWhenTheyWake) {
    Starter* a = Make<Starter>("a");
    Starter* b = Make<Starter>("b");
    Starter* c = Make<Starter>("c");
    Make<Starter>("d");
    a->gameObject().SetActive(false);
    b->SetEnabled(false);
    c->gameObject().SetActive(false);
    EXPECT_EQ(Frame(), Log{"d"}) << "only the awake one starts";
    EXPECT_EQ(Frame(), Log{}) << "sleepers stay quiet";

    // Woken in the opposite order, they still start in the order they were queued.
    c->gameObject().SetActive(true);
    b->SetEnabled(true);
    a->gameObject().SetActive(true);
    Make<Starter>("e");
    EXPECT_EQ(Frame(), (Log{"a", "b", "c", "e"}));
    EXPECT_EQ(Frame(), Log{}) << "each starts once";

    // A sleeper woken and put to sleep again before the frame does not start.
    Starter* f = Make<Starter>("f");
    Make<Starter>("g");
    f->gameObject().SetActive(false);
    EXPECT_EQ(Frame(), Log{"g"});
    f->gameObject().SetActive(true);
    f->gameObject().SetActive(false);
    EXPECT_EQ(Frame(), Log{});
    f->gameObject().SetActive(true);
    EXPECT_EQ(Frame(), Log{"f"});
}

TEST_F(TickOrderTest, ComponentsWakingDuringAPassTickWhereAFullWalkWouldReachThem) {
    Ticker* t1 = Make<Ticker>("t1");
    Ticker* t2 = Make<Ticker>("t2");
    Ticker* t3 = Make<Ticker>("t3");
    Ticker* t4 = Make<Ticker>("t4");
    EXPECT_EQ(Frame(), (Log{"t1", "t2", "t3", "t4"}));

    t2->gameObject().SetActive(false);
    t4->SetEnabled(false);
    EXPECT_EQ(Frame(), (Log{"t1", "t3"}));

    // t1 wakes t4 (ahead of the walk: it ticks now); t3 wakes t2 (behind it: next frame).
    t1->onUpdate = [&] { t4->SetEnabled(true); };
    t3->onUpdate = [&] { t2->gameObject().SetActive(true); };
    EXPECT_EQ(Frame(), (Log{"t1", "t3", "t4"}));
    t1->onUpdate = nullptr;
    t3->onUpdate = nullptr;
    EXPECT_EQ(Frame(), (Log{"t1", "t2", "t3", "t4"}));

    // Put to sleep ahead of the walk: skipped at once. Added during the pass: first ticks next frame.
    Ticker* t5 = nullptr;
    t2->onUpdate = [&] {
        t3->gameObject().SetActive(false);
        if (!t5) t5 = Make<Ticker>("t5");
    };
    EXPECT_EQ(Frame(), (Log{"t1", "t2", "t4"}));
    t2->onUpdate = nullptr;
    t3->gameObject().SetActive(true);
    EXPECT_EQ(Frame(), (Log{"t1", "t2", "t3", "t4", "t5"}));

    // Destroyed during the pass: the tick list forgets it before its turn at the end of the frame.
    t1->onUpdate = [&] { t3->gameObject().Destroy(); };
    Frame();
    t1->onUpdate = nullptr;
    EXPECT_EQ(Frame(), (Log{"t1", "t2", "t4", "t5"}));
}

// An area that opens during play wakes many components at once: the tick list made room for them when they
// were added, so waking them needs no memory.
TEST_F(TickOrderTest, AnAreaOfSleepersWakesWithoutTheTickListGrowing) {
    for (int i = 0; i < 50; ++i) Make<Ticker>("open" + std::to_string(i));
    GameObject* area = scene->CreateObject("area");
    area->SetActive(false);
    for (int i = 0; i < 40; ++i) {
        auto* t = scene->CreateObject("locked", area)->AddComponent<Ticker>();
        t->tag = "locked" + std::to_string(i);
    }
    g_log.reserve(200);
    EXPECT_EQ(Frame().size(), 50u);

    std::size_t before = test_support::AllocationCount();
    area->SetActive(true);
    g_log.clear();
    engine.Frame(0.016f);
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    EXPECT_EQ(g_log.size(), 90u);
    EXPECT_EQ(g_log.back(), "locked39");
}

}  // namespace
