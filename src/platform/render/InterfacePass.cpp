/*
 * Draws interface draw lists over the finished scene in one batch. Init creates the GL objects;
 * then each frame runs Begin, any number of Add and AddCircle calls, and End. Adding only turns
 * commands into triangles in _vertices, and End uploads and draws them in the order added, so
 * later ones blend over earlier ones. Each vertex carries its command's whole shape, fill and
 * mode, which lets different commands share a single draw call. The batch also shares one atlas
 * texture, so its lists must use the same atlas.
 */
#include "InterfacePass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "GlShader.h"
#include "platform/ui/DrawList.h"

namespace eng {
namespace {
// Positions arrive in target pixels with the origin at the top left, so y is flipped: on an 800 by
// 600 target (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1). The flat outputs are constants
// of a command, equal at all its vertices, so they need no interpolation.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aScreen;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aRect;
layout(location = 5) in vec3 aShape;
layout(location = 6) in vec4 aFill;
layout(location = 7) in vec2 aFrame;
layout(location = 8) in float aDepth;
uniform vec2 uTarget;
uniform vec2 uDepth;  // scene depth to the depth buffer's range: scale, offset
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vRect;
flat out vec3 vShape;
flat out vec4 vFill;
flat out vec2 vFrame;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vColor = aColor;
    vRect = aRect;
    vShape = aShape;
    vFill = aFill;
    vFrame = aFrame;
    // Untested commands sit on the near plane, so the scene never hides them.
    float z = aDepth < 0.0 ? -1.0 : clamp(uDepth.x * aDepth + uDepth.y, -1.0, 1.0);
    gl_Position = vec4(aScreen.x / uTarget.x * 2.0 - 1.0, 1.0 - aScreen.y / uTarget.y * 2.0, z, 1.0);
}
)";

// The fill test follows FillCovers in DrawList.h line for line.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vRect;
flat in vec3 vShape;   // radius, border, mode
flat in vec4 vFill;    // method, amount, origin, clockwise
flat in vec2 vFrame;
uniform sampler2D uAtlas;
uniform vec2 uAtlasSize;
out vec4 fragColor;

float RoundedBox(vec2 p, vec2 centre, vec2 halfSize, float r) {
    vec2 q = abs(p - centre) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

bool FillCovers(vec2 p) {
    int method = int(vFill.x + 0.5);
    if (method == 0) return true;
    float amount = clamp(vFill.y, 0.0, 1.0);
    if (amount >= 1.0) return true;
    if (amount <= 0.0) return false;
    int origin = int(vFill.z + 0.5);
    float w = vFrame.x > 0.0 ? vFrame.x : 1.0;
    float h = vFrame.y > 0.0 ? vFrame.y : 1.0;
    float u = p.x / w, v = p.y / h;
    if (method == 1) return origin == 1 ? u >= 1.0 - amount : u <= amount;
    if (method == 2) return origin == 1 ? v <= amount : v >= 1.0 - amount;
    if (method == 3) {
        float turn = atan(u - 0.5, -(v - 0.5)) / 6.28318530718;
        if (turn < 0.0) turn += 1.0;
        int o = origin - (origin / 4) * 4;
        float start = o == 0 ? 0.5 : (o == 1 ? 0.25 : (o == 2 ? 0.0 : 0.75));
        float rel = vFill.w > 0.5 ? turn - start : start - turn;
        rel -= floor(rel);
        return rel <= amount;
    }
    return true;
}

void main() {
    if (!FillCovers(vLocal)) discard;
    int mode = int(vShape.z + 0.5);
    vec4 color = vColor;
    if (mode == 0) {
        vec2 halfSize = vRect.zw * 0.5;
        vec2 centre = vRect.xy + halfSize;
        float smaller = min(halfSize.x, halfSize.y);
        float r = clamp(vShape.x, 0.0, smaller);
        float d = RoundedBox(vLocal, centre, halfSize, r);
        float aa = max(fwidth(d), 1e-4);
        float coverage = clamp(0.5 - d / aa, 0.0, 1.0);
        float border = vShape.y;
        if (border > 0.0 && border < smaller) {
            float inner = RoundedBox(vLocal, centre, halfSize - border, max(r - border, 0.0));
            coverage *= clamp(0.5 + inner / aa, 0.0, 1.0);
        }
        color.a *= coverage;
    } else if (mode == 2) {
        color.a *= texture(uAtlas, vUv / uAtlasSize).r;
    }
    if (color.a <= 0.0) discard;
    fragColor = color;
}
)";

