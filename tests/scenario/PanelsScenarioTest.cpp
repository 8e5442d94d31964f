// Map 0's world-space panels played headless: the order panel over the customer at the till counts down as
// the till hands the goods over, and a full log pile shows its sign with the count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scenario.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/CapacityVisualizer.h"
#include "ui/TaskItem.h"
#include "ui/TaskPanel.h"
#include "world/Container.h"

namespace {

// The order panel of the pool that is out and open, or null.
TaskPanel* OpenPanel(Scenario& s) {
    for (TaskPanel* panel : s.scene().FindAll<TaskPanel>(false))
        if (panel->gameObject().ActiveInHierarchy() && panel->IsOpened()) return panel;
    return nullptr;
}

// The count on the panel's first shown line, or -1.
int ShownCount(TaskPanel* panel) {
    for (TaskItem* line : panel->Items())
        if (line->gameObject().ActiveSelf() && line->_text) return std::stoi(line->_text->text);
    return -1;
}

}  // namespace

TEST(PanelsScenarioTest, TheOrderPanelCountsDownAsTheTillHandsTheGoodsOver) {
    const std::string timeline = std::string(kMapZeroOpening) + kMapZeroLevelUp + kMapZeroFirstSale;
    Scenario s(1, timeline);
    TaskPanel* panel = nullptr;
    eng::Vec3 placed;
    std::vector<int> counts;
    while (!s.Finished()) {
        ASSERT_LT(s.Now(), 400) << "the round took too long";
        s.RunUntil(s.Now() + 0.05);
        if (!panel) {
            panel = OpenPanel(s);
            if (panel) placed = panel->transform().Position() - panel->Target()->transform().Position();
        }
        if (!panel || !panel->gameObject().ActiveInHierarchy()) continue;
        const int count = ShownCount(panel);
        if (count >= 0 && (counts.empty() || counts.back() != count)) counts.push_back(count);
    }
    ASSERT_NE(panel, nullptr) << "a customer at the till shows an order panel";
    ASSERT_GE(counts.size(), 2u) << "the count went down at least once";
    for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_LT(counts[i], counts[i - 1]);
    EXPECT_NEAR(placed.Length(), 0, 1e-3f) << "placed at the customer (its lines float above)";
}

TEST(PanelsScenarioTest, AFullLogPileShowsItsSignWithTheCount) {
    Scenario s(1, std::string(kMapZeroOpening) + kMapZeroLevelUp +
                      R"({"t": 10, "wait_until": "count log_pile >= 12", "timeout": 120}
)");
    s.RunTimeline(300);
    s.RunUntil(s.Now() + 0.5);
    CapacityVisualizer* sign = nullptr;
    for (CapacityVisualizer* v : s.scene().FindAll<CapacityVisualizer>(true))
        if (v->Target() == s.Find("log_pile")) sign = v;
    ASSERT_NE(sign, nullptr) << "the pile took a sign from the pool";
    EXPECT_TRUE(sign->IsOpened());
    EXPECT_TRUE(sign->gameObject().ActiveInHierarchy());
    EXPECT_EQ(sign->capacityText->text, "12/12");
    EXPECT_FLOAT_EQ(sign->Label()->transform().LocalScale().x, 1.0f) << "popped in";
}
