#pragma once

#include "engine/core/Class.h"

namespace ringside {

/// A box along the axes. Its faces belong to it.
struct Bounds {
    static void Describe(Class<Bounds>& c) { c.Field("center", &Bounds::center).Field("extents", &Bounds::extents); }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.f; }
    /// One of the eight, by the bits of `index`: x, y and z at their maximum where bits 0, 1 and 2 are set.
    Vector3 Corner(int index) const { return glm::mix(Min(), Max(), glm::bvec3(index & 1, index & 2, index & 4)); }

    bool Contains(const Vector3& point) const { return Intersects({point, {}}); }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::lessThanEqual(other.Min(), Max()));
    }

    /// The smallest that holds this box once `matrix` has moved it.
    Bounds Transformed(const Matrix4& matrix) const {
        Bounds moved{matrix * Vector4(center, 1), {}};
        for (int axis = 0; axis < 3; ++axis) moved.extents += glm::abs(Vector3(matrix[axis])) * extents[axis];
        return moved;
    }

    Vector3 center;
    /// Half the size.
    Vector3 extents;
};

}  // namespace ringside
