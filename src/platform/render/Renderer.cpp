/*
 * Draws a frame with OpenGL ES in a fixed order: clear, scene meshes, particles, on-screen sticks,
 * interface, and last the resolve of the multisampled image. Impl holds the GL objects and
 * settings that the setters change and Render reads. Init must succeed before Render or ReadPixels
 * does anything. Size and sample changes take effect lazily, as EnsureSampled rebuilds its images
 * at the start of the next Render. If the context refuses multisampling or a resolve, the renderer
 * steps down to a simpler path and stays there.
 */
#include "Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "Camera.h"
#include "InterfacePass.h"
#include "MeshPass.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Joystick.h"
#include "platform/ui/DrawList.h"

namespace eng {

// An object name of 0 means there is none, and as a framebuffer 0 is the window. That is why `fbo`
// can be bound without asking whether the target is offscreen.
struct Renderer::Impl {
    bool ready = false;
    int width = Screen::kDefaultWidth, height = Screen::kDefaultHeight;
    GLuint fbo = 0, colorRb = 0, depthRb = 0;  // the offscreen target, when drawing into an image
    // The multisampled image every frame is drawn into. It resolves straight into the window where the
    // window's format matches its own; otherwise into a plain image of its own format, copied to the window.
    GLuint msFbo = 0, msColor = 0, msDepth = 0, resolveFbo = 0, resolveColor = 0;
    bool directResolve = true;  // until the window refuses it
    int msWidth = 0, msHeight = 0;
    // What was asked for, and what the present image really has; the second is 0 while there is no
    // multisampled image.
    int samplesWanted = 4, samples = 0;
    MeshPass meshes;
    InterfacePass interface;
    std::function<const DrawList*()> interfaceSource;
    std::function<void(std::vector<ParticleBillboard>&)> particleSource;
    std::vector<ParticleBillboard> particles;
    float groundHeight = 0;
    Color fallbackClear = {0.55f, 0.75f, 0.85f, 1};

