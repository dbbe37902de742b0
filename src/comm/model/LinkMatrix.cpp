/*
 * Stores only each row's leader and derives buttons and masks from that on demand, so Choose and
 * Load must uphold the rules.
 */
#include "comm/model/LinkMatrix.h"

LinkMatrix::LinkMatrix(int rows) {
  for (int r = 0; r < rows; ++r) leader_.push_back(r);
}

bool LinkMatrix::IsEnabled(int r, int c) const {
  if (!Valid(r) || c < 0 || c > r) return false;
  return c == r || Leads(c);
}

bool LinkMatrix::Choose(int r, int c) {
  if (!IsEnabled(r, c)) return false;
  leader_[static_cast<std::size_t>(r)] = c;
  // Leaders 0,1,1 become 0,0,2 after Choose(1, 0): row 2 is released, not handed to row 0.
  if (c != r) {
    // r follows now: whoever followed r stands alone again.
    for (int s = r + 1; s < Rows(); ++s)
      if (Leader(s) == r) leader_[static_cast<std::size_t>(s)] = s;
  }
  return true;
}

unsigned LinkMatrix::MaskOf(int c) const {
  unsigned mask = 0;
  for (int s = c; s < Rows(); ++s)
    if (Leader(s) == c) mask |= 1u << s;
  return mask;
}

void LinkMatrix::Load(const std::vector<int>& leaders) {
  for (int r = 0; r < Rows(); ++r) {
    const int c = r < static_cast<int>(leaders.size()) ? leaders[static_cast<std::size_t>(r)] : r;
    // Lower rows are already final here, so the list 0,0,1 loads as 0,0,2.
    leader_[static_cast<std::size_t>(r)] = r;
    if (c >= 0 && c < r && Leads(c)) leader_[static_cast<std::size_t>(r)] = c;
  }
}
