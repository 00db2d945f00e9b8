/*
 * Holds the table of scene groups by order number, finds when each group plays and spreads sample
 * times over that stretch. A group's position in the table is its scene index in the frame
 * reports.
 */
#include "scene_spans.h"

const std::vector<cSceneGroup>& sceneGroups() {
  static const std::vector<cSceneGroup> groups = {
      {"intro picture 1", 0, 0},
      {"intro picture 2", 1, 1},
      {"plasma cube", 2, 3},
      {"logo + cube field", 4, 5},
      {"credits + box trails", 6, 8},
      {"model scenes", 9, 12},
      {"greetings + cube field 2", 13, 16},
      {"tunnel", 17, 18},
      {"backdrop", 19, 19},
      {"street", 20, 23},
      {"final picture", 24, 25},
  };
  return groups;
}

cSpan sceneSpan(const cSceneGroup& group, const std::vector<cSongClock::cOrderStart>& starts, double end) {
  // A group that is never played keeps this empty span, and one that plays last keeps `end` as its
  // close.
  cSpan span{end, end};
  bool found = false;
  for (const cSongClock::cOrderStart& s : starts) {
    if (!found && s.order >= group.firstOrder && s.order <= group.lastOrder) {
      span.from = s.seconds;
      found = true;
    } else if (found && (s.order < group.firstOrder || s.order > group.lastOrder)) {
      span.to = s.seconds;
      return span;
    }
  }
  return span;
}

std::vector<double> sampleTimes(const cSpan& span, int count) {
  std::vector<double> times;
  // The span's end is left out: 4 times over 10 to 18 s are 10, 12, 14 and 16.
  for (int i = 0; i < count; ++i) times.push_back(span.from + (span.to - span.from) * i / count);
  return times;
}
