#include "economy/SaveSystem.h"

#include "economy/GameSave.h"

void SaveSystem::Init() {
    GameSave& save = GameSave::Of(*this);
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
