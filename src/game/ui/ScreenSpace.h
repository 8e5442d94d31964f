#pragma once
// The registry of the screen canvas: every window under it, found once at Init and looked up by exact kind,
// the landing places of flying icons, and the openings that involve several windows (boost offers, the map
// buttons). It also plays the sounds that windows and buttons ask for, once the scene hands it the sound
// player.
//
// The boost and map operations are templates over window kinds that live in other modules; they are compiled
// where those kinds are known (the caller includes their headers), so this registry does not depend on them.
#include <functional>
#include <typeinfo>
#include <vector>

#include "common/BaseView.h"
#include "common/Enums.h"
#include "common/Interfaces.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "ui/BaseButton.h"
#include "ui/BaseWindow.h"
#include "ui/GamePanel.h"
#include "ui/MapOpenButton.h"

class UIMoveTarget;
class BoostWindow;
class BoostTimer;
class MapWindow;
class MapWindowPopup;
class ProgressWindow;

class ScreenSpace : public BaseView, public ISoundPlayer {
  public:
    // Designer references. The win panel and the upgrade window are reached as windows: the registry only
    // initialises, opens and closes them.
    BaseWindow* winPanel = nullptr;
    GamePanel* gamePanel = nullptr;
    BaseWindow* upgradeWindow = nullptr;
    eng::GameObject* fadePanel = nullptr;
    // The pending close action of the boost window that is open.
    std::function<void()> callback;

    ScreenSpace() = default;

    static void Describe(eng::TypeBuilder<ScreenSpace>& b);

    // Gathers the windows and move targets under the canvas (inactive ones included) and initialises every
    // window, then the win panel and the game panel once more.
    void Init() override;

    const std::vector<BaseWindow*>& Windows() const { return _windows; }

    // First window of exactly kind T (a subclass does not match), or null.
    template <class T>
    T* GetWindow() const {
        for (BaseWindow* w : _windows)
            if (typeid(*w) == typeid(T)) return static_cast<T*>(w);
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetWindows() const {
        std::vector<T*> out;
        for (BaseWindow* w : _windows)
            if (typeid(*w) == typeid(T)) out.push_back(static_cast<T*>(w));
        return out;
    }
    // First button of exactly kind T under the canvas now (inactive ones included). Walks the canvas: for
    // rare moments only.
    template <class T>
    T* GetButton() const {
        return FindExact<T>(gameObject());
    }

    // Opens the upgrade window with the kind as its one argument.
    void OpenUpgradeWindow(UpgradeWindowType type);
    void CloseWindow();
    BaseWindow* GetWinPanel() const { return winPanel; }
    // Where icons of this kind fly to: the object of the first move target of that kind, or null.
    eng::GameObject* GetMoveParentForParticles(UITargetType type) const;

    // Shows the backdrop, opens `window` with `list`, and when the window closes hides the backdrop and runs
    // onClose (kept in `callback` meanwhile).
    void OpenWithBackdrop(BaseWindow* window, const WindowArgs& list, std::function<void()> onClose);

    // The first boost window (exact kind Window) serving the boost's kind, opened with the boost behind the
    // backdrop. Nothing happens when there is none.
    template <class Window = BoostWindow, class Boost>
    void OpenBoostWindow(Boost* boost, std::function<void()> onClose) {
        if (!boost) return;
        for (Window* window : GetWindows<Window>()) {
            if (window->boostType == boost->BoostType) {
                OpenWithBackdrop(window, WindowArgs{boost}, std::move(onClose));
                return;
            }
        }
    }
    // The countdown window (exact kind Timer) opened with the boost, if there is one.
    template <class Timer = BoostTimer, class Boost>
    void OpenTimer(Boost* boost) {
        if (Timer* timer = GetWindow<Timer>()) timer->Open(WindowArgs{boost});
    }

    // Wires the map screen's buttons: the popup's main action closes the map and brings back the game panel
    // and the progress window; the open-map button opens the map and hides both; the other map button closes
    // the map and brings back the progress window; closing the map window brings back the game panel.
    template <class Map = MapWindow, class Popup = MapWindowPopup, class Progress = ProgressWindow>
    void SetMapButtonsCallback(std::function<void()> openMap, std::function<void()> closeMap);

    // The sound player of the scene: window and button sounds are played through it from now on.
    void InitSound(SoundSystem* soundSystem) override;
    SoundSystem* Sound() const { return _soundSystem; }
    void OnDestroy() override;

  private:
    template <class T>
    static T* FindExact(const eng::GameObject& object) {
        if (T* t = object.GetComponentExact<T>()) return t;
        for (auto& child : object.Children())
            if (T* t = FindExact<T>(*child)) return t;
        return nullptr;
    }
    template <class Window>
    void OpenIfAny(Window* window) {
        if (window) window->Open({});
    }
    template <class Window>
    void CloseIfAny(Window* window) {
        if (window) window->Close();
    }
    void OnInterfaceSound(int type);

    std::vector<BaseWindow*> _windows;
    std::vector<UIMoveTarget*> _moveTargets;
    SoundSystem* _soundSystem = nullptr;
    bool _listening = false;
    // What the screen listens to on its windows and buttons, and the closing of a window shown over the
    // backdrop.
    std::vector<eng::Connection> _windowHooks;
    eng::Connection _backdropClosed;
};

template <class Map, class Popup, class Progress>
void ScreenSpace::SetMapButtonsCallback(std::function<void()> openMap, std::function<void()> closeMap) {
    if (Popup* popup = GetWindow<Popup>()) {
        _windowHooks.push_back(popup->Callback.Add([closeMap] {
            if (closeMap) closeMap();
        }));
        _windowHooks.push_back(popup->Callback.Add([this] { OpenIfAny(gamePanel); }));
        _windowHooks.push_back(popup->Callback.Add([this] { OpenIfAny(GetWindow<Progress>()); }));
    }
    Map* map = GetWindow<Map>();
    if (!map) return;
    _windowHooks.push_back(map->Closed.Add([this](BaseWindow*) { OpenIfAny(gamePanel); }));
    auto& buttons = map->GetButtons();
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
        MapOpenButton* button = *it;
        if (!button || button->type != MapButtonType::Open) continue;
        button->SetCallback([this, openMap] {
            if (openMap) openMap();
            CloseIfAny(gamePanel);
            CloseIfAny(GetWindow<Progress>());
        });
        buttons.erase(it);
        break;
    }
    if (!buttons.empty() && buttons.front()) {
        buttons.front()->SetCallback([this, closeMap] {
            if (closeMap) closeMap();
            OpenIfAny(GetWindow<Progress>());
        });
    }
}
