// 2D shapes: rectangles, lines, circles and triangles, drawn through the batch
// with the 1x1 white texture. Integer positions name pixel corners, so a
// rectangle at (x, y) of width w covers pixels x to x + w - 1.
#include <cmath>

#include "raylib.h"
#include "rlgl_internal.h"
#include "trace.h"

using engine::rl::Vertex;

namespace {

constexpr int MAX_CIRCLE_SEGMENTS = 256;

void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    const Vertex v[3] = {{a.x, a.y, 0, 0, 0, color}, {b.x, b.y, 0, 0, 0, color}, {c.x, c.y, 0, 0, 0, color}};
    engine::rl::Emit(engine::rl::TRIANGLES, engine::rl::WhiteTexture(), v, 3);
}

void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
    const Vertex v[6] = {{a.x, a.y, 0, 0, 0, color}, {b.x, b.y, 0, 0, 0, color}, {c.x, c.y, 0, 0, 0, color},
                         {a.x, a.y, 0, 0, 0, color}, {c.x, c.y, 0, 0, 0, color}, {d.x, d.y, 0, 0, 0, color}};
    engine::rl::Emit(engine::rl::TRIANGLES, engine::rl::WhiteTexture(), v, 6);
}

void FillRect(float x, float y, float width, float height, Color color) {
    Quad({x, y}, {x, y + height}, {x + width, y + height}, {x + width, y}, color);
}

void Line(Vector2 a, Vector2 b, Color color) {
    const Vertex v[2] = {{a.x, a.y, 0, 0, 0, color}, {b.x, b.y, 0, 0, 0, color}};
    engine::rl::Emit(engine::rl::LINES, engine::rl::WhiteTexture(), v, 2);
}

void ThickLine(Vector2 a, Vector2 b, float thick, Color color) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float length = sqrtf(dx * dx + dy * dy);
    if (length <= 0.0f || !(thick > 0.0f)) return;
    float nx = -dy / length * thick / 2, ny = dx / length * thick / 2;
    Quad({a.x - nx, a.y - ny}, {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, color);
}

int CircleSegments(float radius) {
    int segments = (int)ceilf(radius * 0.75f);  // about one segment per 8 pixels of rim
    if (segments < 36) segments = 36;
    return segments > MAX_CIRCLE_SEGMENTS ? MAX_CIRCLE_SEGMENTS : segments;
}

void FillCircle(Vector2 center, float radius, Color color) {
    if (!(radius > 0.0f)) return;
    int segments = CircleSegments(radius);
    Vertex v[MAX_CIRCLE_SEGMENTS * 3];
    float step = 2.0f * PI / segments;
    for (int i = 0; i < segments; i++) {
        float a0 = i * step, a1 = (i + 1) * step;
        v[i * 3 + 0] = {center.x, center.y, 0, 0, 0, color};
        v[i * 3 + 1] = {center.x + cosf(a1) * radius, center.y + sinf(a1) * radius, 0, 0, 0, color};
        v[i * 3 + 2] = {center.x + cosf(a0) * radius, center.y + sinf(a0) * radius, 0, 0, 0, color};
    }
    engine::rl::Emit(engine::rl::TRIANGLES, engine::rl::WhiteTexture(), v, segments * 3);
}

void CircleOutline(Vector2 center, float radius, Color color) {
    if (!(radius > 0.0f)) return;
    int segments = CircleSegments(radius);
    Vertex v[MAX_CIRCLE_SEGMENTS * 2];
    float step = 2.0f * PI / segments;
    for (int i = 0; i < segments; i++) {
        float a0 = i * step, a1 = (i + 1) * step;
        v[i * 2 + 0] = {center.x + cosf(a0) * radius, center.y + sinf(a0) * radius, 0, 0, 0, color};
        v[i * 2 + 1] = {center.x + cosf(a1) * radius, center.y + sinf(a1) * radius, 0, 0, 0, color};
    }
    engine::rl::Emit(engine::rl::LINES, engine::rl::WhiteTexture(), v, segments * 2);
}

// Outline inside the rectangle: four bars that never overlap, so translucent
// colours stay even at the corners.
void OutlineRect(Rectangle r, float thick, Color color) {
    if (!(thick > 0.0f) || r.width <= 0 || r.height <= 0) return;
    if (thick > r.width / 2) thick = r.width / 2;
    if (thick > r.height / 2) thick = r.height / 2;
    FillRect(r.x, r.y, r.width, thick, color);
    FillRect(r.x, r.y + r.height - thick, r.width, thick, color);
    FillRect(r.x, r.y + thick, thick, r.height - 2 * thick, color);
    FillRect(r.x + r.width - thick, r.y + thick, thick, r.height - 2 * thick, color);
}

}  // namespace

