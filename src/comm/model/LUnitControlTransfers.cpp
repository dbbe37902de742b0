// Whole-image operations of the unit model: preset text, loading a preset file
// into the current program, the block receivers and the unit file bytes.

#include <algorithm>

#include "comm/model/LUnitControl.h"
#include "comm/protocol/Commands.h"

namespace {
constexpr uint8_t kAbsentRecordFill = 0x64;
}

std::vector<uint8_t> LUnitControl::GetPresetText() const {
  const std::string magic = model_.magic();
  std::vector<uint8_t> out(magic.begin(), magic.end());
  out.insert(out.end(), image_.begin() + 2, image_.end() - 10);
  return out;
}

bool LUnitControl::ApplyPresetData(const std::vector<uint8_t>& data) {
  const int S = layout_.size();
  if (static_cast<int>(data.size()) < S - 12) return false;
  std::copy(data.begin(), data.begin() + (S - 12), image_.begin() + 2);

  // Every frame is appended, whatever the updating flag says.
  const uint8_t id = host_.GetDeviceId();
  auto out = [this](const LCmd& c) { host_.SendCommand(c, cmd::kAppend); };
  const auto& L = layout_;

  out(CM_MCS_PRESETNAME(id, GetPresetName()));
  auto sendCommon = [&](int c) {
    const CrossoverRecord x = GetCrossover(c);
    out(CM_MCS_HIGH_PASS(id, c, x.hpFreq, x.hpSlope));
    out(CM_MCS_LOW_PASS(id, c, x.lpFreq, x.lpSlope));
  };
  auto sendTail = [&](int c) {
    out(CM_MCS_GAIN(id, c, GetGain(c)));
    out(CM_MCS_POLARITY(id, c, u16(L.polarity(c)) != 0));
    out(CM_MCS_DELAY(id, c, GetDelay(c)));
    out(CM_MCS_CMD(id, cmd::CM_MCS_LINK, c, GetLinkMask(c) & 0xFF));
  };
  for (int c = 0; c < model_.nIn; ++c) {
    out(CM_MCS_CHANNEL_NAME(id, c, GetChannelName(c)));
    out(CM_MCS_GATE(id, c, GetGate(c)));
    sendCommon(c);
    sendTail(c);
  }
  for (int c = model_.nIn; c < model_.channels(); ++c) {
    out(CM_MCS_CHANNEL_NAME(id, c, GetChannelName(c)));
    out(CM_MCS_MATRIX(id, c, GetRouteMask(c)));
    sendCommon(c);
    out(CM_MCS_COMP(id, c, GetComp(c)));
    sendTail(c);
  }
  for (int c = 0; c < model_.channels(); ++c) out(CM_MCS_MUTE(id, c, IsMuted(c) ? 1 : 0));
  for (int c = 0; c < model_.channels(); ++c)
    for (int b = 0; b < L.bandCount(c); ++b) out(CM_MCS_PEQ(id, c, b, GetBand(c, b), IsBandBypassed(c, b) ? 1 : 0));
  return true;
}

int LUnitControl::PresetDataFrames() const {
  // The name; per input name, gate, high-pass, low-pass, gain, polarity, delay
  // and link; per output the same with routing and compressor for the gate;
  // then a mute and every band of each channel.
  int frames = 1 + 8 * model_.nIn + 9 * model_.nOut + model_.channels();
  for (int c = 0; c < model_.channels(); ++c) frames += layout_.bandCount(c);
  return frames;
}

std::array<uint8_t, 50> StreamBlock(const std::vector<uint8_t>& data, std::size_t offset, int n) {
  std::array<uint8_t, 50> block{};
  for (std::size_t i = 0; i < block.size(); ++i) {
    const std::size_t at = offset + 50 * static_cast<std::size_t>(n) + i;
    if (n >= 0 && at < data.size()) block[i] = data[at];
  }
  return block;
}