    void DeleteTarget() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colorRb) glDeleteRenderbuffers(1, &colorRb);
        if (depthRb) glDeleteRenderbuffers(1, &depthRb);
        fbo = colorRb = depthRb = 0;
    }
    void DeleteSampled() {
        for (GLuint* f : {&msFbo, &resolveFbo})
            if (*f) glDeleteFramebuffers(1, f);
        for (GLuint* r : {&msColor, &msDepth, &resolveColor})
            if (*r) glDeleteRenderbuffers(1, r);
        msFbo = msColor = msDepth = resolveFbo = resolveColor = 0;
        msWidth = msHeight = samples = 0;
    }
    // (Re)makes the multisampled image for the target size; without one frames are drawn straight into the
    // target, unsmoothed.
    void EnsureSampled() {
        if (samplesWanted <= 1) {
            if (msFbo) DeleteSampled();
            return;
        }
        // Runs every frame, so it has to be cheap while the size stands; any change of size
        // rebuilds all the images.
        if (msFbo && msWidth == width && msHeight == height) return;
        DeleteSampled();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // Asking for more samples than the context offers is an error in GL. With 4 wanted and a
        // limit of 2, n is 2.
        int n = std::min(samplesWanted, static_cast<int>(most));
        if (n <= 1) return;
        glGenFramebuffers(1, &msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        glGenRenderbuffers(1, &msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
        glGenRenderbuffers(1, &msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
        // Colour and depth need the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // The plain image is needed only for the window, and only after a direct resolve has
        // failed; an offscreen target is resolved into directly.
        if (ok && !fbo && !directResolve) {
            glGenFramebuffers(1, &resolveFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
            glGenRenderbuffers(1, &resolveColor);
            glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
            ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok || glGetError() != GL_NO_ERROR) {
            DeleteSampled();
            samplesWanted = 0;  // this context cannot: stop asking every frame
            return;
        }
        samples = n;
        msWidth = width;
        msHeight = height;
    }
    // Where the finished frame can be read back: the offscreen image, the resolved image, or the window.
    GLuint ReadTarget() const { return fbo ? fbo : resolveFbo; }
    // Resolves the samples into the offscreen image or the window.
    void Resolve() {
        // Errors left by earlier calls are drained, so that the check below speaks for the blits
        // alone.
        while (glGetError() != GL_NO_ERROR) {
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo ? fbo : resolveFbo);
        // A multisampled blit in ES 3.0 needs equal rectangles and matching colour formats, which
        // the RGBA8 images made here have. Only colour is copied, since nothing after this needs
        // the depth.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (!fbo && resolveFbo) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        bool failed = glGetError() != GL_NO_ERROR;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!failed) return;
        // Steps down one stage per failure. On the window the first failure turns direct resolve
        // off and the next frame builds the plain image; if that fails too, or the target is
        // offscreen, samplesWanted becomes 0 and frames are drawn straight into the target.
        DeleteSampled();
        if (!fbo && directResolve)
            directResolve = false;  // the window's format differs: through a plain image from the next frame
        else
            samplesWanted =
                0;  // the window takes no copy at all (it smooths by itself): draw straight into it
    }
};

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {}

// Deletes GL objects if the renderer is still ready, so the context must be current at that point.
Renderer::~Renderer() {
    Shutdown();
}

// Calling it again once ready does nothing. The interface pass is not started if the mesh pass
// fails, and the message gets a prefix naming the renderer.
bool Renderer::Init(std::string& error) {
    if (_impl->ready) return true;
    if (!_impl->meshes.Init(error) || !_impl->interface.Init(error)) {
        error = "renderer: " + error;
        return false;
    }
    _impl->particles.reserve(512);
    _impl->ready = true;
    return true;
}

void Renderer::Shutdown() {
    if (!_impl->ready) return;
    _impl->meshes.Shutdown();
    _impl->interface.Shutdown();
    _impl->DeleteTarget();
    _impl->DeleteSampled();
    _impl->ready = false;
}

bool Renderer::Ready() const {
    return _impl->ready;
}

// Sizes below 1 become 1, which keeps the aspect ratio in Render from dividing by zero, as with a
// minimised window of height 0.
void Renderer::SetTargetSize(int width, int height) {
    _impl->width = width > 0 ? width : 1;
    _impl->height = height > 0 ? height : 1;
}

bool Renderer::UseOffscreenTarget(int width, int height, std::string& error) {
    _impl->DeleteTarget();
    _impl->DeleteSampled();  // it resolves into the new image from now on
    SetTargetSize(width, height);
    glGenFramebuffers(1, &_impl->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _impl->fbo);
    glGenRenderbuffers(1, &_impl->colorRb);
    glBindRenderbuffer(GL_RENDERBUFFER, _impl->colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _impl->width, _impl->height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _impl->colorRb);
    glGenRenderbuffers(1, &_impl->depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, _impl->depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _impl->width, _impl->height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _impl->depthRb);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // On failure the partial target is deleted, which leaves fbo at 0, so later frames go to the
    // window again. The new size stays set.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "offscreen target is incomplete (status " + std::to_string(status) + ")";
        _impl->DeleteTarget();
        return false;
    }
    return true;
}

bool Renderer::IsOffscreen() const {
    return _impl->fbo != 0;
}

int Renderer::TargetWidth() const {
    return _impl->width;
}
int Renderer::TargetHeight() const {
    return _impl->height;
}

void Renderer::SetInterfaceSource(std::function<const DrawList*()> source) {
    _impl->interfaceSource = std::move(source);
}

void Renderer::SetParticleSource(std::function<void(std::vector<ParticleBillboard>&)> source) {
    _impl->particleSource = std::move(source);
}

void Renderer::SetGroundHeight(float y) {
    _impl->groundHeight = y;
}

void Renderer::SetFallbackClearColor(Color c) {
    _impl->fallbackClear = c;
}

// The old image is dropped here and the new one is made by the next Render; until then Samples
// returns 0.
void Renderer::SetSamples(int samples) {
    _impl->samplesWanted = samples;
    _impl->DeleteSampled();
}

int Renderer::Samples() const {
    return _impl->samples;
}

const MeshPassStats& Renderer::SceneStats() const {
    return _impl->meshes.Stats();
}

void Renderer::Render(Engine& engine) {
    Impl& s = *_impl;
    if (!s.ready) return;
    s.EnsureSampled();
    // The multisampled image if there is one, else the offscreen image or the window.
    glBindFramebuffer(GL_FRAMEBUFFER, s.msFbo ? s.msFbo : s.fbo);
    glViewport(0, 0, s.width, s.height);
    const Camera* camera = Camera::Main(engine);
    Color clear = camera ? camera->clearColor : s.fallbackClear;
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear leaves the depth buffer alone while depth writes are masked, so they are switched on
    // first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        auto seconds = static_cast<float>(engine.time().unscaledTime);
        s.meshes.Draw(*camera, s.width, s.height, seconds, s.groundHeight, engine.ActiveScene(),
                      &engine.PersistentScene());
        // Clearing keeps the vector's capacity, so a steady number of particles needs no new
        // memory each frame.
        s.particles.clear();
        if (s.particleSource) s.particleSource(s.particles);
        s.meshes.DrawParticles(s.particles, *camera);
    }

    // Two entries of the projection's depth row, handed to the interface pass; both stay 0 without
    // a camera.
    float depthScale = 0, depthOffset = 0;
    if (camera) {
        Mat4 p = camera->ProjectionMatrix(static_cast<float>(s.width) / static_cast<float>(s.height));
        depthScale = p.m[10];
        depthOffset = p.m[14];
    }
    s.interface.Begin(s.width, s.height, depthScale, depthOffset);
    // Each visible stick is a faint dark disc, a ring 7% of its radius thick, and the knob on top.
    // A ring radius of 100 gives a line of 7.
    for (Joystick* j : Joystick::Enabled(engine)) {
        JoystickVisual v = j->Visual();
        if (!v.visible) continue;
        s.interface.AddCircle(v.center, v.ringRadius, 0, {0.1f, 0.08f, 0.06f, 0.18f});
        s.interface.AddCircle(v.center, v.ringRadius, v.ringRadius * 0.07f, {1, 1, 1, 0.75f});
        s.interface.AddCircle(v.knob, v.knobRadius, 0, {1, 1, 1, 0.9f});
    }
    if (s.interfaceSource)
        if (const DrawList* list = s.interfaceSource()) s.interface.Add(*list);
    s.interface.End();

    // Comes after the interface so that its edges are smoothed too, and before any read-back,
    // which uses the resolved picture.
    if (s.msFbo) s.Resolve();
}

// Returns false before Init or on a GL error. In the second case width and height are already set,
// but rgba is untouched.
bool Renderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    if (!_impl->ready) return false;
    width = _impl->width;
    height = _impl->height;
    auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> raw(w * h * 4);
    // GL cannot read pixels from a multisampled framebuffer, so this binds the image the frame was
    // resolved into.
    glBindFramebuffer(GL_FRAMEBUFFER, _impl->ReadTarget());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL's first row is the bottom one.
    rgba.resize(raw.size());
    // Copies the rows in reverse: with h = 3, output row 0 comes from raw row 2.
    for (std::size_t y = 0; y < h; ++y)
        std::copy_n(raw.data() + (h - 1 - y) * w * 4, w * 4, rgba.data() + y * w * 4);
    // The frame is opaque whatever alpha the blending left behind.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace eng
