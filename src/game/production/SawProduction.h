#pragma once
// The saw: idle until a log is dropped into its input stack, then it pulls one log at a time onto its
// carriage, cuts it and puts boards out. Logs dropped while it cuts wait for the next loop step; it waits
// while its output is full and goes idle when its input runs empty.
#include "production/BaseProduction.h"

class AnimationsController;
class DrawContainer;

class SawProduction : public BaseProduction {
  public:
    // The input stack of logs.
    DrawContainer* drawContainer = nullptr;
    // The carriage point a log is pulled onto.
    PointView* itemPoint = nullptr;
    // The sawyer.
    AnimationsController* worker = nullptr;
    // A run of cycles is under way.
    bool _started = false;

    static void Describe(eng::TypeBuilder<SawProduction>& b);

    void Init() override;
    void Open() override;
    // The first log landed in the input stack.
    void TryStart(Container* container);
    // Pulls the newest log of the input onto the carriage; the cut starts when it lands. Nothing without
    // logs.
    void StartProduction(Callback callback = {}) override;

  protected:
    void DrawItems() override;
    bool TryLoop() override;

  private:
    // Listens (once) for the next log dropped into the input stack.
    void WaitForLogs();
    eng::Connection _logArrived;
};
