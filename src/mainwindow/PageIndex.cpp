/*
 * Channel pages take the model's own suffix; overview pages index a table kept in PageIndex order.
 */
#include "mainwindow/PageIndex.h"

std::string PageName(const models::ModelParams& m, int page) {
  const PageIndex p(m);
  if (p.IsChannel(page)) return m.channelSuffix(page);
  static const char* const kOverviews[] = {"Comp", "Delay", "Gain", "Matrix", "Gate"};
  if (p.IsPage(page)) return kOverviews[page - p.Comp()];
  return {};
}
