#include "economy/SaveSystem.h"

#include "economy/GameSave.h"

void SaveSystem::Init() {
    GameSave& save = GameSave::Of(*this);
    // The first game scene of a run after a damaged save lays out the start money again.
    save.MakeUpForFreshStart();
    save.UseMap(mapId);
    save.SaveUnlockedMap();
    StartRoutine(SaveDate());
}

eng::Routine SaveSystem::SaveDate() {
    while (true) {
        co_await eng::Wait(kStampInterval);
        GameSave::Of(*this).SaveDateTime();
    }
}
