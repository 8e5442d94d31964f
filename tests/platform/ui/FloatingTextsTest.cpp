// Texts that pop up over the scene: where they show, how they rise and fade, and how the pool is reused.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FloatingTexts.h"

using namespace uitest;

namespace {

class FloatingTextsTest : public UiFixture {
  protected:
    FloatingTexts* Pool(int count) {
        GameObject* o = scene->CreateObject("Floating");
        // The object is inactive while the component is added, so count is already set when
        // SetActive(true) brings the pool to life.
        o->SetActive(false);
        auto* pool = o->AddComponent<FloatingTexts>();
        pool->count = count;
        o->SetActive(true);
        return pool;
    }
    void Step(float seconds) {
        // Runs whole frames of 1/60 s, rounding up; the small slack keeps float error from adding
        // one more, so 0.1 s is six frames.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) engine.Frame(1.0f / 60);
    }
    static Text* TextOf(GameObject* label) { return label->GetComponent<Text>(); }
};

TEST_F(FloatingTextsTest, ATextRisesFromWhereItWasShownFadesAndGoes) {
    FloatingTexts* pool = Pool(3);
    ASSERT_EQ(pool->Labels().size(), 3u);
    EXPECT_EQ(pool->Showing(), 0);
    const Vec3 at{2, 1.5f, -3};
    pool->Show(at, "+5", {0.2f, 1, 0.3f, 1});
    ASSERT_EQ(pool->Showing(), 1);
    GameObject* label = nullptr;
    for (GameObject* l : pool->Labels())
        if (l->ActiveInHierarchy()) label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(TextOf(label)->text, "+5");
    EXPECT_NEAR(Distance(label->transform().Position(), at), 0, 1e-4f);

    Step(pool->lifetime * 0.5f);
    Vec3 mid = label->transform().Position();
    // A steady rise would be at about half its height by now, so being above that shows the
    // movement is faster at the start.
    EXPECT_GT(mid.y, at.y + pool->rise * 0.5f) << "out fast";
    EXPECT_NEAR(mid.x, at.x, 1e-4f);
    EXPECT_FLOAT_EQ(TextOf(label)->color.a, 1) << "clear while it rises";
    EXPECT_FLOAT_EQ(TextOf(label)->color.g, 1) << "in the colour it was shown in";

    // This brings the text to about 85% of its lifetime; the next step takes it to about 105%,
    // past the end, where its label is deactivated.
    Step(pool->lifetime * 0.35f);
    EXPECT_LT(TextOf(label)->color.a, 0.7f) << "fading toward the end";
    Step(pool->lifetime * 0.2f);
    EXPECT_FALSE(label->ActiveInHierarchy());
    EXPECT_EQ(pool->Showing(), 0);
}

TEST_F(FloatingTextsTest, WhenEveryLabelIsInUseTheOldestIsTakenBack) {
    FloatingTexts* pool = Pool(2);
    pool->Show({0, 0, 0}, "+1");
    Step(0.1f);
    pool->Show({1, 0, 0}, "+2");
    Step(0.1f);
    pool->Show({2, 0, 0}, "+3");
    EXPECT_EQ(pool->Showing(), 2);
    std::vector<std::string> shown;
    for (GameObject* l : pool->Labels())
        if (l->ActiveInHierarchy()) shown.push_back(TextOf(l)->text);
    // Labels() is not ordered by age, so the texts are sorted before comparing.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"+2", "+3"}));
}

}  // namespace
