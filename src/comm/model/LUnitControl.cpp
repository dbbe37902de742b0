/*
 * Keeps the processor's current program as a byte image and reads or writes fields in it at
 * offsets from ImageLayout. Getters check their channel or band and fall back to zero, false or a
 * default-constructed record. A linked setter checks the channel, stores the value in each member
 * of its link group, then passes one command for the edited channel to send, which the host's
 * updating flag can hold back. Band and crossover edits also mark the channel's curve dirty.
 * Preset names live apart from the image and are passed on to the host when they change.
 */
#include "comm/model/LUnitControl.h"

#include <algorithm>
#include <cstring>

#include "comm/protocol/Commands.h"

namespace {

constexpr std::array<uint16_t, 8> kInputBandFreqs = {41, 71, 101, 140, 170, 200, 240, 270};
constexpr std::array<uint16_t, 9> kOutputBandFreqs = {31, 63, 95, 127, 158, 190, 222, 253, 285};

// Starts from zeros, so fields not written below, such as delay, polarity, mute and bypass, are
// off or zero. Each channel's link mask holds just its own bit, which makes it a group of one.
std::vector<uint8_t> BuildDefaultImage(const models::ModelParams& m, const ImageLayout& L) {
  std::vector<uint8_t> img(m.imageSize(), 0);
  const PresetName name = DefaultPresetName();
  std::copy(name.begin(), name.end(), img.begin() + ImageLayout::kNameOffset);
  for (int c = 0; c < m.channels(); ++c) {
    const std::string label = m.channelSuffix(c);
    // The copy is bounded by the label alone, so a suffix must fit the 8 name bytes; a shorter one
    // leaves zeros behind it.
    std::copy(label.begin(), label.end(), img.begin() + L.name(c));
    const int side = L.sideIndex(c);
    CrossoverRecord{}.Write(&img[L.crossover(c)]);
    WriteU16(&img[L.link(c)], 1u << side);
    if (m.isInput(c)) {
      GateRecord{0, 99, 99, 0}.Write(&img[L.gate(c)]);
      for (int b = 0; b < ImageLayout::kInBandCount; ++b)
        EqBandRecord{120, kInputBandFreqs[b], 35, 0}.Write(&img[L.band(c, b)]);
      WriteU16(&img[L.gain(c)], 0);
    } else {
      // Outputs take the inputs in turn: with 4 inputs, output index 5 gets 5 % 4 = 1, mask 0x2.
      WriteU16(&img[L.route(c)], 1u << (side % m.nIn));
      for (int b = 0; b < ImageLayout::kOutBandCount; ++b)
        EqBandRecord{120, kOutputBandFreqs[b], 35, 0}.Write(&img[L.band(c, b)]);
      CompRecord{0, 0, 49, 499, 220}.Write(&img[L.comp(c)]);
      WriteU16(&img[L.gain(c)], 280);
    }
  }
  return img;
}

}  // namespace

PresetName DefaultPresetName() {
  PresetName n;
  // The text has 14 characters, as many as kNameSize, so the name fills its field without a
  // terminator.
  std::memcpy(n.data(), "Default Preset", n.size());
  return n;
}

// Members are initialised in the order the class declares them, so layout_ must stay declared
// before defaultImage_, which is built from it. The model and the host are kept by reference and
// must outlive this object.
LUnitControl::LUnitControl(const models::ModelParams& model, UnitHost& host)
    : model_(model),
      layout_(model),
      host_(host),
      defaultImage_(BuildDefaultImage(model, layout_)),
      storedPresets_(kStoredPresets, std::vector<uint8_t>(model.imageSize() + 1 + kStoredRecordSpare, 0)),
      staging_(model.stagingBlocks() * models::ModelParams::kBlockBytes, 0) {
  // Gives image_ its size, which is empty until here; getters and setters index into it.
  LoadDefaults();
  presetNames_.fill(DefaultPresetName());
}

void LUnitControl::LoadDefaults() { image_ = defaultImage_; }

