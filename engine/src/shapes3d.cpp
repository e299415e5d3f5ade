// Unlit 3D shapes through the batch: lines, spheres, cubes. Triangles wind
// counter-clockwise seen from outside, so back-face culling keeps the near side.
#include <cmath>

#include "raylib.h"
#include "rlgl_internal.h"
#include "trace.h"

using engine::rl::Vertex;

namespace {

constexpr int MAX_SLICES = 64;

Vertex At(Vector3 p, Color c) {
    return {p.x, p.y, p.z, 0, 0, c};
}

void Sphere(Vector3 center, float radius, int rings, int slices, Color color) {
    if (!(radius > 0.0f) || rings < 1 || slices < 3) return;
    if (slices > MAX_SLICES) slices = MAX_SLICES;
    auto point = [&](int ring, int slice) {
        float lat = -PI / 2 + PI * ring / rings, lon = 2 * PI * slice / slices;
        return Vector3{center.x + radius * cosf(lat) * sinf(lon), center.y + radius * sinf(lat),
                       center.z + radius * cosf(lat) * cosf(lon)};
    };
    Vertex band[MAX_SLICES * 6];
    for (int r = 0; r < rings; r++) {
        for (int s = 0; s < slices; s++) {
            Vector3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            Vertex* v = band + s * 6;
            v[0] = At(a, color), v[1] = At(b, color), v[2] = At(c, color);
            v[3] = At(a, color), v[4] = At(c, color), v[5] = At(d, color);
        }
        engine::rl::Emit(engine::rl::TRIANGLES, engine::rl::WhiteTexture(), band, slices * 6);
    }
}

}  // namespace

extern "C" {

void DrawLine3D(Vector3 startPos, Vector3 endPos, Color color) {
    ENGINE_TRACE("DrawLine3D", {startPos.x, startPos.y, startPos.z, endPos.x, endPos.y, endPos.z}, color);
    const Vertex v[2] = {At(startPos, color), At(endPos, color)};
    engine::rl::Emit(engine::rl::LINES, engine::rl::WhiteTexture(), v, 2);
}

void DrawSphere(Vector3 centerPos, float radius, Color color) {
    ENGINE_TRACE("DrawSphere", {centerPos.x, centerPos.y, centerPos.z, radius}, color);
    Sphere(centerPos, radius, 16, 16, color);
}

void DrawSphereEx(Vector3 centerPos, float radius, int rings, int slices, Color color) {
    ENGINE_TRACE("DrawSphereEx", {centerPos.x, centerPos.y, centerPos.z, radius, (float)rings, (float)slices},
                 color);
    Sphere(centerPos, radius, rings, slices, color);
}

void DrawCube(Vector3 position, float width, float height, float length, Color color) {
    ENGINE_TRACE("DrawCube", {position.x, position.y, position.z, width, height, length}, color);
    Vector3 h{width / 2, height / 2, length / 2};
    // Each face: normal axis n and in-face axes u, v with u x v = n.
    const struct {
        Vector3 n, u, v;
    } faces[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    Vertex v[36];
    for (int f = 0; f < 6; f++) {
        auto corner = [&](float su, float sv) {
            const auto& F = faces[f];
            return At({position.x + (F.n.x + su * F.u.x + sv * F.v.x) * h.x,
                       position.y + (F.n.y + su * F.u.y + sv * F.v.y) * h.y,
                       position.z + (F.n.z + su * F.u.z + sv * F.v.z) * h.z},
                      color);
        };
        Vertex a = corner(-1, -1), b = corner(1, -1), c = corner(1, 1), d = corner(-1, 1);
        Vertex* q = v + f * 6;
        q[0] = a, q[1] = b, q[2] = c, q[3] = a, q[4] = c, q[5] = d;
    }
    engine::rl::Emit(engine::rl::TRIANGLES, engine::rl::WhiteTexture(), v, 36);
}

}  // extern "C"
