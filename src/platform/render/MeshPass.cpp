/*
 * Draws the lit shapes of up to two scenes, their shadows and the particles with OpenGL ES 3. Init
 * builds the programs and uploads one mesh per kind, and Draw then gathers the renderers into
 * per-frame items, culls them against the camera's box and fills a shadow map from the main light.
 * It draws opaque items, then blobs if there is no map, then translucent items. DrawParticles
 * reuses the view matrix Draw stored, so it has to follow Draw in the frame. The item lists hold
 * pointers to renderers and are rebuilt on each Draw.
 */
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

// Shared by the lit and the shadow-map programs, so rounded shapes take the same form in both.
#define MILL_SHAPE_VERTEX                                                        \
    "layout(location = 0) in vec3 aPosition;\n"                                  \
    "layout(location = 1) in vec3 aNormal;\n"                                    \
    "layout(location = 2) in vec3 aCorner;\n"                                    \
    "layout(location = 3) in float aTint;\n"                                     \
    "uniform mat4 uViewProj;\n"                                                  \
    "uniform mat4 uModel;\n"                                                     \
    "uniform vec3 uRound;\n"                                                     \
    "vec4 ShapePosition() {\n"                                                   \
    "    return uModel * vec4(aPosition + (aNormal - aCorner) * uRound, 1.0);\n" \
    "}\n"

// Lighting is worked out per vertex, twice: in the sun and in full shade. A fragment only looks up how much
// sun reaches it and mixes the two, which keeps the cost per pixel low enough for software rasterisers. The
// shapes are low-poly and mostly flat-faced, so per-vertex light loses little.
const char* kLitVertex = "#version 300 es\n" MILL_SHAPE_VERTEX R"(
uniform mat3 uNormal;
uniform vec3 uNormalScale;
uniform float uRounded;
uniform vec4 uColor;
uniform vec4 uColor2;
uniform vec3 uLightDir;   // toward the light
uniform vec3 uLightColor;
uniform vec3 uSky;        // ambient from above
uniform vec3 uGround;     // ambient from below
uniform vec3 uViewDir;    // toward the camera
uniform vec4 uGlow;       // rgb colour, a strength
uniform float uShadowStrength;
uniform mat4 uShadowMatrix;
uniform vec2 uShadowTexel;  // the spread of the looks in the map, how far off the surface they are made
out vec3 vLit;
out vec3 vShade;
out vec3 vShadow;
void main() {
    vec4 world = ShapePosition();
    vec3 n = normalize(uRounded > 0.5 ? mat3(uModel) * (aNormal * uNormalScale) : uNormal * aNormal);
    float facing = dot(n, uLightDir);
    // Wrapped a little, so round shapes turn softly into their shade.
    float diffuse = clamp((facing + 0.2) / 1.2, 0.0, 1.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 base = mix(uColor.rgb, uColor2.rgb, aTint);
    vec3 sun = uLightColor * diffuse;
    float edge = 1.0 - max(dot(n, uViewDir), 0.0);
    vec3 glow = uGlow.rgb * uGlow.a * (0.3 + 0.9 * edge * edge);
    vLit = base * (ambient + sun) + glow;
    vShade = base * (ambient + sun * (1.0 - uShadowStrength)) + glow;
    // Looked up a little off the surface, so a face does not shadow itself.
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowTexel.y, 1.0)).xyz;
    gl_Position = uViewProj * world;
}
)";

// Built twice: with the shadow map's looks, and without them for frames that have none (blob shadows),
// where a software rasteriser would otherwise still pay for the looks of a switched-off branch.
const char* kLitFragment = R"(
precision mediump float;
precision highp sampler2DShadow;
in vec3 vLit;
in vec3 vShade;
in highp vec3 vShadow;
uniform float uAlpha;
uniform sampler2DShadow uShadowMap;
uniform highp vec2 uShadowTexel;
out vec4 fragColor;

// Four filtered looks round the point, each comparing four texels: edges fall off over a few texels.
float Sunlit() {
#ifdef MILL_SHADOW_MAP
    highp vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    highp float d = uShadowTexel.x;
    return 0.25 * (texture(uShadowMap, vec3(p.x - d, p.y - d, p.z)) + texture(uShadowMap, vec3(p.x + d, p.y - d, p.z)) +
                   texture(uShadowMap, vec3(p.x - d, p.y + d, p.z)) + texture(uShadowMap, vec3(p.x + d, p.y + d, p.z)));
#else
    return 1.0;
#endif
}

void main() {
    fragColor = vec4(mix(vShade, vLit, Sunlit()), uAlpha);
}
)";

