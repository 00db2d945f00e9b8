// cNamedList: ids in append order, first match by name, deep copies, stable references; and the
// copy of a mesh object, whose faces must point at the copy's own vertices.
#include "mesh.h"
#include "named_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NamedList, AnEmptyListHoldsNoIdsAndGivesADefaultLast) {
  cNamedList<int> list;
  EXPECT_EQ(list.size(), 0u);
  EXPECT_FALSE(list.containsId(0));
  EXPECT_FALSE(list.containsId(1));
  EXPECT_FALSE(list.containsName(""));
  // Asking an empty list for its last element is allowed and yields a default value, here 0, so
  // callers need no size check first.
  EXPECT_EQ(list.last(), 0);
  EXPECT_EQ(list.lastName(), "");
}

TEST(NamedList, IdsCountFromOneInAppendOrder) {
  cNamedList<std::string> list;
  // append returns 1 for success, not the new id: the second and third calls give 1 as well. The
  // unnamed element still takes id 2.
  EXPECT_EQ(list.append("a", "first"), 1);
  EXPECT_EQ(list.append("b"), 1);
  EXPECT_EQ(list.append("c", "third"), 1);
  EXPECT_TRUE(list.containsId(1));
  EXPECT_TRUE(list.containsId(3));
  EXPECT_FALSE(list.containsId(4));
  EXPECT_FALSE(list.containsId(0));
  EXPECT_EQ(list.findId(1), "a");
  EXPECT_EQ(list.findId(2), "b");
  EXPECT_EQ(list.findId(3), "c");
  EXPECT_EQ(list.last(), "c");
  EXPECT_EQ(list.lastName(), "third");
}

TEST(NamedList, NamesMatchByteWiseFirstOneWinsNamelessNeverMatch) {
  cNamedList<int> list;
  list.append(1);
  list.append(2, "Box");
  list.append(3, "box");
  // This repeat of "Box" is stored but hidden from lookup by name, which stops at id 2. It can
  // still be reached through its id, 4.
  list.append(4, "Box");
  list.append(5, "");
  EXPECT_TRUE(list.containsName("Box"));
  EXPECT_EQ(list.findName("Box"), 2);
  EXPECT_EQ(list.findName("box"), 3);
  EXPECT_EQ(list.findName(""), 5);
  EXPECT_FALSE(list.containsName("BOX"));
  EXPECT_FALSE(list.containsName("Box "));
  EXPECT_EQ(list.findId(4), 4);
}

// Mesh faces keep pointers to vertices in such a list, so growing it must not move elements
// already stored. Addresses are noted during 20000 appends and compared afterwards.
TEST(NamedList, ReferencesStayValidAcrossManyAppends) {
  cNamedList<int> list;
  list.append(100, "first");
  int* first = &list.findId(1);
  std::vector<const int*> seen;
  for (int i = 0; i < 20000; ++i) {
    list.append(i);
    seen.push_back(&list.last());
  }
  EXPECT_EQ(first, &list.findId(1));
  EXPECT_EQ(*first, 100);
  EXPECT_EQ(&list.findName("first"), first);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // Loop value i has id i + 2: ids start at 1, and id 1 is the element appended before the loop.
    ASSERT_EQ(seen[i], &list.findId(static_cast<std::uint16_t>(i + 2)));
    ASSERT_EQ(*seen[i], static_cast<int>(i));
  }
}

TEST(NamedList, CopiesAreDeepAndIndependent) {
  cNamedList<std::string> source;
  source.append("a", "one");
  source.append("b", "two");
  cNamedList<std::string> copy(source);
  copy.append("c", "three");
  copy.findId(1) = "changed";
  EXPECT_EQ(source.size(), 2u);
  EXPECT_FALSE(source.containsId(3));
  EXPECT_FALSE(source.containsName("three"));
  EXPECT_EQ(source.findId(1), "a");
  EXPECT_EQ(copy.findName("two"), "b");

  cNamedList<std::string> assigned;
  assigned.append("x", "old");
  // Assignment replaces the old contents, names included, so "old" can no longer be found. The
  // later change to id 3 must not reach back into copy.
  assigned = copy;
  EXPECT_EQ(assigned.size(), 3u);
  EXPECT_FALSE(assigned.containsName("old"));
  EXPECT_EQ(assigned.findId(1), "changed");
  assigned.findId(3) = "mine";
  EXPECT_EQ(copy.findId(3), "c");
}

TEST(NamedList, IdsStopAt65535InsteadOfWrappingToZero) {
  cNamedList<std::uint16_t> list;
  // The counter is wider than 16 bits on purpose: a std::uint16_t would wrap from 65535 to 0 and
  // the loop would never end.
  for (unsigned i = 1; i <= 0xFFFF; ++i) ASSERT_EQ(list.append(static_cast<std::uint16_t>(i)), 1);
  EXPECT_EQ(list.findId(0xFFFF), 0xFFFF);
  // A full list refuses the element with -1 and stays as it was: no id 0 appears, the name is not
  // registered, and last() still gives 65535.
  EXPECT_EQ(list.append(0, "over"), -1);
  EXPECT_EQ(list.size(), 0xFFFFu);
  EXPECT_FALSE(list.containsId(0));
  EXPECT_FALSE(list.containsName("over"));
  EXPECT_EQ(list.last(), 0xFFFF);
}

TEST(MeshObject, ACopysFacesPointAtItsOwnVertices) {
  cMeshObject source;
  source.vertices.append({0, 0, 0, 0, 0});
  source.vertices.append({1, 0, 0, 0, 0});
  source.vertices.append({0, 1, 0, 0, 0});
  // The corners use ids 3, 1, 2 instead of 1, 2, 3, so a copy that merely handed out vertices in
  // list order would fail.
  source.faces.append({&source.vertices.findId(3), &source.vertices.findId(1), &source.vertices.findId(2)});
  source.faces.append({});

  const cMeshObject copy(source);
  const cFace& face = copy.faces.findId(1);
  EXPECT_EQ(face.a, &copy.vertices.findId(3));
  EXPECT_EQ(face.b, &copy.vertices.findId(1));
  EXPECT_EQ(face.c, &copy.vertices.findId(2));
  // A face without corners must keep its null pointers, since there is no vertex to point them at.
  EXPECT_EQ(copy.faces.findId(2).a, nullptr);

  cMeshObject assigned;
  assigned.vertices.append({9, 9, 9, 0, 0});
  // The target already holds a vertex, which must be gone afterwards. Faces still pointing into
  // source would dangle once source was destroyed.
  assigned = source;
  EXPECT_EQ(assigned.vertices.size(), 3u);
  EXPECT_EQ(assigned.faces.findId(1).a, &assigned.vertices.findId(3));
  // The source is untouched.
  EXPECT_EQ(source.faces.findId(1).a, &source.vertices.findId(3));
}

}  // namespace
