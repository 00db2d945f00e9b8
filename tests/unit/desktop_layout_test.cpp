// How the fullscreen show takes its monitor, from the desktop's saved layout alone.
#include "desktop_layout.h"

#include <gtest/gtest.h>

namespace {

// A monitor at x, y of width x height on output `output`; showMode 0 when the output has no
// 800x600 mode.
cCrtcLayout monitor(unsigned long output, int x, int y, unsigned width, unsigned height, unsigned long showMode = 99) {
  // The ids derive from the output number but stay apart: output 2 gets CRTC 102, mode 202 and the
  // name OUT2. Code that took one kind of id for another would not find a match by chance.
  cCrtcLayout c;
  c.crtc = 100 + output;
  c.mode = 200 + output;
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  c.outputs = {output};
  c.outputName = "OUT" + std::to_string(output);
  c.showMode = showMode;
  return c;
}

// Only the id is set and everything else keeps the struct's defaults. The saved-record test relies
// on the mode of such a CRTC being 0.
cCrtcLayout off(unsigned long crtc) {
  cCrtcLayout c;
  c.crtc = crtc;
  return c;
}

// The screen is sized for the two monitors below side by side: 1920 + 1280 = 3200 wide, and 1080
// high for the taller one. The extension and its 800x600 mode are both present, so a row that
// expects another path gets it from the monitors, the permission or another show.
cDesktopLayout desktop(std::vector<cCrtcLayout> crtcs, unsigned long primary, bool randr = true) {
  cDesktopLayout d;
  d.randr = randr;
  d.screenWidth = 3200;
  d.screenHeight = 1080;
  d.primaryOutput = primary;
  d.crtcs = std::move(crtcs);
  d.videoMode = true;
  d.videoModeHasShowMode = true;
  return d;
}

// Monitor 1 is the primary and fills the whole screen, so the two-monitor size set by desktop()
// has to be replaced here. The extension flags are the caller's to choose.
cDesktopLayout single(int screenWidth, int screenHeight, bool videoMode, bool hasShowMode) {
  cDesktopLayout d = desktop({monitor(1, 0, 0, static_cast<unsigned>(screenWidth), static_cast<unsigned>(screenHeight))}, 1);
  d.screenWidth = screenWidth;
  d.screenHeight = screenHeight;
  d.videoMode = videoMode;
  d.videoModeHasShowMode = hasShowMode;
  return d;
}

// The two monitors meet at x = 1920 and differ in both width and height, so a placement taken from
// the wrong one shows in its position or its size.
const cCrtcLayout left = monitor(1, 0, 0, 1920, 1080);
const cCrtcLayout right = monitor(2, 1920, 0, 1280, 1024);

// The expected placement lists path, monitor index, x, y, width, height and reason. anotherShow
// stands last with a default, so only the rows about a second show name it.
struct cCase {
  const char* name;
  cDesktopLayout layout;
  bool allowed;
  cShowPlacement expected;
  bool anotherShow = false;
};

using eReason = ePlacementReason;

TEST(ShowPlacement, FollowsTheLayout) {
  // Without RandR there is no CRTC list to choose from, so these rows expect monitor index -1 and,
  // when covering, the screen's own 1024x768.
  cDesktopLayout noRandr = single(1024, 768, true, true);
  noRandr.randr = false;
  noRandr.crtcs.clear();
  cDesktopLayout noRandrNoExtension = noRandr;
  noRandrNoExtension.videoMode = false;
  noRandrNoExtension.videoModeHasShowMode = false;
  // A quarter turn: the output's 800x600 mode would show as 600x800.
  cCrtcLayout rotated = monitor(2, 1920, 0, 1024, 1280, 0);
  // The width and height are already those after the turn, 1024x1280, and the show mode is 0 as
  // well. The row therefore also checks that the reason given is sideways and not noShowMode.
  rotated.rotation = 2;  // RR_Rotate_90
  // Another show's 800x600 on the one monitor of a 1024x768 screen.
  cDesktopLayout changedByAnother = single(1024, 768, true, true);
  // Only the monitor shrinks, while the screen stays 1024x768. The expected cover of 800x600 then
  // proves that the size comes from the monitor and not from the screen.
  changedByAnother.crtcs[0].width = 800;
  changedByAnother.crtcs[0].height = 600;

  // The monitor index counts every CRTC in the list, those that are off too: with off(7), right,
  // left and no primary, the first active one is index 1. A single active monitor takes the
  // extension's path and is expected at 0,0 even when its layout says 1920,0, whereas the crtc
  // path keeps the monitor's own position.
  const std::vector<cCase> cases = {
      {"one monitor: the extension's switch", single(1024, 768, true, true), true,
       {eSwitchPath::videoMode, 0, 0, 0, 800, 600, eReason::switched}},
      {"one monitor, switch not allowed", single(1024, 768, true, true), false,
       {eSwitchPath::cover, 0, 0, 0, 1024, 768, eReason::notAllowed}},
      {"one monitor, no 800x600 in the extension's list", single(1024, 768, true, false), true,
       {eSwitchPath::cover, 0, 0, 0, 1024, 768, eReason::noVideoMode}},
      {"one monitor, no extension", single(1280, 1024, false, false), true,
       {eSwitchPath::cover, 0, 0, 0, 1280, 1024, eReason::noVideoMode}},
      {"no RandR: the extension's switch", noRandr, true, {eSwitchPath::videoMode, -1, 0, 0, 800, 600, eReason::switched}},
      {"no RandR, no extension", noRandrNoExtension, true,
       {eSwitchPath::cover, -1, 0, 0, 1024, 768, eReason::noVideoMode}},
      {"two monitors, the left primary", desktop({left, right}, 1), true,
       {eSwitchPath::crtc, 0, 0, 0, 800, 600, eReason::switched}},
      {"two monitors, the right primary", desktop({left, right}, 2), true,
       {eSwitchPath::crtc, 1, 1920, 0, 800, 600, eReason::switched}},
      {"two monitors, no primary: the first active", desktop({off(7), right, left}, 0), true,
       {eSwitchPath::crtc, 1, 1920, 0, 800, 600, eReason::switched}},
      {"two monitors, the primary's output off: the first active", desktop({left, right}, 5), true,
       {eSwitchPath::crtc, 0, 0, 0, 800, 600, eReason::switched}},
      {"two monitors, the primary without 800x600: cover it", desktop({left, monitor(2, 1920, 0, 1280, 1024, 0)}, 2),
       true, {eSwitchPath::cover, 1, 1920, 0, 1280, 1024, eReason::noShowMode}},
      {"two monitors, the primary turned sideways: cover it", desktop({left, rotated}, 2), true,
       {eSwitchPath::cover, 1, 1920, 0, 1024, 1280, eReason::sideways}},
      {"two monitors, switch not allowed: cover the primary", desktop({left, right}, 2), false,
       {eSwitchPath::cover, 1, 1920, 0, 1280, 1024, eReason::notAllowed}},
      {"one active monitor beside an off CRTC: the extension", desktop({off(7), right}, 2), true,
       {eSwitchPath::videoMode, 1, 0, 0, 800, 600, eReason::switched}},
      {"two monitors, another show has changed the screen", desktop({left, right}, 2), true,
       {eSwitchPath::cover, 1, 1920, 0, 1280, 1024, eReason::anotherShow}, true},
      {"one monitor another show switched: cover that monitor", changedByAnother, true,
       {eSwitchPath::cover, 0, 0, 0, 800, 600, eReason::anotherShow}, true},
      {"no RandR, another show has changed the screen", noRandr, true,
       {eSwitchPath::cover, -1, 0, 0, 1024, 768, eReason::anotherShow}, true},
  };
  // The trace adds the row's name to each failure below, which would otherwise show only the two
  // values.
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    const cShowPlacement p = chooseShowPlacement(c.layout, c.allowed, 800, 600, c.anotherShow);
    EXPECT_EQ(p.path, c.expected.path);
    EXPECT_EQ(p.monitorIndex, c.expected.monitorIndex);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.reason, c.expected.reason);
  }
}

// Each reason's line, and the reasons that print none (the extension's lines or the resolution
// line say those).
TEST(ShowPlacement, TheLineComesFromTheReason) {
  // The mode's size appears only in this line, and the monitor's name only in this one and the
  // sideways one.
  EXPECT_EQ(placementLine(eReason::noShowMode, "DUMMY1", 800, 600),
            "No 800x600 mode on monitor DUMMY1: fullscreen at the monitor's size, mode unchanged");
  EXPECT_EQ(placementLine(eReason::sideways, "DP-2", 800, 600),
            "Monitor DP-2 is turned sideways: fullscreen at the monitor's size, mode unchanged");
  EXPECT_EQ(placementLine(eReason::anotherShow, "DP-2", 800, 600),
            "Another show has changed this screen: fullscreen at the monitor's size, mode unchanged");
  for (eReason silent : {eReason::switched, eReason::notAllowed, eReason::noVideoMode, eReason::refused}) {
    EXPECT_EQ(placementLine(silent, "DP-2", 800, 600), "");
  }
}

TEST(ShowPlacement, ARefusedSwitchCoversTheSameMonitor) {
  const cDesktopLayout two = desktop({left, right}, 2);
  // The first choice is a switch on the right monitor at 800x600. coverInstead has to go back to
  // the layout for the full 1280x1024, because the placement it is given holds only the show's
  // size.
  const cShowPlacement monitorCovered = coverInstead(two, chooseShowPlacement(two, true, 800, 600));
  EXPECT_EQ(monitorCovered.path, eSwitchPath::cover);
  EXPECT_EQ(monitorCovered.x, 1920);
  EXPECT_EQ(monitorCovered.width, 1280u);
  EXPECT_EQ(monitorCovered.height, 1024u);

  const cDesktopLayout one = single(1024, 768, true, true);
  // Here the refused switch is the extension's, so the other path is turned into a cover too, from
  // 800x600 back to 1024x768.
  const cShowPlacement screenCovered = coverInstead(one, chooseShowPlacement(one, true, 800, 600));
  EXPECT_EQ(screenCovered.path, eSwitchPath::cover);
  EXPECT_EQ(screenCovered.x, 0);
  EXPECT_EQ(screenCovered.width, 1024u);
  EXPECT_EQ(screenCovered.height, 768u);
}

// The guardian reads the saved record as text: every field comes back, names with blanks and
// colons too, and a cut or damaged record is refused rather than half read.
TEST(SavedRecord, ComesBackWholeAndRefusesDamage) {
  // This CRTC carries the values hardest to keep as text: a name with blanks and a colon, two
  // outputs instead of one, and a rotation. It stands last, so a miscount in an earlier CRTC would
  // spoil it as well.
  cCrtcLayout named = monitor(2, 1920, 0, 1280, 1024);
  named.outputName = "HDMI 1: left";
  named.outputs = {2, 9};
  named.rotation = 2;
  cDesktopLayout saved = desktop({left, off(7), named}, 2);
  saved.screenMmWidth = 846;
  saved.screenMmHeight = 285;
  saved.currentModeKnown = true;
  // The values differ enough to reveal a shift: the tenth, 806, must come back as vtotal and the
  // last, 10, as flags.
  saved.currentMode = {65000, 1024, 1048, 1184, 1344, 0, 768, 771, 777, 806, 10};

  const std::string text = writeDesktopLayout(saved);
  cDesktopLayout read;
  // The test stops here if reading fails, since the checks below would only look at an unfilled
  // layout.
  ASSERT_TRUE(readDesktopLayoutText(text, read));
  // Writing the result again compares all that the writer puts out. A field the writer left out
  // would go unnoticed, so single fields are checked as well.
  EXPECT_EQ(writeDesktopLayout(read), text);
  // This has to hold before the CRTCs are indexed below.
  ASSERT_EQ(read.crtcs.size(), 3u);
  EXPECT_EQ(read.crtcs[2].outputName, "HDMI 1: left");
  EXPECT_EQ(read.crtcs[2].outputs, (std::vector<unsigned long>{2, 9}));
  EXPECT_EQ(read.crtcs[2].rotation, 2);
  // The CRTC that is off keeps its place between the two active ones, so indexes into the list
  // mean the same after reading.
  EXPECT_EQ(read.crtcs[1].mode, 0u);
  EXPECT_EQ(read.primaryOutput, 2u);
  EXPECT_EQ(read.screenMmWidth, 846);
  EXPECT_EQ(read.currentMode.vtotal, 806);
  EXPECT_EQ(read.currentMode.flags, 10u);

  // The cuts range from half the record to its last three characters, so even a nearly whole
  // record must be refused.
  for (const std::string& damaged : {text.substr(0, text.size() / 2), text.substr(0, text.size() - 3), std::string(),
                                     std::string("1 2 3"), std::string("1 1024 768 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 99999 end")}) {
    // The target starts as a full layout, so a reader that stored fields before finding the damage
    // would change it and fail the comparison below.
    cDesktopLayout kept = saved;
    EXPECT_FALSE(readDesktopLayoutText(damaged, kept)) << damaged;
    EXPECT_EQ(writeDesktopLayout(kept), text) << "a refused record leaves the old one";
  }
}

}  // namespace
