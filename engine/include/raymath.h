// Vector and matrix helpers with raymath's names and conventions.
// Matrices are column-major (element (r, c) is m[c * 4 + r]) and act on column
// vectors; MatrixMultiply(a, b) applies a first, then b.
#ifndef RAYMATH_H
#define RAYMATH_H

#include <math.h>

#include "raylib.h"

#ifndef EPSILON
#define EPSILON 0.000001f
#endif

typedef struct float3 {
    float v[3];
} float3;

typedef struct float16 {
    float v[16];
} float16;

// ---------------------------------------------------------------- scalars
static inline float Clamp(float value, float min, float max) {
    float result = (value < min) ? min : value;
    if (result > max) result = max;
    return result;
}

static inline float Lerp(float start, float end, float amount) {
    return start + amount * (end - start);
}

static inline float Normalize(float value, float start, float end) {
    return (value - start) / (end - start);
}

static inline int FloatEquals(float x, float y) {
    return fabsf(x - y) <= EPSILON * fmaxf(1.0f, fmaxf(fabsf(x), fabsf(y)));
}

// ---------------------------------------------------------------- Vector2
static inline Vector2 Vector2Zero(void) {
    return Vector2{0.0f, 0.0f};
}
static inline Vector2 Vector2Add(Vector2 a, Vector2 b) {
    return Vector2{a.x + b.x, a.y + b.y};
}
static inline Vector2 Vector2Subtract(Vector2 a, Vector2 b) {
    return Vector2{a.x - b.x, a.y - b.y};
}
static inline Vector2 Vector2Scale(Vector2 v, float s) {
    return Vector2{v.x * s, v.y * s};
}
static inline float Vector2Length(Vector2 v) {
    return sqrtf(v.x * v.x + v.y * v.y);
}
static inline float Vector2DotProduct(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
static inline Vector2 Vector2Lerp(Vector2 a, Vector2 b, float t) {
    return Vector2{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// ---------------------------------------------------------------- Vector3
static inline Vector3 Vector3Zero(void) {
    return Vector3{0.0f, 0.0f, 0.0f};
}
static inline Vector3 Vector3One(void) {
    return Vector3{1.0f, 1.0f, 1.0f};
}
static inline Vector3 Vector3Add(Vector3 a, Vector3 b) {
    return Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}
static inline Vector3 Vector3Subtract(Vector3 a, Vector3 b) {
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}
static inline Vector3 Vector3Scale(Vector3 v, float s) {
    return Vector3{v.x * s, v.y * s, v.z * s};
}
static inline Vector3 Vector3Multiply(Vector3 a, Vector3 b) {
    return Vector3{a.x * b.x, a.y * b.y, a.z * b.z};
}
static inline Vector3 Vector3Negate(Vector3 v) {
    return Vector3{-v.x, -v.y, -v.z};
}
static inline float Vector3DotProduct(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
static inline Vector3 Vector3CrossProduct(Vector3 a, Vector3 b) {
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
static inline float Vector3Length(Vector3 v) {
    return sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
}
static inline float Vector3LengthSqr(Vector3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
static inline float Vector3Distance(Vector3 a, Vector3 b) {
    return Vector3Length(Vector3Subtract(b, a));
}

// A zero vector stays zero.
static inline Vector3 Vector3Normalize(Vector3 v) {
    float length = Vector3Length(v);
    if (length == 0.0f) return v;
    float inv = 1.0f / length;
    return Vector3{v.x * inv, v.y * inv, v.z * inv};
}

static inline Vector3 Vector3Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

// Unsigned angle between two vectors, 0 to pi.
static inline float Vector3Angle(Vector3 a, Vector3 b) {
    Vector3 cross = Vector3CrossProduct(a, b);
    return atan2f(Vector3Length(cross), Vector3DotProduct(a, b));
}

// Right-handed rotation of v about axis by angle (Euler-Rodrigues).
static inline Vector3 Vector3RotateByAxisAngle(Vector3 v, Vector3 axis, float angle) {
    axis = Vector3Normalize(axis);
    angle /= 2.0f;
    float a = sinf(angle);
    float b = axis.x * a;
    float c = axis.y * a;
    float d = axis.z * a;
    a = cosf(angle);
    Vector3 w = {b, c, d};
    Vector3 wv = Vector3CrossProduct(w, v);
    Vector3 wwv = Vector3CrossProduct(w, wv);
    wv = Vector3Scale(wv, 2.0f * a);
    wwv = Vector3Scale(wwv, 2.0f);
    return Vector3Add(Vector3Add(v, wv), wwv);
}

static inline Vector3 Vector3Transform(Vector3 v, Matrix m) {
    return Vector3{m.m0 * v.x + m.m4 * v.y + m.m8 * v.z + m.m12, m.m1 * v.x + m.m5 * v.y + m.m9 * v.z + m.m13,
                   m.m2 * v.x + m.m6 * v.y + m.m10 * v.z + m.m14};
}

static inline Vector3 Vector3Min(Vector3 a, Vector3 b) {
    return Vector3{fminf(a.x, b.x), fminf(a.y, b.y), fminf(a.z, b.z)};
}
static inline Vector3 Vector3Max(Vector3 a, Vector3 b) {
    return Vector3{fmaxf(a.x, b.x), fmaxf(a.y, b.y), fmaxf(a.z, b.z)};
}

// ---------------------------------------------------------------- Matrix
static inline Matrix MatrixIdentity(void) {
    Matrix r = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    return r;
}

static inline float16 MatrixToFloatV(Matrix m) {
    float16 r = {{m.m0, m.m1, m.m2, m.m3, m.m4, m.m5, m.m6, m.m7, m.m8, m.m9, m.m10, m.m11, m.m12, m.m13,
                  m.m14, m.m15}};
    return r;
}

// Applies a first, then b: the product b * a of column-vector algebra.
static inline Matrix MatrixMultiply(Matrix a, Matrix b) {
    float16 fa = MatrixToFloatV(a);
    float16 fb = MatrixToFloatV(b);
    float r[16];
    for (int col = 0; col < 4; col++) {
        for (int row = 0; row < 4; row++) {
            float sum = 0.0f;
            for (int k = 0; k < 4; k++) sum += fb.v[k * 4 + row] * fa.v[col * 4 + k];
            r[col * 4 + row] = sum;
        }
    }
    // r is column-major; Matrix lists its fields row by row.
    return Matrix{r[0], r[4], r[8],  r[12], r[1], r[5], r[9],  r[13],
                  r[2], r[6], r[10], r[14], r[3], r[7], r[11], r[15]};
}

static inline Matrix MatrixTranspose(Matrix m) {
    Matrix r = m;
    r.m1 = m.m4, r.m4 = m.m1, r.m2 = m.m8, r.m8 = m.m2, r.m3 = m.m12, r.m12 = m.m3;
    r.m6 = m.m9, r.m9 = m.m6, r.m7 = m.m13, r.m13 = m.m7, r.m11 = m.m14, r.m14 = m.m11;
    return r;
}

static inline Matrix MatrixInvert(Matrix m) {
    float a00 = m.m0, a01 = m.m1, a02 = m.m2, a03 = m.m3;
    float a10 = m.m4, a11 = m.m5, a12 = m.m6, a13 = m.m7;
    float a20 = m.m8, a21 = m.m9, a22 = m.m10, a23 = m.m11;
    float a30 = m.m12, a31 = m.m13, a32 = m.m14, a33 = m.m15;
    float b00 = a00 * a11 - a01 * a10, b01 = a00 * a12 - a02 * a10, b02 = a00 * a13 - a03 * a10;
    float b03 = a01 * a12 - a02 * a11, b04 = a01 * a13 - a03 * a11, b05 = a02 * a13 - a03 * a12;
    float b06 = a20 * a31 - a21 * a30, b07 = a20 * a32 - a22 * a30, b08 = a20 * a33 - a23 * a30;
    float b09 = a21 * a32 - a22 * a31, b10 = a21 * a33 - a23 * a31, b11 = a22 * a33 - a23 * a32;
    float det = b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
    float inv = (det != 0.0f) ? 1.0f / det : 0.0f;
    Matrix r;
    r.m0 = (a11 * b11 - a12 * b10 + a13 * b09) * inv;
    r.m1 = (-a01 * b11 + a02 * b10 - a03 * b09) * inv;
    r.m2 = (a31 * b05 - a32 * b04 + a33 * b03) * inv;
    r.m3 = (-a21 * b05 + a22 * b04 - a23 * b03) * inv;
    r.m4 = (-a10 * b11 + a12 * b08 - a13 * b07) * inv;
    r.m5 = (a00 * b11 - a02 * b08 + a03 * b07) * inv;
    r.m6 = (-a30 * b05 + a32 * b02 - a33 * b01) * inv;
    r.m7 = (a20 * b05 - a22 * b02 + a23 * b01) * inv;
    r.m8 = (a10 * b10 - a11 * b08 + a13 * b06) * inv;
    r.m9 = (-a00 * b10 + a01 * b08 - a03 * b06) * inv;
    r.m10 = (a30 * b04 - a31 * b02 + a33 * b00) * inv;
    r.m11 = (-a20 * b04 + a21 * b02 - a23 * b00) * inv;
    r.m12 = (-a10 * b09 + a11 * b07 - a12 * b06) * inv;
    r.m13 = (a00 * b09 - a01 * b07 + a02 * b06) * inv;
    r.m14 = (-a30 * b03 + a31 * b01 - a32 * b00) * inv;
    r.m15 = (a20 * b03 - a21 * b01 + a22 * b00) * inv;
    return r;
}

static inline Matrix MatrixTranslate(float x, float y, float z) {
    Matrix r = MatrixIdentity();
    r.m12 = x;
    r.m13 = y;
    r.m14 = z;
    return r;
}

static inline Matrix MatrixScale(float x, float y, float z) {
    Matrix r = MatrixIdentity();
    r.m0 = x;
    r.m5 = y;
    r.m10 = z;
    return r;
}

// Right-handed rotation about axis by angle (radians).
static inline Matrix MatrixRotate(Vector3 axis, float angle) {
    axis = Vector3Normalize(axis);
    float x = axis.x, y = axis.y, z = axis.z;
    float s = sinf(angle), c = cosf(angle), t = 1.0f - c;
    Matrix r = MatrixIdentity();
    r.m0 = x * x * t + c;
    r.m1 = y * x * t + z * s;
    r.m2 = z * x * t - y * s;
    r.m4 = x * y * t - z * s;
    r.m5 = y * y * t + c;
    r.m6 = z * y * t + x * s;
    r.m8 = x * z * t + y * s;
    r.m9 = y * z * t - x * s;
    r.m10 = z * z * t + c;
    return r;
}

static inline Matrix MatrixFrustum(double left, double right, double bottom, double top, double nearPlane,
                                   double farPlane) {
    Matrix r = {};
    float rl = (float)(right - left), tb = (float)(top - bottom), fn = (float)(farPlane - nearPlane);
    r.m0 = ((float)nearPlane * 2.0f) / rl;
    r.m5 = ((float)nearPlane * 2.0f) / tb;
    r.m8 = ((float)right + (float)left) / rl;
    r.m9 = ((float)top + (float)bottom) / tb;
    r.m10 = -((float)farPlane + (float)nearPlane) / fn;
    r.m11 = -1.0f;
    r.m14 = -((float)farPlane * (float)nearPlane * 2.0f) / fn;
    return r;
}

// fovY in radians.
static inline Matrix MatrixPerspective(double fovY, double aspect, double nearPlane, double farPlane) {
    double top = nearPlane * tan(fovY * 0.5);
    double right = top * aspect;
    return MatrixFrustum(-right, right, -top, top, nearPlane, farPlane);
}

static inline Matrix MatrixOrtho(double left, double right, double bottom, double top, double nearPlane,
                                 double farPlane) {
    Matrix r = {};
    float rl = (float)(right - left), tb = (float)(top - bottom), fn = (float)(farPlane - nearPlane);
    r.m0 = 2.0f / rl;
    r.m5 = 2.0f / tb;
    r.m10 = -2.0f / fn;
    r.m12 = -((float)left + (float)right) / rl;
    r.m13 = -((float)top + (float)bottom) / tb;
    r.m14 = -((float)farPlane + (float)nearPlane) / fn;
    r.m15 = 1.0f;
    return r;
}

static inline Matrix MatrixLookAt(Vector3 eye, Vector3 target, Vector3 up) {
    Vector3 vz = Vector3Normalize(Vector3Subtract(eye, target));
    Vector3 vx = Vector3Normalize(Vector3CrossProduct(up, vz));
    Vector3 vy = Vector3CrossProduct(vz, vx);
    Matrix r = {};
    r.m0 = vx.x, r.m4 = vx.y, r.m8 = vx.z, r.m12 = -Vector3DotProduct(vx, eye);
    r.m1 = vy.x, r.m5 = vy.y, r.m9 = vy.z, r.m13 = -Vector3DotProduct(vy, eye);
    r.m2 = vz.x, r.m6 = vz.y, r.m10 = vz.z, r.m14 = -Vector3DotProduct(vz, eye);
    r.m15 = 1.0f;
    return r;
}

#endif  // RAYMATH_H
