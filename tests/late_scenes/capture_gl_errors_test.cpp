// The capture tool looks for GL errors after start-up and after every frame: it names them on
// standard error, still writes the frames, and ends with status 1.
#include "capture_frames.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(CaptureGlErrors, ReportedWithAFailingStatusAndTheFramesStillWritten) {
  cScratchDir dir;
  ASSERT_TRUE(writeSolidPicture(dir.path(), "introbild1.bmp", {10, 20, 30}));
  const cCaptureRun clean = runCapture(dir.path(), "0 0 a.png 0.5 0 b.png");
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.err, "");

  // A picture wider than any GL texture and with no rows, so nothing to shrink: its upload fails
  // with GL_INVALID_VALUE at start-up.
  ASSERT_TRUE(writeBytes(dir.file("Data/introbild1.bmp"), bmpFileBytes(65536, 0)));
  const cCaptureRun failed = runCapture(dir.path(), "0 0 c.png 0.5 0 d.png");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "capture: GL error 0x0501 during start-up\n");
  EXPECT_TRUE(std::filesystem::exists(dir.file("c.png")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("d.png")));
}

}  // namespace
