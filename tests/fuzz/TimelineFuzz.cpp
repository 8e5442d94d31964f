#include <string>

#include "FuzzTargets.h"
#include "InputTimeline.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

int FuzzTimeline(const std::uint8_t* data, std::size_t size) {
    static eng::Engine* engine = new eng::Engine;
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::LogCapture quiet;
    InputTimeline timeline;
    if (timeline.LoadText(text, "fuzz.jsonl")) return 0;
    // Every event, then the tap releases a frame later, as the runners deliver them.
    timeline.Apply(1e12, *engine);
    timeline.Apply(1e12, *engine);
    engine->input().BeginFrame();
    return 0;
}
