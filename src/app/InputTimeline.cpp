#include "InputTimeline.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Engine.h"

using json = nlohmann::json;

std::optional<std::string> InputTimeline::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return path + ": cannot open the input timeline";
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), path);
}

namespace {
std::optional<eng::Vec2> ReadPair(const json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
    return eng::Vec2{v[0].get<float>(), v[1].get<float>()};
}
}  // namespace

std::optional<std::string> InputTimeline::LoadText(const std::string& text, const std::string& label) {
    _events.clear();
    _next = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string where = label + ":" + std::to_string(number) + ": ";
        json j;
        try {
            j = json::parse(line);
        } catch (const json::parse_error&) {
            return where + "not a JSON object";
        }
        if (!j.is_object()) return where + "not a JSON object";
        if (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0)
            return where + "field 't': expected seconds (a number, 0 or more)";
        TimelineEvent e;
        e.t = j["t"].get<double>();
        if (j.contains("stick")) {
            if (j["stick"].is_null()) {
                e.kind = TimelineEvent::Kind::StickRelease;
            } else {
                auto p = ReadPair(j["stick"]);
                if (!p || p->x < -1 || p->x > 1 || p->y < -1 || p->y > 1)
                    return where + "field 'stick': expected [x, y] with each in [-1, 1], or null";
                e.kind = TimelineEvent::Kind::Stick;
                e.value = *p;
            }
        } else if (j.contains("key")) {
            if (!j["key"].is_string())
                return where + "field 'key': expected a key name such as \"S\" or \"F11\"";
            auto k = eng::KeyFromName(j["key"].get<std::string>());
            if (!k) return where + "field 'key': unknown key '" + j["key"].get<std::string>() + "'";
            e.key = *k;
            e.kind = TimelineEvent::Kind::KeyTap;
            if (j.contains("down")) {
                if (!j["down"].is_boolean()) return where + "field 'down': expected true or false";
                e.kind = j["down"].get<bool>() ? TimelineEvent::Kind::KeyDown : TimelineEvent::Kind::KeyUp;
            }
        } else if (j.contains("tap")) {
            auto p = ReadPair(j["tap"]);
            if (!p) return where + "field 'tap': expected [x, y] in screen pixels";
            e.kind = TimelineEvent::Kind::Tap;
            e.value = *p;
        } else if (j.contains("pointer")) {
            std::string phase = j["pointer"].is_string() ? j["pointer"].get<std::string>() : "";
            auto p = j.contains("at") ? ReadPair(j["at"]) : std::nullopt;
            if (!p) return where + "field 'at': expected [x, y] in screen pixels";
            if (phase == "down")
                e.kind = TimelineEvent::Kind::PointerDown;
            else if (phase == "move")
                e.kind = TimelineEvent::Kind::PointerMove;
            else if (phase == "up")
                e.kind = TimelineEvent::Kind::PointerUp;
            else
                return where + "field 'pointer': expected \"down\", \"move\" or \"up\"";
            e.value = *p;
        } else if (j.contains("pause")) {
            if (!j["pause"].is_boolean()) return where + "field 'pause': expected true or false";
            e.kind = TimelineEvent::Kind::Pause;
            e.flag = j["pause"].get<bool>();
        } else if (j.contains("quit")) {
            e.kind = TimelineEvent::Kind::Quit;
        } else {
            return where + "expected one of the fields stick, key, tap, pointer, pause, quit";
        }
        _events.push_back(e);
    }
    std::stable_sort(_events.begin(), _events.end(), [](auto& a, auto& b) { return a.t < b.t; });
    return std::nullopt;
}

void InputTimeline::Apply(double now, eng::Engine& engine) {
    eng::InputState& in = engine.input();
    for (auto& up : _pendingUps) in.PushPointer({eng::PointerPhase::Up, up.value, 0});
    _pendingUps.clear();
    while (_next < _events.size() && _events[_next].t <= now + 1e-9) {
        const TimelineEvent& e = _events[_next++];
        switch (e.kind) {
            case TimelineEvent::Kind::Stick:
                in.SetExternalStick(e.value);
                break;
            case TimelineEvent::Kind::StickRelease:
                in.SetExternalStick(std::nullopt);
                break;
            case TimelineEvent::Kind::KeyTap:
                in.TapKey(e.key);
                break;
            case TimelineEvent::Kind::KeyDown:
                in.PressKey(e.key);
                break;
            case TimelineEvent::Kind::KeyUp:
                in.ReleaseKey(e.key);
                break;
            case TimelineEvent::Kind::Tap:
                in.PushPointer({eng::PointerPhase::Down, e.value, 0});
                in.SetPointerPosition(e.value);
                _pendingUps.push_back(e);
                break;
            case TimelineEvent::Kind::PointerDown:
                in.PushPointer({eng::PointerPhase::Down, e.value, 0});
                in.SetPointerPosition(e.value);
                break;
            case TimelineEvent::Kind::PointerMove:
                in.PushPointer({eng::PointerPhase::Move, e.value, 0});
                in.SetPointerPosition(e.value);
                break;
            case TimelineEvent::Kind::PointerUp:
                in.PushPointer({eng::PointerPhase::Up, e.value, 0});
                in.SetPointerPosition(std::nullopt);
                break;
            case TimelineEvent::Kind::Pause:
                engine.NotifyApplicationPause(e.flag);
                break;
            case TimelineEvent::Kind::Quit:
                engine.RequestQuit();
                break;
        }
    }
}
