#include "engine/render/DrawPrimitives.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"

namespace engine::draw {
namespace {

struct State {
    GLProgram* program = nullptr;
    GLuint handle = 0;  // the GL program the locations belong to
    GLint colorLocation = -1;
    GLint pointSizeLocation = -1;
    Color4F color{1, 1, 1, 1};
    float pointSize = 1;
};

State& state() {
    static State s;
    return s;
}

// Binds the program with the current colour and matrices; false without a program.
bool prepare() {
    State& s = state();
    if (!s.program) s.program = ShaderCache::shared().program(kShaderPositionUColor);
    if (!s.program) return false;
    // Uniform locations are looked up again only when the program object changed.
    if (s.handle != s.program->handle()) {
        s.handle = s.program->handle();
        s.colorLocation = s.program->uniformLocation(kUniformColor);
        s.pointSizeLocation = s.program->uniformLocation(kUniformPointSize);
    }
    s.program->use();
    s.program->setUniformsForBuiltins();
    glUniform4f(s.colorLocation, s.color.r, s.color.g, s.color.b, s.color.a);
    glUniform1f(s.pointSizeLocation, s.pointSize);
    Renderer::shared().enableVertexAttribs(AttribFlagPosition);
    return true;
}

void submit(GLenum mode, const Vec2* points, size_t count) {
    if (!points || count == 0 || !prepare()) return;
    glVertexAttribPointer(AttribPosition, 2, GL_FLOAT, GL_FALSE, 0, points);
    Renderer::shared().drawArrays(mode, 0, static_cast<GLsizei>(count));
}

}  // namespace

void reinit() {
    State& s = state();
    s.program = nullptr;
    s.handle = 0;
}

void setColor(const Color4F& color) { state().color = color; }
void setColor(Color4B color) { state().color = Color4F::from(color); }
Color4F color() { return state().color; }
void setPointSize(float size) { state().pointSize = size; }
void setLineWidth(float width) { Renderer::shared().setLineWidth(width); }

void point(Vec2 p) { submit(GL_POINTS, &p, 1); }
void points(const Vec2* pts, size_t count) { submit(GL_POINTS, pts, count); }

void line(Vec2 from, Vec2 to) {
    Vec2 pts[2] = {from, to};
    submit(GL_LINES, pts, 2);
}

void lines(const Vec2* pts, size_t count) { submit(GL_LINES, pts, count - count % 2); }

void poly(const Vec2* pts, size_t count, bool closed) { submit(closed ? GL_LINE_LOOP : GL_LINE_STRIP, pts, count); }

void rect(Vec2 origin, Vec2 destination) {
    Vec2 pts[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    poly(pts, 4, true);
}

void solidPoly(const Vec2* pts, size_t count, const Color4F& fill, bool strip) {
    Color4F saved = state().color;
    state().color = fill;
    submit(strip ? GL_TRIANGLE_STRIP : GL_TRIANGLE_FAN, pts, count);
    state().color = saved;
}

void solidRect(Vec2 origin, Vec2 destination, const Color4F& fill) {
    Vec2 pts[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    solidPoly(pts, 4, fill, false);
}

void circle(Vec2 centre, float radius, float angle, int segments, bool lineToCentre) {
    if (segments < 1) return;
    std::vector<Vec2> pts;
    pts.reserve(segments + 2);
    const float step = 2 * std::numbers::pi_v<float> / segments;
    for (int i = 0; i <= segments; ++i) {
        float a = angle + i * step;
        pts.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
    if (lineToCentre) pts.push_back(centre);
    submit(GL_LINE_STRIP, pts.data(), pts.size());
}

}  // namespace engine::draw

