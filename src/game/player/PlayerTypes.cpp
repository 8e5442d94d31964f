/*
 * Registers the player's components, an enum and a hand record with the type registry, under the
 * names by which they can be looked up.
 */
#include "player/PlayerTypes.h"

#include "platform/core/TypeRegistry.h"
#include "player/AnimationsController.h"
#include "player/Character.h"
#include "player/CharacterHandsController.h"
#include "player/CharacterInitializer.h"
#include "player/DoorBehaviour.h"
#include "player/EntranceDoor.h"
#include "player/InteractionBehaviour.h"
#include "player/MoneyPickShow.h"
#include "player/MoveController.h"

void RegisterPlayerTypes() {
    auto& r = eng::TypeRegistry::Instance();
    // Character stands for the whole set: once it is found, an earlier call has registered the
    // rest, so a repeated call adds nothing.
    if (r.FindByName("Character")) return;  // once per process
    RegisterEnum<HandsState>();
    r.AddRecord<HandRigController>("HandRigController");
    // The guard above looks up this exact string; if the two differed, a second call would
    // register everything again.
    r.AddComponent<Character>("Character");
    r.AddComponent<AnimationsController>("AnimationsController");
    r.AddComponent<MoveController>("MoveController");
    r.AddComponent<CharacterInitializer>("CharacterInitializer");
    r.AddComponent<CharacterHandsController>("CharacterHandsController");
    r.AddComponent<InteractionBehaviour>("InteractionBehaviour");
    r.AddComponent<MoneyPickShow>("MoneyPickShow");
    r.AddComponent<EntranceDoor>("EntranceDoor");
    r.AddComponent<DoorBehaviour>("DoorBehaviour");
}
