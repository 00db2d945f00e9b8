// The show's timeline: which scene draw steps the song's current order calls for.
#pragma once

#include <array>
#include <functional>

// Every scene draw step the timeline can call, in construction order of the scene objects.
enum class eDrawStep {
  introPicture1,
  introPicture2,
  openingEffect,
  firstCubeScene,
  boxTrails,
  creditsScroller,
  logoScroller,
  firstModelScene,
  secondModelScene,
  greetingsScroller,
  secondCubeScene,
  tunnel,
  backdrop,
  street,
  finalPicture,
};

// Reads the song's order; the timeline calls it once per comparison, since the song plays on
// while a frame is drawn.
using cOrderSource = std::function<int()>;
using cDrawStepSink = std::function<void(eDrawStep)>;

// Runs the timeline's tests in their fixed order and sends every draw step that holds, in order.
// A frame that spans an order change may run the steps of two neighbouring rows, or of none.
void runTimeline(const cOrderSource& order, const cDrawStepSink& draw);

// The moments of the ten flashes, in seconds, in the order the frame draws them.
inline constexpr std::array<double, 10> flashMoments = {165.732, 138.16, 131.267, 117.381, 89.709,
                                                        62.137,  41.358, 27.572,  13.786,  6.893};
