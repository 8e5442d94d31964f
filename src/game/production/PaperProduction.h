#pragma once
// The paper press: one item of its input (trash) per cycle becomes one sheet of paper on its pile. It
// always loops: it runs while it has input and room, waits for room while its pile is full and goes idle
// when the input runs empty, until the next item lands there.
#include "production/BaseProduction.h"

class DrawContainer;

class PaperProduction : public BaseProduction {
  public:
    PaperProduction() { productionType = ProductionType::PaperCrafting; }

    // The input stack (the trash bin).
    DrawContainer* drawContainer = nullptr;
    bool _started = false;

    static void Describe(eng::TypeBuilder<PaperProduction>& b);

    void Init() override;
    void Open() override;
    // The first item landed in the input.
    void TryStart(Container* container);
    // Consumes one input item and runs a cycle; with no input it waits for the next one.
    void StartProduction(Callback callback = {}) override;

  protected:
    bool TryLoop() override;

  private:
    void WaitForInput();
    eng::Connection _inputArrived;
};
