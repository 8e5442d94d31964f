#pragma once
// The bark-stripping station, a service for log buyers. Customers register on their way from the till
// (at most two at a time), the station pulls their logs onto its drum one by one, strips each (the scenario
// pays 1 to 4 coins per log onto the station's money pile) and, once all are done, hands each customer as
// many stripped logs as it brought. The run leaves trash in the waste stack, and until the worker has
// cleared it the station takes nobody.
#include <vector>

#include "platform/core/Event.h"
#include "production/BaseProduction.h"
#include "production/Customer.h"
#include "production/ICleaningStation.h"

class NudeScenario;
class ProductionContainer;

class NudeProduction : public BaseProduction, public ICleaningStation {
  public:
    NudeProduction() { productionType = ProductionType::Cleaning; }

    // The waste stack.
    ProductionContainer* trashContainer = nullptr;
    // The customers' standing places.
    std::vector<PointView*> points;

    static constexpr int kMaxCustomers = 2;
    // Seconds between the stripped logs handed to the customers, and before they move on.
    static constexpr float kHandInterval = 0.06f;
    static constexpr float kMoveOnDelay = 0.5f;

    static void Describe(eng::TypeBuilder<NudeProduction>& b);

    void Init() override;
    void Open() override;
    // A customer arrived: its logs start moving onto the drum, unless a run is under way already.
    void StartProduction(Callback callback = {}) override;

    bool IsBusy() const override;
    PointView* GetFreePoint() const override;
    void PreviousSetup(Container* container, IStationCustomer* behaviour) override;

    // Logs still to strip in this run.
    int Times() const { return _times; }
    const std::vector<Customer>& Customers() const { return _customers; }

  protected:
    // The end of one log's cycle: the next log, or the end of the run.
    void DrawItems() override;
    bool TryLoop() override { return false; }

  private:
    // The next log: from the first customer, or the last one once the first has none left.
    void PullLog();
    void EndRun();
    void WasteCleared(Container* container);

    NudeScenario* _nudeScenario = nullptr;
    int _times = 0;
    // A customer arrived while a run was under way.
    bool _arrivedLate = false;
    std::vector<Customer> _customers;
    // The customers of the run that just ended, sent on; kept so that ending a run needs no new list.
    std::vector<Customer> _served;
    eng::Connection _wasteEmptied;
};
