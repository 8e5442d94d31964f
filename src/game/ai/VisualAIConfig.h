#pragma once
// The alternative models of one character kind; exactly one of them is shown at a time.
#include <vector>

#include "common/Enums.h"
#include "platform/core/TypeRegistry.h"

struct VisualAIConfig {
    ::CharacterType CharacterType = ::CharacterType::Customer;
    std::vector<eng::GameObject*> ModelObject;

    static void Describe(eng::TypeBuilder<VisualAIConfig>& b) {
        b.Field("CharacterType", &VisualAIConfig::CharacterType)
            .Field("ModelObject", &VisualAIConfig::ModelObject);
    }
};
