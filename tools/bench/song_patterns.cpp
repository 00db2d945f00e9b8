/*
 * Walks the order list cell by cell and gathers note counts, effect kinds and the places each
 * instrument plays. A pattern listed twice is counted twice, and jumps or breaks inside patterns
 * are not followed. The instrument memory of each channel carries over from one pattern to the
 * next.
 */
#include "song_patterns.h"

#include <cstdio>
#include <vector>

cSongPatterns readPatterns(openmpt::module& module) {
  cSongPatterns out;
  const std::vector<std::string> names = module.get_instrument_names();
  const int channels = module.get_num_channels();
  std::vector<int> instrumentOf(channels, 0);  // a note without an instrument plays the channel's last one
  for (int order = 0; order < module.get_num_orders(); ++order) {
    const int pattern = module.get_order_pattern(order);
    for (int row = 0; row < module.get_pattern_num_rows(pattern); ++row) {
      for (int c = 0; c < channels; ++c) {
        const auto field = [&](int kind) { return module.get_pattern_row_channel_command(pattern, row, c, kind); };
        const int note = field(openmpt::module::command_note);
        const int instrument = field(openmpt::module::command_instrument);
        // Updated even when the cell has no note, and before the note is credited. Numbers start
        // at 1, hence the - 1 when indexing names.
        if (instrument >= 1 && instrument <= static_cast<int>(names.size())) instrumentOf[c] = instrument;
        if (note >= 1 && note <= 120) {
          ++out.notes;
          out.channelsWithNotes.insert(c);
          // A note before any instrument number still counts, but is credited to no instrument.
          if (instrumentOf[c] > 0) {
            out.channelsOf[names[instrumentOf[c] - 1]].insert(c);
            out.ordersOf[names[instrumentOf[c] - 1]].insert(order);
          }
        }
        const std::string effect =
            module.format_pattern_row_channel_command(pattern, row, c, openmpt::module::command_effect);
        if (effect.empty() || effect == "." || effect == " ") continue;
        const int param = field(openmpt::module::command_parameter);
        // Effect 0 with parameter 0 is an empty column, not an arpeggio.
        if (effect == "0" && param == 0) continue;
        out.effectKinds.insert(effect);
        if (effect == "E") {
          char sub[4];
          // The high four bits select the sub-command: parameter 0x93 gives "E9".
          std::snprintf(sub, sizeof sub, "E%X", param >> 4);
          out.extendedKinds.insert(sub);
        }
      }
    }
  }
  return out;
}
