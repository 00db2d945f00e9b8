// The show's scenes as the timeline groups them by order, and the stretch of song time each one is
// on screen, for measuring them one at a time.
#pragma once

#include "song_clock.h"

#include <vector>

struct cSceneGroup {
  const char* name;
  int firstOrder;
  int lastOrder;
};

// Every row of the timeline, in show order; together they cover orders 0 to 25.
const std::vector<cSceneGroup>& sceneGroups();

// When the group is on screen: from the start of its first order to the start of the next group's
// first order (or `end` for the last); orders as the song plays them once from 0.
struct cSpan {
  double from = 0.0;
  double to = 0.0;
};
cSpan sceneSpan(const cSceneGroup& group, const std::vector<cSongClock::cOrderStart>& starts, double end);

// `count` times spread evenly over the span, the first at its start.
std::vector<double> sampleTimes(const cSpan& span, int count);
