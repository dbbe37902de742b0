// Arbitrary bytes as a preset file, a unit file and a stream of block replies,
// for every model: never a crash, never a write outside the image. The input is
// used as it is and also laid over a valid file of each kind, so the fuzzer
// reaches the record checks and the file load past the size and magic tests.
#include <cstring>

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

// The input's first two bytes place the rest over a copy of a valid file.
std::vector<uint8_t> Overlay(std::vector<uint8_t> file, const uint8_t* data, size_t size) {
  if (size < 2 || file.empty()) return file;
  const size_t at = (data[0] | (data[1] << 8)) % file.size();
  for (size_t i = 2; i < size && at + i - 2 < file.size(); ++i) file[at + i - 2] = data[i];
  return file;
}

void Exercise(LUnitControl& unit, const std::vector<uint8_t>& bytes, const models::ModelParams& m) {
  auto preset = ParsePresetFile(bytes, m);
  if (preset.error == FileReadError::None) unit.ApplyPresetData(preset.data);
  // The image, whatever it now holds, drives the getters and setters.
  for (int c = -1; c <= m.channels(); ++c) {
    unit.SetGain(c, unit.GetGain(c));
    unit.SetBand(c, 0, unit.GetBand(c, 0), unit.IsBandBypassed(c, 0));
    unit.SetComp(c, unit.GetComp(c));
    unit.SetGate(c, unit.GetGate(c));
    unit.CopyChannelSettings(c, (c + 1) % (m.channels() + 1));
  }
  auto unitFile = ParseUnitFile(bytes, m);
  if (unitFile.error == FileReadError::None) {
    for (int k = 0; k < 30; ++k)
      if (unitFile.present[k]) unit.SetStoredPreset(k + 1, unitFile.records[k]);
    // Every block a download would send from an accepted file.
    const auto staging = DownloadStaging(bytes, m);
    unsigned sum = 0;
    for (int k = 0; k < 31; ++k) {
      if (staging[k][1] != LUnitControl::kPresetUsedMarker) continue;
      if (k == 30 || staging[k][0] != k + 1) __builtin_trap();  // the check lets no such record through
      for (int b = 0; b <= m.lastPresetBlock; ++b)
        for (int i = 1 + 50 * b; i <= 50 * (b + 1); ++i) sum += staging[k].at(static_cast<size_t>(i));
    }
    (void)sum;
  }
  (void)unit.GetUnitFileBytes();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  NullHost host;
  for (const auto* m : {&models::Ht5511(), &models::Ht5522(), &models::Ht5533()}) {
    LUnitControl unit(*m, host);
    Exercise(unit, bytes, *m);
    Exercise(unit, Overlay(BuildPresetFileBytes(unit), data, size), *m);
    Exercise(unit, Overlay(unit.GetUnitFileBytes(), data, size), *m);
    // Slices of the input as block, name and list replies.
    for (size_t off = 0; off + 1 < size; off += 51) {
      const std::vector<uint8_t> payload(bytes.begin() + off, bytes.begin() + std::min(size, off + 51));
      unit.ReceiveProgramBlock(payload);
      unit.ReceivePresetBlock(payload, payload[0] % 32);
      unit.ListPresetName(payload);
      unit.SetPresetUsedFlags(payload);
      unit.SetEepromHeader(payload);
    }
  }
  return 0;
}
