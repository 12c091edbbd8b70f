/*
 * Draws points, lines, outlines and fills straight away from small vertex lists. The shape
 * functions end in submit(), which has prepare() make the program current and set its uniforms,
 * then hands the positions to the Renderer. One shared State holds the program, its uniform
 * locations, the colour and the point size, so a setter affects the draws that follow it. After
 * the programs were rebuilt in a new context, reinit() has to run before the next draw.
 */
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
    // use() comes first because glUniform calls act on whichever program is current.
    s.program->use();
    s.program->setUniformsForBuiltins();
    s.program->setUniform(s.colorLocation, s.color);
    s.program->setUniform(s.pointSizeLocation, s.pointSize);
    return true;
}

void submit(Primitive mode, const Vec2* points, size_t count) {
    if (!points || count == 0 || !prepare()) return;
    Renderer::shared().drawPositions(mode, points, count);
}

}  // namespace

void reinit() {
    State& s = state();
    s.program = nullptr;
    // A rebuilt program can get the same GL name as the old one, so the handle is cleared as well
    // to force a new location lookup.
    s.handle = 0;
}

void setColor(const Color4F& color) { state().color = color; }
void setColor(Color4B color) { state().color = Color4F::from(color); }
Color4F color() { return state().color; }
void setPointSize(float size) { state().pointSize = size; }
void setLineWidth(float width) { Renderer::shared().setLineWidth(width); }

void point(Vec2 p) { submit(Primitive::Points, &p, 1); }
void points(const Vec2* pts, size_t count) { submit(Primitive::Points, pts, count); }

void line(Vec2 from, Vec2 to) {
    Vec2 pts[2] = {from, to};
    submit(Primitive::Lines, pts, 2);
}

// An odd last point has no partner and is dropped: 5 points draw 2 segments.
void lines(const Vec2* pts, size_t count) { submit(Primitive::Lines, pts, count - count % 2); }

void poly(const Vec2* pts, size_t count, bool closed) { submit(closed ? Primitive::LineLoop : Primitive::LineStrip, pts, count); }

void rect(Vec2 origin, Vec2 destination) {
    // The corners go round the rectangle; listing them row by row would make the outline cross
    // itself.
    Vec2 pts[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    poly(pts, 4, true);
}

void solidPoly(const Vec2* pts, size_t count, const Color4F& fill, bool strip) {
    // The fill colour only replaces the shared one for this draw, so color() is the same before
    // and after.
    Color4F saved = state().color;
    state().color = fill;
    submit(strip ? Primitive::TriangleStrip : Primitive::TriangleFan, pts, count);
    state().color = saved;
}

void solidTriangles(const Vec2* pts, size_t count, const Color4F& fill) {
    Color4F saved = state().color;
    state().color = fill;
    // Leftover points that make no full triangle are dropped: 8 points draw 2 triangles.
    submit(Primitive::Triangles, pts, count - count % 3);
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
    // The loop runs to segments inclusive, so the last point repeats the first and closes the
    // strip: 4 segments give 5 points a quarter turn apart. The centre, if wanted, is the sixth,
    // which is why segments + 2 are reserved.
    for (int i = 0; i <= segments; ++i) {
        float a = angle + i * step;
        pts.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
    if (lineToCentre) pts.push_back(centre);
    submit(Primitive::LineStrip, pts.data(), pts.size());
}

}  // namespace engine::draw

