#pragma once
// The social-network service: initialised once per run, then told about each app activation. The stand-in
// only counts and logs; its application identifiers would be configuration, not code.
namespace eng {

class Social {
  public:
    virtual ~Social() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void ActivateApp() = 0;

    static Social& Current();
    // Installs `social` (nullptr puts the stand-in back). The caller keeps it alive while installed.
    static void SetCurrent(Social* social);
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
