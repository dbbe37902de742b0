#pragma once
// The level meters and limiter lamps of every page: a level reply's slots on
// each channel's meters (its own page, the Gain page, the Gate or Comp page,
// and the page detail of the channel a Gate or Comp page shows), an output's
// limiter on its lamps while its compressor is not at 1:1.0. A meter repaints
// only when its lit segments change. The Comp and Gate pages are built when
// first shown: readings that arrive before have nothing to show there, and a
// page built later shows the readings every other meter shows.

#include <cstdint>
#include <vector>

#include "comm/protocol/LevelReply.h"
#include "mainwindow/editors/EditorHost.h"

class CompEditor;
class GateEditor;

class LevelMeters {
 public:
  // The Comp and Gate editors say which output and input their pages show.
  LevelMeters(EditorHost& host, const CompEditor& comp, const GateEditor& gate)
      : host_(host), comp_(comp), gate_(gate) {}

  // The reply's payload; one shorter than 37 bytes changes no meter.
  void OnLevelReply(const std::vector<uint8_t>& payload);
  void ShowLevels(const levels::LevelReply& reply);
  // Every meter and lamp dark.
  void ResetLevelMeters();
  // The Comp or Gate page was built: its meters and lamps show what the
  // others show.
  void PageBuilt();

 private:
  // What the meters of each channel (index = channel) show, and, of an
  // output, its lamps.
  void Show(const ChannelControls& cc, int step, int lamp);
  // The output's compressor is at 1:1.0: on its up-down, or in the unit
  // model while the Comp page is not built.
  bool AtOneToOne(const ChannelControls& cc) const;

  EditorHost& host_;
  const CompEditor& comp_;
  const GateEditor& gate_;
  std::vector<int> steps_;
  std::vector<int> lamps_;
};