// An image of another length is ignored, so the layout's offsets stay inside image_.
void LUnitControl::SetImage(const std::vector<uint8_t>& image) {
  if (image.size() == image_.size()) image_ = image;
}

// ---- getters ---------------------------------------------------------------

uint16_t LUnitControl::GetGain(int c) const { return validChannel(c) ? u16(layout_.gain(c)) : 0; }
uint16_t LUnitControl::GetDelay(int c) const { return validChannel(c) ? u16(layout_.delay(c)) : 0; }

uint16_t LUnitControl::GetBandBypassWord(int c) const {
  return validChannel(c) ? u16(layout_.bandBypass(c)) : 0;
}

// Bit b stands for band b: a word of 0x0005 means bands 0 and 2 are bypassed.
bool LUnitControl::IsBandBypassed(int c, int b) const {
  return validBand(c, b) && (GetBandBypassWord(c) >> b) & 1;
}

EqBandRecord LUnitControl::GetBand(int c, int b) const {
  return validBand(c, b) ? EqBandRecord::Read(&image_[layout_.band(c, b)]) : EqBandRecord{};
}

EqBandRecord LUnitControl::GetDefaultBand(int c, int b) const {
  return validBand(c, b) ? EqBandRecord::Read(&defaultImage_[layout_.band(c, b)]) : EqBandRecord{};
}

CompRecord LUnitControl::GetComp(int c) const {
  return model_.isOutput(c) ? CompRecord::Read(&image_[layout_.comp(c)]) : CompRecord{};
}

GateRecord LUnitControl::GetGate(int c) const {
  return model_.isInput(c) ? GateRecord::Read(&image_[layout_.gate(c)]) : GateRecord{};
}

CrossoverRecord LUnitControl::GetCrossover(int c) const {
  return validChannel(c) ? CrossoverRecord::Read(&image_[layout_.crossover(c)]) : CrossoverRecord{};
}

bool LUnitControl::IsPolarityInverted(int c) const { return validChannel(c) && u16(layout_.polarity(c)) != 0; }

// The channels of a side share one mute word, so the bit is the side-relative index: with 4
// inputs, channel 6 is bit 2 of the output word.
bool LUnitControl::IsMuted(int c) const {
  return validChannel(c) && (u16(layout_.mute(c)) >> layout_.sideIndex(c)) & 1;
}

uint16_t LUnitControl::GetLinkMask(int c) const { return validChannel(c) ? u16(layout_.link(c)) : 0; }

ChannelName LUnitControl::GetChannelName(int c) const {
  ChannelName n{};
  if (validChannel(c)) std::memcpy(n.data(), &image_[layout_.name(c)], n.size());
  return n;
}

uint16_t LUnitControl::GetRouteMask(int c) const { return model_.isOutput(c) ? u16(layout_.route(c)) : 0; }
uint16_t LUnitControl::GetDelayUnit() const { return u16(layout_.delayUnit()); }
uint16_t LUnitControl::GetEqBypassMask(int c) const { return validChannel(c) ? u16(layout_.eqBypass(c)) : 0; }
uint16_t LUnitControl::GetTestToneMode() const { return u16(layout_.testMode()); }
uint16_t LUnitControl::GetTestToneFreq() const { return u16(layout_.testFreq()); }

PresetName LUnitControl::GetPresetName() const {
  PresetName n;
  std::memcpy(n.data(), &image_[ImageLayout::kNameOffset], n.size());
  return n;
}

// k counts from 0, so preset number 1 is k = 0.
bool LUnitControl::IsPresetUsed(int k) const { return k >= 0 && k < kStoredPresets && presetUsed_[k]; }

// ---- link groups -------------------------------------------------------------

