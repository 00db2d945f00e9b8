/*
 * Walks a tracker module's patterns row by row without rendering sound, and notes tempo changes,
 * tone portamentos with the distance they fell short, semitone clashes between chosen instruments
 * and the start time of each row. Speed, tempo and the state of each channel carry over from row
 * to row. Within a row the order matters: tempo first, then notes and slides, then the clashes,
 * which are judged by the pitches the slides have reached.
 */
#include "song_craft.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>

namespace {

constexpr int keyOff = 255;  // libopenmpt's key off, whatever the format writes
constexpr int unitsPerSemitone = 64;  // linear slides: a tone portamento of xx moves 4 * xx units a tick

struct cChannelState {
  double pitch = 0;        // units of 1/64 semitone; 0 before the first note
  double target = 0;
  int memory = 0;          // the last tone portamento speed, for 300
  // An index, because the slides list grows and may move its elements.
  std::optional<std::size_t> slide;  // the slide under way, in cSongCraft::slides
  std::string instrument;
  int rowsSinceNote = 0;
  bool sounding = false;
};

// A tracker counts whole samples a tick: rate * 2.5 / tempo, rounded down.
double rowSeconds(int speed, int tempo) { return speed * std::floor(44100 * 2.5 / tempo) / 44100.0; }

}  // namespace

cSongCraft readCraft(openmpt::module& module, const std::vector<cPitchedInstrument>& pitched) {
  cSongCraft out;
  // Moves to the start so that the speed and tempo read next are the song's initial ones.
  module.set_position_order_row(0, 0);
  int speed = module.get_current_speed();
  int tempo = module.get_current_tempo();
  const std::vector<std::string> names = module.get_instrument_names();
  const int channels = module.get_num_channels();
  std::vector<cChannelState> state(channels);
  std::map<std::string, int> heardRows;
  for (const cPitchedInstrument& p : pitched) heardRows[p.name] = p.heardRows;

  // Records how far the slide under way still is from its target, in semitones. It has to run
  // before the target changes, and does nothing when no slide is open.
  auto closeSlide = [&](cChannelState& ch) {
    if (!ch.slide) return;
    out.slides[*ch.slide].shortBy = std::fabs(ch.target - ch.pitch) / unitsPerSemitone;
    ch.slide.reset();
  };

  double clock = 0;
  std::set<std::tuple<int, int, int, int>> clashingBefore;
  for (int order = 0; order < module.get_num_orders(); ++order) {
    const int pattern = module.get_order_pattern(order);
    for (int row = 0; row < module.get_pattern_num_rows(pattern); ++row) {
      // Tempo and speed first: they hold from this row's first tick.
      for (int c = 0; c < channels; ++c) {
        if (module.format_pattern_row_channel_command(pattern, row, c, openmpt::module::command_effect) != "F") continue;
        const int param = module.get_pattern_row_channel_command(pattern, row, c, openmpt::module::command_parameter);
        if (param == 0) continue;
        // Parameters below 32 set the ticks per row, higher ones the tempo. Setting the tempo it
        // already has adds no step.
        if (param < 0x20) {
          speed = param;
        } else {
          if (param != tempo) out.tempoSteps.push_back({order, row, tempo, param});
          tempo = param;
        }
      }
      for (int c = 0; c < channels; ++c) {
        const auto field = [&](int kind) { return module.get_pattern_row_channel_command(pattern, row, c, kind); };
        const int note = field(openmpt::module::command_note);
        const int instrument = field(openmpt::module::command_instrument);
        const bool portamento =
            module.format_pattern_row_channel_command(pattern, row, c, openmpt::module::command_effect) == "3";
        const int param = field(openmpt::module::command_parameter);
        cChannelState& ch = state[c];
        ++ch.rowsSinceNote;
        // A row without a valid instrument number keeps the channel's last instrument.
        if (instrument >= 1 && instrument <= static_cast<int>(names.size())) ch.instrument = names[instrument - 1];
        if (note == keyOff) {
          closeSlide(ch);
          ch.sounding = false;
        } else if (note >= 1 && note <= 120) {
          closeSlide(ch);
          ch.rowsSinceNote = 0;
          ch.sounding = true;
          // With tone portamento the note becomes the goal of a slide that starts from the current
          // pitch.
          if (portamento && ch.pitch > 0) {
            ch.target = note * unitsPerSemitone;
            out.slides.push_back({order, row, c, 0.0});
            ch.slide = out.slides.size() - 1;
          } else {
            ch.pitch = note * unitsPerSemitone;
          }
        }
        if (portamento) {
          if (param != 0) ch.memory = param;
          // The first tick of a row doesn't slide, hence speed - 1: parameter 8 at speed 6 moves 4
          // * 8 * 5 = 160 units, or 2.5 semitones.
          const double step = 4.0 * ch.memory * (speed - 1);
          const double left = ch.target - ch.pitch;
          // The last move is cut to the distance left, so the pitch lands on the target without
          // overshooting.
          ch.pitch += std::fabs(left) <= step ? left : (left > 0 ? step : -step);
        }
      }

      // The pitched voices heard on this row, and the pairs a semitone apart.
      std::set<std::tuple<int, int, int, int>> clashing;
      for (int a = 0; a < channels; ++a) {
        for (int b = a + 1; b < channels; ++b) {
          // A voice counts from the row of its note for heardRows rows: with 4, that row and the
          // next three. Instruments not in the list never count.
          const auto heard = [&](const cChannelState& ch) {
            return ch.sounding && heardRows.count(ch.instrument) && ch.rowsSinceNote < heardRows.at(ch.instrument);
          };
          if (!heard(state[a]) || !heard(state[b])) continue;
          // A pitch in mid-slide is rounded to the nearest semitone.
          const int noteA = static_cast<int>(std::lround(state[a].pitch / unitsPerSemitone));
          const int noteB = static_cast<int>(std::lround(state[b].pitch / unitsPerSemitone));
          const int apart = std::abs(noteA - noteB);
          // Octaves are folded away, so distances of 1, 11, 13 and 23 semitones all clash.
          if (apart % 12 != 1 && apart % 12 != 11) continue;
          const cClash clash{order, row, a, b, noteA, noteB};
          out.clashes.push_back(clash);
          clashing.insert({a, b, noteA, noteB});
          // New only if the same channels didn't hold the same two notes on the row before, also
          // across a change of order.
          if (!clashingBefore.count({a, b, noteA, noteB})) out.newClashes.push_back(clash);
        }
      }
      const double length = rowSeconds(speed, tempo);
      // The row's length is added once, however many pairs clash on it.
      if (!clashing.empty()) out.clashSeconds += length;
      clashingBefore = std::move(clashing);
      out.rowStarts.push_back(clock);
      out.orderOfRow.push_back(order);
      out.rowInOrder.push_back(row);
      clock += length;
    }
  }
  for (cChannelState& ch : state) closeSlide(ch);
  // One entry more than there are rows: the end of the song, so that the last row has a length
  // too.
  out.rowStarts.push_back(clock);
  return out;
}