// Blocks of one transfer must arrive in order from block 0; a repeat of a block
// already taken (the answer to a resend) is harmless and stored again.
BlockResult LUnitControl::receiveBlock(const std::vector<uint8_t>& payload, Transfer kind, int lastBlock) {
  constexpr int kB = models::ModelParams::kBlockBytes;
  if (payload.size() < 1 + kB) return BlockResult::Rejected;
  const int n = payload[0];
  if (n > lastBlock) return BlockResult::Rejected;
  if (n == 0) {
    std::fill(staging_.begin(), staging_.end(), 0);
    transfer_ = kind;
    nextBlock_ = 0;
  } else if (transfer_ != kind) {
    return BlockResult::Rejected;
  }
  if (n > nextBlock_) {  // a block went missing: this transfer cannot complete
    transfer_ = Transfer::None;
    return BlockResult::Incomplete;
  }
  std::copy(payload.begin() + 1, payload.begin() + 1 + kB, staging_.begin() + n * kB);
  if (n == nextBlock_) ++nextBlock_;
  if (n < lastBlock) return BlockResult::Stored;
  transfer_ = Transfer::None;
  return BlockResult::Completed;
}

BlockResult LUnitControl::ReceiveProgramBlock(const std::vector<uint8_t>& payload) {
  const BlockResult r = receiveBlock(payload, Transfer::Program, model_.lastProgramBlock());
  if (r == BlockResult::Completed) std::copy(staging_.begin() + 2, staging_.begin() + layout_.size(), image_.begin() + 2);
  return r;
}

BlockResult LUnitControl::ReceivePresetBlock(const std::vector<uint8_t>& payload, int presetNumber) {
  if (presetNumber < 1 || presetNumber > kStoredPresets) return BlockResult::Rejected;
  // A stored preset's blocks all belong to the preset block 0 was read for.
  if (!payload.empty() && payload[0] == 0) transferPreset_ = presetNumber;
  if (presetNumber != transferPreset_) return BlockResult::Rejected;
  const BlockResult r = receiveBlock(payload, Transfer::StoredPreset, model_.lastPresetBlock);
  if (r == BlockResult::Completed) {
    auto& rec = storedPresets_[presetNumber - 1];
    std::fill(rec.begin(), rec.end(), 0);
    rec[0] = static_cast<uint8_t>(presetNumber);
    std::copy(staging_.begin(), staging_.begin() + layout_.size(), rec.begin() + 1);
  }
  return r;
}

void LUnitControl::AbortTransfers() {
  transfer_ = Transfer::None;
  transferPreset_ = 0;
  nextBlock_ = 0;
}

bool LUnitControl::SetEepromHeader(const std::vector<uint8_t>& payload) {
  if (payload.size() < kEepromHeaderSize) return false;
  std::copy(payload.begin(), payload.begin() + kEepromHeaderSize, eepromHeader_.begin());
  return true;
}

const std::vector<uint8_t>& LUnitControl::GetStoredPreset(int presetNumber) const {
  static const std::vector<uint8_t> none;
  if (presetNumber < 1 || presetNumber > kStoredPresets) return none;
  return storedPresets_[presetNumber - 1];
}

void LUnitControl::SetStoredPreset(int presetNumber, const std::vector<uint8_t>& record) {
  if (presetNumber < 1 || presetNumber > kStoredPresets) return;
  auto& rec = storedPresets_[presetNumber - 1];
  std::fill(rec.begin(), rec.end(), 0);
  std::copy(record.begin(), record.begin() + std::min(record.size(), rec.size()), rec.begin());
}

std::vector<uint8_t> LUnitControl::GetUnitFileBytes() const {
  const int S = layout_.size();
  const std::string magic = model_.magic();
  std::vector<uint8_t> out(magic.begin(), magic.end());
  out.reserve(model_.unitFileSize());
  out.insert(out.end(), eepromHeader_.begin(), eepromHeader_.end());
  for (int k = 0; k < kStoredPresets; ++k) {
    if (presetUsed_[k]) {
      // Preset number, then image bytes 0 to S - 2: the last image byte is not written.
      const auto& rec = storedPresets_[k];
      out.push_back(static_cast<uint8_t>(k + 1));
      out.insert(out.end(), rec.begin() + 1, rec.begin() + S);
    } else {
      out.insert(out.end(), S, kAbsentRecordFill);
    }
    out.push_back(0x0D);
    out.push_back(0x0A);
  }
  return out;
}
