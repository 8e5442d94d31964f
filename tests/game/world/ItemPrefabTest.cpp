/*
 * Loads the real item template from the content folder and checks, through a pool, that each
 * listed kind gets its own look, price and effect.
 */
#include <gtest/gtest.h>

#include <map>

#include "WorldFixture.h"
#include "platform/content/Content.h"

namespace {

class ItemPrefabTest : public WorldFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first because the test's pool is built on what it creates.
        WorldFixture::SetUp();
        content.Open(std::string(MILL_SOURCE_DIR) + "/content");
    }
    eng::Content content;
};

}  // namespace

TEST_F(ItemPrefabTest, TheItemTemplateHasOneLookPerKindAtItsPrice) {
    eng::GameObject* prefab = content.Prefab("prefabs/Item.json");
    ASSERT_NE(prefab, nullptr);
    // Two items are enough for seven kinds, since each one goes back before the next is taken.
    auto* pool = AddPool<ItemsPool>("Prefab items", prefab, 2);
    const std::map<ItemType, int> prices = {
        {ItemType::Log, 2},   {ItemType::Board, 5}, {ItemType::NudeLog, 4}, {ItemType::BoardPart, 3},
        {ItemType::Trash, 3}, {ItemType::Money, 1}, {ItemType::Paper, 8}};
    for (auto [kind, price] : prices) {
        SCOPED_TRACE(ToString(kind));
        CollectableItem* item = pool->GetItem(kind);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ItemConfig().ItemType, kind);
        EXPECT_EQ(item->ItemConfig().Price, price);
        ASSERT_NE(item->ItemConfig().Effect, nullptr);
        EXPECT_TRUE(item->ItemConfig().Effect->gameObject().ActiveInHierarchy());
        EXPECT_EQ(item->gameObject().Parent(), &pool->gameObject());
        pool->DeSpawn(item);
        // The configuration can still be read after the return; only its effect object is switched
        // off.
        EXPECT_FALSE(item->ItemConfig().Effect->gameObject().ActiveSelf());
    }
}
