/*
 * Runs the capture program through a shell, collects its exit status and output, and decodes the
 * PNG frames it leaves into RGB bytes. Solid BMP pictures must be written before the run that
 * loads them.
 */
#include "capture_frames.h"

#include "run_command.h"

#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

cCaptureRun runCapture(const std::string& dir, const std::string& arguments) {
  cCaptureRun run;
  // The arguments stay unquoted so the shell splits them; redirecting after the cd puts both files
  // in dir.
  const std::string command =
      "cd " + shellQuote(dir) + " && " + shellQuote(CAPTURE_PATH) + " " + arguments + " >capture.out 2>capture.err";
  const int status = runShell(command);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (auto [file, text] : {std::pair{"capture.out", &run.out}, std::pair{"capture.err", &run.err}}) {
    std::ifstream in(dir + "/" + file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    *text = bytes.str();
  }
  return run;
}

cFrame readFrame(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  // Must precede PNG_IMAGE_SIZE, which depends on the format: three bytes a pixel here.
  image.format = PNG_FORMAT_RGB;
  cFrame frame;
  frame.width = static_cast<int>(image.width);
  frame.height = static_cast<int>(image.height);
  frame.rgb.resize(PNG_IMAGE_SIZE(image));
  // Stride 0 packs rows without padding, as at() needs: in an 800-wide frame, pixel (1, 1) starts
  // at byte 2403.
  if (png_image_finish_read(&image, nullptr, frame.rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return {};
  }
  return frame;
}

bool writeSolidPicture(const std::string& dir, const std::string& name, tColour colour) {
  std::filesystem::create_directories(dir + "/Data");
  tBytes pixels;
  for (int i = 0; i < 16 * 16; ++i) {
    for (int c : colour) pixels.push_back(static_cast<std::uint8_t>(c));
  }
  std::string error;
  return magickWriteBmp(dir + "/Data/" + name, 16, 16, pixels, "BMP3", error);
}

bool near(const tColour& a, const tColour& b, int tolerance) {
  for (int c = 0; c < 3; ++c) {
    // The limit is inclusive: with tolerance 3, 10 matches 13 but not 14.
    if (std::abs(a[c] - b[c]) > tolerance) return false;
  }
  return true;
}
