#include "MeshPass.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "GlShader.h"
#include "Light.h"
#include "MeshBuilder.h"
#include "MeshRenderer.h"
#include "platform/core/GameObject.h"

namespace eng {
namespace {
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormal;
out vec3 vNormal;
void main() {
    vNormal = uNormal * aNormal;
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDir;   // toward the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uViewDir;    // toward the camera
uniform vec4 uGlow;       // rgb colour, a strength
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uLightDir), 0.0);
    // Faces turned up get a little more sky, so sides in shade still read as separate planes.
    vec3 ambient = uAmbient * (0.8 + 0.25 * max(n.y, 0.0));
    vec3 color = uColor.rgb * (ambient + uLightColor * diffuse);
    float rim = pow(1.0 - max(dot(n, uViewDir), 0.0), 2.0);
    color += uGlow.rgb * uGlow.a * (0.3 + 0.9 * rim);
    fragColor = vec4(color, uColor.a);
}
)";

const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec2 vLocal;
void main() {
    vLocal = aPosition.xz * 2.0;
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
uniform vec4 uColor;
uniform float uSoftness;  // where the edge starts fading, 0..1 of the radius
out vec4 fragColor;
void main() {
    float d = length(vLocal);
    float a = uColor.a * (1.0 - smoothstep(uSoftness, 1.0, d));
    if (a <= 0.0) discard;
    fragColor = vec4(uColor.rgb, a);
}
)";

bool NormalMatrix(const Mat4& m, float out[9]) {
    // Inverse transpose of the upper 3x3 (column-major), so normals stay true under uneven scale.
    float a = m.m[0], b = m.m[4], c = m.m[8];
    float d = m.m[1], e = m.m[5], f = m.m[9];
    float g = m.m[2], h = m.m[6], i = m.m[10];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    // Cofactor matrix divided by det is the inverse transpose; store it column-major.
    out[0] = A * inv;
    out[1] = B * inv;
    out[2] = C * inv;
    out[3] = -(b * i - c * h) * inv;
    out[4] = (a * i - c * g) * inv;
    out[5] = -(a * h - b * g) * inv;
    out[6] = (b * f - c * e) * inv;
    out[7] = -(a * f - c * d) * inv;
    out[8] = (a * e - b * d) * inv;
    return true;
}

bool Belongs(const MeshRenderer& r, const Scene* a, const Scene* b) {
    const Scene* s = r.gameObject().GetScene();
    return s && (s == a || s == b);
}
}  // namespace

bool MeshPass::Init(std::string& error) {
    _lit = BuildProgram(kLitVertex, kLitFragment, error);
    if (!_lit) return false;
    _shadow = BuildProgram(kShadowVertex, kShadowFragment, error);
    if (!_shadow) return false;
    _uViewProj = glGetUniformLocation(_lit, "uViewProj");
    _uModel = glGetUniformLocation(_lit, "uModel");
    _uNormal = glGetUniformLocation(_lit, "uNormal");
    _uColor = glGetUniformLocation(_lit, "uColor");
    _uLightDir = glGetUniformLocation(_lit, "uLightDir");
    _uLightColor = glGetUniformLocation(_lit, "uLightColor");
    _uAmbient = glGetUniformLocation(_lit, "uAmbient");
    _uViewDir = glGetUniformLocation(_lit, "uViewDir");
    _uGlow = glGetUniformLocation(_lit, "uGlow");
    _sViewProj = glGetUniformLocation(_shadow, "uViewProj");
    _sModel = glGetUniformLocation(_shadow, "uModel");
    _sColor = glGetUniformLocation(_shadow, "uColor");
    _sSoftness = glGetUniformLocation(_shadow, "uSoftness");
    for (int k = 0; k < kKinds; ++k) Upload(static_cast<MeshKind>(k));
    _opaque.reserve(1024);
    _translucent.reserve(256);
    return true;
}

void MeshPass::Upload(MeshKind kind) {
    MeshData data = MeshBuilder::Build(kind);
    std::vector<float> interleaved;
    interleaved.reserve(data.positions.size() * 6);
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        Vec3 p = data.positions[i], n = data.normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    GpuMesh& g = _meshes[static_cast<int>(kind)];
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(data.indices.size());
}

void MeshPass::Shutdown() {
    for (GpuMesh& g : _meshes) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.ibo) glDeleteBuffers(1, &g.ibo);
        g = GpuMesh{};
    }
    if (_lit) glDeleteProgram(_lit);
    if (_shadow) glDeleteProgram(_shadow);
    _lit = _shadow = 0;
}

