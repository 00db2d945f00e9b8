/*
 * Evaluates the curves; derivative calls the virtual f, so it serves the subclasses unchanged.
 */
#include "motion.h"

#include <cmath>

double cMathPath2d::derivative(double t, double h) const {
  const double ahead = f(t + h / 2);
  const double behind = f(t - h / 2);
  return (ahead - behind) / h;
}

double tuncur::f(double t) const { return std::sin(20 * t) / 30; }

double cCurve1::f(double t) const { return std::sin(15 * t) / 20; }

double cCamAngle::f(double t) const {
  if (t < 17) return 0;
  // The sine runs from -1 to 1, giving 0 at t = 17 and 180 at 20.14159, so both joins are smooth.
  if (t < 20.14159) return 90 * std::sin(t - 17 - 1.570795) + 90;
  return 180;
}
