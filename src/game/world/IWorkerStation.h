#pragma once
// A place the worker stands in (a pile, a drop zone, a money pile, a price pad, a door, a boost place): the
// worker hands every trigger report of its volume to the place, and the place runs its own side of the
// exchange with him.
class IWorker;

class IWorkerStation {
  public:
    virtual ~IWorkerStation() = default;

    virtual void WorkerEnter(IWorker& worker) = 0;
    // Once per physics step while he stays.
    virtual void WorkerStay(IWorker& /*worker*/) {}
    virtual void WorkerExit(IWorker& /*worker*/) {}
    // He started paying into another station: a payment running here ends, and its coins still in flight
    // pay nothing.
    virtual void PaymentTaken() {}
};
