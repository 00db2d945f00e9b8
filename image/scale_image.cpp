/*
 * Shrinks in two passes, down the rows and then across the columns, using a list of weighted
 * source cells for each target row and column. This works because a box's area weight is its row
 * share times its column share. fitWithin picks the target size and scaleRgb fills it.
 */
#include "scale_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// For each target cell along one axis, the source cells it covers and how much of each.
struct cSpan {
  unsigned first = 0;
  std::vector<double> weights;  // sums to 1
};

// Going from 3 cells to 2, step is 1.5. Target 0 covers 0 to 1.5 and gets weights 2/3 and 1/3 from
// cell 0; target 1 covers 1.5 to 3 and gets 1/3 and 2/3 from cell 1.
std::vector<cSpan> spans(unsigned from, unsigned to) {
  std::vector<cSpan> out(to);
  const double step = static_cast<double>(from) / to;
  for (unsigned i = 0; i < to; ++i) {
    const double begin = i * step;
    const double end = (i + 1) * step;
    cSpan& span = out[i];
    span.first = static_cast<unsigned>(begin);
    // Rounding can put the last end just above from, and ceil would then name a cell past the
    // edge.
    const unsigned last = std::min(from, static_cast<unsigned>(std::ceil(end)));
    for (unsigned s = span.first; s < last; ++s) {
      const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
      span.weights.push_back(covered / step);
    }
  }
  return out;
}

}  // namespace

cImageSize fitWithin(cImageSize size, unsigned limit) {
  // No pixels, nothing to shrink: GL is left to refuse it.
  if (size.width == 0 || size.height == 0) return size;
  if (size.width <= limit && size.height <= limit) return size;
  // For 3000 x 1000 and a limit of 1024 the scale is about 0.341, giving 1024 x 341.
  const double scale = static_cast<double>(limit) / std::max(size.width, size.height);
  const auto side = [&](unsigned length) {
    // A thin picture could round to 0: 5000 x 1 at a limit of 1024 gives 0.2, raised to 1. The
    // clamp needs a limit of at least 1.
    return std::clamp(static_cast<unsigned>(std::lround(length * scale)), 1u, limit);
  };
  return {side(size.width), side(size.height)};
}

std::unique_ptr<unsigned char[]> scaleRgb(const unsigned char* pixels, cImageSize from, cImageSize to) {
  const std::vector<cSpan> columns = spans(from.width, to.width);
  const std::vector<cSpan> rows = spans(from.height, to.height);
  // Plain new: running out of memory throws here instead of returning null.
  std::unique_ptr<unsigned char[]> out(new unsigned char[3 * static_cast<std::size_t>(to.width) * to.height]);
  // One target row at a time: the source rows it covers, summed per source column, then across.
  std::vector<double> rowSum(3 * static_cast<std::size_t>(from.width));
  unsigned char* target = out.get();
  for (const cSpan& row : rows) {
    std::fill(rowSum.begin(), rowSum.end(), 0.0);
    for (std::size_t r = 0; r < row.weights.size(); ++r) {
      const unsigned char* source = pixels + 3 * static_cast<std::size_t>(from.width) * (row.first + r);
      const double weight = row.weights[r];
      for (std::size_t i = 0; i < rowSum.size(); ++i) rowSum[i] += weight * source[i];
    }
    for (const cSpan& column : columns) {
      double sum[3] = {0.0, 0.0, 0.0};
      for (std::size_t c = 0; c < column.weights.size(); ++c) {
        const double* source = rowSum.data() + 3 * static_cast<std::size_t>(column.first + c);
        for (int k = 0; k < 3; ++k) sum[k] += column.weights[c] * source[k];
      }
      // Rounded to nearest, then clamped because the weights sum to 1 only within rounding error.
      for (int k = 0; k < 3; ++k) *target++ = static_cast<unsigned char>(std::clamp(std::lround(sum[k]), 0L, 255L));
    }
  }
  return out;
}
