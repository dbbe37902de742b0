#pragma once
// What the unit model needs of the window that owns it.

#include <cstdint>

#include "comm/model/Records.h"

class LCmd;

class UnitHost {
 public:
  virtual ~UnitHost() = default;
  virtual uint8_t GetDeviceId() const = 0;
  virtual bool IsUpdating() const = 0;
  // Encode and queue one request; append 0 lets a waiting frame of the same kind be replaced.
  virtual void SendCommand(const LCmd& command, int append) = 0;
  virtual void MarkCurveDirty(int channel) = 0;
  // A preset name changed in the lists (presetNumber 1..30).
  virtual void SetPresetName(int presetNumber, const PresetName& name) {
    (void)presetNumber;
    (void)name;
  }
};