// Local units per screen unit, averaged over both axes: the determinant is the area scale and its
// root the length scale. A scale of 2 both ways gives 4, hence 0.5. A transform collapsed to a
// line or point gives 0, which Add takes as nothing to draw.
float LocalPerPixel(const Affine2& t) {
    float det = std::fabs(t.a * t.d - t.b * t.c);
    return det > 1e-12f ? 1.0f / std::sqrt(det) : 0.0f;
}
}  // namespace

// Needs a current GL context. On failure it returns before any buffer or texture is created, with
// the reason in error.
bool InterfacePass::Init(std::string& error) {
    _program = BuildProgram(kVertex, kFragment, error);
    if (!_program) return false;
    _uTarget = glGetUniformLocation(_program, "uTarget");
    _uAtlasSize = glGetUniformLocation(_program, "uAtlasSize");
    _uAtlas = glGetUniformLocation(_program, "uAtlas");
    _uDepth = glGetUniformLocation(_program, "uDepth");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    // glVertexAttribPointer records the buffer bound at that moment, so the vertex array and the
    // buffer must both be bound before the attributes are set.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    auto attrib = [](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    // The indices match the layout locations in kVertex. Each attribute reads neighbouring floats
    // from its first member on: location 4 takes rx, ry, rw and rh. Reordering those members in
    // Vertex would feed the shader wrong values.
    attrib(0, 2, offsetof(Vertex, sx));
    attrib(1, 2, offsetof(Vertex, lx));
    attrib(2, 2, offsetof(Vertex, u));
    attrib(3, 4, offsetof(Vertex, r));
    attrib(4, 4, offsetof(Vertex, rx));
    attrib(5, 3, offsetof(Vertex, radius));
    attrib(6, 4, offsetof(Vertex, fillMethod));
    attrib(7, 2, offsetof(Vertex, frameW));
    attrib(8, 1, offsetof(Vertex, depth));
    glBindVertexArray(0);

    // A one-texel atlas stands in until the interface bakes its font.
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    std::uint8_t blank = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    // Only level 0 is ever uploaded, and the default minifying filter expects mipmaps, without
    // which the texture would be incomplete. These settings belong to the texture and survive when
    // UploadAtlas replaces its image.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _vertices.reserve(4096);
    return true;
}

// Handles are zeroed, so a second call deletes nothing. Clearing the capacity and the atlas
// pointer makes a later Init followed by drawing allocate the buffer and upload the atlas anew.
void InterfacePass::Shutdown() {
    if (_texture) glDeleteTextures(1, &_texture);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_program) glDeleteProgram(_program);
    _texture = _vbo = _vao = _program = 0;
    _bufferCapacity = 0;
    _uploadedAtlas = nullptr;
}

// Starts a new batch and drops the last one, keeping its memory. The size is held to at least 1
// because the vertex shader divides by it. Scale and offset map a command's scene depth to clip
// depth as scale * depth + offset.
void InterfacePass::Begin(int targetWidth, int targetHeight, float depthScale, float depthOffset) {
    _width = targetWidth > 0 ? targetWidth : 1;
    _height = targetHeight > 0 ? targetHeight : 1;
    _depthScale = depthScale;
    _depthOffset = depthOffset;
    _vertices.clear();
}

// Uploads only when the atlas's address or version changes, so whoever edits the pixels must
// change the version. If alpha holds fewer than width * height bytes, the old texture stays and
// nothing is recorded, so the next Add tries again.
void InterfacePass::UploadAtlas(const FontAtlas* atlas) {
    if (!atlas || atlas->width <= 0 || atlas->height <= 0) return;
    if (atlas == _uploadedAtlas && atlas->version == _uploadedVersion) return;
    if (atlas->alpha.size() <
        static_cast<std::size_t>(atlas->width) * static_cast<std::size_t>(atlas->height))
        return;
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Rows are one byte per texel with no padding. With the default alignment of 4, a width of 5
    // would be read as 8 bytes a row and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width, atlas->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas->alpha.data());
    _uploadedAtlas = atlas;
    _uploadedVersion = atlas->version;
    _atlasW = atlas->width;
    _atlasH = atlas->height;
}

