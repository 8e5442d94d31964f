#pragma once
// What a designed order list may give once an order is done. Orders made at play time carry none.
#include <string>

#include "platform/core/TypeRegistry.h"

struct Reward {
    int RewardID = 0;
    std::string RewardText;
    // A vector icon name, as every picture of the game.
    std::string RewardSprite;
    bool NeedCameraFocus = false;
    std::string DescriptionText;

    static void Describe(eng::TypeBuilder<Reward>& b) {
        b.Field("RewardID", &Reward::RewardID)
            .Range(0, 1000000)
            .Field("RewardText", &Reward::RewardText)
            .Field("RewardSprite", &Reward::RewardSprite)
            .Field("NeedCameraFocus", &Reward::NeedCameraFocus)
            .Field("DescriptionText", &Reward::DescriptionText);
    }
};
