/*
 * Builds a transform from position, angle and scale, and undoes one by dividing the adjugate by
 * the determinant.
 */
#include "Engine/Core/Matrix2D.h"

#include <cmath>

#include "Engine/Core/Mathf.h"

namespace engine {

Matrix2D Matrix2D::TRS(Vector2 translation, float rotationDegrees, Vector2 scale) {
    const float radians = rotationDegrees * Mathf::Deg2Rad;
    const float cs = std::cos(radians), sn = std::sin(radians);
    // A point is scaled first, then rotated, then moved.
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

Matrix2D Matrix2D::Inverse() const {
    const float det = Determinant();
    // A flattened transform, such as one with a zero scale, has no inverse; the all-zero result
    // sends every point to the origin.
    if (det == 0)
        return {0, 0, 0, 0, 0, 0};
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
