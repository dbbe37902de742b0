#pragma once
// Who follows whom on one side (inputs or outputs), as the link dialog edits
// it: row r follows column c (c <= r), r itself when it leads or stands
// alone. The rules keep every group with one leader, its lowest channel, and
// no follower with followers: a column can be chosen only while its own row
// leads, and a row that starts to follow frees the rows that followed it.
// Indices are side-relative (InA or Out1 = 0).

#include <vector>

class LinkMatrix {
 public:
  explicit LinkMatrix(int rows = 0);

  int Rows() const { return static_cast<int>(leader_.size()); }
  int Leader(int r) const { return Valid(r) ? leader_[static_cast<std::size_t>(r)] : -1; }
  bool Leads(int r) const { return Valid(r) && Leader(r) == r; }

  // Whether row r's button of column c can be chosen.
  bool IsEnabled(int r, int c) const;
  // Row r now follows c (r itself: leads or stands alone). False, and
  // nothing changes, when the choice is not allowed.
  bool Choose(int r, int c);

  // A leader's mask (itself and its followers), a lone channel's own bit, a
  // follower's 0.
  unsigned MaskOf(int c) const;

  // Every row from a leader list (index = row). An entry that would break the
  // rules (a higher or a following leader) leaves its row on its own.
  void Load(const std::vector<int>& leaders);

 private:
  bool Valid(int r) const { return r >= 0 && r < Rows(); }
  std::vector<int> leader_;
};
