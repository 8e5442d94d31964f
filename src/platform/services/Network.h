#pragma once
// Whether the device can reach a network. The app's --offline flag forces "not reachable" whatever the
// device says; tests install a settable double.
namespace eng {

class Engine;

class Network {
  public:
    virtual ~Network() = default;
    virtual bool IsReachable() const = 0;

    // The network of `engine`: the real one unless a test lent it another (Engine::LendService<Network>).
    static Network& Of(Engine& engine);
};

// Reachable when some interface other than loopback is up and has an address, unless told it is offline.
class RealNetwork : public Network {
  public:
    bool IsReachable() const override;
    // Set by the app from --offline: the network then reports no reachability.
    void SetOffline(bool offline) { _offline = offline; }
    bool Offline() const { return _offline; }

  private:
    bool _offline = false;
};

class FakeNetwork : public Network {
  public:
    explicit FakeNetwork(bool reachable = true) : reachable(reachable) {}
    bool IsReachable() const override { return reachable; }
    bool reachable;
};

}  // namespace eng