unsigned LUnitControl::GetLinkGroup(int c) const {
  // An empty group makes GetLinkGroupChannels return an empty list.
  if (!validChannel(c)) return 0;
  const unsigned side = layout_.sideMask(c);
  const unsigned self = 1u << layout_.sideIndex(c);
  const unsigned own = GetLinkMask(c) & side;
  if (own & self) return own;  // a leader, or not linked
  // A follower's own mask lacks its bit, so the group comes from the lowest channel that names it.
  // If channel 0 holds 0b0111 and channel 1 holds 0, channel 1 gets 0b0111.
  for (int k = layout_.sideFirst(c); k < c; ++k) {
    const unsigned mask = GetLinkMask(k) & side;
    if (mask & self) return mask;  // c follows k
  }
  return self;
}

// Unlike GetLinkGroup, this also asks whether the channel found holds its own bit. If channel 0
// holds 0b0010 and channel 1 holds 0, channel 1 has group 0b0010 yet is its own leader.
int LUnitControl::GetLinkLeader(int c) const {
  if (!validChannel(c)) return c;
  const unsigned side = layout_.sideMask(c);
  const unsigned self = 1u << layout_.sideIndex(c);
  if (GetLinkMask(c) & side & self) return c;
  for (int k = layout_.sideFirst(c); k < c; ++k) {
    const unsigned mask = GetLinkMask(k) & side;
    if (!(mask & self)) continue;
    // The search ends at the first channel naming c, even when that one does not lead; later
    // candidates are not tried.
    const bool leads = mask & (1u << layout_.sideIndex(k));
    return leads ? k : c;
  }
  return c;
}

// For a valid c the list always contains c, so a setter looping over it also stores the edited
// channel. With 4 inputs, group 0b0101 on the output side gives channels 4 and 6.
std::vector<int> LUnitControl::GetLinkGroupChannels(int c) const {
  std::vector<int> out;
  const unsigned group = GetLinkGroup(c);
  for (int r = 0; r < layout_.sideCount(c); ++r)
    if (group & (1u << r)) out.push_back(layout_.sideFirst(c) + r);
  return out;
}

// ---- setters -------------------------------------------------------------------

void LUnitControl::send(const LCmd& command, int append) {
  // Setters write the image before calling this, so during an update the model still changes and
  // just the command is dropped.
  if (!host_.IsUpdating()) host_.SendCommand(command, append);
}

// Rewrites the whole word to keep its other bits: 0x0005 with bit 1 set becomes 0x0007.
void LUnitControl::setBit(int offset, int bit, bool on) {
  unsigned w = u16(offset);
  w = on ? (w | (1u << bit)) : (w & ~(1u << bit));
  setU16(offset, w);
}

void LUnitControl::SetGain(int c, unsigned gain) {
  if (!validChannel(c)) return;
  for (int k : GetLinkGroupChannels(c)) setU16(layout_.gain(k), gain);
  send(CM_MCS_GAIN(host_.GetDeviceId(), c, gain), cmd::kReplaceable);
}

void LUnitControl::SetDelay(int c, unsigned samples) {
  if (!validChannel(c)) return;
  for (int k : GetLinkGroupChannels(c)) setU16(layout_.delay(k), samples);
  send(CM_MCS_DELAY(host_.GetDeviceId(), c, samples), cmd::kReplaceable);
}

void LUnitControl::SetPolarity(int c, unsigned inverted) {
  if (!validChannel(c)) return;
  // Just the low byte is stored: 0x100 reads back as not inverted, 0x101 as inverted.
  for (int k : GetLinkGroupChannels(c)) setU16(layout_.polarity(k), inverted & 0xFF);
  send(CM_MCS_POLARITY(host_.GetDeviceId(), c, inverted), cmd::kReplaceable);
}

void LUnitControl::SetMute(int c, unsigned muted) {
  if (!validChannel(c)) return;
  // The processor receives the low byte; the model follows what it receives.
  const bool on = (muted & 0xFF) != 0;
  // The bit comes from k, not c, because each member has its own place in the shared word.
  for (int k : GetLinkGroupChannels(c)) setBit(layout_.mute(k), layout_.sideIndex(k), on);
  send(CM_MCS_MUTE(host_.GetDeviceId(), c, muted), cmd::kReplaceable);
}

