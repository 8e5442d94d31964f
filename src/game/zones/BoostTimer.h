#pragma once
// The countdown shown while the speed boost runs: the time left as mm:ss and a filler that empties.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "ui/BaseWindow.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class Boost;

class BoostTimer : public BaseWindow {
  public:
    eng::Image* filler = nullptr;
    eng::Text* timer = nullptr;

    static void Describe(eng::TypeBuilder<BoostTimer>& b);

    // One boxed Boost*: the running speed boost.
    void Open(const WindowArgs& list) override;
    // "mm:ss" below an hour (29 s: "00:29", 75 s: "01:15"); "h:mm:ss" from an hour, or always when forced.
    static std::string TimeFormatter(float seconds, bool forceHHMMSS);

  private:
    void UpdateTimer(float seconds);
    void CloseTimer(Boost* boost);

    Boost* _boost = nullptr;
    float _startFill = 1;
    std::vector<eng::Connection> _listening;
};
