#pragma once
// Draws the enabled mesh renderers through a camera: opaque shapes, then the blob shadows on the ground,
// then the translucent shapes from back to front. Internal to the renderer.
#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "MeshKind.h"
#include "ParticleBillboard.h"
#include "platform/core/Math.h"

namespace eng {

class Camera;
class MeshRenderer;
class Scene;

class MeshPass {
  public:
    bool Init(std::string& error);
    void Shutdown();
    // Draws the renderers that belong to one of `scenes` (null entries are skipped).
    void Draw(const Camera& camera, float aspect, float seconds, float groundHeight, const Scene* activeScene,
              const Scene* persistentScene);
    // Soft round spots facing the camera, after Draw with the same camera.
    void DrawParticles(const std::vector<ParticleBillboard>& particles, const Camera& camera);

  private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct Item {
        const MeshRenderer* renderer;
        Mat4 model;
        float depth;
    };
    void Upload(MeshKind kind);
    void DrawItem(const Item& item, float seconds);
    void DrawShadows(float groundHeight);

    static constexpr int kKinds = 6;
    GpuMesh _meshes[kKinds];
    GLuint _lit = 0, _shadow = 0;
    GLint _uViewProj = -1, _uModel = -1, _uNormal = -1, _uColor = -1, _uLightDir = -1, _uLightColor = -1,
          _uAmbient = -1, _uViewDir = -1, _uGlow = -1;
    GLint _sViewProj = -1, _sModel = -1, _sColor = -1, _sSoftness = -1;
    Mat4 _viewProj;
    std::vector<Item> _opaque, _translucent;
};

}  // namespace eng