void LUnitControl::SetGate(int c, const GateRecord& r) {
  // Offset 8 is the gate in an input block but the route in an output block, so a gate stored for
  // an output would overwrite its routing.
  if (!model_.isInput(c)) return;
  for (int k : GetLinkGroupChannels(c)) r.Write(&image_[layout_.gate(k)]);
  send(CM_MCS_GATE(host_.GetDeviceId(), c, r), cmd::kReplaceable);
}

void LUnitControl::SetComp(int c, const CompRecord& r) {
  // Offset 70 is the compressor in an output block but the gain in an input block.
  if (!model_.isOutput(c)) return;
  for (int k : GetLinkGroupChannels(c)) r.Write(&image_[layout_.comp(k)]);
  send(CM_MCS_COMP(host_.GetDeviceId(), c, r), cmd::kReplaceable);
}

void LUnitControl::SetBand(int c, int b, const EqBandRecord& r, unsigned bypass) {
  if (!validBand(c, b)) return;
  // A link group stays on one side, where band counts are equal, so b checked for c also holds for
  // k.
  for (int k : GetLinkGroupChannels(c)) {
    r.Write(&image_[layout_.band(k, b)]);
    setBit(layout_.bandBypass(k), b, bypass != 0);
  }
  send(CM_MCS_PEQ(host_.GetDeviceId(), c, b, r, bypass), cmd::kReplaceable);
  // Runs even when the updating flag held the command back, since the image has changed either
  // way.
  host_.MarkCurveDirty(c);
}

void LUnitControl::SetHighPass(int c, unsigned freq, unsigned slope) {
  if (!validChannel(c)) return;
  for (int k : GetLinkGroupChannels(c)) {
    // Each member's record is read first so that its own low-pass half survives the write.
    CrossoverRecord x = GetCrossover(k);
    x.hpFreq = static_cast<uint16_t>(freq);
    x.hpSlope = static_cast<uint8_t>(slope);
    x.Write(&image_[layout_.crossover(k)]);
  }
  send(CM_MCS_HIGH_PASS(host_.GetDeviceId(), c, freq, slope), cmd::kReplaceable);
  host_.MarkCurveDirty(c);
}

void LUnitControl::SetLowPass(int c, const CrossoverRecord& r) {
  if (!validChannel(c)) return;
  for (int k : GetLinkGroupChannels(c)) {
    // The high-pass half stays each member's own; the one in r is ignored.
    CrossoverRecord x = GetCrossover(k);
    x.lpFreq = r.lpFreq;
    x.lpSlope = r.lpSlope;
    x.Write(&image_[layout_.crossover(k)]);
  }
  send(CM_MCS_LOW_PASS(host_.GetDeviceId(), c, r.lpFreq, r.lpSlope), cmd::kReplaceable);
  host_.MarkCurveDirty(c);
}

void LUnitControl::SetDelayUnit(unsigned unit) {
  setU16(layout_.delayUnit(), unit);
  send(CM_MCS_DELAYUNIT(host_.GetDeviceId(), unit), cmd::kReplaceable);
}

void LUnitControl::SetRoute(int c, unsigned mask) {
  if (!model_.isOutput(c)) return;
  setU16(layout_.route(c), mask);
  send(CM_MCS_MATRIX(host_.GetDeviceId(), c, mask), cmd::kReplaceable);
}

void LUnitControl::SetLink(int c, unsigned mask) {
  if (!validChannel(c)) return;
  // Takes effect for the next linked setter, but copies no values: channels just joined keep their
  // differences until a setter writes them. The mask is stored as given, and GetLinkGroup drops
  // bits outside the side when it reads it.
  setU16(layout_.link(c), mask);
  send(CM_MCS_CMD(host_.GetDeviceId(), cmd::CM_MCS_LINK, c, mask & 0xFF), cmd::kAppend);
}

