#pragma once
// What a bark-stripping station needs of a customer it serves: word that the stripped logs are in its arms
// and it may go.
class IStationCustomer {
  public:
    virtual ~IStationCustomer() = default;
    virtual void MoveAfterClean() = 0;
};
