#pragma once
// Whether the device can reach a network. The app's --offline flag forces "not reachable" whatever the
// device says; tests install a settable double.
namespace eng {

class Network {
  public:
    virtual ~Network() = default;
    virtual bool IsReachable() const = 0;

    // The network the game reads: the real one unless a test installed another.
    static Network& Current();
    // Installs `network` (nullptr puts the real one back). The caller keeps it alive while installed.
    static void SetCurrent(Network* network);
    // Set by the app from --offline: the real network then reports no reachability.
    static void SetOffline(bool offline);
    static bool Offline();
};

// Reachable when some interface other than loopback is up and has an address.
class RealNetwork : public Network {
  public:
    bool IsReachable() const override;
};

class FakeNetwork : public Network {
  public:
    explicit FakeNetwork(bool reachable = true) : reachable(reachable) {}
    bool IsReachable() const override { return reachable; }
    bool reachable;
};

}  // namespace eng
