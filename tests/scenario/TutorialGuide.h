#pragma once
// Plays the shipped map 0 as a new player does, with the joystick alone: it walks the worker in a straight
// line toward a place and lets go of the stick once what it came for has happened. What it reads of the game
// is what the screen shows the player (the prompt, where the arrow stands, the balance, the prices).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PlayerView.h"
#include "Scenario.h"
#include "common/GameSession.h"
#include "economy/GameSave.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialMain.h"
#include "world/Container.h"
#include "world/PlayerContainer.h"
#include "zones/BaseMoneyDrawZone.h"

class TutorialGuide {
  public:
    explicit TutorialGuide(Scenario& s)
        : _s(s),
          _worker(s.Find("player")),
          _tutorial(s.Find("tutorial")->GetComponent<TutorialMain>()),
          _panel(s.Find("tutorial_panel")),
          _label(s.Find("tutorial_label")->GetComponent<eng::Text>()),
          _arrow(s.Find("tutorial_arrow")) {
        // A finger's touches reach the game in the frame's input phase, as the device's do.
        _hook = s.engine().AddPhaseHook(eng::Engine::Phase::Input, [this](float) {
            for (const eng::PointerEvent& e : _touches) _s.engine().input().PushPointer(e);
            _touches.clear();
        });
    }
    ~TutorialGuide() { _s.engine().RemovePhaseHook(_hook); }
    TutorialGuide(const TutorialGuide&) = delete;
    TutorialGuide& operator=(const TutorialGuide&) = delete;

    // Walks toward the object with id `id` until `done` holds; false after `timeout` seconds. Near the goal
    // and blocked (a table, a counter) the worker simply stands there.
    bool WalkUntil(const std::string& id, const std::function<bool()>& done, double timeout = 60) {
        eng::GameObject* goal = _s.Find(id);
        if (!goal) {
            ADD_FAILURE() << "no object '" << id << "' on the map";
            return false;
        }
        const double end = _s.Now() + timeout;
        // Blocked on the way (a counter, a machine), the worker steps sideways for a moment, to the right
        // first.
        eng::Vec3 last = Pos();
        double lastMoved = _s.Now(), sidestepUntil = -1;
        float side = 1;
        while (!done()) {
            if (_s.Now() > end) {
                Release();
                ADD_FAILURE() << "walking to '" << id << "' did not get there in " << timeout
                              << " s (worker at " << Pos().x << ", " << Pos().z << ", prompt '" << Prompt()
                              << "', joystick " << (InputBlocked() ? "held" : "free") << ", " << _taps
                              << " taps)";
                return false;
            }
            const eng::Vec3 to = goal->transform().Position() - Pos();
            const float distance = std::sqrt(to.x * to.x + to.z * to.z);
            eng::Vec2 stick{to.x / distance, to.z / distance};
            if ((Pos() - last).SqrLength() > 0.01f || InputBlocked()) {
                last = Pos();
                lastMoved = _s.Now();
            } else if (distance > 0.3f && _s.Now() - lastMoved > 0.3 && sidestepUntil < _s.Now()) {
                sidestepUntil = _s.Now() + 0.8;
                side = -side;
                lastMoved = _s.Now();
            }
            if (sidestepUntil > _s.Now()) stick = {stick.y * side, -stick.x * side};
            if (distance < 0.3f && sidestepUntil < _s.Now())
                Release();
            else
                _s.engine().input().SetExternalStick(stick);
            Frame();
        }
        Release();
        return true;
    }

    // Stands still until `done` holds; false after `timeout` seconds.
    bool StandUntil(const std::function<bool()>& done, double timeout, const char* what) {
        Release();
        const double end = _s.Now() + timeout;
        while (!done()) {
            if (_s.Now() > end) {
                ADD_FAILURE() << "waited " << timeout << " s for " << what;
                return false;
            }
            Frame();
        }
        return true;
    }

    void Stand(double seconds) {
        Release();
        _s.RunUntil(_s.Now() + seconds);
    }

