/*
 * Starts a cycle only while the pile has room; with no pile set it always starts.
 */
#include "production/LogsProduction.h"

#include "world/Container.h"

void LogsProduction::StartProduction(Callback callback) {
    if (!productionContainer || !productionContainer->IsFull()) {
        BaseProduction::StartProduction(std::move(callback));
        return;
    }
    productionContainer->ReportFull();
    WaitForRoom();
}
