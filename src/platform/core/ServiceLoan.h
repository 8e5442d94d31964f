#pragma once
// The loan of a service that its owner keeps to the engine that runs it: a component that serves its engine
// while it is enabled (a scene's floating texts, its celebration) lends itself when enabled and withdraws
// when disabled. The loan also ends when it is destroyed, as the owner is destroyed without being disabled
// in the engine's teardown, after which the engine may be gone too: then nothing is withdrawn.
//
//   void OnEnable() override { _loan.Lend(engine(), *this); }
//   void OnDisable() override { _loan.Withdraw(); }
//   ServiceLoan<FloatingTexts> _loan;
#include <memory>

#include "Engine.h"

namespace eng {

template <class S>
class ServiceLoan {
  public:
    ServiceLoan() = default;
    ServiceLoan(const ServiceLoan&) = delete;
    ServiceLoan& operator=(const ServiceLoan&) = delete;
    ~ServiceLoan() { Withdraw(); }

    // Lends `service` to `engine`; nothing while it is lent already or without an engine.
    void Lend(Engine* engine, S& service) {
        if (!engine || _to) return;
        _to = engine;
        _life = engine->Life();
        _service = &service;
        engine->LendService<S>(service);
    }
    // Takes the service back, unless its engine has gone or serves another of its kind by now.
    void Withdraw() {
        if (_to && !_life.expired()) _to->WithdrawService<S>(*_service);
        _to = nullptr;
        _service = nullptr;
    }
    bool Lent() const { return _to != nullptr; }

  private:
    Engine* _to = nullptr;
    S* _service = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace eng
