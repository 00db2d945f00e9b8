// The XM writer on a small module, read back by libxmp: header, order table, packed cells of every
// shape, 16-bit sample data stored as deltas, loops, envelopes and the instrument's settings.
#include <gtest/gtest.h>
#include <xmp.h>

#include <fstream>

#include "temp_folder.h"
#include "xm_writer.h"

namespace {

// libxmp's event numbering: XM notes one octave up, key off as its own code, volumes one up.
constexpr int xmpNote(int xmNote) { return xmNote + 12; }
// 0x10 is volume zero in the XM volume column, so 0x10 becomes 1 and 0x50 becomes 65. An empty
// column stays 0 in libxmp, which keeps "no volume" apart from "volume zero"; empty cells must
// therefore not go through this function.
constexpr int xmpVolume(int volumeColumn) { return volumeColumn - 0x10 + 1; }

// The step from 32767 to -32768 is -65535, which does not fit 16 bits and wraps to 1. The values
// come back only if writer and reader both count modulo 65536.
const std::vector<std::int16_t> extremes = {0, 32767, -32768, 1, -1, 12345, -12345, 0, 100, -100};

// The expected numbers in the tests below are literals taken from this module, so a change here
// needs the matching change there.
cXmModule smallModule() {
  cXmModule m;
  m.name = "writer test";
  m.trackerName = "tests";
  m.channels = 2;
  m.speed = 4;
  m.tempo = 130;
  m.restart = 1;
  m.orders = {0, 1, 0};

  // Rows come first, then channels. The two patterns differ in length, so a row count shared
  // between them would show.
  cXmPattern first(4, 2);
  first.at(0, 0) = {49, 1, 0x50, 0x0F, 0x85};  // every field present
  first.at(1, 0) = {xmKeyOff, 0, 0, 0, 0};
  first.at(1, 1) = {0, 0, 0, 0x08, 0x00};  // an effect whose parameter is zero
  first.at(2, 1) = {0, 0, 0, 0x00, 0x37};  // arpeggio: effect zero, parameter only
  first.at(3, 0) = {96, 2, 0x10, 0, 0};    // the highest note, at volume zero
  cXmPattern second(8, 2);
  // The last row and last channel of the longer pattern: a cell lost or shifted while packing the
  // rows before it shows up here.
  second.at(7, 1) = {61, 2, 0, 0x0C, 0x20};
  m.patterns = {first, second};

  cXmInstrument looped;
  looped.name = "looped";
  looped.sample.name = "looped sample";
  looped.sample.data = extremes;
  looped.sample.loop = eXmLoop::forward;
  // Loop positions count samples, not bytes: 2 + 8 = 10, the size of extremes.
  looped.sample.loopStart = 2;
  looped.sample.loopLength = 8;  // to the end: libxmp writes its own guard samples after a loop
  looped.sample.volume = 40;
  looped.sample.finetune = -16;
  looped.sample.panning = 200;
  looped.sample.relativeNote = 12;
  looped.volumeEnvelope.points = {{0, 0}, {5, 64}, {20, 32}};
  // An index into the points, not a time: 1 selects {5, 64}.
  looped.volumeEnvelope.sustain = 1;
  looped.fadeout = 0x300;
  looped.vibratoType = 1;
  looped.vibratoSweep = 10;
  looped.vibratoDepth = 3;
  looped.vibratoRate = 7;

  cXmInstrument plain;
  plain.name = "plain";
  plain.sample.data = {5, -5};
  m.instruments = {looped, plain};
  return m;
}

class XmWriter : public testing::Test {
 protected:
  // A failed ASSERT here skips the test body, but TearDown still runs, so the members must
  // describe how far the set-up came.
  void SetUp() override {
    const std::filesystem::path file = folder_.path() / "small.xm";
    const std::vector<std::uint8_t> bytes = encodeXm(smallModule());
    // The temporary stream is flushed and closed at the end of this statement, before libxmp opens
    // the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    context_ = xmp_create_context();
    ASSERT_EQ(xmp_load_module(context_, file.c_str()), 0);
    loaded_ = true;
    xmp_module_info info;
    xmp_get_module_info(context_, &info);
    // The module belongs to the context, so m_ outlives the local info but not the release in
    // TearDown.
    m_ = info.mod;
  }
  void TearDown() override {
    if (loaded_) xmp_release_module(context_);
    if (context_) xmp_free_context(context_);
  }
  // libxmp keeps events in tracks, and a pattern holds one track index per channel, hence the two
  // lookups. Nothing checks the ranges.
  const xmp_event& event(int pattern, int row, int channel) const {
    return m_->xxt[m_->xxp[pattern]->index[channel]]->event[row];
  }

  cTempFolder folder_;
  xmp_context context_ = nullptr;
  bool loaded_ = false;
  const xmp_module* m_ = nullptr;
};

TEST_F(XmWriter, HeaderAndOrderTable) {
  EXPECT_STREQ(m_->name, "writer test");
  EXPECT_EQ(m_->chn, 2);
  EXPECT_EQ(m_->spd, 4);
  EXPECT_EQ(m_->bpm, 130);
  EXPECT_EQ(m_->len, 3);
  EXPECT_EQ(m_->rst, 1);
  EXPECT_EQ(m_->xxo[0], 0);
  EXPECT_EQ(m_->xxo[1], 1);
  EXPECT_EQ(m_->xxo[2], 0);
  EXPECT_EQ(m_->xxp[0]->rows, 4);
  EXPECT_EQ(m_->xxp[1]->rows, 8);
}

TEST_F(XmWriter, PackedCellsReadBackFieldByField) {
  struct cCase {
    int pattern, row, channel;
    int note, instrument, volume, effect, param;
  };
  const cCase cases[] = {
      {0, 0, 0, xmpNote(49), 1, xmpVolume(0x50), 0x0F, 0x85},
      {0, 0, 1, 0, 0, 0, 0, 0},
      {0, 1, 0, XMP_KEY_OFF, 0, 0, 0, 0},
      {0, 1, 1, 0, 0, 0, 0x08, 0x00},
      {0, 2, 1, 0, 0, 0, 0x00, 0x37},
      {0, 3, 0, xmpNote(96), 2, xmpVolume(0x10), 0, 0},
      {1, 0, 0, 0, 0, 0, 0, 0},
      {1, 7, 1, xmpNote(61), 2, 0, 0x0C, 0x20},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE("pattern " + std::to_string(c.pattern) + " row " + std::to_string(c.row) + " channel " +
                 std::to_string(c.channel));
    const xmp_event& e = event(c.pattern, c.row, c.channel);
    EXPECT_EQ(e.note, c.note);
    EXPECT_EQ(e.ins, c.instrument);
    EXPECT_EQ(e.vol, c.volume);
    EXPECT_EQ(e.fxt, c.effect);
    EXPECT_EQ(e.fxp, c.param);
  }
}

TEST_F(XmWriter, SixteenBitSamplesSurviveTheDeltaCoding) {
  ASSERT_EQ(m_->ins, 2);
  const xmp_sample& s = m_->xxs[m_->xxi[0].sub[0].sid];
  ASSERT_TRUE(s.flg & XMP_SAMPLE_16BIT);
  // The length is in samples. It is asserted because the loop below reads that many values from
  // the data.
  ASSERT_EQ(s.len, static_cast<int>(extremes.size()));
  const auto* data = reinterpret_cast<const std::int16_t*>(s.data);
  for (std::size_t i = 0; i < extremes.size(); ++i) EXPECT_EQ(data[i], extremes[i]) << "sample " << i;
  EXPECT_TRUE(s.flg & XMP_SAMPLE_LOOP);
  EXPECT_EQ(s.lps, 2);
  // The end is exclusive: start 2 plus length 8.
  EXPECT_EQ(s.lpe, 10);

  const xmp_sample& plain = m_->xxs[m_->xxi[1].sub[0].sid];
  EXPECT_FALSE(plain.flg & XMP_SAMPLE_LOOP);
  EXPECT_EQ(plain.len, 2);
}

TEST_F(XmWriter, InstrumentSettingsAndEnvelope) {
  const xmp_instrument& ins = m_->xxi[0];
  EXPECT_STREQ(ins.name, "looped");
  EXPECT_TRUE(ins.aei.flg & XMP_ENVELOPE_ON);
  EXPECT_TRUE(ins.aei.flg & XMP_ENVELOPE_SUS);
  EXPECT_FALSE(ins.aei.flg & XMP_ENVELOPE_LOOP);
  ASSERT_EQ(ins.aei.npt, 3);
  // libxmp stores time and value in turn, so three points fill six entries and the second point is
  // at indexes 2 and 3.
  const int points[] = {0, 0, 5, 64, 20, 32};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ins.aei.data[i], points[i]) << "envelope value " << i;
  EXPECT_EQ(ins.aei.sus, 1);
  EXPECT_EQ(ins.rls, 2 * 0x300);  // libxmp counts the fade-out out of 65536, XM out of 32768
  EXPECT_FALSE(ins.pei.flg & XMP_ENVELOPE_ON);

  const xmp_subinstrument& sub = ins.sub[0];
  EXPECT_EQ(sub.vol, 40);
  EXPECT_EQ(sub.fin, -16);
  EXPECT_EQ(sub.pan, 200);
  EXPECT_EQ(sub.xpo, 12);
  EXPECT_EQ(sub.vwf, 1);
  EXPECT_EQ(sub.vde, 4 * 3);  // libxmp keeps vibrato depth in quarter steps
  EXPECT_EQ(sub.vra, 7);
  EXPECT_EQ(sub.vsw, 10);

  EXPECT_FALSE(m_->xxi[1].aei.flg & XMP_ENVELOPE_ON);
}

// Each case alters one thing in a module that otherwise encodes, and goes just past a limit: 257
// orders where 256 fit, 13 envelope points where 12 fit.
TEST(XmWriterLimits, RefusesWhatTheFormatCannotHold) {
  cXmModule tooManyOrders = smallModule();
  tooManyOrders.orders.assign(257, 0);
  EXPECT_THROW(encodeXm(tooManyOrders), std::invalid_argument);

  cXmModule longEnvelope = smallModule();
  longEnvelope.instruments[0].volumeEnvelope.points.assign(13, {0, 64});
  EXPECT_THROW(encodeXm(longEnvelope), std::invalid_argument);
}

}  // namespace
