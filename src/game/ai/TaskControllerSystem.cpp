/*
 * Turns current stock, the player's level and the opened machines into orders for customers and
 * cars. Initialize must run first: it fills the stack and machine lists that every later order
 * reads, while stock and opened state are read afresh for each order. A customer's line is kept in
 * _resources, with its connection at the same index, until its completion reaches DetectResources.
 * Stacks and machines are paired by index in the same way, so each pair of vectors has to grow and
 * shrink together.
 */
#include "ai/TaskControllerSystem.h"

#include <algorithm>

#include "common/CollectionExtensions.h"
#include "common/Random.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "production/BaseProduction.h"
#include "world/DrawContainer.h"
#include "world/ProductionContainer.h"
#include "world/UniversalDrawContainer.h"

namespace {

// A customer gets these two kinds from the shelves only, and never more of them than are in stock.
bool IsWasteOrPaper(ItemType type) {
    return type == ItemType::Trash || type == ItemType::Paper;
}

}  // namespace

void TaskControllerSystem::Clear() {
    _productionContainers.clear();
    _producers.clear();
    _resources.clear();
    _resourceEnds.clear();
    _universalDrawContainer = nullptr;
}

TaskControllerSystem* TaskControllerSystem::Of(const eng::Engine& engine) {
    return engine.FindService<TaskControllerSystem>();
}

void TaskControllerSystem::Initialize() {
    // Starting from empty lists keeps a repeated Initialize from listing each stack twice.
    Clear();
    RunningEngine().LendService<TaskControllerSystem>(*this);
    // Lines and orders for the most customers and cars ordering at once, made now with room for their
    // listeners: an order made in play then allocates nothing.
    _lines.Reserve(kOrdersAtOnce, [](OneTask& line) { line.ReserveListeners(kLineListeners); });
    _orders.Reserve(kOrdersAtOnce, [](TasksOnLevel&) {});
    _resources.reserve(kOrdersAtOnce);
    _resourceEnds.reserve(kOrdersAtOnce);
    eng::Scene* scene = gameObject().GetScene();
    if (scene) {
        auto groups = scene->FindAll<UniversalDrawContainer>(true);
        if (!groups.empty()) _universalDrawContainer = groups.front();
    }
    std::vector<BaseProduction*> productions;
    if (root) {
        root->GetComponentsInChildren(productions, true);
    } else if (scene) {
        productions = scene->FindAll<BaseProduction>(true);
    }
    // A production without an output stack is left out of both lists, so _producers[i] stays the
    // machine of _productionContainers[i], which CanMakeNow relies on.
    for (BaseProduction* p : productions)
        if (auto* stack = p->gameObject().GetComponentInChildren<ProductionContainer>(true)) {
            _productionContainers.push_back(stack);
            _producers.push_back(p);
        }
}

void TaskControllerSystem::OnEngineDestroy() {
    Clear();
    // The check leaves the service in place when another controller has since been lent to the
    // engine.
    if (eng::Engine* engine = this->engine())
        if (Of(*engine) == this) engine->WithdrawService<TaskControllerSystem>(*this);
}

int TaskControllerSystem::RandomRange(int lo, int hi) {
    if (lo <= hi) return Random::Of(*this).Range(lo, hi);
    // Shifting both bounds by one leaves out the low end and includes the high one: RandomRange(5,
    // 2) becomes Range(3, 6) and gives 3 to 5.
    return Random::Of(*this).Range(hi + 1, lo + 1);
}

bool TaskControllerSystem::MostInStock(ItemType& kind, int& count) const {
    // The first of equals wins: the earlier shelf or stack is ordered.
    auto consider = [&](const auto* c) {
        if (c->GetItemsCount() > count) {
            kind = c->itemsType;
            count = c->GetItemsCount();
        }
    };
    // Resetting here makes the caller's starting count irrelevant; kind stays as passed in when
    // nothing is found.
    count = 0;
    if (_universalDrawContainer)
        for (DrawContainer* shelf : _universalDrawContainer->DrawContainers())
            if (shelf && shelf->IsOpened && !shelf->IsEmpty()) consider(shelf);
    // One item on an opened shelf is enough to end the search, however full the output stacks are.
    if (count > 0) return true;
    for (ProductionContainer* pile : _productionContainers)
        if (pile && pile->IsOpened && !pile->IsEmpty() && !IsWasteOrPaper(pile->itemsType)) consider(pile);
    return count > 0;
}