// Only the position goes through toScreen and the target scale. The local point is passed on
// unchanged, so the fragment shader measures corners, borders and fills in the command's own
// units, even when it is rotated. Mode tells that shader what to do: 0 a rounded box, 1 plain
// colour, 2 glyph coverage from the atlas.
void InterfacePass::AddVertex(const DrawCmd& cmd, float scaleX, float scaleY, Vec2 local, float u, float v,
                              Color color, float mode) {
    Vec2 s = cmd.toScreen.Apply(local);
    Vertex vx;
    vx.sx = s.x * scaleX;
    vx.sy = s.y * scaleY;
    vx.lx = local.x;
    vx.ly = local.y;
    vx.u = u;
    vx.v = v;
    vx.r = color.r;
    vx.g = color.g;
    vx.b = color.b;
    vx.a = color.a;
    vx.rx = cmd.shape.x;
    vx.ry = cmd.shape.y;
    vx.rw = cmd.shape.w;
    vx.rh = cmd.shape.h;
    vx.radius = cmd.cornerRadius;
    vx.border = cmd.border;
    vx.mode = mode;
    // Enum and flag values travel as floats; the shader adds 0.5 before truncating to get the
    // whole number back.
    vx.fillMethod = static_cast<float>(static_cast<int>(cmd.fill.method));
    vx.fillAmount = cmd.fill.amount;
    vx.fillOrigin = static_cast<float>(cmd.fill.origin);
    vx.fillClockwise = cmd.fill.clockwise ? 1.0f : 0.0f;
    vx.frameW = cmd.frameSize.x;
    vx.frameH = cmd.frameSize.y;
    // Depth is a plane over local coordinates: with (0.01, 0, 5), a point at x = 100 has depth 6.
    // Tested depths stop at 0 because a negative value marks an untested command.
    vx.depth =
        cmd.depthTested ? std::max(0.0f, cmd.depth.x * local.x + cmd.depth.y * local.y + cmd.depth.z) : -1;
    _vertices.push_back(vx);
}

// Two triangles that share the diagonal from (x0, y0) to (x1, y1), written out as six vertices
// since there is no index buffer. uv holds left, top, right, bottom in texels; null gives zeros
// for shapes that don't sample the atlas.
void InterfacePass::AddQuad(const DrawCmd& cmd, float scaleX, float scaleY, float x0, float y0, float x1,
                            float y1, const float* uv, Color color, float mode) {
    float u0 = uv ? uv[0] : 0, v0 = uv ? uv[1] : 0, u1 = uv ? uv[2] : 0, v1 = uv ? uv[3] : 0;
    AddVertex(cmd, scaleX, scaleY, {x0, y0}, u0, v0, color, mode);
    AddVertex(cmd, scaleX, scaleY, {x1, y0}, u1, v0, color, mode);
    AddVertex(cmd, scaleX, scaleY, {x1, y1}, u1, v1, color, mode);
    AddVertex(cmd, scaleX, scaleY, {x0, y0}, u0, v0, color, mode);
    AddVertex(cmd, scaleX, scaleY, {x1, y1}, u1, v1, color, mode);
    AddVertex(cmd, scaleX, scaleY, {x0, y1}, u0, v1, color, mode);
}

