#pragma once
// One customer registered at a bark-stripping station: the logs it brings, its stack and who it is.
class Container;
class IStationCustomer;

struct Customer {
    int Count = 0;
    ::Container* Container = nullptr;
    IStationCustomer* CustomerBehaviour = nullptr;
};
