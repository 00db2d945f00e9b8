/*
 * Maps the song's order to draw steps through a fixed series of separate range tests.
 */
#include "timeline.h"

// The tests ascend without else: if the order goes from 3 to 4 just after the openingEffect test,
// the logoScroller row runs in the same frame.
void runTimeline(const cOrderSource& order, const cDrawStepSink& draw) {
  // Each range test reads the order twice; && skips the second read when the first fails.
  if (order() == 0) draw(eDrawStep::introPicture1);
  if (order() == 1) draw(eDrawStep::introPicture2);
  if (order() > 1 && order() <= 3) draw(eDrawStep::openingEffect);
  if (order() > 3 && order() <= 5) {
    draw(eDrawStep::logoScroller);
    draw(eDrawStep::firstCubeScene);
  }
  if (order() > 5 && order() <= 8) {
    draw(eDrawStep::creditsScroller);
    draw(eDrawStep::boxTrails);
  }
  if (order() > 8 && order() <= 12) {
    draw(eDrawStep::firstModelScene);
    draw(eDrawStep::secondModelScene);
  }
  if (order() > 12 && order() <= 16) {
    draw(eDrawStep::greetingsScroller);
    draw(eDrawStep::secondCubeScene);
  }
  if (order() > 16 && order() <= 18) draw(eDrawStep::tunnel);
  if (order() == 19) draw(eDrawStep::backdrop);
  if (order() >= 20 && order() <= 23) draw(eDrawStep::street);
  // No upper bound, so 24 and beyond keep the final picture. If the order falls from 24 to 0 just
  // before this test, the frame runs no step.
  if (order() > 23) draw(eDrawStep::finalPicture);
}