void InterfacePass::Add(const DrawList& list) {
    UploadAtlas(list.atlas);
    // Lists are laid out in screen units, which may differ from the target's pixels: a list 800
    // wide on a target 1600 wide gets a factor of 2.
    float scaleX =
        list.screenWidth > 0 ? static_cast<float>(_width) / static_cast<float>(list.screenWidth) : 1;
    float scaleY =
        list.screenHeight > 0 ? static_cast<float>(_height) / static_cast<float>(list.screenHeight) : 1;
    for (const DrawCmd& cmd : list.commands) {
        // Glyphs carry their own colours, so a text command isn't skipped for its own alpha; clear
        // glyphs are dropped one by one below.
        if (cmd.color.a <= 0 && cmd.kind != DrawKind::Glyphs) continue;
        switch (cmd.kind) {
            case DrawKind::Shape: {
                float perPixel = LocalPerPixel(cmd.toScreen);
                if (perPixel <= 0 || cmd.shape.w <= 0 || cmd.shape.h <= 0) break;
                // With toScreen scaling by 2 the margin is 1.5 * 0.5 = 0.75 local units. It
                // enlarges only the quad; the edge is still computed from cmd.shape.
                float m = 1.5f * perPixel;  // room for the anti-aliased edge
                AddQuad(cmd, scaleX, scaleY, cmd.shape.x - m, cmd.shape.y - m, cmd.shape.Right() + m,
                        cmd.shape.Bottom() + m, nullptr, cmd.color, 0);
                break;
            }
            case DrawKind::Triangles: {
                std::size_t end = static_cast<std::size_t>(cmd.firstVertex) + cmd.vertexCount;
                // A range that runs past the list's array drops the whole command. The break
                // leaves the switch, and the loop goes on with the next command.
                if (end > list.vertices.size()) break;
                // Leftover vertices that don't fill a triangle are ignored: a count of 7 draws two
                // triangles.
                for (std::size_t i = cmd.firstVertex; i + 2 < end; i += 3)
                    for (std::size_t k = 0; k < 3; ++k)
                        AddVertex(cmd, scaleX, scaleY, list.vertices[i + k].position, 0, 0, cmd.color, 1);
                break;
            }
            case DrawKind::Glyphs: {
                std::size_t end = static_cast<std::size_t>(cmd.firstGlyph) + cmd.glyphCount;
                if (end > list.glyphs.size()) break;
                for (std::size_t i = cmd.firstGlyph; i < end; ++i) {
                    const GlyphQuad& g = list.glyphs[i];
                    if (g.color.a <= 0) continue;
                    float uv[4] = {g.uv.x, g.uv.y, g.uv.Right(), g.uv.Bottom()};
                    AddQuad(cmd, scaleX, scaleY, g.rect.x, g.rect.y, g.rect.Right(), g.rect.Bottom(), uv,
                            g.color, 2);
                }
                break;
            }
        }
    }
}

// Takes target pixels directly, hence the scales of 1. A square whose corner radius is half its
// side is a circle: centre (100, 100) and radius 20 give a box at (80, 80), 40 wide. A border
// between 0 and the radius leaves a ring; 0 fills the disc.
void InterfacePass::AddCircle(Vec2 centre, float radius, float border, Color color) {
    DrawCmd cmd;
    cmd.kind = DrawKind::Shape;
    cmd.shape = {centre.x - radius, centre.y - radius, radius * 2, radius * 2};
    cmd.frameSize = {static_cast<float>(_width), static_cast<float>(_height)};
    cmd.cornerRadius = radius;
    cmd.border = border;
    cmd.color = color;
    float m = 1.5f;
    AddQuad(cmd, 1, 1, cmd.shape.x - m, cmd.shape.y - m, cmd.shape.Right() + m, cmd.shape.Bottom() + m,
            nullptr, color, 0);
}

void InterfacePass::End() {
    if (_vertices.empty()) return;
    // The scene's depth buffer is still there: depth-tested commands are hidden behind nearer geometry, the
    // rest lie on the near plane. Nothing here writes depth.
    glEnable(GL_DEPTH_TEST);
    // Equal depth must pass, so untested commands, at exactly -1, still show over a pixel whose
    // stored depth is already the nearest.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // A mirroring toScreen reverses the winding, so both sides are drawn.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glUniform2f(_uTarget, static_cast<float>(_width), static_cast<float>(_height));
    glUniform2f(_uAtlasSize, static_cast<float>(_atlasW), static_cast<float>(_atlasH));
    glUniform1i(_uAtlas, 0);
    glUniform2f(_uDepth, _depthScale, _depthOffset);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    std::size_t bytes = _vertices.size() * sizeof(Vertex);
    // Growing to twice the need spares later frames a reallocation: 10000 bytes against a capacity
    // of 8000 allocates 20000. The buffer doesn't shrink before Shutdown.
    if (bytes > _bufferCapacity) {
        _bufferCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_bufferCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth writes must be back on before the next depth clear, which the mask would otherwise
    // block. Depth testing stays on and culling stays off for whatever draws next.
    glDepthMask(GL_TRUE);
}

}  // namespace eng
