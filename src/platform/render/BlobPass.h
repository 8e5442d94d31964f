#pragma once
// Draws the frame's blob shadows (see BlobFootprint) in one instanced draw: a small quad per spot, blended
// over what is drawn, depth-tested but writing no depth. Internal to the renderer.
#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "BlobFootprint.h"
#include "platform/core/Math.h"

namespace eng {

class BlobPass {
  public:
    bool Init(std::string& error);
    void Shutdown();

    // Starts a frame's spots; Add them, then Draw.
    void Clear() { _spots.clear(); }
    void Add(const BlobSpot& spot) { _spots.push_back(spot); }
    // Draws every spot added since Clear on the ground at `groundHeight`; returns how many were drawn.
    int Draw(const Mat4& viewProj, float groundHeight);

  private:
    GLuint _program = 0, _vao = 0, _corners = 0, _instances = 0;
    GLint _viewProj = -1, _height = -1, _color = -1, _softness = -1;
    GLsizeiptr _capacity = 0;  // bytes the instance buffer holds
    std::vector<BlobSpot> _spots;
};

}  // namespace eng