// Depth-only program for the shadow map: DrawShadowMap puts the light's matrix in uViewProj, where
// the lit program has the camera's.
const char* kDepthVertex = "#version 300 es\n" MILL_SHAPE_VERTEX R"(
void main() {
    gl_Position = uViewProj * ShapePosition();
}
)";

// Writes no colour, since the shadow framebuffer has none; the depth comes from the rasteriser.
const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Particles: a round spot, a chip, a four-pointed spark.
const char* kSpotVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec2 vLocal;
void main() {
    vLocal = aPosition.xz * 2.0;
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// uLook carries a whole number as a float, so it is compared against halves. For a chip at (1, 0),
// q.x is 0.3 and d is 0, which gives alpha 0; at (0.92, 0) d is -0.08 and alpha is full. Fully
// clear fragments are dropped before blending.
const char* kSpotFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
uniform vec4 uColor;
uniform float uSoftness;  // where the edge starts fading, 0..1 of the radius
uniform float uLook;      // 0 round spot, 1 chip and 3 confetti (a rounded rectangle), 2 spark
out vec4 fragColor;
void main() {
    float a;
    if (uLook < 0.5) {
        a = 1.0 - smoothstep(uSoftness, 1.0, length(vLocal));
    } else if (uLook < 1.5 || uLook > 2.5) {
        vec2 q = abs(vLocal) - vec2(0.7);
        float d = length(max(q, 0.0)) - 0.3;
        a = 1.0 - smoothstep(-0.08, 0.0, d);
    } else {
        vec2 q = abs(vLocal);
        float star = min(q.x, q.y) * 6.0 + max(q.x, q.y);  // thin arms along the axes
        a = (1.0 - smoothstep(0.6, 1.0, star)) + (1.0 - smoothstep(0.0, 0.45, length(vLocal))) * 0.6;
        a = min(a, 1.0);
    }
    a *= uColor.a;
    if (a <= 0.0) discard;
    fragColor = vec4(uColor.rgb, a);
}
)";

// Returns false and leaves `out` unwritten when the matrix is flat or nearly so, and DrawItem then
// skips the item. For a scale of (2, 1, 1) det is 2 and out[0] is 0.5: normals shrink along the
// axis the shape is stretched on, which keeps them square to the surface.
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

// The test for a null scene comes first because either argument may be null, and an object outside
// any scene would otherwise match it.
bool Belongs(const MeshRenderer& r, const Scene* a, const Scene* b) {
    const Scene* s = r.gameObject().GetScene();
    return s && (s == a || s == b);
}

// Length of column c, which is how far one unit along that local axis reaches in the world.
float AxisLength(const Mat4& m, int c) {
    return Vec3{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}.Length();
}

// Light space to the shadow map's clip space: the box [lo, hi] onto the unit cube.
Mat4 BoxProjection(Vec3 lo, Vec3 hi) {
    // Needs hi above lo on each axis. With lo.x = -10 and hi.x = 30 the scale is 2 / 40 = 0.05 and
    // the offset -20 / 40 = -0.5, so -10 lands on -1 and 30 on 1. Depth keeps its direction: a
    // larger light-space z is a larger map depth.
    Mat4 p;
    for (float& v : p.m) v = 0;
    p.m[0] = 2 / (hi.x - lo.x);
    p.m[5] = 2 / (hi.y - lo.y);
    p.m[10] = 2 / (hi.z - lo.z);
    p.m[12] = -(hi.x + lo.x) / (hi.x - lo.x);
    p.m[13] = -(hi.y + lo.y) / (hi.y - lo.y);
    p.m[14] = -(hi.z + lo.z) / (hi.z - lo.z);
    p.m[15] = 1;
    return p;
}

constexpr float kCasterReach = 40;        // how far toward the light casters may stand beyond the view
constexpr float kReceiverHeight = 3;      // the view's ground footprint is taken up to this height
// For a unit shape scaled evenly by s the radius is about 0.866 s, so a scale of 0.13 (0.113)
// casts nothing and 0.14 (0.121) does.
constexpr float kSmallestCaster = 0.12f;  // radius of the sphere round a shape
}  // namespace

