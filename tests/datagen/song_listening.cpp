/*
 * Renders a song once and boils its samples down, block by block, to sums kept per order, which
 * rmsDb turns into a level for a range of orders without rendering again.
 */
#include "song_listening.h"

#include <algorithm>
#include <cmath>

#include "song_render.h"

double cSongListening::rmsDb(int firstOrder, int lastOrder) const {
  double sum = 0;
  long count = 0;
  for (int o = firstOrder; o <= lastOrder; ++o) {
    if (energy.count(o)) sum += energy.at(o);
    if (samples.count(o)) count += samples.at(o);
  }
  // Energy is already squared, hence 10 rather than 20: samples all at 0.1 average 0.01, giving
  // -20 dB. With no samples counted, -1000 avoids dividing by zero.
  return count > 0 ? 10.0 * std::log10(sum / count) : -1000.0;
}

cSongListening listenToSong(const std::string& path, double afterPassSeconds) {
  const auto module = loadSong(path);
  cSongListening heard;
  heard.orders = module->get_num_orders();
  heard.passSeconds = module->get_duration_seconds();
  const cSongRender song = renderSong(*module, afterPassSeconds);

  for (std::size_t block = 0; block < song.orders.size(); ++block) {
    const long first = static_cast<long>(block * songBlock);
    const int order = song.orders[block];
    // Only the block's first frame is compared, so a block straddling the end of the pass counts
    // wholly as first pass.
    const bool firstPass = first < song.passFrames;
    // The order changed somewhere in this block: take its middle.
    if (firstPass && !heard.starts.count(order)) heard.starts[order] = (first + songBlock / 2.0) / songRate;
    if (!firstPass) heard.ordersAfterPass.insert(order);
    for (std::size_t i = 0; i < songBlock; ++i) {
      const double left = song.samples[2 * (first + i)], right = song.samples[2 * (first + i) + 1];
      heard.peak = std::max({heard.peak, std::fabs(left), std::fabs(right)});
      // The peak above takes in the loop too; the sums below must not, or the repeated orders
      // would be counted again.
      if (!firstPass) continue;
      heard.energy[order] += left * left + right * right;
      heard.samples[order] += 2;
      heard.midEnergy += (left + right) * (left + right);
      heard.sideEnergy += (left - right) * (left - right);
    }
  }
  return heard;
}
