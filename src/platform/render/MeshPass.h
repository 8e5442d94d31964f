#pragma once
// Draws the enabled mesh renderers through a camera: the light's shadow map first (the shapes seen from the
// light), then the opaque shapes lit and shadowed, then the translucent shapes from back to front. Shapes
// outside the view (or the light's box) are skipped. Without a shadow map (a context that cannot make one,
// or a light that casts none) soft blobs on the ground stand in. Internal to the renderer.
#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "BlobPass.h"
#include "MeshKind.h"
#include "ParticleBillboard.h"
#include "platform/core/Math.h"

namespace eng {

class Camera;
class Light;
class MeshRenderer;
class Scene;

// What one frame of the pass did, for benchmarks and tests.
struct MeshPassStats {
    int drawn = 0;          // shapes drawn in view
    int culled = 0;         // shapes outside the view
    int shadowCasters = 0;  // shapes drawn into the shadow map
    int blobs = 0;          // soft spots drawn under shapes where there is no shadow map
    int triangles = 0;      // in view and in the shadow map together
    bool shadowMap = false;
};

class MeshPass {
  public:
    static constexpr int kShadowMapSize = 1024;

    bool Init(std::string& error);
    void Shutdown();
    // Draws the renderers that belong to one of `scenes` (null entries are skipped) into the framebuffer
    // bound now, whose viewport is `width` x `height`.
    void Draw(const Camera& camera, int width, int height, float seconds, float groundHeight,
              const Scene* activeScene, const Scene* persistentScene);
    // Particles facing the camera, after Draw with the same camera.
    void DrawParticles(const std::vector<ParticleBillboard>& particles, const Camera& camera);
    const MeshPassStats& Stats() const { return _stats; }

  private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct Item {
        const MeshRenderer* renderer;
        Mat4 model;
        Vec3 round;        // rounding radii in unit-shape units
        Vec3 normalScale;  // rounded shapes: what turns a skin normal into one the model matrix bends right
        float depth;
        Vec3 centre;
        float radius;  // of a sphere round the shape
    };
    struct LitUniforms {
        GLint viewProj = -1, model = -1, normal = -1, round = -1, normalScale = -1, rounded = -1, color = -1,
              color2 = -1, alpha = -1, lightDir = -1, lightColor = -1, sky = -1, ground = -1, viewDir = -1,
              glow = -1, shadowMatrix = -1, shadowMap = -1, shadowTexel = -1, shadowStrength = -1;
    };
    void Upload(MeshKind kind);
    bool InitShadowMap(std::string& error);
    bool Collect(const MeshRenderer& r, Item& item) const;
    void FitShadow(const Camera& camera, float aspect, const Light* light, float groundHeight);
    void DrawShadowMap();
    void DrawItem(const Item& item, float seconds);
    void SetShape(const Item& item, GLint model, GLint round, GLint normalScale, GLint rounded);
    void DrawBlobs(float groundHeight);
    // Whether a shape throws a shadow at all (the shadow map also leaves out the see-through ones).
    static bool Casts(const Item& item);

    GpuMesh _meshes[static_cast<int>(MeshKind::Count)];
    // The lit program without the shadow map's looks and with them; _lit and _u are the frame's.
    GLuint _litPrograms[2] = {};
    LitUniforms _litUniforms[2];
    GLuint _lit = 0, _depth = 0, _spot = 0;
    LitUniforms _u;
    BlobPass _blobs;
    GLint _dViewProj = -1, _dModel = -1, _dRound = -1;
    GLint _sViewProj = -1, _sModel = -1, _sColor = -1, _sSoftness = -1, _sLook = -1;
    GLuint _shadowFbo = 0, _shadowTexture = 0;
    bool _shadowReady = false;
    bool _shadowThisFrame = false;
    Mat4 _viewProj, _shadowViewProj;
    // Light-space box of the shadow map: rotation into light space and the box's bounds there.
    Quat _toLight;
    Vec3 _lightMin, _lightMax;
    std::vector<Item> _all, _opaque, _translucent;
    MeshPassStats _stats;
};

}  // namespace eng
