/*
 * Ties the text names of the interface's enumerations and components to their C++ types in the
 * shared registries, in one function that does its work on the first call and returns at once on
 * later ones.
 */
#include "UiTypes.h"

#include "Button.h"
#include "Canvas.h"
#include "FloatingTexts.h"
#include "Image.h"
#include "RectTransform.h"
#include "Text.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void RegisterUiTypes() {
    // A plain flag without a lock, so the first call must not run at the same time as another.
    static bool done = false;
    if (done) return;
    done = true;
    // The names and numbers are written out by hand, so a change to the enumeration has to be made
    // here as well.
    Enums::Register<SpriteId>("SpriteId", {{"None", 0},        {"RoundedRectangle", 1},
                                           {"Circle", 2},      {"Ring", 3},
                                           {"Coin", 4},        {"Star", 5},
                                           {"Log", 6},         {"Board", 7},
                                           {"StrippedLog", 8}, {"BoardPart", 9},
                                           {"Trash", 10},      {"Paper", 11},
                                           {"Arrow", 12},      {"Check", 13},
                                           {"Cross", 14},      {"Plus", 15},
                                           {"Lock", 16},       {"Hand", 17},
                                           {"Gem", 18},        {"Clock", 19},
                                           {"Lightning", 20},  {"Play", 21},
                                           {"MapPin", 22},     {"Saw", 23},
                                           {"Shop", 24},       {"Tree", 25},
                                           {"Person", 26},     {"Car", 27},
                                           {"Press", 28},      {"Bin", 29},
                                           {"Gear", 30},       {"Sound", 31},
                                           {"Vibrate", 32}});
    Enums::Register<FillMethod>("FillMethod",
                                {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}});
    Enums::Register<CanvasRenderMode>("CanvasRenderMode", {{"ScreenSpace", 0}, {"WorldSpace", 1}});
    Enums::Register<ScreenMatchMode>("ScreenMatchMode",
                                     {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    // The numbers go row by row, three to a row: row * 3 + column, so LowerCenter is 2 * 3 + 1 =
    // 7.
    Enums::Register<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                               {"UpperCenter", 1},
                                               {"UpperRight", 2},
                                               {"MiddleLeft", 3},
                                               {"MiddleCenter", 4},
                                               {"MiddleRight", 5},
                                               {"LowerLeft", 6},
                                               {"LowerCenter", 7},
                                               {"LowerRight", 8}});
    // These strings are what a scene or prefab gives as a component's type, as in {"type": "Text",
    // "fontSize": 20}. Renaming one here breaks the content that uses it, even if the C++ class
    // keeps its name.
    auto& r = TypeRegistry::Instance();
    r.AddComponent<Canvas>("Canvas");
    r.AddComponent<RectTransform>("RectTransform");
    r.AddComponent<Image>("Image");
    r.AddComponent<Text>("Text");
    r.AddComponent<Button>("Button");
    r.AddComponent<FloatingTexts>("FloatingTexts");
}

}  // namespace eng
