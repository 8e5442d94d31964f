/*
 * Clears its list before gathering the player initialisers, so a second run keeps no pointers from
 * the first.
 */
#include "bootstrap/CharactersInitializer.h"

#include "platform/core/GameObject.h"

void CharactersInitializer::Initialize() {
    _playerInitializers.clear();
    gameObject().GetComponentsInChildren(_playerInitializers, false);
    for (IPlayerInitializer* p : _playerInitializers) p->InitializePlayerComponent();
}