std::shared_ptr<OneTask> TaskControllerSystem::TakeLine(ItemType type, int count) {
    std::shared_ptr<OneTask> line = _lines.Take();
    line->Reuse(type, count);
    return line;
}

std::shared_ptr<TasksOnLevel> TaskControllerSystem::TakeOrder() {
    std::shared_ptr<TasksOnLevel> order = _orders.Take();
    order->Reuse();
    return order;
}

std::shared_ptr<TasksOnLevel> TaskControllerSystem::GenerateTask(bool isSpecial) {
    const int level = GameSave::Of(*this).GetLevel();
    ItemType kind = ItemType::Log;
    int inStock = 0;
    const bool stocked = MostInStock(kind, inStock);

    // At level 2 a special customer rolls 6 to 11, while an ordinary one rolls 1 or 2. The roll
    // stands as it is when nothing is stocked.
    int count = isSpecial ? RandomRange(2 * (level + 1), 4 * (level + 1))
                          : std::clamp(RandomRange(1, level + 1), 1, 6);
    if (stocked) {
        // The first roll becomes one bound and the stock, held between 1 and level + 1, the other.
        // At level 3 with 10 in stock and a first roll of 2, this is RandomRange(4, 2), which
        // gives 3 or 4.
        if (!isSpecial) count = RandomRange(std::clamp(inStock, 1, level + 1), count);
        if (IsWasteOrPaper(kind) && count > inStock) count = inStock;
    }
    std::shared_ptr<OneTask> line = TakeLine(stocked ? kind : ItemType::Log, count);

    // The list shares ownership of the line, so this must come before the line is moved into the
    // order below.
    _resources.push_back(line);
    _resourceEnds.push_back(line->OnOneTaskComplete.Add(this, &TaskControllerSystem::DetectResources));

    std::shared_ptr<TasksOnLevel> order = TakeOrder();
    order->Tasks.push_back(std::move(line));
    return order;
}

// Finds the line by address and removes it and its connection at the same index, which keeps the
// later pairs aligned. A line that is not listed changes nothing.
void TaskControllerSystem::DetectResources(OneTask* line) {
    for (std::size_t i = 0; i < _resources.size(); ++i) {
        if (_resources[i].get() != line) continue;
        // Whoever raises the completion holds the line, so dropping it here does not end it mid-raise.
        _resourceEnds[i].Disconnect();
        _resources.erase(_resources.begin() + static_cast<std::ptrdiff_t>(i));
        _resourceEnds.erase(_resourceEnds.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

bool TaskControllerSystem::CanMakeNow(ItemType kind, int depth) const {
    // Logs come in from the yard whatever has been bought.
    if (kind == ItemType::Log || kind == ItemType::None) return true;
    // A chain longer than the kinds there are loops back on itself and makes nothing.
    if (depth > static_cast<int>(std::size(kCarKinds))) return false;
    // Anything else needs an opened output stack of that kind whose machine is fed: paper needs the press
    // and the waste of an opened bark station.
    for (std::size_t i = 0; i < _productionContainers.size(); ++i) {
        const ProductionContainer* pile = _productionContainers[i];
        if (!pile || !pile->IsOpened || pile->itemsType != kind) continue;
        const ItemType input = _producers[i]->productionSystem.itemTo.ItemType;
        // A machine whose input is its own kind counts as fed without looking further back. If
        // this machine's input cannot be made, the loop goes on to the next stack of the same
        // kind.
        if (input == kind || CanMakeNow(input, depth + 1)) return true;
    }
    return false;
}

// Logs pass CanMakeNow in any state of the mill, so the list ends up with at least one kind.
void TaskControllerSystem::ShuffleCarKinds() {
    _carKinds.clear();
    for (ItemType kind : kCarKinds)
        if (CanMakeNow(kind)) _carKinds.push_back(kind);
    CollectionExtensions::Shuffle(_carKinds, Random::Of(*this));
}

// Called once per line, so the lines of one car differ in size. Closed stacks count too: level 2
// with 5 stacks gives 2 to 5, and level 8 with 5 stacks is a reversed range that gives 7 or 8.
int TaskControllerSystem::CarLineCount() {
    const int stacks = static_cast<int>(_productionContainers.size());
    return RandomRange(GameSave::Of(*this).GetLevel(), stacks + 1);
}