extern "C" {

void DrawPixel(int posX, int posY, Color color) {
    ENGINE_TRACE("DrawPixel", {(float)posX, (float)posY}, color);
    FillRect(posX, posY, 1, 1, color);
}

// Between pixel corners, as raylib draws it: the rasteriser lights the pixels
// from the start up to, not including, the end (a line from x 5 to x 40 lights
// 5 to 39, whichever way it runs), and a line along a pixel edge lights the
// pixels left of or below it in OpenGL's window coordinates (a vertical line at
// x 20 lights column 19, a horizontal one at y 20 lights row 20).
void DrawLine(int startPosX, int startPosY, int endPosX, int endPosY, Color color) {
    ENGINE_TRACE("DrawLine", {(float)startPosX, (float)startPosY, (float)endPosX, (float)endPosY}, color);
    Line({(float)startPosX, (float)startPosY}, {(float)endPosX, (float)endPosY}, color);
}

void DrawLineV(Vector2 startPos, Vector2 endPos, Color color) {
    ENGINE_TRACE("DrawLineV", {startPos.x, startPos.y, endPos.x, endPos.y}, color);
    Line(startPos, endPos, color);
}

void DrawLineEx(Vector2 startPos, Vector2 endPos, float thick, Color color) {
    ENGINE_TRACE("DrawLineEx", {startPos.x, startPos.y, endPos.x, endPos.y, thick}, color);
    ThickLine(startPos, endPos, thick, color);
}

void DrawCircle(int centerX, int centerY, float radius, Color color) {
    ENGINE_TRACE("DrawCircle", {(float)centerX, (float)centerY, radius}, color);
    FillCircle({(float)centerX, (float)centerY}, radius, color);
}

void DrawCircleV(Vector2 center, float radius, Color color) {
    ENGINE_TRACE("DrawCircleV", {center.x, center.y, radius}, color);
    FillCircle(center, radius, color);
}

void DrawCircleLines(int centerX, int centerY, float radius, Color color) {
    ENGINE_TRACE("DrawCircleLines", {(float)centerX, (float)centerY, radius}, color);
    CircleOutline({(float)centerX, (float)centerY}, radius, color);
}

void DrawRectangle(int posX, int posY, int width, int height, Color color) {
    ENGINE_TRACE("DrawRectangle", {(float)posX, (float)posY, (float)width, (float)height}, color);
    FillRect(posX, posY, width, height, color);
}

void DrawRectangleV(Vector2 position, Vector2 size, Color color) {
    ENGINE_TRACE("DrawRectangleV", {position.x, position.y, size.x, size.y}, color);
    FillRect(position.x, position.y, size.x, size.y, color);
}

void DrawRectangleRec(Rectangle rec, Color color) {
    ENGINE_TRACE("DrawRectangleRec", {rec.x, rec.y, rec.width, rec.height}, color);
    FillRect(rec.x, rec.y, rec.width, rec.height, color);
}

// Rotates by `rotation` degrees about (rec.x, rec.y); `origin` is that point's
// offset inside the rectangle.
void DrawRectanglePro(Rectangle rec, Vector2 origin, float rotation, Color color) {
    ENGINE_TRACE("DrawRectanglePro", {rec.x, rec.y, rec.width, rec.height, origin.x, origin.y, rotation},
                 color);
    float s = sinf(rotation * DEG2RAD), c = cosf(rotation * DEG2RAD);
    auto corner = [&](float dx, float dy) {
        dx -= origin.x, dy -= origin.y;
        return Vector2{rec.x + dx * c - dy * s, rec.y + dx * s + dy * c};
    };
    Quad(corner(0, 0), corner(0, rec.height), corner(rec.width, rec.height), corner(rec.width, 0), color);
}

void DrawRectangleLines(int posX, int posY, int width, int height, Color color) {
    ENGINE_TRACE("DrawRectangleLines", {(float)posX, (float)posY, (float)width, (float)height}, color);
    OutlineRect({(float)posX, (float)posY, (float)width, (float)height}, 1.0f, color);
}

void DrawRectangleLinesEx(Rectangle rec, float lineThick, Color color) {
    ENGINE_TRACE("DrawRectangleLinesEx", {rec.x, rec.y, rec.width, rec.height, lineThick}, color);
    OutlineRect(rec, lineThick, color);
}

void DrawTriangle(Vector2 v1, Vector2 v2, Vector2 v3, Color color) {
    ENGINE_TRACE("DrawTriangle", {v1.x, v1.y, v2.x, v2.y, v3.x, v3.y}, color);
    Triangle(v1, v2, v3, color);
}

// Edges: left and top inside, right and bottom outside.
bool CheckCollisionPointRec(Vector2 point, Rectangle rec) {
    return point.x >= rec.x && point.x < rec.x + rec.width && point.y >= rec.y &&
           point.y < rec.y + rec.height;
}

bool CheckCollisionRecs(Rectangle rec1, Rectangle rec2) {
    return rec1.x < rec2.x + rec2.width && rec2.x < rec1.x + rec1.width && rec1.y < rec2.y + rec2.height &&
           rec2.y < rec1.y + rec1.height;
}

}  // extern "C"
