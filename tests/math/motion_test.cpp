/*
 * Checks the motion curves at hand-computed points, the camera angle on both sides of its two
 * limits, and the slope by logging where it samples the curve.
 */
#include "motion.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Motion, Tuncur) {
  const tuncur curve;
  EXPECT_EQ(curve.f(0), 0.0);
  // The expected values fit sin(20t)/30, whose first peak is at t = pi/40.
  EXPECT_NEAR(curve.f(M_PI / 40), 1.0 / 30, 1e-15);
}

TEST(Motion, Curve1) {
  const cCurve1 curve;
  EXPECT_EQ(curve.f(0), 0.0);
  EXPECT_NEAR(curve.f(M_PI / 30), 1.0 / 20, 1e-15);
}

TEST(Motion, CamAngleEasesFromZeroToOneEightyAfterSeventeenSeconds) {
  const cCamAngle angle;
  EXPECT_EQ(angle.f(0), 0.0);
  EXPECT_EQ(angle.f(16.999), 0.0);
  EXPECT_NEAR(angle.f(17), 0.0, 1e-6);
  EXPECT_GT(angle.f(17), 0.0 - 1e-12);
  EXPECT_NEAR(angle.f(17 + 1.570795), 90.0, 1e-6);
  // The last double before the end must already be near 180, so the switch to the constant makes
  // no visible jump.
  EXPECT_NEAR(angle.f(std::nextafter(20.14159, 0.0)), 180.0, 1e-6);
  EXPECT_EQ(angle.f(20.14159), 180.0);
  EXPECT_EQ(angle.f(1000), 180.0);
  for (double t = 17; t < 20.14159; t += 0.01) EXPECT_LE(angle.f(t), angle.f(t + 0.01) + 1e-9) << t;
}

namespace {

// Counts evaluations to show the slope goes through the virtual operation, ahead first.
class cRecordingPath : public cMathPath2d {
 public:
  double f(double t) const override {
    arguments[count++] = t;
    return t * t;
  }
  // Mutable because f is const; there is room for just two evaluations.
  mutable double arguments[2] = {};
  mutable int count = 0;
};

}  // namespace

TEST(Motion, DerivativeIsACentralDifferenceThroughTheVirtualFunction) {
  const cMathPath2d identity;
  for (const double h : {1e-6, 0.5, -2.0}) EXPECT_NEAR(identity.derivative(3.0, h), 1.0, 1e-9) << h;
  EXPECT_NEAR(tuncur().derivative(0, 0.000001), 20.0 / 30, 1e-6);

  cRecordingPath square;
  EXPECT_NEAR(square.derivative(2.0, 0.5), 4.0, 1e-12);
  ASSERT_EQ(square.count, 2);
  // h is the full width, so the samples lie h/2 either side: (5.0625 - 3.0625) / 0.5 = 4.
  EXPECT_EQ(square.arguments[0], 2.25);
  EXPECT_EQ(square.arguments[1], 1.75);
}
