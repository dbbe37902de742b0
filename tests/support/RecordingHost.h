/*
 * Stands in for the window under a model: the callbacks append to lists in call order, and the two
 * plain fields set what the model reads back.
 */
#pragma once
// A unit-model host that records what the model asks of the window.

#include <vector>

#include "comm/model/UnitHost.h"
#include "comm/protocol/LCmd.h"

struct SentFrame {
  // Encoded at the moment of sending, so the entry does not depend on the command object
  // afterwards.
  BSTM frame;
  int append;
};

class RecordingHost : public UnitHost {
 public:
  uint8_t GetDeviceId() const override { return deviceId; }
  bool IsUpdating() const override { return updating; }
  void SendCommand(const LCmd& command, int append) override { sent.push_back({BuildFrame(command), append}); }
  void MarkCurveDirty(int channel) override { dirty.push_back(channel); }
  void SetPresetName(int n, const PresetName& name) override { names.push_back({n, name}); }

  uint8_t deviceId = 1;
  bool updating = false;
  std::vector<SentFrame> sent;
  std::vector<int> dirty;
  std::vector<std::pair<int, PresetName>> names;
};
