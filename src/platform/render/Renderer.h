#pragma once
// Draws a frame: the enabled mesh renderers of the active and persistent scenes through the main camera,
// their blob shadows, live particles, the on-screen stick and the interface draw list on top. Needs a current
// OpenGL ES 3.0 context; the headless build never creates one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ParticleBillboard.h"
#include "platform/core/Math.h"

namespace eng {

class Engine;
struct DrawList;
struct MeshPassStats;

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles shaders and uploads the shapes; false with a message when the context cannot do it.
    bool Init(std::string& error);
    void Shutdown();
    bool Ready() const;

    // The window's drawable size (the runtime shows it as its engine's Screen size).
    void SetTargetSize(int width, int height);
    // Draws into an image of its own instead of the window (tests, hidden windows), of that size.
    bool UseOffscreenTarget(int width, int height, std::string& error);
    bool IsOffscreen() const;
    int TargetWidth() const;
    int TargetHeight() const;

    // The interface of the frame, asked for once per Render; null draws none.
    void SetInterfaceSource(std::function<const DrawList*()> source);
    // Fills the live particles of the frame; the list is cleared before each call.
    void SetParticleSource(std::function<void(std::vector<ParticleBillboard>& out)> source);

    // Height of the ground that blob shadows lie on.
    void SetGroundHeight(float y);
    // Clear colour when no camera is enabled.
    void SetFallbackClearColor(Color c);

    // Samples per pixel of the image frames are drawn into (smooth edges); 1 or 0 draws straight into the
    // target. Asked of the context; it may give fewer (Samples tells, after a frame).
    void SetSamples(int samples);
    int Samples() const;

    void Render(Engine& engine);
    // What the scene pass did in the last frame.
    const MeshPassStats& SceneStats() const;

    // The pixels of the last frame, top row first, RGBA. Read before the window presents the frame.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    // Writes the last frame as a PNG file.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng
