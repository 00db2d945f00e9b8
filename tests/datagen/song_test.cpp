// The generated song, heard through libopenmpt (the show's player) and read by libxmp.
#include <gtest/gtest.h>
#include <xmp.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "song_listening.h"
#include "song_render.h"

namespace {

const std::string songPath = std::string(DATAGEN_OUTPUT) + "/Data/mus.xm";

// Heard once per test process; ten seconds of the loop after the first pass.
const cSongListening& song() {
  static const cSongListening heard = listenToSong(songPath, 10.0);
  return heard;
}

class cXmpModule {
 public:
  explicit cXmpModule(const std::string& path) : context_(xmp_create_context()) {
    loaded_ = xmp_load_module(context_, path.c_str()) == 0;
    if (loaded_) xmp_get_module_info(context_, &info_);
  }
  ~cXmpModule() {
    if (loaded_) xmp_release_module(context_);
    xmp_free_context(context_);
  }
  cXmpModule(const cXmpModule&) = delete;
  cXmpModule& operator=(const cXmpModule&) = delete;

  bool loaded() const { return loaded_; }
  // Every cell of the song's played orders, with its order, row and channel.
  template <typename Visit>
  void forEachEvent(Visit visit) const {
    const xmp_module& m = module();
    for (int order = 0; order < m.len; ++order) {
      const xmp_pattern& pattern = *m.xxp[m.xxo[order]];
      for (int channel = 0; channel < m.chn; ++channel) {
        const xmp_track& track = *m.xxt[pattern.index[channel]];
        for (int row = 0; row < pattern.rows; ++row) visit(order, row, channel, track.event[row]);
      }
    }
  }
  const xmp_module& module() const { return *info_.mod; }
  // The length of the first pass in seconds, as libxmp's own scan measures it.
  double seconds() {
    xmp_start_player(context_, 44100, 0);
    xmp_frame_info frame;
    xmp_get_frame_info(context_, &frame);
    xmp_end_player(context_);
    return frame.total_time / 1000.0;
  }

 private:
  xmp_context context_;
  xmp_module_info info_{};
  bool loaded_ = false;
};

TEST(Song, OrdersStartOnTheShowsFlashMoments) {
  struct cMoment {
    int order;
    double seconds;
  };
  const cMoment moments[] = {{1, 6.893},   {2, 13.786},  {4, 27.572},  {6, 41.358},  {9, 62.137},
                             {13, 89.709}, {17, 117.381}, {19, 131.267}, {20, 138.16}, {24, 165.732}};
  for (const cMoment& m : moments) {
    SCOPED_TRACE("order " + std::to_string(m.order));
    ASSERT_TRUE(song().starts.count(m.order));
    EXPECT_NEAR(song().starts.at(m.order), m.seconds, 0.010);
  }
}

TEST(Song, PlaysItsOrdersInSequenceThenLoopsTheOutro) {
  EXPECT_GE(song().orders, 26);
  // Every order is heard in the first pass, in order.
  double previous = -1;
  for (int order = 0; order < song().orders; ++order) {
    SCOPED_TRACE("order " + std::to_string(order));
    ASSERT_TRUE(song().starts.count(order));
    EXPECT_GT(song().starts.at(order), previous);
    previous = song().starts.at(order);
  }
  // Once played through, the song repeats its last order, which keeps the show on its final picture.
  ASSERT_FALSE(song().ordersAfterPass.empty());
  EXPECT_EQ(song().ordersAfterPass, std::set<int>{song().orders - 1});
}

TEST(Song, LoudnessAndPeakStayInBounds) {
  EXPECT_LE(toDb(song().peak), -1.0);
  const double body = song().rmsDb(4, 23);  // from the full beat to the end of the climax
  EXPECT_GE(body, -20.0);
  EXPECT_LE(body, -10.0);
}

TEST(Song, NoOrderIsSilent) {
  for (int order = 0; order < song().orders; ++order) {
    SCOPED_TRACE("order " + std::to_string(order));
    EXPECT_GT(song().rmsDb(order, order), -40.0);
  }
}

TEST(Song, IsStereo) {
  // Panned instruments leave a side signal well above rounding noise: at least 1 % of the mid's energy.
  EXPECT_GT(song().sideEnergy, 0.01 * song().midEnergy);
}

TEST(Song, LibxmpReadsTheSameSong) {
  cXmpModule xmp(songPath);
  ASSERT_TRUE(xmp.loaded());
  EXPECT_EQ(xmp.module().len, song().orders);
  EXPECT_EQ(xmp.module().rst, song().orders - 1);
  EXPECT_NEAR(xmp.seconds(), song().passSeconds, 0.01 * song().passSeconds);
}

TEST(Song, IsAnXm104WithEnvelopedSixteenBitInstruments) {
  std::ifstream in(songPath, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(bytes.size(), 60u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 17), "Extended Module: ");
  EXPECT_EQ(bytes[58] | (bytes[59] << 8), 0x0104);

  cXmpModule xmp(songPath);
  ASSERT_TRUE(xmp.loaded());
  const xmp_module& m = xmp.module();
  EXPECT_GE(m.ins, 5);
  std::set<int> pannings;
  for (int i = 0; i < m.ins; ++i) {
    const xmp_instrument& ins = m.xxi[i];
    SCOPED_TRACE(std::string("instrument ") + ins.name);
    ASSERT_EQ(ins.nsm, 1);
    EXPECT_TRUE(ins.aei.flg & XMP_ENVELOPE_ON);
    const xmp_sample& sample = m.xxs[ins.sub[0].sid];
    EXPECT_TRUE(sample.flg & XMP_SAMPLE_16BIT);
    EXPECT_GT(sample.len, 0);
    pannings.insert(ins.sub[0].pan);
  }
  EXPECT_GE(pannings.size(), 3u);
}

// The pattern effects as libxmp numbers them for XM songs (the format's own numbers).
constexpr int fxPortamento = 0x03, fxVibrato = 0x04, fxOffset = 0x09, fxVolumeSlide = 0x0A, fxSetVolume = 0x0C,
              fxExtended = 0x0E,
              fxSpeed = 0x0F, fxRetrigger = 0x1B;
constexpr int noteDelay = 0xD, patternDelay = 0xE;

// The instrument names heard on each channel.
std::map<int, std::set<std::string>> instrumentsByChannel(const cXmpModule& xmp) {
  std::map<int, std::set<std::string>> out;
  xmp.forEachEvent([&](int, int, int channel, const xmp_event& e) {
    if (e.ins > 0) out[channel].insert(xmp.module().xxi[e.ins - 1].name);
  });
  return out;
}

TEST(Song, EachEffectSitsWithThePartItShapes) {
  cXmpModule xmp(songPath);
  ASSERT_TRUE(xmp.loaded());
  const auto instruments = instrumentsByChannel(xmp);
  // Effect (with the sub-command for extended ones) -> the instruments on the channels it is used on.
  std::map<std::string, std::set<std::string>> where;
  xmp.forEachEvent([&](int, int, int channel, const xmp_event& e) {
    std::string kind;
    switch (e.fxt) {
      case fxPortamento: kind = "portamento"; break;
      case fxVibrato: kind = "vibrato"; break;
      case fxOffset: kind = "sample offset"; break;
      case fxVolumeSlide: kind = "volume slide"; break;
      case fxSetVolume: kind = "set volume"; break;
      case fxRetrigger: kind = "retrigger"; break;
      case fxExtended: kind = e.fxp >> 4 == noteDelay ? "note delay" : "other extended"; break;
      default: return;
    }
    const auto& heard = instruments.at(channel);
    where[kind].insert(heard.begin(), heard.end());
  });
  const std::map<std::string, std::set<std::string>> wanted = {
      {"portamento", {"lead"}},       {"vibrato", {"lead"}},        {"sample offset", {"snare"}},
      {"volume slide", {"pad"}},      {"retrigger", {"snare"}},     {"set volume", {"pad"}},
  };
  EXPECT_EQ(where, wanted);
}

TEST(Song, OnlyTheTempoPlanMovesTheTiming) {
  cXmpModule xmp(songPath);
  ASSERT_TRUE(xmp.loaded());
  const int speed = xmp.module().spd;
  xmp.forEachEvent([&](int order, int row, int channel, const xmp_event& e) {
    const std::string where =
        "order " + std::to_string(order) + " row " + std::to_string(row) + " channel " + std::to_string(channel);
    // The song's timing is its tempo plan alone: no speed changes, no pattern delays, and any note
    // delay stays inside its row.
    EXPECT_FALSE(e.fxt == fxSpeed && e.fxp < 0x20) << where;
    EXPECT_FALSE(e.fxt == fxExtended && e.fxp >> 4 == patternDelay) << where;
    if (e.fxt != fxExtended || e.fxp >> 4 != noteDelay) return;
    // A delay of a whole row or more would drop the note; one on row 0 would pull it off the flash.
    EXPECT_GT(e.fxp & 0x0F, 0) << where;
    EXPECT_LT(e.fxp & 0x0F, speed) << where;
    EXPECT_NE(row, 0) << where;
  });
}

// A tone portamento moves the pitch only on the rows that carry it (300 goes on at the last speed),
// by four 64ths of a semitone per unit of speed on every tick but the first: the note it slides to
// must be reached before the next note or key off on its channel.
TEST(Song, EverySlideReachesItsNote) {
  cXmpModule xmp(songPath);
  ASSERT_TRUE(xmp.loaded());
  const int speed = xmp.module().spd;
  struct cChannel {
    int pitch = 0, target = 0, memory = 0;  // 64ths of a semitone
    std::string slide;                     // where the slide under way started
  };
  std::map<int, cChannel> channels;
  int slides = 0;
  const auto arrived = [](const cChannel& c) { EXPECT_EQ(c.pitch, c.target) << "slide at " << c.slide; };
  xmp.forEachEvent([&](int order, int row, int channel, const xmp_event& e) {
    cChannel& c = channels[channel];
    const bool portamento = e.fxt == fxPortamento;
    if (e.note == XMP_KEY_OFF || (e.note > 0 && e.note <= 128)) {
      if (!c.slide.empty()) arrived(c);
      c.slide.clear();
    }
    if (e.note > 0 && e.note <= 128) {
      c.target = 64 * e.note;
      if (portamento && c.pitch > 0) {
        ++slides;
        c.slide = "order " + std::to_string(order) + " row " + std::to_string(row) + " channel " + std::to_string(channel);
      } else {
        c.pitch = c.target;
      }
    }
    if (!portamento) return;
    if (e.fxp) c.memory = e.fxp;
    const int step = 4 * c.memory * (speed - 1);
    c.pitch += std::clamp(c.target - c.pitch, -step, step);
  });
  for (const auto& [channel, c] : channels)
    if (!c.slide.empty()) arrived(c);
  EXPECT_GT(slides, 0);
}

// The pitched notes heard on each row, as the player holds them: a note sounds until the next note
// or key off on its channel; the plucked arpeggio and the keys fade, so they count for a few rows.
struct cHeldNote {
  int channel = 0, note = 0, since = 0;  // since: rows since it was struck
  std::string instrument;
};

template <typename Visit>  // visit(order, row, notes held after this row's notes)
void forEachRowHeard(const cXmpModule& xmp, Visit visit) {
  const std::map<std::string, int> fades = {{"pluck", 8}, {"keys", 16}};
  const std::set<std::string> pitched = {"bass", "pad", "pluck", "lead", "keys"};
  std::map<int, cHeldNote> held;
  std::map<int, std::string> instrumentOf;
  int lastOrder = -1, lastRow = -1;
  const auto flush = [&] {
    if (lastOrder < 0) return;
    std::vector<cHeldNote> heard;
    for (auto& [channel, n] : held) {
      const auto fade = fades.find(n.instrument);
      if (fade == fades.end() || n.since < fade->second) heard.push_back(n);
    }
    visit(lastOrder, lastRow, heard);
    for (auto& [channel, n] : held) ++n.since;
  };
  // Events come channel by channel within a pattern, so gather the whole song by row first.
  std::map<std::pair<int, int>, std::vector<std::pair<int, xmp_event>>> byRow;
  xmp.forEachEvent([&](int order, int r, int channel, const xmp_event& e) { byRow[{order, r}].push_back({channel, e}); });
  for (const auto& [at, events] : byRow) {
    for (const auto& [channel, e] : events) {
      if (e.ins > 0) instrumentOf[channel] = xmp.module().xxi[e.ins - 1].name;
      if (e.note == XMP_KEY_OFF) held.erase(channel);
      if (e.note > 0 && e.note <= 128) {
        if (pitched.count(instrumentOf[channel]))
          held[channel] = {channel, e.note, 0, instrumentOf[channel]};
        else
          held.erase(channel);
      }
    }
    lastOrder = at.first;
    lastRow = at.second;
    flush();
  }
}

int pitchClassApart(int a, int b) { return std::min(((a - b) % 12 + 12) % 12, ((b - a) % 12 + 12) % 12); }

TEST(Song, NothingRubsAgainstThePadOnAFlashDownbeat) {
  cXmpModule xmp(songPath);
  ASSERT_TRUE(xmp.loaded());
  const std::set<int> flashes = {1, 2, 4, 6, 9, 13, 17, 19, 20, 24};
  int checked = 0;
  forEachRowHeard(xmp, [&](int order, int row, const std::vector<cHeldNote>& heard) {
    if (row != 0 || !flashes.count(order)) return;
    ++checked;
    for (const cHeldNote& pad : heard) {
      if (pad.instrument != "pad") continue;
      for (const cHeldNote& other : heard) {
        if (other.instrument == "pad") continue;
        const int apart = pitchClassApart(pad.note, other.note);
        EXPECT_TRUE(apart != 1 && apart != 6) << "order " << order << ": the " << other.instrument << " on channel "
                                              << other.channel << " against the pad's note " << pad.note;
      }
    }
  });
  EXPECT_EQ(checked, static_cast<int>(flashes.size()));
}

// Where two lead voices start a note together on a beat, the lower one (the harmony) is a note of the
// chord the pad holds.
TEST(Song, TheHarmonyVoicePlaysChordTonesOnTheBeats) {
  cXmpModule xmp(songPath);
  ASSERT_TRUE(xmp.loaded());
  int harmonies = 0;
  forEachRowHeard(xmp, [&](int order, int row, const std::vector<cHeldNote>& heard) {
    if (row % 4 != 0) return;
    std::vector<cHeldNote> leads;
    std::set<int> chord;
    for (const cHeldNote& n : heard) {
      if (n.instrument == "lead" && n.since == 0) leads.push_back(n);
      if (n.instrument == "pad") chord.insert(n.note % 12);
    }
    if (leads.size() != 2) return;
    ++harmonies;
    const cHeldNote& lower = leads[0].note < leads[1].note ? leads[0] : leads[1];
    EXPECT_TRUE(chord.count(lower.note % 12)) << "order " << order << " row " << row << ": note " << lower.note;
  });
  EXPECT_GT(harmonies, 20);
}

// The pad rendered alone holds its level where its chord changes: no hole while a new note's
// envelope rises, no swell from silence.
TEST(Song, ThePadHoldsItsLevelAcrossEachChordChange) {
  cXmpModule xmp(songPath);
  ASSERT_TRUE(xmp.loaded());
  std::set<int> pad;
  for (const auto& [channel, names] : instrumentsByChannel(xmp))
    if (names.count("pad")) pad.insert(channel);
  ASSERT_FALSE(pad.empty());
  std::set<std::pair<int, int>> changes;  // order, row
  xmp.forEachEvent([&](int order, int row, int channel, const xmp_event& e) {
    if (pad.count(channel) && e.note > 0 && e.note <= 128) changes.insert({order, row});
  });
  changes.erase(changes.begin());  // the first chord comes from silence

  const auto module = loadSong(songPath);
  std::set<int> muted;
  for (int c = 0; c < module->get_num_channels(); ++c)
    if (!pad.count(c)) muted.insert(c);
  const cSongRender alone = renderSong(*module, 0.0, muted);
  std::vector<long> frames;
  for (const auto& [order, row] : changes) frames.push_back(alone.frameOf(order, row));
  const std::vector<double> dips = dipsAfter(alone, frames);
  auto change = changes.begin();
  for (std::size_t i = 0; i < dips.size(); ++i, ++change)
    EXPECT_LE(dips[i], 12.0) << "order " << change->first << " row " << change->second;
  EXPECT_GT(dips.size(), 20u);
}

TEST(Song, TempoMovesOnlyAtBarLinesAndByOneBeatAMinute) {
  cXmpModule xmp(songPath);
  ASSERT_TRUE(xmp.loaded());
  int inForce = xmp.module().bpm;
  int steps = 0;
  xmp.forEachEvent([&](int order, int row, int channel, const xmp_event& e) {
    if (e.fxt != fxSpeed || e.fxp < 0x20 || e.fxp == inForce) return;
    SCOPED_TRACE("order " + std::to_string(order) + " row " + std::to_string(row) + " channel " +
                 std::to_string(channel));
    ++steps;
    EXPECT_EQ(row % 16, 0) << "a tempo change inside a bar";
    EXPECT_LE(std::abs(e.fxp - inForce), 1) << "from " << inForce << " to " << e.fxp;
    inForce = e.fxp;
  });
  // The orders are not all the same length, so the tempo has to move somewhere.
  EXPECT_GT(steps, 0);
}

TEST(Song, AtMostTwentyFiveNotesASecond) {
  cXmpModule xmp(songPath);
  ASSERT_TRUE(xmp.loaded());
  long notes = 0;
  xmp.forEachEvent([&](int, int, int, const xmp_event& e) { notes += e.note > 0 && e.note <= 128; });
  EXPECT_LE(notes / xmp.seconds(), 25.0);
}

TEST(Song, OpeningAndBreakdownBreatheUnderTheLoudestOrder) {
  double loudest = -1000;
  for (int order = 0; order < song().orders; ++order) loudest = std::max(loudest, song().rmsDb(order, order));
  for (int order : {0, 19}) {
    SCOPED_TRACE("order " + std::to_string(order));
    EXPECT_GE(loudest - song().rmsDb(order, order), 6.0);
    EXPECT_LE(loudest - song().rmsDb(order, order), 9.0);
  }
}

}  // namespace
