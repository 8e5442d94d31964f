/*
 * Tracks lent-out characters beside the base pool's own bookkeeping: lending appends to a list,
 * returning erases from it, and the frame update steps whoever is listed.
 */
#include "ai/BotsPool.h"

#include <algorithm>

#include "ai/BaseAI.h"

void BotsPool::Init(int itemsCount) {
    Pool::Init(itemsCount);
    _bots.reserve(static_cast<std::size_t>(CreatedCount()));
    _moving.reserve(static_cast<std::size_t>(CreatedCount()));
}

BaseView* BotsPool::GetItem() {
    BaseView* item = Pool::GetItem();
    // Null or an item that is no BaseAI fails the cast and is handed out unlisted.
    if (auto* bot = dynamic_cast<BaseAI*>(item)) _bots.push_back(bot);
    return item;
}

void BotsPool::DeSpawn(BaseView* item) {
    if (auto it = std::find(_bots.begin(), _bots.end(), item); it != _bots.end()) _bots.erase(it);
    Pool::DeSpawn(item);
}

void BotsPool::Update(float dt) {
    _moving.assign(_bots.begin(), _bots.end());
    for (BaseAI* bot : _moving) bot->UpdateMovement(dt);
}
