// The link dialog's rules on one side: clicks to leaders, enabled columns and
// masks.

#include <gtest/gtest.h>

#include "comm/model/LinkMatrix.h"

namespace {

// Reads the leader of each row in order, so that one comparison covers the whole side.
std::vector<int> Leaders(const LinkMatrix& m) {
  std::vector<int> out;
  for (int r = 0; r < m.Rows(); ++r) out.push_back(m.Leader(r));
  return out;
}

// The row count bounds the columns too, because the matrix has one column for each row.
std::vector<unsigned> Masks(const LinkMatrix& m) {
  std::vector<unsigned> out;
  for (int c = 0; c < m.Rows(); ++c) out.push_back(m.MaskOf(c));
  return out;
}

}  // namespace

TEST(LinkMatrix, ClicksToLeadersAndMasks) {
  struct Click {
    int row, column;
    bool taken;
  };
  // Leaders and masks are two views of one state: bit r of masks[c] is set when leaders[r] is c.
  // Leaders {0, 0, 2} give 0b011, 0 and 0b100, so a follower's own mask is 0.
  struct Case {
    const char* name;
    int rows;
    std::vector<Click> clicks;
    std::vector<int> leaders;
    std::vector<unsigned> masks;
  };
  const Case cases[] = {
      {"everyone alone at first", 3, {}, {0, 1, 2}, {0b001, 0b010, 0b100}},
      {"a stereo pair", 3, {{1, 0, true}}, {0, 0, 2}, {0b011, 0, 0b100}},
      {"three follow one", 4, {{1, 0, true}, {2, 0, true}, {3, 0, true}}, {0, 0, 0, 0}, {0b1111, 0, 0, 0}},
      {"a follower's column cannot be chosen", 3, {{1, 0, true}, {2, 1, false}}, {0, 0, 2}, {0b011, 0, 0b100}},
      {"leading again frees the column", 3, {{1, 0, true}, {1, 1, true}, {2, 1, true}}, {0, 1, 1},
       {0b001, 0b110, 0}},
      // Out3 follows Out2 while Out4 follows Out3: Out4 stands alone again.
      {"a leader that starts to follow frees its followers", 6, {{3, 2, true}, {2, 1, true}}, {0, 1, 1, 3, 4, 5},
       {0b000001, 0b000110, 0, 0b001000, 0b010000, 0b100000}},
      {"a later row cannot choose itself a higher leader", 3, {{0, 1, false}}, {0, 1, 2}, {0b001, 0b010, 0b100}},
      {"two groups", 6, {{1, 0, true}, {3, 2, true}, {4, 2, true}, {5, 2, true}}, {0, 0, 2, 2, 2, 2},
       {0b000011, 0, 0b111100, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkMatrix m(c.rows);
    // The clicks build on each other. After (1, 0) row 1 follows, so (2, 1) is refused; once (1,
    // 1) has made row 1 lead again, it is taken.
    for (const Click& k : c.clicks) EXPECT_EQ(m.Choose(k.row, k.column), k.taken) << k.row << "," << k.column;
    EXPECT_EQ(Leaders(m), c.leaders);
    EXPECT_EQ(Masks(m), c.masks);
  }
}

TEST(LinkMatrix, OnlyLeadersColumnsAreEnabledBelowThem) {
  LinkMatrix m(4);
  m.Choose(1, 0);  // InB follows InA
  EXPECT_TRUE(m.IsEnabled(2, 0));
  EXPECT_FALSE(m.IsEnabled(2, 1)) << "InB follows: its column is closed to the rows below";
  EXPECT_TRUE(m.IsEnabled(1, 1)) << "a row can always stand alone";
  EXPECT_FALSE(m.IsEnabled(1, 2)) << "no column right of the diagonal";
  // Rows outside 0 to 3 are answered with false.
  EXPECT_FALSE(m.IsEnabled(5, 0));
  EXPECT_FALSE(m.IsEnabled(-1, 0));
}

TEST(LinkMatrix, LoadedLeadersThatBreakTheRulesStandAlone) {
  LinkMatrix m(4);
  // Row 2 names the follower 1, row 3 a higher row, row 1 follows 0.
  m.Load({0, 0, 1, 3});
  EXPECT_EQ(Leaders(m), (std::vector<int>{0, 0, 2, 3}));
  // 5 lies past the last row and -2 below the first, so rows 2 and 3 fall back to themselves.
  m.Load({0, 1, 5, -2});
  EXPECT_EQ(Leaders(m), (std::vector<int>{0, 1, 2, 3}));
  // Rows for which the list has no entry lead themselves.
  m.Load({});
  EXPECT_EQ(Leaders(m), (std::vector<int>{0, 1, 2, 3}));
}
