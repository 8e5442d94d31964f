/*
 * Collects the frame's spots, uploads them to an instance buffer and draws them with one call, the
 * vertex shader stretching a shared quad along each spot's two half axes. Draw returns 0 and
 * touches no GL state until Init has built the program, or when there are no spots. Draw doesn't
 * empty the list, so Clear must run before the next frame's spots are added.
 */
#include "BlobPass.h"

#include <algorithm>
#include <cstddef>

#include "GlShader.h"

namespace eng {
namespace {

// aSpot reads the first four floats of BlobSpot and aAxes the last four, so the struct's field
// order is part of this shader's input. Corner (1, 1) lands at the centre plus both half axes.
const char* kBlobVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;  // of the unit quad, -1..1
layout(location = 1) in vec4 aSpot;    // centre x, z on the ground, darkness
layout(location = 2) in vec4 aAxes;    // the ellipse's half axes on the ground: long x, z, short x, z
uniform mat4 uViewProj;
uniform float uHeight;
out vec2 vLocal;
out float vAlpha;
void main() {
    vLocal = aCorner;
    vAlpha = aSpot.z;
    vec2 p = aSpot.xy + aCorner.x * aAxes.xy + aCorner.y * aAxes.zw;
    gl_Position = uViewProj * vec4(p.x, uHeight, p.y, 1.0);
}
)";

// The ellipse's edge is where vLocal has length 1, so the quad's corners, at about 1.41, are
// discarded.
const char* kBlobFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in float vAlpha;
uniform vec3 uColor;
uniform float uSoftness;  // where the edge starts fading, 0..1 of the radius
out vec4 fragColor;
void main() {
    float a = (1.0 - smoothstep(uSoftness, 1.0, length(vLocal))) * vAlpha;
    if (a <= 0.0) discard;
    fragColor = vec4(uColor, a);
}
)";

constexpr float kLift = 0.015f;  // above the ground, so the spot wins the depth test against it

}  // namespace

bool BlobPass::Init(std::string& error) {
    _program = BuildProgram(kBlobVertex, kBlobFragment, error);
    if (!_program) return false;
    _viewProj = glGetUniformLocation(_program, "uViewProj");
    _height = glGetUniformLocation(_program, "uHeight");
    _color = glGetUniformLocation(_program, "uColor");
    _softness = glGetUniformLocation(_program, "uSoftness");

    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_corners);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &_instances);
    // An attribute pointer keeps the buffer bound when it is set, so this switch must come after
    // attribute 0 and before attributes 1 and 2.
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    const auto stride = static_cast<GLsizei>(sizeof(BlobSpot));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BlobSpot, x)));
    // Steps once per instance instead of per vertex, so all four corners read the same spot.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BlobSpot, ax)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    _spots.reserve(1024);
    return true;
}

void BlobPass::Shutdown() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    for (GLuint* b : {&_corners, &_instances})
        if (*b) glDeleteBuffers(1, b);
    if (_program) glDeleteProgram(_program);
    // Zeroed names make a second Shutdown do nothing and stop Draw early.
    _vao = _corners = _instances = _program = 0;
    _capacity = 0;
}

int BlobPass::Draw(const Mat4& viewProj, float groundHeight) {
    if (_spots.empty() || !_program) return 0;
    auto bytes = static_cast<GLsizeiptr>(_spots.size() * sizeof(BlobSpot));
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    // A fresh store each frame, so the last frame's draw (still queued) never waits for this upload; it
    // grows with the most spots a frame has had and never cuts a frame's spots short.
    if (bytes > _capacity) _capacity = std::max(bytes, _capacity * 2);
    // A spot takes 32 bytes: after a frame of 10 the store holds 320, and a frame of 11 then makes
    // it 640.
    glBufferData(GL_ARRAY_BUFFER, _capacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _spots.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glUseProgram(_program);
    glUniformMatrix4fv(_viewProj, 1, GL_FALSE, viewProj.m);
    glUniform1f(_height, groundHeight + kLift);
    glUniform3f(_color, 0.12f, 0.08f, 0.05f);
    glUniform1f(_softness, 0.35f);
    glEnable(GL_BLEND);
    // Alpha has its own factors, so a target that is opaque stays opaque under a spot.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_vao);
    auto count = static_cast<GLsizei>(_spots.size());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    glBindVertexArray(0);
    // Sets fixed values rather than restoring what the caller had: depth writes and culling on,
    // blending off.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    return count;
}

}  // namespace eng
