#pragma once
// The small interfaces through which the bootstrap hands shared services to components. Implementers store
// what they are given (and usually subscribe to it); none of them returns anything.

class PoolHandler;
class CurrencySystem;
class SoundSystem;
class ScreenSpace;
class PointView;

class IComponentInitializer {
  public:
    virtual ~IComponentInitializer() = default;
    virtual void Initialize() = 0;
};

class ILevelStartComponents {
  public:
    virtual ~ILevelStartComponents() = default;
    virtual void Initialize() = 0;
};

class IPoolClaimer {
  public:
    virtual ~IPoolClaimer() = default;
    virtual void GetPool(PoolHandler* pool) = 0;
};

class ICurrencyComponent {
  public:
    virtual ~ICurrencyComponent() = default;
    virtual void SetCurrencySystem(CurrencySystem* currencySystem) = 0;
};

class ISoundPlayer {
  public:
    virtual ~ISoundPlayer() = default;
    virtual void InitSound(SoundSystem* soundSystem) = 0;
};

class IScreenSpaceClaimer {
  public:
    virtual ~IScreenSpaceClaimer() = default;
    virtual void ClaimScreenSpaceCanvas(ScreenSpace* screenSpace) = 0;
};

class IPlayerInitializer {
  public:
    virtual ~IPlayerInitializer() = default;
    virtual void InitializePlayerComponent() = 0;
};

class IResource {
  public:
    virtual ~IResource() = default;
    virtual void MoveToNextBlockPoint(PointView* point) = 0;
    virtual void SetFreePoint() = 0;
};

class IRandomizedByWeight {
  public:
    virtual ~IRandomizedByWeight() = default;
    virtual float RandomWeight() const = 0;
};