void LUnitControl::StoreChannelName(int c, const ChannelName& name) {
  if (!validChannel(c)) return;
  std::copy(name.begin(), name.end(), image_.begin() + layout_.name(c));
  send(CM_MCS_CHANNEL_NAME(host_.GetDeviceId(), c, name), cmd::kAppend);
}

void LUnitControl::SetEqBypassMask(int c, unsigned mask) {
  // c merely picks the side; the mask replaces the word for all channels of that side.
  if (!validChannel(c)) return;
  setU16(layout_.eqBypass(c), mask);
}

void LUnitControl::SetTestTone(unsigned mode, unsigned freq) {
  setU16(layout_.testMode(), mode);
  setU16(layout_.testFreq(), freq);
}

bool LUnitControl::SetPresetUsedFlags(const std::vector<uint8_t>& payload) {
  if (payload.size() < kStoredPresets) return false;
  // Any byte other than 0xFF counts as unused. A short payload has already returned, leaving the
  // old flags whole.
  for (int k = 0; k < kStoredPresets; ++k) presetUsed_[k] = payload[k] == kPresetUsedMarker ? 1 : 0;
  return true;
}

void LUnitControl::MarkPresetUsed(int k) {
  if (k >= 0 && k < kStoredPresets) presetUsed_[k] = 1;
}

void LUnitControl::SetCurrentPresetName(const PresetName& name) {
  std::copy(name.begin(), name.end(), image_.begin() + ImageLayout::kNameOffset);
}

void LUnitControl::CopyChannelSettings(int src, int dst) {
  // Input and output blocks are laid out differently, so a copy across sides would put bytes into
  // the wrong fields.
  if (!validChannel(src) || !validChannel(dst) || model_.isInput(src) != model_.isInput(dst)) return;
  setU16(layout_.bandBypass(dst), GetBandBypassWord(src));
  const int s = layout_.sideIndex(src), d = layout_.sideIndex(dst);
  // Mute and EQ bypass sit in side-wide words outside the block, so they move bit by bit from the
  // source's place to the target's.
  setBit(layout_.mute(dst), d, (u16(layout_.mute(src)) >> s) & 1);
  setBit(layout_.eqBypass(dst), d, (u16(layout_.eqBypass(src)) >> s) & 1);
  // Skips the name, and for outputs the route as well, so the target keeps both. Inputs copy 68
  // bytes, outputs 74.
  const int from = model_.isInput(src) ? 8 : 10;
  const int to = model_.isInput(src) ? 76 : 84;  // up to, not including, the link mask
  std::copy(image_.begin() + layout_.block(src) + from, image_.begin() + layout_.block(src) + to,
            image_.begin() + layout_.block(dst) + from);
}

// ---- preset list ---------------------------------------------------------------

void LUnitControl::ResetPresetNames() {
  // The host counts presets from 1, the array from 0.
  for (int n = 1; n <= kStoredPresets; ++n) {
    presetNames_[n - 1] = DefaultPresetName();
    host_.SetPresetName(n, presetNames_[n - 1]);
  }
}

bool LUnitControl::ListPresetName(const std::vector<uint8_t>& payload) {
  // Byte 0 is an index from 0, followed by 14 name bytes; index 0 is reported to the host as
  // preset 1.
  if (payload.size() < 1 + ImageLayout::kNameSize) return false;
  const int index = payload[0];
  if (index >= kStoredPresets) return false;
  PresetName name;
  // Zero bytes become spaces, so a short name still fills its fixed width.
  for (int i = 0; i < ImageLayout::kNameSize; ++i) name[i] = payload[1 + i] == 0 ? ' ' : payload[1 + i];
  presetNames_[index] = name;
  host_.SetPresetName(index + 1, name);
  return true;
}

const PresetName& LUnitControl::GetStoredPresetName(int presetNumber) const {
  // Static because a reference is returned, which must stay valid after the call.
  static const PresetName none = DefaultPresetName();
  if (presetNumber < 1 || presetNumber > kStoredPresets) return none;
  return presetNames_[presetNumber - 1];
}
