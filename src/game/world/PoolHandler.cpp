/*
 * Starts each pool's first batch and skips empty entries.
 */
#include "world/PoolHandler.h"

void PoolHandler::Initialize() {
    for (Pool* p : pools)
        if (p) p->Initialize();
}
