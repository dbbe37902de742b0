#pragma once
// The editor's copy of the processor's parameters: the current program as one
// flat image in the processor's own layout, the stored-preset flags, the 18-byte
// memory header and the 30 stored presets read by an upload.
//
// The image keeps exactly the bytes it was given. Setters store into the edited
// channel's link group and, unless the host's updating flag is up, send one
// command for the edited channel.

#include <array>
#include <cstdint>
#include <vector>

#include "comm/model/ImageLayout.h"
#include "comm/model/Records.h"
#include "comm/model/UnitHost.h"
#include "models/ModelParams.h"

enum class BlockResult {
  Stored,     // block kept, more to come
  Completed,  // last block arrived and every block of the transfer was there
  Incomplete, // last block arrived but an earlier one was missing: nothing committed
  Rejected    // short payload, a block past the last, or a block that belongs to no
              // running transfer: dropped
};

// Block n of an image stream: bytes 50 n to 50 n + 49, zero past the end of data.
std::array<uint8_t, 50> StreamBlock(const std::vector<uint8_t>& data, std::size_t offset, int n);

class LUnitControl {
 public:
  static constexpr int kStoredPresets = 30;
  static constexpr int kEepromHeaderSize = 18;
  static constexpr uint8_t kPresetUsedMarker = 0xFF;
  static constexpr int kStoredRecordSpare = 9;

  LUnitControl(const models::ModelParams& model, UnitHost& host);

  const models::ModelParams& model() const { return model_; }
  const ImageLayout& layout() const { return layout_; }

  void LoadDefaults();
  const std::vector<uint8_t>& DefaultImage() const { return defaultImage_; }
  const std::vector<uint8_t>& Image() const { return image_; }
  // Replaces the whole current image (test fixtures, the simulated device).
  void SetImage(const std::vector<uint8_t>& image);

  // Getters of the current image.
  uint16_t GetGain(int c) const;
  uint16_t GetDelay(int c) const;
  bool IsBandBypassed(int c, int b) const;
  uint16_t GetBandBypassWord(int c) const;
  EqBandRecord GetBand(int c, int b) const;
  EqBandRecord GetDefaultBand(int c, int b) const;
  CompRecord GetComp(int c) const;
  GateRecord GetGate(int c) const;
  CrossoverRecord GetCrossover(int c) const;
  bool IsPolarityInverted(int c) const;
  bool IsMuted(int c) const;
  uint16_t GetLinkMask(int c) const;
  ChannelName GetChannelName(int c) const;
  uint16_t GetRouteMask(int c) const;
  uint16_t GetDelayUnit() const;
  uint16_t GetEqBypassMask(int c) const;
  uint16_t GetTestToneMode() const;
  uint16_t GetTestToneFreq() const;
  PresetName GetPresetName() const;
  bool IsPresetUsed(int k) const;

  // Link group of c: a mask of side-relative indices, confined to c's side.
  unsigned GetLinkGroup(int c) const;
  // Channel indices of the link group of c, ascending.
  std::vector<int> GetLinkGroupChannels(int c) const;
  // The channel c follows: the first lower channel of its side whose mask
  // holds c's bit, when that channel leads (holds its own bit); else c itself.
  // Leaders and channels on their own return themselves, and a follower of a
  // follower cannot come out of it whatever masks were loaded.
  int GetLinkLeader(int c) const;

  // Link-aware setters: store into the link group, send for c.
  void SetGain(int c, unsigned gain);
  void SetDelay(int c, unsigned samples);
  void SetPolarity(int c, unsigned inverted);
  void SetMute(int c, unsigned muted);
  void SetGate(int c, const GateRecord& r);
  void SetComp(int c, const CompRecord& r);
  void SetBand(int c, int b, const EqBandRecord& r, unsigned bypass);
  void SetHighPass(int c, unsigned freq, unsigned slope);
  void SetLowPass(int c, const CrossoverRecord& r);
  // Single-channel setters.
  void SetDelayUnit(unsigned unit);
  void SetRoute(int c, unsigned mask);
  void SetLink(int c, unsigned mask);
  void StoreChannelName(int c, const ChannelName& name);

  // Setters that send nothing.
  void SetEqBypassMask(int c, unsigned mask);
  void SetTestTone(unsigned mode, unsigned freq);
  bool SetPresetUsedFlags(const std::vector<uint8_t>& payload);
  void MarkPresetUsed(int k);
  void SetCurrentPresetName(const PresetName& name);
  void CopyChannelSettings(int src, int dst);

  // Preset list.
  void ResetPresetNames();
  // Reply 41: false when short or its index names no stored preset.
  bool ListPresetName(const std::vector<uint8_t>& payload);
  const PresetName& GetStoredPresetName(int presetNumber) const;

  // Files and block transfers.
  std::vector<uint8_t> GetPresetText() const;
  // data: the preset file from offset 16 on. Stores it into the current program
  // and sends every parameter with append 1. False when data is too short.
  bool ApplyPresetData(const std::vector<uint8_t>& data);
  // How many frames ApplyPresetData sends: 1 + 17 nIn + 19 nOut.
  int PresetDataFrames() const;
  BlockResult ReceiveProgramBlock(const std::vector<uint8_t>& payload);
  // presetNumber: the stored preset an upload is reading, 1..30; 0 when none.
  BlockResult ReceivePresetBlock(const std::vector<uint8_t>& payload, int presetNumber);
  // Forgets a transfer broken off (a disconnect): its blocks never count again.
  void AbortTransfers();
  bool SetEepromHeader(const std::vector<uint8_t>& payload);
  const std::array<uint8_t, kEepromHeaderSize>& GetEepromHeader() const { return eepromHeader_; }
  // Stored preset record P (1..30): preset number, the image, 9 spare bytes (S + 10).
  const std::vector<uint8_t>& GetStoredPreset(int presetNumber) const;
  void SetStoredPreset(int presetNumber, const std::vector<uint8_t>& record);
  // The unit file's bytes from the header and the stored presets.
  std::vector<uint8_t> GetUnitFileBytes() const;

 private:
  bool validChannel(int c) const { return model_.isChannel(c); }
  bool validBand(int c, int b) const { return validChannel(c) && b >= 0 && b < layout_.bandCount(c); }
  uint16_t u16(int offset) const { return ReadU16(&image_[offset]); }
  void setU16(int offset, unsigned v) { WriteU16(&image_[offset], v); }
  void setBit(int offset, int bit, bool on);
  void send(const LCmd& command, int append);
  enum class Transfer { None, Program, StoredPreset };
  BlockResult receiveBlock(const std::vector<uint8_t>& payload, Transfer kind, int lastBlock);

  const models::ModelParams& model_;
  ImageLayout layout_;
  UnitHost& host_;
  std::vector<uint8_t> image_;
  std::vector<uint8_t> defaultImage_;
  std::array<uint8_t, kStoredPresets> presetUsed_{};
  std::array<uint8_t, kEepromHeaderSize> eepromHeader_{};
  std::array<PresetName, kStoredPresets> presetNames_{};
  std::vector<std::vector<uint8_t>> storedPresets_;
  std::vector<uint8_t> staging_;
  Transfer transfer_ = Transfer::None;  // the transfer block 0 started
  int transferPreset_ = 0;
  int nextBlock_ = 0;
};

// "Default Preset", the name of the default image and of every unnamed preset.
PresetName DefaultPresetName();
