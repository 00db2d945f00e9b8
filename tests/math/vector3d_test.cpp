/*
 * Checks the arithmetic and length of cVector3d with small numbers whose results are exact in
 * double, so expectVector and the length tests can compare with plain equality instead of a
 * tolerance.
 */
#include "vector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void expectVector(const cVector3d& v, double x, double y, double z) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
}

}  // namespace

TEST(Vector3d, DefaultIsTheZeroVector) {
  const cVector3d v;
  expectVector(v, 0, 0, 0);
  EXPECT_EQ(v.length(), 0.0);
}

TEST(Vector3d, BinaryOperationsAreComponentWiseAndLeaveTheirOperandsAlone) {
  const cVector3d a(1, 2, 3);
  const cVector3d b(2, 4, 8);
  expectVector(a + b, 3, 6, 11);
  expectVector(a - b, -1, -2, -5);
  expectVector(a * b, 2, 8, 24);
  expectVector(a / b, 0.5, 0.5, 0.375);
  expectVector(a, 1, 2, 3);
  expectVector(b, 2, 4, 8);
  // Both operands are temporaries here, so the operators must also accept values that have no
  // name.
  expectVector(cVector3d(1, 2, 3) * cVector3d(2, 2, 2), 2, 4, 6);
}

TEST(Vector3d, CompoundOperationsChangeOnlyTheLeftOperand) {
  cVector3d a(1, 2, 3);
  const cVector3d b(1, 1, 2);
  // The compound operators return the left operand itself, not a copy, which the address
  // comparison shows.
  cVector3d& same = (a -= b);
  EXPECT_EQ(&same, &a);
  expectVector(a, 0, 1, 1);
  expectVector(b, 1, 1, 2);
  // Each step starts from the result of the one before: adding b undoes the subtraction, and
  // dividing by b undoes the multiplication.
  a += b;
  expectVector(a, 1, 2, 3);
  a *= b;
  expectVector(a, 1, 2, 6);
  a /= b;
  expectVector(a, 1, 2, 3);
}

TEST(Vector3d, Length) {
  EXPECT_EQ(cVector3d(3, 4, 0).length(), 5.0);
  EXPECT_EQ(cVector3d(1, 2, 2).length(), 3.0);
  EXPECT_EQ(cVector3d(0, -3, -4).length(), 5.0);
}

TEST(Vector3d, DivisionByZeroFollowsIeee) {
  const cVector3d q = cVector3d(1, 2, 3) / cVector3d(1, 0, 1);
  EXPECT_EQ(q.x, 1.0);
  EXPECT_EQ(q.y, std::numeric_limits<double>::infinity());
  EXPECT_EQ(q.z, 3.0);
  // 0 / 0 is NaN, which compares unequal even to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan((cVector3d() / cVector3d()).x));
}
