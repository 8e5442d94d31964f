/*
 * Feeds the press from drawContainer, one item per cycle, and switches between running and
 * listening. While idle, _started is false and a listener on OnAddItem waits for input; TryStart
 * ends that state and StartProduction consumes the front item. TryLoop then chooses between
 * another cycle, a wait for room and going idle again.
 */
#include "production/PaperProduction.h"

#include "platform/core/GameObject.h"
#include "production/BaseScenario.h"
#include "world/CollectableItem.h"
#include "world/Container.h"
#include "world/DrawContainer.h"
#include "world/ItemsPool.h"

void PaperProduction::Describe(eng::TypeBuilder<PaperProduction>& b) {
    b.Inherit<BaseProduction>().Field("drawContainer", &PaperProduction::drawContainer);
}

void PaperProduction::Init() {
    BaseProduction::Init();
    _started = false;
    if (drawContainer) {
        drawContainer->IsOpened = IsOpened;
        if (drawContainer->IsEmpty())
            WaitForInput();
        else
            // Input saved from the last visit is pressed as soon as the scene runs.
            TryStart(drawContainer);
    }
}

void PaperProduction::Open() {
    BaseProduction::Open();
    if (drawContainer) drawContainer->IsOpened = true;
}

void PaperProduction::WaitForInput() {
    // Never twice: two listeners would start two runs at once.
    if (drawContainer) _inputArrived = drawContainer->OnAddItem.Add(this, &PaperProduction::TryStart);
}

void PaperProduction::TryStart(Container*) {
    if (!drawContainer || drawContainer->IsEmpty() || _started) return;
    // The flag and the disconnect come before StartProduction, whose empty-input path clears the
    // flag and listens again. Disconnecting afterwards would drop that new listener and leave the
    // press idle for good.
    _started = true;
    _inputArrived.Disconnect();
    StartProduction();
}

void PaperProduction::StartProduction(Callback callback) {
    std::vector<CollectableItem*>* input = drawContainer ? drawContainer->GetItems() : nullptr;
    if (!input || input->empty()) {
        _started = false;
        WaitForInput();
        return;
    }
    CollectableItem* item = input->front();
    // Taken out of the stack before it returns to the pool, so the container does not keep an item
    // that may be handed out again.
    drawContainer->RemoveFromContainer(item);
    if (ItemsPool) ItemsPool->DeSpawn(item);
    BaseProduction::StartProduction(std::move(callback));
    drawContainer->Reshuffle();
}

bool PaperProduction::TryLoop() {
    if (!drawContainer || drawContainer->IsEmpty()) {
        _started = false;
        WaitForInput();
        return false;
    }
    // _started stays true during this wait, so input landing meanwhile cannot begin a second run.
    if (productionContainer && productionContainer->IsFull()) {
        if (scenario) scenario->PauseScenario();
        WaitForRoom();
        return false;
    }
    StartProduction();
    return true;
}
