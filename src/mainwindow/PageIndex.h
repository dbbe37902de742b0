#pragma once
// Page numbering of the main window: the tag of each page button. Channel pages
// come first (the channel index), then the five overview pages.

#include <string>

#include "models/ModelParams.h"

struct PageIndex {
  int nIn;
  int nOut;

  explicit PageIndex(const models::ModelParams& m) : nIn(m.nIn), nOut(m.nOut) {}
  int Comp() const { return nIn + nOut; }
  int Delay() const { return nIn + nOut + 1; }
  int Gain() const { return nIn + nOut + 2; }
  int Matrix() const { return nIn + nOut + 3; }
  int Gate() const { return nIn + nOut + 4; }
  int Count() const { return nIn + nOut + 5; }
  bool IsChannel(int page) const { return page >= 0 && page < nIn + nOut; }
  bool IsPage(int page) const { return page >= 0 && page < Count(); }
};

// "InA", "Out1", "Comp", "Delay", "Gain", "Matrix" or "Gate": the ending of the
// page's button and panel names; empty for no page.
std::string PageName(const models::ModelParams& m, int page);
