#include "InputTimeline.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/content/JsonText.h"
#include "platform/core/Engine.h"
#include "platform/core/TextFile.h"

using json = nlohmann::json;

namespace {

constexpr std::size_t kMaxTimelineBytes = 16 * eng::kMiB;
// A timeline longer than this (about four months of play) is a typing error.
constexpr double kMaxSeconds = 1e7;
// Screen pixels; far beyond any screen, and small enough to stay exact in a float.
constexpr double kMaxPixels = 1e5;

// The event kinds, each with the fields a line of its kind may hold besides "t".
struct KindFields {
    const char* kind;
    std::vector<const char*> extra;
};
const KindFields kKinds[] = {{"stick", {}},       {"key", {"down"}}, {"tap", {}},
                             {"pointer", {"at"}}, {"pause", {}},     {"quit", {}}};

std::string KindList() {
    std::string names;
    for (const auto& k : kKinds) names += std::string(names.empty() ? "" : ", ") + k.kind;
    return names;
}

bool IsNumberIn(const json& v, double lo, double hi) {
    return v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi;
}

std::optional<eng::Vec2> ReadPair(const json& v, double lo, double hi) {
    if (!v.is_array() || v.size() != 2 || !IsNumberIn(v[0], lo, hi) || !IsNumberIn(v[1], lo, hi))
        return std::nullopt;
    return eng::Vec2{v[0].get<float>(), v[1].get<float>()};
}

std::optional<eng::Vec2> ReadPixels(const json& v) {
    return ReadPair(v, -kMaxPixels, kMaxPixels);
}

}  // namespace

std::optional<std::string> InputTimeline::Load(const std::string& path) {
    std::string text, error;
    if (!eng::ReadTextFile(path, kMaxTimelineBytes, text, error))
        return (path.empty() ? std::string("the input timeline") : path) + ": " + error;
    return LoadText(text, path);
}

std::optional<std::string> InputTimeline::LoadText(const std::string& text, const std::string& label) {
    _events.clear();
    _next = 0;
    _pendingUps.clear();
    std::size_t begin = 0;
    int number = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + begin, end - begin);
        begin = end + 1;
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        std::string where = label + ":" + std::to_string(number) + ": ";
        json j;
        eng::JsonFault fault;
        if (!eng::ParseJson(line, j, fault, 4)) {
            return where + "not valid JSON at column " + std::to_string(fault.column) + ": " + fault.what;
        }
        if (!j.is_object())
            return where + "expected one JSON object a line, such as {\"t\": 1, \"key\": \"S\"}";

        // Exactly one kind a line, and only the fields that kind knows.
        const KindFields* kind = nullptr;
        for (const auto& k : kKinds) {
            if (!j.contains(k.kind)) continue;
            if (kind) return where + "holds both '" + kind->kind + "' and '" + k.kind + "': one event a line";
            kind = &k;
        }
        if (!kind) return where + "expected one of the fields " + KindList();
        for (auto& [key, value] : j.items()) {
            (void)value;
            bool known = key == "t" || key == kind->kind;
            for (const char* extra : kind->extra) known = known || key == extra;
            if (!known) {
                std::string allowed = "t, " + std::string(kind->kind);
                for (const char* extra : kind->extra) allowed += std::string(", ") + extra;
                return where + "unknown field '" + key + "' for a '" + kind->kind + "' line (it takes " +
                       allowed + ")";
            }
        }

        if (!j.contains("t") || !IsNumberIn(j["t"], 0, kMaxSeconds))
            return where + "field 't': expected seconds from 0 to " +
                   std::to_string(static_cast<long>(kMaxSeconds));
        TimelineEvent e;
        e.t = j["t"].get<double>();
        const json& v = j[kind->kind];
        std::string field = std::string("field '") + kind->kind + "': ";
        std::string_view name = kind->kind;
        if (name == "stick") {
            if (v.is_null()) {
                e.kind = TimelineEvent::Kind::StickRelease;
            } else {
                auto p = ReadPair(v, -1, 1);
                if (!p) return where + field + "expected [x, y] with each in [-1, 1], or null";
                e.kind = TimelineEvent::Kind::Stick;
                e.value = *p;
            }
        } else if (name == "key") {
            if (!v.is_string()) return where + field + "expected a key name such as \"S\" or \"F11\"";
            auto k = eng::KeyFromName(v.get<std::string>());
            if (!k) return where + field + "unknown key '" + v.get<std::string>() + "'";
            e.key = *k;
            e.kind = TimelineEvent::Kind::KeyTap;
            if (j.contains("down")) {
                if (!j["down"].is_boolean()) return where + "field 'down': expected true or false";
                e.kind = j["down"].get<bool>() ? TimelineEvent::Kind::KeyDown : TimelineEvent::Kind::KeyUp;
            }
        } else if (name == "tap") {
            auto p = ReadPixels(v);
            if (!p) return where + field + "expected [x, y] in screen pixels";
            e.kind = TimelineEvent::Kind::Tap;
            e.value = *p;
        } else if (name == "pointer") {
            std::string phase = v.is_string() ? v.get<std::string>() : "";
            if (phase == "down")
                e.kind = TimelineEvent::Kind::PointerDown;
            else if (phase == "move")
                e.kind = TimelineEvent::Kind::PointerMove;
            else if (phase == "up")
                e.kind = TimelineEvent::Kind::PointerUp;
            else
                return where + field + "expected \"down\", \"move\" or \"up\"";
            auto p = j.contains("at") ? ReadPixels(j["at"]) : std::nullopt;
            if (!p) return where + "field 'at': expected [x, y] in screen pixels";
            e.value = *p;
        } else if (name == "pause") {
            if (!v.is_boolean()) return where + field + "expected true or false";
            e.kind = TimelineEvent::Kind::Pause;
            e.flag = v.get<bool>();
        } else {
            // A line that does not quit would do nothing; "no" or false is a slip, not a wish to go on.
            if (!v.is_boolean() || !v.get<bool>()) return where + field + "expected true";
            e.kind = TimelineEvent::Kind::Quit;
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
