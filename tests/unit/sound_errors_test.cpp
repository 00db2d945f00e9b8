/*
 * Checks the parts of the sound layer that need no device: the text for an error code, and the
 * version check that prints a message and returns false when the version is too low. The error
 * tests ask for texts first by plain number, then by the layer's named codes. The version tests
 * share a helper that captures stdout around the check and hands back both the text and the
 * verdict.
 */
#include "sound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// Codes 0 to 18 have their own text; the values just outside, -1 and 19, and the far extremes
// share the fallback. The smallest int is written as a subtraction because 2147483648 does not fit
// in a 32-bit int.
TEST(SoundErrorText, MapsEveryCodeOfTheTable) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "No errors"},
      {1, "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first."},
      {2, "This command failed because FSOUND_Init was not called"},
      {3, "Error initializing output device."},
      {4, "The output device is already in use and cannot be reused."},
      {5, "Playing the sound failed."},
      {6, "Soundcard does not support the features needed for this soundsystem (16bit stereo output)"},
      {7, "Error setting cooperative level for hardware."},
      {8, "Error creating hardware sound buffer."},
      {9, "File not found"},
      {10, "Unknown file format"},
      {11, "Error loading file"},
      {12, "Not enough memory "},
      {13, "The version number of this file format is not supported"},
      {14, "An invalid parameter was passed to this function"},
      {15, "Tried to use an EAX command on a non EAX enabled channel or output."},
      {16, "Failed to allocate a new channel"},
      {17, "Recording not supported on this device"},
      {18, "Required Mediaplayer codec is not installed"},
      {19, "Unknown error"},
      {-1, "Unknown error"},
      {-2147483647 - 1, "Unknown error"},
      {1000, "Unknown error"},
  };
  for (const auto& c : cases) EXPECT_STREQ(soundErrorText(c.code), c.text) << "code " << c.code;
}

// Ties the named constants to table positions 3, 9, 10 and 11, so renumbering one of them shows up
// here.
TEST(SoundErrorText, LayerCodesFollowTheTable) {
  EXPECT_STREQ(soundErrorText(FMOD_ERR_INIT), "Error initializing output device.");
  EXPECT_STREQ(soundErrorText(FMOD_ERR_FILE_NOTFOUND), "File not found");
  EXPECT_STREQ(soundErrorText(FMOD_ERR_FILE_FORMAT), "Unknown file format");
  EXPECT_STREQ(soundErrorText(FMOD_ERR_FILE_BAD), "Error loading file");
}

namespace {

// The printed text is the return value, so the verdict leaves through the reference.
std::string versionCheckOutput(float version, bool& passed) {
  testing::internal::CaptureStdout();
  passed = checkSoundVersion(version);
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

}  // namespace

// 3.7 passes too, which makes 3.6 a lower bound and not an exact match. The layer's own reported
// version has to meet the same bound.
TEST(SoundVersion, ThreeSixPassesSilently) {
  bool passed = false;
  EXPECT_EQ(versionCheckOutput(3.6f, passed), "");
  EXPECT_TRUE(passed);
  EXPECT_EQ(versionCheckOutput(3.7f, passed), "");
  EXPECT_TRUE(passed);
  EXPECT_GE(FSOUND_GetVersion(), 3.6f);
}

// passed starts as true, so the false seen afterwards must come from the check. 3.5999997f is the
// float next below 3.6f, which leaves no room for a tolerance in the comparison.
TEST(SoundVersion, ThreeFiveGetsTheMessageWithThreeSixty) {
  bool passed = true;
  EXPECT_EQ(versionCheckOutput(3.5f, passed),
            "Error : You are using the wrong DLL version!  You should be using FMOD 3.60\n");
  EXPECT_FALSE(passed);
  // Just under 3.6 in single precision still fails.
  EXPECT_NE(versionCheckOutput(3.5999997f, passed), "");
  EXPECT_FALSE(passed);
}