// Needs a current GL context. A program or blob failure ends it with false and the reason in
// `error`, and what was built so far stays in the members, where Shutdown can delete it. A failed
// shadow map is not an error here.
bool MeshPass::Init(std::string& error) {
    for (int shadowed = 0; shadowed < 2; ++shadowed) {
        // GLSL wants #version ahead of everything else, so the define is put in after it, and
        // kLitFragment carries no version line of its own.
        std::string fragment =
            std::string("#version 300 es\n") + (shadowed ? "#define MILL_SHADOW_MAP 1\n" : "") + kLitFragment;
        GLuint program = BuildProgram(kLitVertex, fragment.c_str(), error);
        if (!program) return false;
        _litPrograms[shadowed] = program;
        LitUniforms& u = _litUniforms[shadowed];
        // A uniform the program does not use has location -1, as uShadowMap may in the variant
        // without the map. GL ignores values set at -1, so Draw can set the same uniforms for both
        // variants.
        auto lit = [program](const char* name) { return glGetUniformLocation(program, name); };
        u.viewProj = lit("uViewProj");
        u.model = lit("uModel");
        u.normal = lit("uNormal");
        u.round = lit("uRound");
        u.normalScale = lit("uNormalScale");
        u.rounded = lit("uRounded");
        u.color = lit("uColor");
        u.color2 = lit("uColor2");
        u.alpha = lit("uAlpha");
        u.lightDir = lit("uLightDir");
        u.lightColor = lit("uLightColor");
        u.sky = lit("uSky");
        u.ground = lit("uGround");
        u.viewDir = lit("uViewDir");
        u.glow = lit("uGlow");
        u.shadowMatrix = lit("uShadowMatrix");
        u.shadowMap = lit("uShadowMap");
        u.shadowTexel = lit("uShadowTexel");
        u.shadowStrength = lit("uShadowStrength");
    }
    _depth = BuildProgram(kDepthVertex, kDepthFragment, error);
    if (!_depth) return false;
    _spot = BuildProgram(kSpotVertex, kSpotFragment, error);
    if (!_spot) return false;
    if (!_blobs.Init(error)) return false;
    _dViewProj = glGetUniformLocation(_depth, "uViewProj");
    _dModel = glGetUniformLocation(_depth, "uModel");
    _dRound = glGetUniformLocation(_depth, "uRound");
    _sViewProj = glGetUniformLocation(_spot, "uViewProj");
    _sModel = glGetUniformLocation(_spot, "uModel");
    _sColor = glGetUniformLocation(_spot, "uColor");
    _sSoftness = glGetUniformLocation(_spot, "uSoftness");
    _sLook = glGetUniformLocation(_spot, "uLook");
    // The mesh table is indexed by the enum's value, so a new MeshKind placed before Count is
    // uploaded here without further change, provided MeshBuilder::Build knows it.
    for (int k = 0; k < static_cast<int>(MeshKind::Count); ++k) Upload(static_cast<MeshKind>(k));
    std::string shadowError;
    _shadowReady = InitShadowMap(shadowError);  // blobs stand in where it cannot be made
    _all.reserve(2048);
    _opaque.reserve(1024);
    _translucent.reserve(256);
    return true;
}

// Makes a depth texture and a framebuffer that renders into it. On failure both are deleted and
// their names zeroed, and Draw falls back to blobs through _shadowReady.
bool MeshPass::InitShadowMap(std::string& error) {
    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling compares instead of returning a depth: 1 where the looked-up depth is at most the
    // stored one (lit), 0 behind it. With linear filtering the results of neighbouring texels are
    // blended, which gives the soft edges Sunlit relies on.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    GLenum none = GL_NONE;
    // The framebuffer has a depth attachment and no colour, so colour drawing and reading are
    // switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (status == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR) return true;
    error = "shadow map framebuffer is incomplete (status " + std::to_string(status) + ")";
    glDeleteFramebuffers(1, &_shadowFbo);
    glDeleteTextures(1, &_shadowTexture);
    _shadowFbo = _shadowTexture = 0;
    return false;
}

