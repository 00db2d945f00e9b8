// datagen_figures: prints the generator's figures. How long generation takes, and how the song plays
// in libopenmpt: order starts against the show's flash moments, peak, loudness, stereo width.
#include <xmp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "datagen.h"
#include "song_listening.h"
#include "temp_folder.h"

// Generates everything in memory three times, writes the last result to a temporary folder and has
// two players read the song from there, so the writing must come before the listening.
int main() {
  constexpr int runs = 3;
  std::vector<double> seconds;
  std::vector<cDataFile> files;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    files = makeDataFiles();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  // After sorting, the front is the fastest run and the back the slowest.
  std::sort(seconds.begin(), seconds.end());
  std::size_t bytes = 0;
  for (const cDataFile& f : files) bytes += f.bytes.size();
  std::printf("generation: %zu files, %.1f MB, in memory %.3f s (fastest of %d), %.3f s (slowest)\n", files.size(),
              bytes / 1e6, seconds.front(), runs, seconds.back());

  cTempFolder folder;
  const auto start = std::chrono::steady_clock::now();
  writeDataFiles(folder.path(), files);
  std::printf("writing: %.3f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

  const std::string song = (folder.path() / "Data/mus.xm").string();
  const cSongListening heard = listenToSong(song, 10.0);
  std::printf("\norders: %d, one pass %.3f s (libopenmpt)\n", heard.orders, heard.passSeconds);
  xmp_context xmp = xmp_create_context();
  // If libxmp cannot load the song, only its line is left out; the context is freed either way.
  if (xmp_load_module(xmp, song.c_str()) == 0) {
    xmp_start_player(xmp, 44100, 0);
    xmp_frame_info frame;
    xmp_get_frame_info(xmp, &frame);
    // The player must be started before the frame info is asked for; total_time is in
    // milliseconds.
    std::printf("libxmp: one pass %.3f s\n", frame.total_time / 1000.0);
    xmp_end_player(xmp);
    xmp_release_module(xmp);
  }
  xmp_free_context(xmp);

  // An order and the second at which it should start.
  struct cMoment {
    int order;
    double seconds;
  };
  const cMoment moments[] = {{1, 6.893},   {2, 13.786},  {4, 27.572},  {6, 41.358},  {9, 62.137},
                             {13, 89.709}, {17, 117.381}, {19, 131.267}, {20, 138.16}, {24, 165.732}};
  std::printf("\norder  wanted (s)  heard (s)  error (ms)\n");
  for (const cMoment& m : moments) {
    // An order that was not heard counts as -1 s, which stands out in the table: order 1 would
    // show an error of (-1 - 6.893) * 1000 = -7893 ms. Otherwise a positive error means a late
    // start.
    const double at = heard.starts.count(m.order) ? heard.starts.at(m.order) : -1;
    std::printf("%5d  %10.3f  %9.4f  %+9.2f\n", m.order, m.seconds, at, (at - m.seconds) * 1000);
  }
  std::printf("\npeak %.2f dBFS, body (orders 4-23) %.2f dBFS RMS, whole pass %.2f dBFS RMS\n", toDb(heard.peak),
              heard.rmsDb(4, 23), heard.rmsDb(0, heard.orders - 1));
  std::printf("stereo: side energy %.1f %% of mid\n", 100.0 * heard.sideEnergy / heard.midEnergy);
  std::printf("orders after one pass:");
  for (int o : heard.ordersAfterPass) std::printf(" %d", o);
  std::printf("\n\norder  RMS (dBFS)\n");
  // Both ends of the range are included, so (o, o) measures a single order.
  for (int o = 0; o < heard.orders; ++o) std::printf("%5d  %9.2f\n", o, heard.rmsDb(o, o));
  return 0;
}
