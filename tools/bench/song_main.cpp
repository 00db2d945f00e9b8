// Prints the song's figures, measured on its own render through libopenmpt as the show plays it
// (44.1 kHz stereo): how its loudness moves, its peak, its top end, how busy its patterns are, which
// effects it uses, and how loud the lead is against the pad; and how it is written: slides that stop
// short of their note, semitone clashes between pitched voices, the pad's dips where its chord
// changes, the longest stretch of even loudness, how far the climax rises over what came before, and
// the tempo's steps.
//   bench-song [song]     (Data/mus.xm by default)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <set>
#include <string>

#include "loudness.h"
#include "song_craft.h"
#include "song_patterns.h"
#include "song_render.h"
#include "spectrum.h"

namespace {

// Takes a power, so a mean square of 0.01 gives -20 dB; an amplitude such as the peak needs 20
// times the logarithm instead. A power of zero gives minus infinity, which prints as such and
// loses every greater-than comparison.
double toDb(double power) { return 10.0 * std::log10(power); }

// The first pass of a render cut down to the frames of `orders` (all of them when empty).
std::vector<float> firstPass(const cSongRender& song, const std::set<int>& orders = {}) {
  std::vector<float> out;
  // Two bounds apply: passFrames leaves out the loop after the pass, and frames() covers a render
  // that ended early. Rendering works in whole blocks, so the samples can run a few frames beyond
  // the pass.
  for (long f = 0; f < song.passFrames && f < static_cast<long>(song.frames()); ++f) {
    // The order is known per block of songBlock frames, so a block is kept or dropped whole. Kept
    // frames are joined end to end even when their orders are not neighbours, which suits a mean
    // but not a measure over time.
    if (!orders.empty() && !orders.count(song.orderAt(f))) continue;
    out.push_back(song.samples[2 * f]);
    out.push_back(song.samples[2 * f + 1]);
  }
  return out;
}

// Averages over left and right samples alike, so a signal in one channel only counts half. No
// samples gives 0 rather than a division by zero.
double meanSquare(const std::vector<float>& samples) {
  double sum = 0;
  for (float x : samples) sum += static_cast<double>(x) * x;
  return samples.empty() ? 0.0 : sum / samples.size();
}

// Power of the song with only `playing` channels heard, over `orders`.
double groupPower(openmpt::module_ext& module, const std::set<int>& playing, const std::set<int>& orders) {
  // Mutes the complement of `playing` and renders the whole song again, so each call costs a full
  // pass.
  std::set<int> muted;
  for (int c = 0; c < module.get_num_channels(); ++c)
    if (!playing.count(c)) muted.insert(c);
  return meanSquare(firstPass(renderSong(module, 0.0, muted), orders));
}

// Mean square of orders `first`..`last` together.
double ordersPower(const cSongRender& song, int first, int last) {
  // Pools the frames of all the orders before averaging, so a longer order weighs more than a
  // short one; averaging the orders' dB figures would give another result.
  std::set<int> orders;
  for (int o = first; o <= last; ++o) orders.insert(o);
  return meanSquare(firstPass(song, orders));
}

// The pad alone: how far its level falls just after each of its chord changes (its first chord comes
// from silence and is left out).
struct cPadDip {
  double deepestDb = 0;
  int order = 0, row = 0;
  int changes = 0;
};

// Renders the pad with every other channel muted, notes each row where a pad channel starts a
// note, turns those rows into frames of that render and lets dipsAfter measure the fall behind
// each.
cPadDip padDips(openmpt::module_ext& module, const std::set<int>& pad) {
  std::set<int> muted;
  for (int c = 0; c < module.get_num_channels(); ++c)
    if (!pad.count(c)) muted.insert(c);
  const cSongRender alone = renderSong(module, 0.0, muted);
  std::vector<std::pair<int, int>> changes;
  std::vector<long> frames;
  for (int order = 0; order < module.get_num_orders(); ++order) {
    const int pattern = module.get_order_pattern(order);
    for (int row = 0; row < module.get_pattern_num_rows(pattern); ++row) {
      bool changed = false;
      for (int c : pad) {
        const int note = module.get_pattern_row_channel_command(pattern, row, c, openmpt::module::command_note);
        // Values 1 to 120 are real notes; an empty cell is 0 and a key off lies above the range,
        // so neither counts as a chord change. Several pad channels starting on one row make a
        // single change.
        changed = changed || (note >= 1 && note <= 120);
      }
      // A row the first pass never reaches gives -1 and is dropped from both lists, which keeps
      // `changes` and `frames` aligned index by index.
      const long frame = changed ? alone.frameOf(order, row) : -1;
      if (frame >= 0) {
        changes.push_back({order, row});
        frames.push_back(frame);
      }
    }
  }
  cPadDip out;
  if (changes.size() < 2) return out;
  // Skipping the first frame shifts the indices by one: dips[i] belongs to changes[i + 1], as the
  // loop below reads it.
  const std::vector<double> dips = dipsAfter(alone, std::vector<long>(frames.begin() + 1, frames.end()));
  out.changes = static_cast<int>(dips.size());
  // out.changes is passed back in because the assignment replaces the whole struct and would
  // otherwise reset the count to 0. Of equally deep dips the earliest is kept.
  for (std::size_t i = 0; i < dips.size(); ++i)
    if (dips[i] > out.deepestDb) out = {dips[i], changes[i + 1].first, changes[i + 1].second, out.changes};
  return out;
}

std::string joined(const std::set<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : " ") + s;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "Data/mus.xm";
  try {
    const auto module = loadSong(path);
    // The same module serves every later render too, since renderSong rewinds it and sets all the
    // channel mutes afresh.
    const cSongRender song = renderSong(*module, 0.0);
    const std::vector<float> pass = firstPass(song);
    const double seconds = static_cast<double>(pass.size() / 2) / songRate;

    std::map<int, double> orderDb;
    // An order the pass never plays yields no frames and so minus infinity, which cannot displace
    // a louder order below.
    for (int o = 0; o < module->get_num_orders(); ++o) orderDb[o] = toDb(meanSquare(firstPass(song, {o})));
    int loudest = 0;
    for (const auto& [o, db] : orderDb)
      if (db > orderDb[loudest]) loudest = o;

    double peak = 0;
    for (float x : pass) peak = std::max(peak, static_cast<double>(std::fabs(x)));
    const std::vector<double> windows = windowRmsDb(pass, songRate);
    const cLoudness loudness = measureLoudness(pass, songRate);
    const cSongPatterns patterns = readPatterns(*module);

    std::printf("Song: %s, one pass of %.1f s rendered by libopenmpt at 44.1 kHz stereo\n", path.c_str(), seconds);
    std::printf("  spread of 400 ms RMS (p95 - p10)   %6.1f dB\n", percentile(windows, 95) - percentile(windows, 10));
    std::printf("  loudness range (EBU R128)          %6.1f LU\n", loudness.rangeLu);
    std::printf("  integrated loudness                %6.1f LUFS\n", loudness.integratedLufs);
    std::printf("  peak                               %6.2f dBFS\n", 20.0 * std::log10(peak));
    std::printf("  opening (order 0) below loudest    %6.1f dB (loudest: order %d, %.1f dBFS RMS)\n",
                orderDb[loudest] - orderDb[0], loudest, orderDb[loudest]);
    // The keys run from 0 without gaps, so finding order 20 means 18 and 19 are there as well.
    if (orderDb.count(20)) {
      std::printf("  breakdown (order 19) below loudest %6.1f dB; below orders 18 and 20: %.1f and %.1f dB\n",
                  orderDb[loudest] - orderDb[19], orderDb[18] - orderDb[19], orderDb[20] - orderDb[19]);
    }
    std::printf("  energy above 8 kHz                 %6.2f %%\n", 100.0 * energyShareAbove(pass, songRate, 8000.0));
    std::printf("  notes per second                   %6.1f on %zu of %d channels\n", patterns.notes / seconds,
                patterns.channelsWithNotes.size(), module->get_num_channels());
    std::printf("  effect kinds                       %6zu: %s (E commands: %s)\n", patterns.effectKinds.size(),
                joined(patterns.effectKinds).c_str(),
                patterns.extendedKinds.empty() ? "none" : joined(patterns.extendedKinds).c_str());

    if (patterns.channelsOf.count("lead") && patterns.channelsOf.count("pad")) {
      // Only orders where both instruments have notes are compared, so a stretch where one of them
      // rests does not pull its mean down.
      std::set<int> together;
      for (int o : patterns.ordersOf.at("lead"))
        if (patterns.ordersOf.at("pad").count(o)) together.insert(o);
      const double lead = groupPower(*module, patterns.channelsOf.at("lead"), together);
      const double pad = groupPower(*module, patterns.channelsOf.at("pad"), together);
      std::printf("  lead over pad, each alone          %6.1f dB "
                  "(lead %.1f, pad %.1f dBFS RMS over the %zu orders both play)\n",
                  toDb(lead) - toDb(pad), toDb(lead), toDb(pad), together.size());
    }
    // Instruments given without a number keep the default of 1 << 20 rows, in effect until the
    // next note or key off; the pluck is taken as heard for 8 rows and the keys for 16.
    const cSongCraft craft = readCraft(*module, {{"bass"}, {"pad"}, {"lead"}, {"pluck", 8}, {"keys", 16}});
    int shortSlides = 0;
    double shortest = 0;
    for (const cSlide& s : craft.slides) {
      // A slide within 0.05 semitones of its note counts as arrived. One that ends 0.04 short is
      // therefore not counted, yet can still be the farthest figure.
      shortSlides += s.shortBy > 0.05;
      shortest = std::max(shortest, s.shortBy);
    }
    std::printf("  slides that fall short              %5d of %zu (farthest %.2f semitones short)\n", shortSlides,
                craft.slides.size(), shortest);
    // Dividing by minutes makes songs of different length comparable: 6 new clashes in 180 seconds
    // print as 2.0 a minute.
    std::printf("  semitone clashes (pitch classes)   %6.1f %% of the time, %.1f new a minute\n",
                100.0 * craft.clashSeconds / craft.seconds(), craft.newClashes.size() / (craft.seconds() / 60.0));
    if (patterns.channelsOf.count("pad")) {
      const cPadDip dip = padDips(*module, patterns.channelsOf.at("pad"));
      std::printf("  pad's deepest dip at a chord change %5.1f dB, alone (order %d row %d; %d changes)\n",
                  dip.deepestDb, dip.order, dip.row, dip.changes);
    }
    const cPlateau plateau = longestPlateau(loudness.shortTermLufs, 0.1, 2.0);
    std::printf("  longest stretch in a 2 dB band     %6.1f s of the 3 s loudness (from %.1f s)\n", plateau.seconds,
                plateau.startSeconds);
    // The climax is fixed at orders 20 to 23, so a song needs at least 24 orders for this figure.
    if (module->get_num_orders() >= 24) {
      double before = -1000;
      int loudestFirst = 0;
      // The windows run from orders 0-3 up to 16-19, so none overlaps the climax. The starting
      // value of -1000 lies below any level a sounding window gives, and a silent window's minus
      // infinity does not replace it.
      for (int o = 0; o + 3 < 20; ++o) {
        const double db = toDb(ordersPower(song, o, o + 3));
        if (db > before) {
          before = db;
          loudestFirst = o;
        }
      }
      std::printf("  climax (orders 20-23) over any four before %4.2f dB (loudest before: orders %d-%d)\n",
                  toDb(ordersPower(song, 20, 23)) - before, loudestFirst, loudestFirst + 3);
    }
    int offBar = 0, widest = 0;
    for (const cTempoStep& t : craft.tempoSteps) {
      // A bar is 16 rows counted from the start of the order: a step on row 32 is on a bar line,
      // one on row 40 is off.
      offBar += t.row % 16 != 0;
      widest = std::max(widest, std::abs(t.to - t.from));
    }
    std::printf("  tempo steps                        %6zu, %d off a bar line, the widest %d BPM\n",
                craft.tempoSteps.size(), offBar, widest);
    std::printf("  RMS per order, dBFS:");
    // Breaks the line before orders 0, 9, 18 and so on, giving nine figures a line below the
    // heading.
    for (const auto& [o, db] : orderDb) std::printf("%s %d:%.1f", o % 9 == 0 ? "\n   " : "", o, db);
    std::printf("\n");
  } catch (const std::exception& e) {
    // A failed load or render ends here with exit status 1; figures printed before the exception
    // stay on standard output.
    std::fprintf(stderr, "bench-song: %s\n", e.what());
    return 1;
  }
  return 0;
}
