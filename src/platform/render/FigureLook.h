#pragma once
// What a character looks like, as a data asset: colours of skin, hair and clothes, and a few named choices
// (hair, hat, tool). A Figure builds the character from it, so a new character is a short look file:
//
//   {"type": "FigureLook", "shirt": "#3f7fbf", "pants": "#39424e", "hat": "Cap", "hatColor": "#f2c230"}
//
// Proportions are a toy's: a large head, a round body and short limbs, about 1.75 scene units tall.
#include <cstdint>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;

enum class FigureHair : std::int32_t { Bald = 0, Short = 1, Long = 2, Bun = 3 };
enum class FigureHat : std::int32_t { None = 0, Cap = 1, HardHat = 2, Beanie = 3, Crown = 4, TopHat = 5 };
enum class FigureTool : std::int32_t { None = 0, Axe = 1, Saw = 2 };

class FigureLook : public Asset {
  public:
    Color skin = {0.96f, 0.78f, 0.62f, 1};
    Color hair = {0.36f, 0.23f, 0.14f, 1};
    Color eyes = {0.16f, 0.12f, 0.10f, 1};
    Color shirt = {0.24f, 0.49f, 0.76f, 1};
    Color sleeves = Color::Clear();  // alpha 0: the shirt's
    Color pants = {0.22f, 0.25f, 0.30f, 1};
    Color shoes = {0.20f, 0.16f, 0.13f, 1};
    Color hatColor = {0.95f, 0.76f, 0.19f, 1};
    Color apron = Color::Clear();  // alpha 0: none
    Color vest = Color::Clear();   // alpha 0: none
    FigureHair hairStyle = FigureHair::Short;
    FigureHat hat = FigureHat::None;
    FigureTool tool = FigureTool::None;
    bool beard = false;
    float height = 1;  // scales the whole figure
    float girth = 1;   // scales the body's width and depth

    static void Describe(TypeBuilder<FigureLook>& b);
};

}  // namespace eng
