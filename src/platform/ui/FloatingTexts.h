#pragma once
// Short texts that pop up where something happened in the scene ("+5" over a sale), rise and fade. The pool
// makes its labels when it wakes (world canvases facing the camera, children of this object) and lends them
// out in turn; when every label is in use the oldest is taken back, so showing one allocates nothing once the
// texts have been seen.
//
//   floating->Show(register.Position() + Vec3{0, 2, 0}, "+5");
//
// The enabled pool serves its engine: FloatingTexts::Of(engine) finds it from anywhere.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ServiceLoan.h"

namespace eng {

template <class T>
class TypeBuilder;
class Engine;
class GameObject;
class Text;

class FloatingTexts : public Component {
  public:
    int count = 8;          // labels in the pool
    float lifetime = 0.9f;  // seconds a label shows
    float rise = 1.1f;      // scene units it rises over its lifetime
    float fontSize = 72;    // in canvas units
    float scale = 0.01f;    // scene units per canvas unit
    Color color = {1.0f, 0.86f, 0.25f, 1};
    bool bold = true;

    static void Describe(TypeBuilder<FloatingTexts>& b);

    FloatingTexts() = default;

    // The enabled pool of `engine`'s scenes, or null.
    static FloatingTexts* Of(const Engine& engine);

    // Shows `text` at `world` in the pool's colour, or in `tint`.
    void Show(Vec3 world, std::string_view text);
    void Show(Vec3 world, std::string_view text, Color tint);
    // Labels showing now.
    int Showing() const;
    // The label objects, for tests and tools.
    const std::vector<GameObject*>& Labels() const { return _labels; }

    void Awake() override;
    void Update(float dt) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Live {
        Text* text = nullptr;
        float age = -1;  // below 0: free
        Vec3 start;
        Color color;
    };
    void Build();
    void Place(std::size_t i);

    std::vector<GameObject*> _labels;
    std::vector<Live> _live;
    ServiceLoan<FloatingTexts> _loan;
};

}  // namespace eng
