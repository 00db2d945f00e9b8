// cDisplayList as the GL calls it makes, recorded (the real-GL half is in the GL tests).
#include "display_list.h"
#include "gl_call_log.h"

#include <gtest/gtest.h>

namespace {

class DisplayListCalls : public testing::Test {
 protected:
  // The log and the next name are shared by the whole program, so each test starts from an empty
  // log and the name 7.
  void SetUp() override {
    glCalls().clear();
    setNextListName(7);
  }
};

TEST_F(DisplayListCalls, AHandleThatNeverBeganCallsAndEndsNothing) {
  cDisplayList list;
  list.call();
  list.end();
  EXPECT_EQ(list.getId(), 0u);
  EXPECT_TRUE(glCalls().empty());
}

TEST_F(DisplayListCalls, BeginNamesTheListOnceAndRecordsIntoItEveryTime) {
  cDisplayList list;
  list.begin();
  glBegin(GL_TRIANGLES);
  list.end();
  list.call();
  // If the second begin asked GL for a name again, it would get 9 and log another genlists; the
  // list must keep 7.
  setNextListName(9);
  list.begin();
  list.end();
  EXPECT_EQ(list.getId(), 7u);
  EXPECT_EQ(glCalls(), (std::vector<std::string>{"genlists 1", "newlist 7 compile", "begin triangles", "endlist",
                                                 "calllist 7", "newlist 7 compile", "endlist"}));
}

// With name 0, begin asks for a name but opens no list, and end and call then send nothing.
TEST_F(DisplayListCalls, WithoutANameFromGlNothingIsRecordedOrCalled) {
  setNextListName(0);
  cDisplayList list;
  list.begin();
  glBegin(GL_TRIANGLES);  // runs at once instead of being recorded
  list.end();
  list.call();
  EXPECT_EQ(list.getId(), 0u);
  EXPECT_EQ(glCalls(), (std::vector<std::string>{"genlists 1", "begin triangles"}));
}

TEST_F(DisplayListCalls, GenerateKeepsWhateverGlGives) {
  cDisplayList list;
  EXPECT_EQ(list.generate(), 7u);
  setNextListName(0);
  // Unlike begin, generate asks GL every time, and a 0 replaces the 7 already held.
  EXPECT_EQ(list.generate(), 0u);
  EXPECT_EQ(list.getId(), 0u);
}

}  // namespace
