// One-variable motion functions y = f(t) behind one virtual operation, and a numeric slope.
// Angles: sin takes radians; cCamAngle answers in degrees. The constants rest on pi taken as
// 3.14159 (1.570795 is its half, 20.14159 is 17 + 3.14159).
#pragma once

class cMathPath2d {
 public:
  // The identity; the subclasses give the shapes the scenes move along.
  virtual double f(double t) const { return t; }
  // Central difference over h: (f(t + h/2) - f(t - h/2)) / h, evaluated in that order.
  double derivative(double t, double h) const;
};

// The wobble the segment chain follows: sin(20 t) / 30.
class tuncur : public cMathPath2d {
 public:
  double f(double t) const override;
};

// The street's sway: sin(15 t) / 20.
class cCurve1 : public cMathPath2d {
 public:
  double f(double t) const override;
};

// The street camera's turn in degrees: 0 until t = 17, a half-cosine ease to 180 over 3.14159
// seconds, then 180.
class cCamAngle : public cMathPath2d {
 public:
  double f(double t) const override;
};
