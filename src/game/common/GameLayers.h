#pragma once
// Physics layers of the game scenes; masks are 1 shifted left by the layer number.
struct GameLayers {
    static constexpr int GROUND_LAYER = 6;
    static constexpr int AI_LAYER = 9;
    static constexpr int PLAYER_LAYER = 10;
    static constexpr int COLLECT_LAYER = 11;
    static constexpr int GROUND_MASK = 1 << GROUND_LAYER;
    static constexpr int AI_MASK = 1 << AI_LAYER;
    static constexpr int PLAYER_MASK = 1 << PLAYER_LAYER;
    static constexpr int COLLECT_MASK = 1 << COLLECT_LAYER;
};
static_assert(GameLayers::GROUND_MASK == 64 && GameLayers::AI_MASK == 512 &&
              GameLayers::PLAYER_MASK == 1024 && GameLayers::COLLECT_MASK == 2048);
