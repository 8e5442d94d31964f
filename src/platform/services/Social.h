#pragma once
// The social-network service: initialised once per run, then told about each app activation. The stand-in
// only counts and logs; its application identifiers would be configuration, not code.
namespace eng {

class Engine;

class Social {
  public:
    virtual ~Social() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void ActivateApp() = 0;

    // The service of `engine`: the stand-in unless a test lent it another (Engine::LendService<Social>).
    static Social& Of(Engine& engine);
};

class LocalSocial : public Social {
  public:
    bool IsInitialized() const override { return initialized; }
    void Initialize() override;
    void ActivateApp() override;
    bool initialized = false;
    int activations = 0;
};

}  // namespace eng
