// make bench's program on the default data, one short run: the table's rows and sections are all
// there. The figures themselves are the bench's business, not a test's.
#include "run_command.h"
#include "scene_spans.h"

#include <gtest/gtest.h>

namespace {

TEST(BenchTool, PrintsEveryScenesRowAndEverySection) {
  // Standard error is dropped here, so the searches below see only what the bench prints to
  // standard output.
  const cCommandResult run =
      runCommand(shellQuote(BENCH_PATH) + " -C " + shellQuote(SHOW_DIR) + " -n 1 -f 3 -r 0.2 -s 1 2>/dev/null");
  ASSERT_EQ(run.status, 0) << run.output;
  // The newline before and the space after tie the name to the start of a row, so a longer name
  // that merely begins with it does not count.
  for (const cSceneGroup& g : sceneGroups()) EXPECT_NE(run.output.find(std::string("\n") + g.name + " "), std::string::npos) << g.name;
  // Matched literally, column padding and the two "ms off" figures included: a change to the
  // table's layout or to those figures fails here.
  for (const char* section : {"Machine: ", "Frame time per scene", "window and GL", "sound start", "scene initialisation",
                              "total: start to first frame", "Music decoding: ", "Peak resident memory of a full show",
                              "Order reported minus order heard", "  PulseAudio   ", "  PipeWire     ",
                              "one device buffer taken off  23.2 ms off: ", "the layer's figure           17.4 ms off: "}) {
    EXPECT_NE(run.output.find(section), std::string::npos) << section << "\n" << run.output;
  }
  EXPECT_EQ(run.output.find("konstruktor"), std::string::npos) << "the show's own lines belong to the measuring runs";
}

TEST(BenchTool, RefusesWhatItDoesNotKnow) {
  for (const char* arguments : {"-n 0", "-n", "-f x", "-r 0", "-x 1", "-s 101", "-C /no/such/folder"}) {
    // The arguments go in unquoted so that the shell splits "-n 0" into option and value; 2>&1
    // lets the message be found on either stream.
    const cCommandResult run = runCommand(shellQuote(BENCH_PATH) + " " + arguments + " 2>&1");
    EXPECT_NE(run.status, 0) << arguments;
    EXPECT_NE(run.output.find("bench"), std::string::npos) << arguments << ": " << run.output;
  }
}

}  // namespace
