// A point or direction in space: three doubles with component-wise arithmetic and a length.
// No scalar product and no normalisation; * and / are component-wise. Division by a zero
// component follows IEEE rules (an infinity or NaN), never an error.
#pragma once

#include <cmath>

class cVector3d {
 public:
  cVector3d() = default;
  cVector3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

  cVector3d& operator+=(const cVector3d& b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
  }
  cVector3d& operator-=(const cVector3d& b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
  }
  cVector3d& operator*=(const cVector3d& b) {
    x *= b.x;
    y *= b.y;
    z *= b.z;
    return *this;
  }
  cVector3d& operator/=(const cVector3d& b) {
    x /= b.x;
    y /= b.y;
    z /= b.z;
    return *this;
  }

  friend cVector3d operator+(cVector3d a, const cVector3d& b) { return a += b; }
  friend cVector3d operator-(cVector3d a, const cVector3d& b) { return a -= b; }
  friend cVector3d operator*(cVector3d a, const cVector3d& b) { return a *= b; }
  friend cVector3d operator/(cVector3d a, const cVector3d& b) { return a /= b; }

  // Squares added in the order x, y, z.
  double length() const { return std::sqrt(x * x + y * y + z * z); }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};
