#pragma once
// The pad that unlocks a new area of the mill: once paid it saves itself as bought, hides its own visuals
// and shows the area with the machine, queue or further pads that stand in it. On later scene starts a
// bought opener shows its area again without being paid, and opens (and where it runs by itself, starts)
// the machine in it.
//
// An opener is locked (pad visible, area hidden), partly paid (what is left saved after every payment) or
// bought (pad hidden, area shown, machine open). Bought is final.
#include "zones/BaseMoneyDrawZone.h"
#include "zones/OpenZone.h"

class BaseProduction;

class ZoneOpener : public BaseMoneyDrawZone {
  public:
    // Optional: hidden, and the window shown, once bought.
    eng::GameObject* wall = nullptr;
    eng::GameObject* window = nullptr;
    OpenZone openZone;
    // Raised when bought (the level progress and the boosts listen).
    eng::Event<ZoneOpener, ZoneOpener*> OnUnlock;

    // The pop-in of the unlocked area: four steps of this length, one after the other.
    static constexpr float kPopStepTime = 0.2f;

    static void Describe(eng::TypeBuilder<ZoneOpener>& b);

    // Once, by the productions controller: the saved state decides what is shown and opened.
    void Init() override;
    // The price is paid.
    void Open() override;

  protected:
    void PriceChanged() override;

  private:
    void ShowWindow();
    // Opens the machine standing in the area, if any, and starts it when it runs by itself.
    BaseProduction* OpenProduction(bool startPaperLine);
    void UnlockQueue(const BaseProduction* opened);
    void PopIn();
    // Whether the tutorial on the first map is still to show `pad` itself at its step.
    bool TutorialShowsLater(const eng::GameObject& pad) const;
    // Whether the further pad may show now: not while the tutorial holds it back, nor once its own area is
    // bought (areas are bought in order, so both are often bought; shown again it would sell its area anew).
    bool FurtherPadShows() const;
};