// Packs a shape into one buffer of ten floats per vertex: position, normal, corner, tint, matching
// shader locations 0 to 3. Indices are 16 bits wide, so a shape may not have more than 65536
// vertices.
void MeshPass::Upload(MeshKind kind) {
    MeshData data = MeshBuilder::Build(kind);
    std::vector<float> interleaved;
    interleaved.reserve(data.positions.size() * 10);
    bool rounded = data.corners.size() == data.positions.size();
    bool tinted = data.tints.size() == data.positions.size();
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        Vec3 p = data.positions[i], n = data.normals[i];
        // With the corner equal to the normal, the shader's (aNormal - aCorner) is zero, so a
        // plain shape keeps its form under any rounding.
        Vec3 c = rounded ? data.corners[i] : n;  // unused while the rounding is zero
        float tint = tinted ? data.tints[i] : 0;
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.x, c.y, c.z, tint});
    }
    GpuMesh& g = _meshes[static_cast<int>(kind)];
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    // The index buffer binding is stored in the vertex array, so it must be bound while the array
    // is, and stay bound until the array is released below. Drawing later needs just the vertex
    // array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    // A constant needs no capture, and clang (the browser build) warns when one is captured.
    static constexpr GLsizei kStride = 10 * sizeof(float);
    auto attrib = [](GLuint index, GLint count, int offset) {
        glEnableVertexAttribArray(index);
        // Offsets are given in floats and turned into bytes: the tint at 9 starts at byte 36 of a
        // 40-byte vertex.
        glVertexAttribPointer(
            index, count, GL_FLOAT, GL_FALSE, kStride,
            reinterpret_cast<const void*>(static_cast<std::size_t>(offset) * sizeof(float)));
    };
    attrib(0, 3, 0);
    attrib(1, 3, 3);
    attrib(2, 3, 6);
    attrib(3, 1, 9);
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(data.indices.size());
}

// Needs the GL context still current. Names are zeroed once deleted, so it copes with an Init that
// stopped halfway and with being called twice, as far as this class's own objects go.
void MeshPass::Shutdown() {
    for (GpuMesh& g : _meshes) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.ibo) glDeleteBuffers(1, &g.ibo);
        g = GpuMesh{};
    }
    for (GLuint* p : {&_litPrograms[0], &_litPrograms[1], &_depth, &_spot}) {
        if (*p) glDeleteProgram(*p);
        *p = 0;
    }
    // _lit is a copy of one of the two lit programs deleted above, so it is cleared and not
    // deleted again.
    _lit = 0;
    _blobs.Shutdown();
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    _shadowFbo = _shadowTexture = 0;
    _shadowReady = false;
}

// Decides for the shadow map and the blobs alike, so a shape that casts in one mode is a candidate
// in the other. The map also leaves out items with alpha below 0.5, while blobs hand the alpha on
// to BlobUnder.
bool MeshPass::Casts(const Item& item) {
    const MeshRenderer& r = *item.renderer;
    // Details a hand's size cast no shadow worth the triangles or the fill.
    return r.castShadow && r.mesh != MeshKind::Plane && item.radius >= kSmallestCaster;
}

// Fills in everything about an item but its view depth, which Draw adds while culling. False means
// the shape has collapsed along some axis; that also keeps the divisions by axis length below away
// from zero.
bool MeshPass::Collect(const MeshRenderer& r, Item& item) const {
    item.renderer = &r;
    item.model = r.MeshToWorld();
    const Mat4& m = item.model;
    float sx = AxisLength(m, 0), sy = AxisLength(m, 1), sz = AxisLength(m, 2);
    if (sx <= 1e-7f || sy <= 1e-7f || sz <= 1e-7f) return false;  // scaled to nothing: nothing to see
    if (r.mesh == MeshKind::Capsule) sy *= 2;                     // the unit capsule is two tall
    item.centre = {m.m[12], m.m[13], m.m[14]};
    // Half the diagonal of the shape's box, a sphere that holds the shape however it is turned. A
    // unit box gives 0.866; a unit capsule, with sy doubled, gives 0.5 * sqrt(6) = 1.22 for a true
    // reach of 1.
    item.radius = 0.5f * std::sqrt(sx * sx + sy * sy + sz * sz);
    item.round = r.RoundingRadii(m);
    item.normalScale = {};
    if (item.round.x > 0 || item.round.y > 0 || item.round.z > 0) {
        // Measured again because sy may have been doubled for the bounding sphere.
        const float world[3] = {AxisLength(m, 0), AxisLength(m, 1), AxisLength(m, 2)};
        const float unit[3] = {item.round.x, item.round.y, item.round.z};
        float ns[3];
        for (int k = 0; k < 3; ++k) {
            // The rounding on this axis in scene units, kept above zero because it is divided by
            // next.
            float radius = std::max(unit[k] * world[k], 1e-4f);
            // The shader multiplies the normal by this and then by the model matrix, which cancels
            // the stretch and leaves n / radius, the normal of a corner with its own radius per
            // axis. With axis length 4 and rounding 0.05 the radius is 0.2 and the scale 1.25; the
            // model's 4 makes it 5, which is 1 / 0.2.
            ns[k] = 1.0f / (radius * world[k]);
        }
        item.normalScale = {ns[0], ns[1], ns[2]};
    }
    return true;
}

