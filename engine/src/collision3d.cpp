// Box and ray tests in 3D.
#include <cmath>

#include "raylib.h"
#include "raymath.h"

// Touching boxes collide: a resting body must keep meeting the floor it stands on.
bool CheckCollisionBoxes(BoundingBox box1, BoundingBox box2) {
    return box1.max.x >= box2.min.x && box1.min.x <= box2.max.x && box1.max.y >= box2.min.y &&
           box1.min.y <= box2.max.y && box1.max.z >= box2.min.z && box1.min.z <= box2.max.z;
}

// Slab test. The distance is measured in world units along the ray. A ray
// that starts inside the box hits it where it leaves it.
RayCollision GetRayCollisionBox(Ray ray, BoundingBox box) {
    RayCollision result = {};
    float length = Vector3Length(ray.direction);
    if (length == 0.0f) return result;
    Vector3 dir = Vector3Scale(ray.direction, 1.0f / length);

    const float origin[3] = {ray.position.x, ray.position.y, ray.position.z};
    const float direction[3] = {dir.x, dir.y, dir.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};

    float tEnter = -INFINITY, tExit = INFINITY;
    int enterAxis = -1, exitAxis = -1;
    float enterSign = 0.0f, exitSign = 0.0f;
    for (int axis = 0; axis < 3; axis++) {
        if (direction[axis] == 0.0f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return result;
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
    float sign = inside ? exitSign : enterSign;
    if (axis < 0) return result;  // a degenerate box met edge-on along no axis

    result.hit = true;
    result.distance = t;
    result.point = Vector3Add(ray.position, Vector3Scale(dir, t));
    float normal[3] = {0.0f, 0.0f, 0.0f};
    normal[axis] = sign;
    result.normal = Vector3{normal[0], normal[1], normal[2]};
    return result;
}