    int Step() const { return _tutorial->Step(); }
    bool PanelShown() const { return _panel->ActiveInHierarchy(); }
    bool ArrowShown() const { return _arrow->ActiveInHierarchy(); }
    std::string Prompt() const { return PanelShown() ? _label->text : std::string(); }
    eng::Vec3 ArrowAt() const { return _arrow->transform().Position(); }
    eng::Vec3 At(const std::string& id) { return _s.Find(id)->transform().Position(); }
    int Balance() { return GameSave::Of(_s.engine()).GetCurrency(CurrencyType::Soft); }
    int Count(const std::string& id) { return _s.Find(id)->GetComponent<Container>()->GetItemsCount(); }
    // Landed on the stack or on their way there.
    int Arriving(const std::string& id, ItemType kind) {
        const Container* c = _s.Find(id)->GetComponent<Container>();
        return c->GetItemsCount() + c->InFlight(kind);
    }
    // What the worker's back holds when full.
    int Room() {
        return static_cast<int>(
            _s.Find("player")->GetComponentInChildren<PlayerContainer>(true)->GetAvailablePoints().size());
    }
    int Carried() { return _s.Find("player")->GetComponentInChildren<Container>()->GetItemsCount(); }
    int PriceLeft(const std::string& id) {
        return _s.Find(id)->GetComponent<BaseMoneyDrawZone>()->currentPrice;
    }
    bool InputBlocked() { return GameSession::Of(_s.engine()).inputBlocked; }
    eng::Vec3 Pos() const { return _worker->transform().Position(); }

    // A finger on the middle of the button `object`, lifted the next frame; false when it is not where a
    // finger can tap it.
    bool Tap(eng::GameObject* object) {
        if (!object) return false;
        const auto rect = view::Tappable(_s.engine(), *object);
        if (!rect) return false;
        eng::InputState& input = _s.engine().input();
        _touches.push_back({eng::PointerPhase::Down, rect->Center(), 0});
        input.SetPointerPosition(rect->Center());
        _s.RunUntil(_s.Now() + _s.FrameTime());
        _touches.push_back({eng::PointerPhase::Up, rect->Center(), 0});
        input.SetPointerPosition(std::nullopt);
        _s.RunUntil(_s.Now() + _s.FrameTime());
        return true;
    }
    int Taps() const { return _taps; }

  private:
    void Release() { _s.engine().input().SetExternalStick(std::nullopt); }
    void Frame() {
        AnswerWindows();
        _s.RunUntil(_s.Now() + _s.FrameTime());
    }
    // What a new player does with the windows that open on the way: a level-up's free card (more room on the
    // back) is taken and the window closed; a boost's offer is declined.
    void AnswerWindows() {
        // As a player does: a moment to read the window, then a tap, and another a moment later.
        const double now = _s.Now();
        if (Shown("level_up_window")) {
            if (_windowSince < 0) _windowSince = now;
            if (now - _windowSince < 1 || now < _nextTap) return;
            _nextTap = now + 0.5;
            if (!_cardTaken) {
                if (Tap(_s.Find("level_up_capacity"))) ++_taps;
                _cardTaken = true;
            } else if (Tap(_s.Find("level_up_close"))) {
                ++_taps;
            }
            return;
        }
        _cardTaken = false;
        for (const char* id : {"boost_window_speed", "boost_window_money"}) {
            if (!Shown(id)) continue;
            if (_windowSince < 0) _windowSince = now;
            if (now - _windowSince < 1 || now < _nextTap) return;
            _nextTap = now + 0.5;
            if (Tap(_s.Find(id)->Find("Window/Cancel"))) ++_taps;
            return;
        }
        _windowSince = -1;
    }
    bool Shown(const char* id) {
        eng::GameObject* o = _s.Find(id);
        return o && o->ActiveInHierarchy();
    }
    std::vector<eng::PointerEvent> _touches;
    eng::EventToken _hook = 0;
    bool _cardTaken = false;
    double _windowSince = -1, _nextTap = 0;
    int _taps = 0;

    Scenario& _s;
    eng::GameObject* _worker;
    TutorialMain* _tutorial;
    eng::GameObject* _panel;
    eng::Text* _label;
    eng::GameObject* _arrow;
};