// Fits the light's box round the ground the camera sees and stores it in _lightMin, _lightMax and
// _shadowViewProj. `light` must not be null. DrawShadowMap culls with the box and _toLight, and
// Draw works out the shadow lookup from the same values, so this runs before both.
void MeshPass::FitShadow(const Camera& camera, float aspect, const Light* light, float groundHeight) {
    const Transform& ct = camera.transform();
    Vec3 right = ct.Right(), up = ct.Up(), forward = ct.Forward(), origin = ct.Position();
    float halfH = camera.size, halfW = camera.size * aspect;
    _toLight = light->transform().Rotation().Inverse();
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    auto add = [&](Vec3 world) {
        Vec3 p = _toLight * world;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    };
    // Where the corners of the view meet the ground and a plane a little above it.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            Vec3 start = origin + right * (sx * halfW) + up * (sy * halfH);
            for (float h : {groundHeight, groundHeight + kReceiverHeight}) {
                // Distance along the view ray to height h. From start.y = 10 with forward.y =
                // -0.5, the ground at 0 is 20 away and height 3 is 14 away. A nearly level view
                // would divide by almost zero, so it takes a fixed 60 instead.
                float t = std::fabs(forward.y) > 0.05f ? (h - start.y) / forward.y : 60.0f;
                // Keeps a ray that meets the plane behind the camera or very far off from blowing
                // up the box and coarsening the shadows.
                t = Clamp(t, camera.nearClip, std::min(camera.farClip, 200.0f));
                add(start + forward * t);
            }
        }
    // Whole texels, and a footprint that keeps its size, so shadow edges hold still as the camera follows.
    float texelX = (hi.x - lo.x) / static_cast<float>(kShadowMapSize - 2);
    float texelY = (hi.y - lo.y) / static_cast<float>(kShadowMapSize - 2);
    // A footprint with no width or height would divide by nearly zero below, so the stored box and
    // matrix keep their earlier values.
    if (texelX <= 1e-6f || texelY <= 1e-6f) return;
    // Moves the corner down to a whole texel and one more: with texels of 0.1, 5.27 becomes 5.2
    // and then 5.1. The texel size was taken from two texels fewer than the map has, so the box
    // still reaches the footprint's far edge after this shift.
    lo.x = std::floor(lo.x / texelX) * texelX - texelX;
    lo.y = std::floor(lo.y / texelY) * texelY - texelY;
    hi.x = lo.x + texelX * static_cast<float>(kShadowMapSize);
    hi.y = lo.y + texelY * static_cast<float>(kShadowMapSize);
    // Light-space z grows the way the light travels, so lowering lo.z reaches back toward the
    // light, for casters outside the view whose shadows fall into it. The extra unit on hi.z is
    // slack behind the furthest receiver.
    lo.z -= kCasterReach;
    hi.z += 1;
    _lightMin = lo;
    _lightMax = hi;
    // The light's position plays no part: the world is turned into light space about the origin
    // and the box supplies the offset.
    _shadowViewProj = BoxProjection(lo, hi) * Mat4::TRS({}, _toLight, Vec3::One());
}

