// A record of the lines of text drawn on the pictures, for checking how well they read.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One line of text as drawn on its picture, for checking how well it reads: the picture's pixels in
// the box around the line before and after it was drawn (RGB, rows top first), and how much of each
// pixel the glyphs cover (0 to 255).
struct cTextLine {
  std::string text;
  int width = 0, height = 0;
  std::vector<std::uint8_t> before, after, coverage;
};

// While one lives, every line drawn with drawText or drawShadowedText is kept in it.
class cTextLog {
 public:
  cTextLog();
  ~cTextLog();
  cTextLog(const cTextLog&) = delete;
  cTextLog& operator=(const cTextLog&) = delete;
  const std::vector<cTextLine>& lines() const { return lines_; }
  void add(cTextLine line) { lines_.push_back(std::move(line)); }

 private:
  std::vector<cTextLine> lines_;
};
