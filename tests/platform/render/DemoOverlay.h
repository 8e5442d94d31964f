#pragma once
// A hand-made interface list for the demo: a coin counter, a price label over the pad and a prompt, with text
// baked from the system font. It stands in for the interface layer so the renderer's overlay can be seen.
#include <string>

#include "platform/ui/DrawList.h"

namespace eng {
class Camera;
}

namespace demo {

class DemoOverlay {
  public:
    DemoOverlay();
    ~DemoOverlay();
    bool LoadFont(const std::string& path, float pixelHeight);
    const eng::DrawList& Build(const eng::Camera* camera, eng::Vec3 padPosition, int coins, float padFill);

  private:
    void Text(const std::string& s, eng::Vec2 at, float scale, eng::Color color, bool centred);
    float TextWidth(const std::string& s) const;
    struct Baked;
    Baked* _baked;
    eng::FontAtlas _atlas;
    eng::DrawList _list;
};

}  // namespace demo
