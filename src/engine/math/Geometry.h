/*
 * Value types for 2D layout and drawing: vectors, sizes, rectangles, affine transforms and the 4x4
 * matrix. A Rect is an origin plus a size, and its edges are computed on each call, so nothing
 * needs refreshing after a field changes. AffineTransform moves points and rectangles between
 * spaces, and Mat4 carries the same mapping in matrix form. Default transforms and matrices are
 * identity.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// A point or vector in points (the engine's logical unit).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact float comparison, with no tolerance for rounding.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Component-wise product (scaling one vector by another).
    constexpr Vec2 scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
};
using Point = Vec2;

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
    // Zero or negative in either direction counts as empty, so a 10 by 0 size is empty.
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
};

// Origin (lower-left corner in y-up spaces) plus size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    // The min and max accessors assume a size that is not negative. With a negative width maxX()
    // lies below minX(), and containsPoint() is false for every point.
    constexpr float minX() const { return origin.x; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    constexpr float maxY() const { return origin.y + size.height; }

    // Edges included.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Rectangles that merely touch count as intersecting: {0, 0, 10, 10} and {10, 0, 5, 5} share
    // the edge x = 10 and give true.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& r) const;
};

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // (a, b) is where the x axis unit vector goes and (c, d) where the y axis one goes; tx and ty
    // are added afterwards.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // Scales about the origin, so positions move as well as sizes. To scale about another point,
    // translate it to the origin first and back afterwards.
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this then other: other.apply(this.apply(p)).
    AffineTransform then(const AffineTransform& other) const;
    // Undoes this transform: scaling by 2 with tx = 10 takes x = 3 to 16, and its inverse, 0.5
    // with tx = -5, takes 16 back to 3. Gives identity when the determinant is zero, so that
    // result does not prove an inverse exists.
    AffineTransform inverted() const;
    constexpr bool operator==(const AffineTransform&) const = default;
};

// Column-major 4x4 matrix for the shaders.
struct Mat4 {
    // The element at a column and row is m[column * 4 + row], which puts the translation in m[12]
    // and m[13].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 orthographic(float left, float right, float bottom, float top);
    static Mat4 fromAffine(const AffineTransform& t);
    Mat4 operator*(const Mat4& o) const;
};

}  // namespace engine
