// Box and ray tests in 3D.
#include <cmath>

#include "raylib.h"
#include "raymath.h"

// Touching boxes collide: a resting body must keep meeting the floor it stands on.
bool CheckCollisionBoxes(BoundingBox box1, BoundingBox box2) {
    return box1.max.x >= box2.min.x && box1.min.x <= box2.max.x && box1.max.y >= box2.min.y &&
           box1.min.y <= box2.max.y && box1.max.z >= box2.min.z && box1.min.z <= box2.max.z;
}

namespace {

// A face is met where the point lies within this fraction of the half size
// from it; a point on an edge or corner lies on two or three faces.
constexpr float FACE_TOLERANCE = 1e-4f;

// The hit face's normal: the slab test's axis, joined by every other axis on
// whose face the point also lies, so that an edge or a corner gets the mean of
// its faces' normals.
Vector3 FaceNormal(Vector3 point, const float lo[3], const float hi[3], int axis, float sign) {
    const float at[3] = {point.x, point.y, point.z};
    float normal[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; i++) {
        float half = (hi[i] - lo[i]) * 0.5f;
        if (i == axis || half <= 0.0f) continue;
        float offset = (at[i] - (lo[i] + half)) / half;
        if (offset >= 1.0f - FACE_TOLERANCE) normal[i] = 1.0f;
        if (offset <= -1.0f + FACE_TOLERANCE) normal[i] = -1.0f;
    }
    normal[axis] = sign;
    return Vector3Normalize(Vector3{normal[0], normal[1], normal[2]});
}

}  // namespace

// Slab test. The distance is in lengths of the ray's direction. A ray along a
// face, or with no direction, misses. A ray that starts inside the box hits it
// where it leaves it, with the normal pointing back in. A box flat along an
// axis is met on its lower face.
RayCollision GetRayCollisionBox(Ray ray, BoundingBox box) {
    RayCollision result = {};
    if (Vector3Length(ray.direction) == 0.0f) return result;

    const float origin[3] = {ray.position.x, ray.position.y, ray.position.z};
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};

    float tEnter = -INFINITY, tExit = INFINITY;
    int enterAxis = -1, exitAxis = -1;
    float enterSign = 0.0f, exitSign = 0.0f;
    for (int axis = 0; axis < 3; axis++) {
        if (direction[axis] == 0.0f) {
            if (!(origin[axis] > lo[axis] && origin[axis] < hi[axis])) return result;
            continue;
        }
        float inv = 1.0f / direction[axis];
        float tNear = (lo[axis] - origin[axis]) * inv;
        float tFar = (hi[axis] - origin[axis]) * inv;
        // The face met first is the one facing against the direction of travel.
        float nearSign = -1.0f;
        if (tNear > tFar) {
            float swap = tNear;
            tNear = tFar;
            tFar = swap;
            nearSign = 1.0f;
        }
        if (tNear > tEnter) {
            tEnter = tNear;
            enterAxis = axis;
            enterSign = nearSign;
        }
        if (tFar < tExit) {
            tExit = tFar;
            exitAxis = axis;
            exitSign = -nearSign;
        }
    }
    if (tEnter > tExit || tExit < 0.0f) return result;

    bool inside = tEnter < 0.0f;
    float t = inside ? tExit : tEnter;
    int axis = inside ? exitAxis : enterAxis;
    if (axis < 0) return result;

    result.hit = true;
    result.distance = t;
    result.point = Vector3Add(ray.position, Vector3Scale(ray.direction, t));
    result.normal = FaceNormal(result.point, lo, hi, axis, inside ? exitSign : enterSign);
    if (inside) result.normal = Vector3Negate(result.normal);
    return result;
}
