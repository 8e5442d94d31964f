#include <cstdio>
#include <cstdlib>
#include <string>

#include "ContentTypes.h"
#include "FuzzTargets.h"
#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/core/Log.h"

int FuzzContent(const std::uint8_t* data, std::size_t size) {
    // One content folder for the whole run: prefabs and assets load once and stay, as in the game.
    static eng::Content* content = [] {
        RegisterAllTypes();
        auto* c = new eng::Content;
        c->Open(std::string(MILL_SOURCE_DIR) + "/content");
        return c;
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::LogCapture quiet;
    try {
        content->BuildSceneText(text, "fuzz.json", 1);
    } catch (const eng::ContentError& e) {
        // The refusal must name the file it was given (or the file a reference names).
        if (std::string(e.what()).empty()) std::abort();
    }
    return 0;
}