// Draws one frame into the framebuffer and viewport bound by the caller. `seconds` drives the
// highlight pulse, and `groundHeight` places the shadow footprint and the blobs. A height of 0
// gives an aspect of 1 to avoid dividing by it.
void MeshPass::Draw(const Camera& camera, int width, int height, float seconds, float groundHeight,
                    const Scene* activeScene, const Scene* persistentScene) {
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    _stats = {};
    _viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    const Transform& ct = camera.transform();
    Vec3 forward = ct.Forward().Normalized(), right = ct.Right(), up = ct.Up();
    Vec3 cameraPos = ct.Position();
    float halfH = camera.size, halfW = camera.size * aspect;

    _all.clear();
    _opaque.clear();
    _translucent.clear();
    Engine* engine = activeScene       ? activeScene->engine()
                     : persistentScene ? persistentScene->engine()
                                       : nullptr;
    for (const MeshRenderer* r : EnabledList<MeshRenderer>::In(engine)) {
        if (!Belongs(*r, activeScene, persistentScene)) continue;
        if (r->color.a <= 0.001f) continue;
        Item item;
        if (!Collect(*r, item)) continue;
        _all.push_back(item);
    }
    // _all keeps the items culled here, because something outside the view can still throw a
    // shadow into it. Depth is set before an item is copied into its list, as the sorts below read
    // it from the copies.
    for (Item& item : _all) {
        Vec3 d = item.centre - cameraPos;
        item.depth = Dot(d, forward);
        float x = Dot(d, right), y = Dot(d, up);
        // Tests the item's sphere against the straight-sided box of the view. With size 5 and
        // aspect 2 the half width is 10, so a sphere of radius 1 is kept at x = 10.8 and culled at
        // 11.2.
        if (std::fabs(x) > halfW + item.radius || std::fabs(y) > halfH + item.radius ||
            item.depth < camera.nearClip - item.radius || item.depth > camera.farClip + item.radius) {
            ++_stats.culled;
            continue;
        }
        (item.renderer->color.a < 0.999f ? _translucent : _opaque).push_back(item);
    }
    _stats.drawn = static_cast<int>(_opaque.size() + _translucent.size());

    const Light* light = engine ? Light::Main(*engine) : nullptr;
    _shadowThisFrame = _shadowReady && light && light->shadows;
    if (_shadowThisFrame) {
        FitShadow(camera, aspect, light, groundHeight);
        GLint framebuffer = 0;
        GLint viewport[4];
        // DrawShadowMap binds its own framebuffer and viewport. The caller's are read back first
        // and restored after it, so the scene also ends up in the right place when the target is
        // not the default framebuffer.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        DrawShadowMap();
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    _stats.shadowMap = _shadowThisFrame;

    _lit = _litPrograms[_shadowThisFrame ? 1 : 0];
    // Uniform locations belong to one program, so _u must change together with _lit; DrawItem sets
    // its values through _u.
    _u = _litUniforms[_shadowThisFrame ? 1 : 0];
    glUseProgram(_lit);
    glUniformMatrix4fv(_u.viewProj, 1, GL_FALSE, _viewProj.m);
    // With no light enabled, the colours and intensity equal Light's defaults and the direction is
    // a fixed slant. Shadow strength is then 0, so the lit and shaded colours come out the same.
    Vec3 toLight = light ? -light->Direction() : (-(Quat::Euler({50, -30, 0}) * Vec3::Forward()));
    Color lc = light ? light->color : Color{1.0f, 0.96f, 0.88f, 1};
    float li = light ? light->intensity : 0.72f;
    Color sky = light ? light->ambient : Color{0.40f, 0.39f, 0.44f, 1};
    Color ground = light ? light->groundAmbient : Color{0.36f, 0.32f, 0.28f, 1};
    glUniform3f(_u.lightDir, toLight.x, toLight.y, toLight.z);
    glUniform3f(_u.lightColor, lc.r * li, lc.g * li, lc.b * li);
    glUniform3f(_u.sky, sky.r, sky.g, sky.b);
    glUniform3f(_u.ground, ground.r, ground.g, ground.b);
    // One direction serves the whole frame, since the view's sides are parallel and each point is
    // seen along the same line.
    glUniform3f(_u.viewDir, -forward.x, -forward.y, -forward.z);
    glUniform1f(_u.shadowStrength, light ? Clamp01(light->shadowStrength) : 0.0f);
    // The shadow map sits on texture unit 1; unit 0 is made active again right after the bind, so
    // later binds do not replace the map.
    glUniform1i(_u.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowThisFrame ? _shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);
    if (_shadowThisFrame) {
        // Clip space of the map to its texture coordinates and depth range.
        Mat4 bias;
        // Computes 0.5 * x + 0.5 on each axis, taking -1 to 0 and 1 to 1. A new Mat4 starts as the
        // identity, so the other entries need no setting.
        bias.m[0] = bias.m[5] = bias.m[10] = 0.5f;
        bias.m[12] = bias.m[13] = bias.m[14] = 0.5f;
        Mat4 shadowMatrix = bias * _shadowViewProj;
        glUniformMatrix4fv(_u.shadowMatrix, 1, GL_FALSE, shadowMatrix.m);
        // Worked example: softness 0.06 on a box 30 wide gives a spread of 0.5 * 0.06 / 30 = 0.001
        // of the map, unless 0.8 of a texel is more. The push off the surface is then 0.001 * 30 *
        // 1.2 = 0.036 scene units plus one and a half texels.
        float width = _lightMax.x - _lightMin.x;
        float texelWorld = width / static_cast<float>(kShadowMapSize);
        // The looks spread over the light's softness, and at least over a texel or so.
        float spread =
            std::max(0.8f / static_cast<float>(kShadowMapSize), 0.5f * light->shadowSoftness / width);
        // Looked up off the surface by more than the spread reaches, so round shapes do not shade themselves.
        glUniform2f(_u.shadowTexel, spread, texelWorld * 1.5f + spread * width * 1.2f);
    } else {
        // The vertex shader computes vShadow in both variants, so it still gets a valid matrix,
        // though this fragment shader ignores the result.
        Mat4 identity;
        glUniformMatrix4fv(_u.shadowMatrix, 1, GL_FALSE, identity.m);
        glUniform2f(_u.shadowTexel, 0, 0);
    }

    // The shadow pass sets much of this as well, but it is skipped in frames without a map, so the
    // scene does not count on it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // outward faces wind clockwise on screen in this left-handed space
    glDisable(GL_BLEND);
    // Near to far, and the ground planes last: fragments hidden behind what is already drawn are skipped
    // before they are shaded.
    std::sort(_opaque.begin(), _opaque.end(), [](const Item& a, const Item& b) {
        // When just one of the two is a plane, the other goes first; returning pb says exactly
        // that and keeps the order consistent for std::sort.
        bool pa = a.renderer->mesh == MeshKind::Plane, pb = b.renderer->mesh == MeshKind::Plane;
        if (pa != pb) return pb;
        return a.depth < b.depth;
    });
    for (const Item& item : _opaque) DrawItem(item, seconds);

    // Blobs come after the opaque shapes, whose depth is in place by then, and before the
    // translucent ones, which blend over them.
    if (!_shadowThisFrame) DrawBlobs(groundHeight);

    if (!_translucent.empty()) {
        // Far to near, the reverse of the opaque order, because each shape has to blend over what
        // lies behind it.
        std::sort(_translucent.begin(), _translucent.end(),
                  [](const Item& a, const Item& b) { return a.depth > b.depth; });
        // DrawBlobs may have put its own program in use, so the lit one is set again.
        glUseProgram(_lit);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target's alpha adds up as coverage: 0.5 over a
        // solid 1 stays 1, where the colour factors would leave 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Translucent shapes are still tested against the opaque depth but write none, so they do
        // not cut each other out.
        glDepthMask(GL_FALSE);
        for (const Item& item : _translucent) DrawItem(item, seconds);
        glDepthMask(GL_TRUE);
    }
    // Takes the map off its unit, so it is not bound for sampling when the next frame renders into
    // it.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

// Sets what the lit and the depth program share. The depth program has no normals and passes -1
// for the last two locations. The rounded flag selects which of the shader's two normal formulas
// applies, and normalScale has meaning just for rounded items.
void MeshPass::SetShape(const Item& item, GLint model, GLint round, GLint normalScale, GLint rounded) {
    glUniformMatrix4fv(model, 1, GL_FALSE, item.model.m);
    glUniform3f(round, item.round.x, item.round.y, item.round.z);
    if (normalScale >= 0)
        glUniform3f(normalScale, item.normalScale.x, item.normalScale.y, item.normalScale.z);
    bool isRounded = item.round.x > 0 || item.round.y > 0 || item.round.z > 0;
    if (rounded >= 0) glUniform1f(rounded, isRounded ? 1.0f : 0.0f);
}

// Renders the casters' depth as the light sees them. It needs FitShadow's box and matrix, and
// leaves its framebuffer and viewport bound for Draw to put back.
void MeshPass::DrawShadowMap() {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // glClear obeys the depth mask, so writing must be on before the clear or the old depths would
    // stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Pushed back by its slope, so a lit face does not shade itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first value grows with a face's tilt to the light, the second is a constant push. More
    // of either lets shadows drift away from the foot of their casters; less brings back stripes
    // on lit faces.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(_depth);
    glUniformMatrix4fv(_dViewProj, 1, GL_FALSE, _shadowViewProj.m);
    // Zero is no mesh's vertex array, so the first caster always binds; after that, neighbours of
    // the same kind share the binding.
    GLuint boundVao = 0;
    for (const Item& item : _all) {
        const MeshRenderer& r = *item.renderer;
        if (!Casts(item) || r.color.a < 0.5f) continue;
        // _toLight is a pure rotation, so the sphere keeps its radius and can be compared with the
        // box directly.
        Vec3 p = _toLight * item.centre;
        if (p.x + item.radius < _lightMin.x || p.x - item.radius > _lightMax.x ||
            p.y + item.radius < _lightMin.y || p.y - item.radius > _lightMax.y ||
            p.z + item.radius < _lightMin.z || p.z - item.radius > _lightMax.z)
            continue;
        SetShape(item, _dModel, _dRound, -1, -1);
        const GpuMesh& g = _meshes[static_cast<int>(r.mesh)];
        if (g.vao != boundVao) glBindVertexArray(boundVao = g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr);
        ++_stats.shadowCasters;
        _stats.triangles += g.indexCount / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Expects _lit in use with Draw's frame uniforms set. Blending and depth writing are left to the
// caller, which is how one method serves both opaque and translucent items.
void MeshPass::DrawItem(const Item& item, float seconds) {
    float normal[9];
    if (!NormalMatrix(item.model, normal)) return;
    const MeshRenderer& r = *item.renderer;
    SetShape(item, _u.model, _u.round, _u.normalScale, _u.rounded);
    glUniformMatrix3fv(_u.normal, 1, GL_FALSE, normal);
    glUniform4f(_u.color, r.color.r, r.color.g, r.color.b, r.color.a);
    glUniform1f(_u.alpha, r.color.a);
    // The second colour's alpha is just a switch: at 0 the first colour takes its place, so tinted
    // vertices look no different. The item's opacity comes from `color` alone.
    Color second = r.color2.a > 0 ? r.color2 : r.color;
    glUniform4f(_u.color2, second.r, second.g, second.b, r.color.a);
    float glow = 0;
    // The highlight pulses between 0.3 and 1.0 of its strength, about once a second (2 pi / 6 =
    // 1.05 s).
    if (r.highlight) glow = r.highlightStrength * (0.65f + 0.35f * std::sin(seconds * 6.0f));
    glUniform4f(_u.glow, r.highlightColor.r, r.highlightColor.g, r.highlightColor.b, glow);
    // Planes are seen from above only, but a flipped one should not vanish.
    bool twoSided = r.mesh == MeshKind::Plane;
    if (twoSided) glDisable(GL_CULL_FACE);
    const GpuMesh& g = _meshes[static_cast<int>(r.mesh)];
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr);
    _stats.triangles += g.indexCount / 3;
    if (twoSided) glEnable(GL_CULL_FACE);
}

// Gathers a spot under each visible caster and draws them together. It reads the culled lists, so
// unlike the shadow map it shows nothing for a caster outside the view. `spot` is reused, and is
// added just when BlobUnder returns true.
void MeshPass::DrawBlobs(float groundHeight) {
    _blobs.Clear();
    BlobSpot spot;
    for (const std::vector<Item>* list : {&_opaque, &_translucent})
        for (const Item& item : *list) {
            const MeshRenderer& r = *item.renderer;
            if (Casts(item) && BlobUnder(item.model, r.mesh, r.shadowScale, r.color.a, groundHeight, spot))
                _blobs.Add(spot);
        }
    _stats.blobs = _blobs.Draw(_viewProj, groundHeight);
}

// Draws each particle as the unit plane turned to the camera. The view matrix is the one the last
// Draw stored, so `camera` should be the same one; here it supplies the turn.
void MeshPass::DrawParticles(const std::vector<ParticleBillboard>& particles, const Camera& camera) {
    if (particles.empty()) return;
    glUseProgram(_spot);
    glUniformMatrix4fv(_sViewProj, 1, GL_FALSE, _viewProj.m);
    glUniform1f(_sSoftness, 0.55f);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // Particles hide behind solid shapes but not behind each other. They are blended in the order
    // of the list, with no sorting.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const GpuMesh& plane = _meshes[static_cast<int>(MeshKind::Plane)];
    glBindVertexArray(plane.vao);
    // The unit plane faces up; turned a quarter about X it faces the camera, then it takes the camera's turn.
    Quat facing = camera.transform().Rotation() * Quat::Euler({-90, 0, 0});
    // Starts outside the looks the shader knows, so the first particle sets the uniform; later
    // ones do so when the look changes.
    float look = -1;
    for (const ParticleBillboard& p : particles) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        auto kind = static_cast<float>(static_cast<int>(p.look));
        if (kind != look) glUniform1f(_sLook, look = kind);
        // The spin is the right-hand factor, so it happens first, about the plane's own up axis.
        // That axis then points along the view, and the particle turns within the screen.
        Quat turn = p.rotation != 0 ? facing * Quat::AngleAxis(p.rotation, Vec3::Up()) : facing;
        // Aspect stretches the width alone: size 0.2 with aspect 3 gives 0.6 by 0.2.
        Mat4 model = Mat4::TRS(p.position, turn, {p.size * p.aspect, 1, p.size});
        glUniformMatrix4fv(_sModel, 1, GL_FALSE, model.m);
        glUniform4f(_sColor, p.color.r, p.color.g, p.color.b, p.color.a);
        glDrawElements(GL_TRIANGLES, plane.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    // Depth writing goes back on, as a later depth clear would otherwise do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng
