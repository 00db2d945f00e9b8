// The X error handlers in this process, against Xvfb: a protocol error is one line on standard
// error and the program goes on, a trap records errors instead, and a lost connection ends the
// process with status 1 and one line.
// gtest first: Xlib's None macro would clash with gtest's own None.
#include <gtest/gtest.h>

#include "scratch_folder.h"
#include "x_errors.h"
#include "x_server.h"

#include <X11/Xlib.h>

#include <unistd.h>

namespace {

constexpr Atom noAtom = 0x1fffffff;      // atoms are 29-bit and handed out from 1 up
constexpr Colormap noColormap = 0x1234;  // in no client's id range

class XErrors : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok()) << server.error();
    display = XOpenDisplay(server.display().c_str());
    ASSERT_NE(display, nullptr);
    installXErrorHandlers();
  }
  void TearDown() override {
    if (display != nullptr) XCloseDisplay(display);
  }

  // The name of an atom that is not one: fails with BadAtom.
  void askForNoAtomsName() {
    char* name = XGetAtomName(display, noAtom);
    EXPECT_EQ(name, nullptr);
    if (name != nullptr) XFree(name);
  }

  cXServer server{cXServer::eKind::xvfb};
  Display* display = nullptr;
};

TEST_F(XErrors, AProtocolErrorIsOneLineOnStandardErrorAndTheProgramGoesOn) {
  testing::internal::CaptureStderr();
  askForNoAtomsName();
  XFreeColormap(display, noColormap);
  XSync(display, False);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(errors,
            "X error: BadAtom (invalid Atom parameter) in X_GetAtomName; the show goes on.\n"
            "X error: BadColor (invalid Colormap parameter) in X_FreeColormap; the show goes on.\n");
  EXPECT_NE(XInternAtom(display, "WM_PROTOCOLS", False), None) << "the connection still answers";
}

TEST_F(XErrors, ATrapRecordsTheFirstErrorSinceItWasMadeAndPrintsNothing) {
  struct cCase {
    const char* name;
    void (*requests)(Display*);
    int code;
  };
  const cCase cases[] = {
      {"nothing wrong", [](Display* d) { XInternAtom(d, "WM_PROTOCOLS", False); }, 0},
      {"no atom", [](Display* d) { XFree(XGetAtomName(d, noAtom)); }, BadAtom},
      {"no colormap, then no atom",
       [](Display* d) {
         XFreeColormap(d, noColormap);
         XFree(XGetAtomName(d, noAtom));
       },
       BadColor},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    {
      cXErrorTrap trap(display);
      c.requests(display);
      EXPECT_EQ(trap.errorCode(), c.code) << c.name;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
  }
}

TEST_F(XErrors, TrapsNestAndAnErrorBeforeATrapIsNotItsOwn) {
  testing::internal::CaptureStderr();
  XFreeColormap(display, noColormap);  // made before the traps: printed, not recorded
  cXErrorTrap outer(display);
  {
    cXErrorTrap inner(display);
    askForNoAtomsName();
    EXPECT_EQ(inner.errorCode(), BadAtom);
  }
  EXPECT_EQ(outer.errorCode(), 0) << "the inner trap took its error";
  XFreeColormap(display, noColormap);
  EXPECT_EQ(outer.errorCode(), BadColor);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "X error: BadColor (invalid Colormap parameter) in X_FreeColormap; the show goes on.\n");
}

TEST_F(XErrors, ALostConnectionEndsTheProcessWithOneAndOneLine) {
  // The test runs again in a fresh process, with a server of its own. That process ends by _exit,
  // so its server's folder is made in one this process removes.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const cTempForChildren childrensTemp;
  EXPECT_EXIT(
      {
        close(ConnectionNumber(display));
        XSync(display, False);
      },
      testing::ExitedWithCode(1), "^X connection to \":[0-9]+\" lost; exiting.\n$");
}

}  // namespace
