/*
 * Registers the interface types under the names that content uses for them. RegisterUiGameTypes
 * first looks for BaseWindow to see whether the work is done, then registers the easing names and
 * after them the components and records. Both functions can be called again without registering
 * anything twice.
 */
#include "ui/UiGameTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "ui/AlphaGuiAnimation.h"
#include "ui/Anchor.h"
#include "ui/BaseButton.h"
#include "ui/BaseUIAnimation.h"
#include "ui/BaseWindow.h"
#include "ui/BlindEffect.h"
#include "ui/CapacityVisualizer.h"
#include "ui/ClaimPanel.h"
#include "ui/CloseWindowButton.h"
#include "ui/CurrencyButton.h"
#include "ui/CurrencyCounter.h"
#include "ui/FadeImage.h"
#include "ui/GamePanel.h"
#include "ui/LevelUI.h"
#include "ui/MapOpenButton.h"
#include "ui/MaxPanel.h"
#include "ui/ProgressButton.h"
#include "ui/ProgressReduceButton.h"
#include "ui/ScaleGuiAnim.h"
#include "ui/ScreenSpace.h"
#include "ui/SettingsWindow.h"
#include "ui/TaskItem.h"
#include "ui/TaskPanel.h"
#include "ui/TaskViewItem.h"
#include "ui/UIMoveTarget.h"
#include "ui/WinPanel.h"
#include "ui/WindowBack.h"
#include "ui/WorldSpace.h"
#include "ui/WorldSpaceBase.h"
#include "ui/WorldSpacePanelOffset.h"

namespace {
// Animation curves are written by name in content.
void RegisterEaseNames() {
    // The enum may have been registered elsewhere already; that registration is kept.
    if (eng::Enums::Get<eng::Ease>()) return;
    std::vector<std::pair<std::string, int>> names;
    // The loop index serves as the enum value, so this relies on the Ease values running from 0 to
    // kEaseCount - 1 without gaps.
    for (int i = 0; i < eng::kEaseCount; ++i)
        names.emplace_back(std::string(eng::EaseName(static_cast<eng::Ease>(i))), i);
    eng::Enums::Register<eng::Ease>("Ease", std::move(names));
}
}  // namespace

void RegisterUiGameTypes() {
    auto& r = eng::TypeRegistry::Instance();
    // BaseWindow stands for the whole list: once it is found, nothing below runs, including a type
    // added later.
    if (r.FindByName("BaseWindow")) return;  // once per process
    RegisterEaseNames();
    // The quoted names are lookup keys, as FindByName above shows. Renaming a class does not
    // require changing its string, but changing the string breaks content that uses the old one.
    r.AddComponent<BaseWindow>("BaseWindow");
    r.AddComponent<CloseWindowButton>("CloseWindowButton");
    r.AddComponent<WindowBack>("WindowBack");
    r.AddComponent<LevelUI>("LevelUI");
    r.AddComponent<UIMoveTarget>("UIMoveTarget");
    r.AddComponent<ScreenSpace>("ScreenSpace");
    r.AddComponent<GamePanel>("GamePanel");
    r.AddComponent<CurrencyCounter>("CurrencyCounter");
    r.AddComponent<FadeImage>("FadeImage");
    r.AddComponent<BaseUIAnimation>("BaseUIAnimation");
    r.AddComponent<AlphaGuiAnimation>("AlphaGuiAnimation");
    // Listed after its base BaseUIAnimation, as TaskPanel is after WorldSpaceBase and
    // SettingsWindow after BaseWindow.
    r.AddComponent<ScaleGuiAnim>("ScaleGuiAnim");
    r.AddComponent<BaseButton>("BaseButton");
    r.AddComponent<BlindEffect>("BlindEffect");
    r.AddComponent<CurrencyButton>("CurrencyButton");
    r.AddComponent<ProgressButton>("ProgressButton");
    r.AddComponent<ProgressReduceButton>("ProgressReduceButton");
    r.AddComponent<MapOpenButton>("MapOpenButton");
    r.AddComponent<CapacityVisualizer>("CapacityVisualizer");
    r.AddRecord<Anchor>("Anchor");
    // A record rather than a component: TaskViewItem is a plain struct stored by value in the
    // _views list of TaskItem.
    r.AddRecord<TaskViewItem>("TaskViewItem");
    r.AddComponent<WorldSpacePanelOffset>("WorldSpacePanelOffset");
    r.AddComponent<WorldSpaceBase>("WorldSpaceBase");
    r.AddComponent<TaskItem>("TaskItem");
    r.AddComponent<TaskPanel>("TaskPanel");
    r.AddComponent<WorldSpace>("WorldSpace");
    r.AddComponent<MaxPanel>("MaxPanel");
    r.AddComponent<ClaimPanel>("ClaimPanel");
    r.AddComponent<WinPanel>("WinPanel");
    r.AddComponent<SettingsWindow>("SettingsWindow");
}
