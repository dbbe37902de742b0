// Arbitrary bytes as a preset file, a unit file and a stream of block replies,
// for every model: never a crash, never a write outside the image.
#include "comm/files/UnitFiles.h"
#include "comm/protocol/LCmd.h"

namespace {
class NullHost : public UnitHost {
 public:
  uint8_t GetDeviceId() const override { return 1; }
  bool IsUpdating() const override { return false; }
  void SendCommand(const LCmd& c, int) override { (void)BuildFrame(c); }
  void MarkCurveDirty(int) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  NullHost host;
  for (const auto* m : {&models::Ht5511(), &models::Ht5522(), &models::Ht5533()}) {
    LUnitControl unit(*m, host);
    auto preset = ParsePresetFile(bytes, *m);
    if (preset.error == FileReadError::None) unit.ApplyPresetData(preset.data);
    // The image, whatever it now holds, drives every getter and setter path.
    for (int c = -1; c <= m->channels(); ++c) {
      unit.SetGain(c, unit.GetGain(c));
      unit.SetBand(c, 0, unit.GetBand(c, 0), unit.IsBandBypassed(c, 0));
      unit.CopyChannelSettings(c, (c + 1) % (m->channels() + 1));
    }
    auto unitFile = ParseUnitFile(bytes, *m);
    (void)unitFile;
    // Slices of the input as block and name replies.
    for (size_t off = 0; off + 1 < size; off += 51) {
      const std::vector<uint8_t> payload(bytes.begin() + off, bytes.begin() + std::min(size, off + 51));
      unit.ReceiveProgramBlock(payload);
      unit.ReceivePresetBlock(payload, payload[0] % 32);
      unit.ListPresetName(payload);
      unit.SetPresetUsedFlags(payload);
      unit.SetEepromHeader(payload);
    }
    (void)unit.GetUnitFileBytes();
  }
  return 0;
}
