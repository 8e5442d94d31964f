#pragma once
// Draws the interface draw list (and the on-screen stick) over the scene in one batch: every command becomes
// quads whose fragments evaluate the command's shape, fill and glyph coverage. Internal to the renderer.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

struct DrawList;
struct DrawCmd;
struct FontAtlas;

class InterfacePass {
  public:
    bool Init(std::string& error);
    void Shutdown();

    // `depthScale` and `depthOffset` turn a scene depth (distance in front of the camera) into the depth the
    // scene was drawn with, for the commands of depth-tested world canvases.
    void Begin(int targetWidth, int targetHeight, float depthScale = 0, float depthOffset = 0);
    // Screen-space list from the interface layer; its coordinates are scaled if it was laid out for
    // another screen size.
    void Add(const DrawList& list);
    // A filled (border 0) or framed circle in target pixels.
    void AddCircle(Vec2 centre, float radius, float border, Color color);
    void End();

  private:
    struct Vertex {
        float sx, sy;                // target pixels
        float lx, ly;                // command-local units
        float u, v;                  // atlas texels
        float r, g, b, a;            // colour
        float rx, ry, rw, rh;        // shape rectangle (local)
        float radius, border, mode;  // mode: 0 shape, 1 flat, 2 glyph
        float fillMethod, fillAmount, fillOrigin, fillClockwise;
        float frameW, frameH;
        float depth;  // scene depth; negative: over everything
    };
    void AddQuad(const DrawCmd& cmd, float scaleX, float scaleY, float x0, float y0, float x1, float y1,
                 const float* uv, Color color, float mode);
    void AddVertex(const DrawCmd& cmd, float scaleX, float scaleY, Vec2 local, float u, float v, Color color,
                   float mode);
    void UploadAtlas(const FontAtlas* atlas);

    GLuint _program = 0, _vao = 0, _vbo = 0, _texture = 0;
    GLint _uTarget = -1, _uAtlasSize = -1, _uAtlas = -1, _uDepth = -1;
    float _depthScale = 0, _depthOffset = 0;
    std::vector<Vertex> _vertices;
    std::size_t _bufferCapacity = 0;
    int _width = 1, _height = 1;
    const FontAtlas* _uploadedAtlas = nullptr;
    std::uint32_t _uploadedVersion = 0;
    int _atlasW = 1, _atlasH = 1;
};

}  // namespace eng