void MeshPass::Draw(const Camera& camera, float aspect, float seconds, float groundHeight,
                    const Scene* activeScene, const Scene* persistentScene) {
    _viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    Vec3 forward = camera.transform().Forward().Normalized();
    Vec3 cameraPos = camera.transform().Position();

    _opaque.clear();
    _translucent.clear();
    Engine* engine = activeScene       ? activeScene->engine()
                     : persistentScene ? persistentScene->engine()
                                       : nullptr;
    for (const MeshRenderer* r : EnabledList<MeshRenderer>::In(engine)) {
        if (!Belongs(*r, activeScene, persistentScene)) continue;
        if (r->color.a <= 0.001f) continue;
        Item item{r, r->MeshToWorld(), 0};
        Vec3 centre{item.model.m[12], item.model.m[13], item.model.m[14]};
        item.depth = Dot(centre - cameraPos, forward);
        (r->color.a < 0.999f ? _translucent : _opaque).push_back(item);
    }

    glUseProgram(_lit);
    glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, _viewProj.m);
    const Light* light = engine ? Light::Main(*engine) : nullptr;
    Vec3 toLight = light ? -light->Direction() : (-(Quat::Euler({50, -30, 0}) * Vec3::Forward()));
    Color lc = light ? light->color : Color{1.0f, 0.96f, 0.88f, 1};
    float li = light ? light->intensity : 0.72f;
    Color amb = light ? light->ambient : Color{0.40f, 0.39f, 0.44f, 1};
    glUniform3f(_uLightDir, toLight.x, toLight.y, toLight.z);
    glUniform3f(_uLightColor, lc.r * li, lc.g * li, lc.b * li);
    glUniform3f(_uAmbient, amb.r, amb.g, amb.b);
    glUniform3f(_uViewDir, -forward.x, -forward.y, -forward.z);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // outward faces wind clockwise on screen in this left-handed space
    glDisable(GL_BLEND);
    for (const Item& item : _opaque) DrawItem(item, seconds);

    DrawShadows(groundHeight);

    if (!_translucent.empty()) {
        std::sort(_translucent.begin(), _translucent.end(),
                  [](const Item& a, const Item& b) { return a.depth > b.depth; });
        glUseProgram(_lit);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Item& item : _translucent) DrawItem(item, seconds);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

void MeshPass::DrawItem(const Item& item, float seconds) {
    float normal[9];
    if (!NormalMatrix(item.model, normal)) return;  // scaled to nothing: nothing to see
    const MeshRenderer& r = *item.renderer;
    glUniformMatrix4fv(_uModel, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(_uNormal, 1, GL_FALSE, normal);
    glUniform4f(_uColor, r.color.r, r.color.g, r.color.b, r.color.a);
    float glow = 0;
    if (r.highlight) glow = r.highlightStrength * (0.65f + 0.35f * std::sin(seconds * 6.0f));
    glUniform4f(_uGlow, r.highlightColor.r, r.highlightColor.g, r.highlightColor.b, glow);
    // Planes are seen from above only, but a flipped one should not vanish.
    bool twoSided = r.mesh == MeshKind::Plane;
    if (twoSided) glDisable(GL_CULL_FACE);
    const GpuMesh& g = _meshes[static_cast<int>(r.mesh)];
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr);
    if (twoSided) glEnable(GL_CULL_FACE);
}

void MeshPass::DrawShadows(float groundHeight) {
    glUseProgram(_shadow);
    glUniformMatrix4fv(_sViewProj, 1, GL_FALSE, _viewProj.m);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUniform1f(_sSoftness, 0.35f);
    glBindVertexArray(_meshes[static_cast<int>(MeshKind::Plane)].vao);
    GLsizei count = _meshes[static_cast<int>(MeshKind::Plane)].indexCount;
    auto drawList = [&](const std::vector<Item>& items) {
        for (const Item& item : items) {
            const MeshRenderer& r = *item.renderer;
            if (!r.castShadow || r.mesh == MeshKind::Plane) continue;
            const float* m = item.model.m;
            // Half extents of the shape's world box: how far the unit shape reaches along each world axis.
            float ex = 0.5f * (std::fabs(m[0]) + std::fabs(m[4]) + std::fabs(m[8]));
            float ey = 0.5f * (std::fabs(m[1]) + std::fabs(m[5]) + std::fabs(m[9]));
            float ez = 0.5f * (std::fabs(m[2]) + std::fabs(m[6]) + std::fabs(m[10]));
            if (r.mesh == MeshKind::Capsule) ey *= 2;  // the unit capsule is two tall
            float height = m[13] - ey - groundHeight;
            if (height < -0.05f || height > 6) continue;
            float fade = 1.0f - Clamp01(height / 6.0f);
            float radius = std::max(ex, ez) * 1.25f * r.shadowScale * (1.0f + 0.15f * height);
            if (radius <= 0.001f) continue;
            Mat4 model = Mat4::TRS({m[12], groundHeight + 0.015f, m[14]}, Quat::Identity(),
                                   {radius * 2, 1, radius * 2});
            glUniformMatrix4fv(_sModel, 1, GL_FALSE, model.m);
            glUniform4f(_sColor, 0.12f, 0.08f, 0.05f, 0.42f * fade * r.color.a);
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
        }
    };
    drawList(_opaque);
    drawList(_translucent);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void MeshPass::DrawParticles(const std::vector<ParticleBillboard>& particles, const Camera& camera) {
    if (particles.empty()) return;
    glUseProgram(_shadow);
    glUniformMatrix4fv(_sViewProj, 1, GL_FALSE, _viewProj.m);
    glUniform1f(_sSoftness, 0.55f);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const GpuMesh& plane = _meshes[static_cast<int>(MeshKind::Plane)];
    glBindVertexArray(plane.vao);
    // The unit plane faces up; turned a quarter about X it faces the camera, then it takes the camera's turn.
    Quat facing = camera.transform().Rotation() * Quat::Euler({-90, 0, 0});
    for (const ParticleBillboard& p : particles) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        Mat4 model = Mat4::TRS(p.position, facing, {p.size, 1, p.size});
        glUniformMatrix4fv(_sModel, 1, GL_FALSE, model.m);
        glUniform4f(_sColor, p.color.r, p.color.g, p.color.b, p.color.a);
        glDrawElements(GL_TRIANGLES, plane.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng
