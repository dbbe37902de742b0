/*
 * Turns raw bytes from a transport into changes of an in-memory unit and into reply frames.
 * OnBytes cuts frames out of the stream, logs them and hands the good ones to handle, which
 * answers queries from the stored state and passes the remaining codes to applyParameter. Outgoing
 * frames are built by reply, where the faults that alter a frame's content are mixed in, while
 * OnBytes decides which frames stay unanswered. One non-recursive mutex guards the state: the
 * public methods take it, and the private helpers expect it held and must not take it again.
 */
#include "SimDevice.h"

#include "ReplyFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "comm/model/UnitHost.h"
#include "comm/protocol/CommandCodes.h"

namespace sim {

namespace {
// Low byte first: 0x34, 0x12 gives 0x1234. There is no bounds check, so callers make sure that p
// holds i + 2 bytes.
uint16_t U16(const Bytes& p, std::size_t i) { return static_cast<uint16_t>(p[i] | (p[i + 1] << 8)); }
}  // namespace

// The unit model stores for the device; with the updating flag up it sends nothing.
struct SimDevice::NullHost : UnitHost {
  uint8_t GetDeviceId() const override { return 1; }
  bool IsUpdating() const override { return true; }
  void SendCommand(const LCmd&, int) override {}
  void MarkCurveDirty(int) override {}
};

// The first call with a positive interval starts the clock. An interval of 0 stops it, so a later
// trickle again begins with one full interval.
int TrickleClock::WaitMs(int intervalMs, int idleMs) {
  if (intervalMs <= 0) {
    armed_ = false;
    return idleMs;
  }
  const auto now = std::chrono::steady_clock::now();
  if (!armed_) {
    armed_ = true;
    next_ = now + std::chrono::milliseconds(intervalMs);
  }
  // Rounded up, because a remainder of 0.4 ms cut to 0 would make the caller's loop spin until the
  // byte is due. An overdue byte gives a negative remainder, which the clamp turns into no wait.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(next_ - now).count();
  return static_cast<int>(std::clamp<long long>(left, 0, idleMs));
}

bool TrickleClock::Due(int intervalMs) {
  if (intervalMs <= 0 || !armed_ || std::chrono::steady_clock::now() < next_) return false;
  // Counted from the due time and not from now, so late calls cause no drift: with 500 ms, a byte
  // due at 500 but taken at 530 is followed by one due at 1000.
  next_ += std::chrono::milliseconds(intervalMs);
  return true;
}

// The model is kept by reference and must outlive the device. The unit gets a reference to the
// host, so host_ has to stay declared before unit_: it is then built first and destroyed last.
SimDevice::SimDevice(const models::ModelParams& model, uint8_t deviceId)
    : model_(model),
      host_(std::make_unique<NullHost>()),
      unit_(std::make_unique<LUnitControl>(model, *host_)),
      deviceId_(deviceId),
      version_(std::string(model.code) + " V010 SIM") {
  // Every slot holds a full image from the start, but present_ stays false, so none counts as
  // stored yet.
  for (auto& s : stored_) s = unit_->DefaultImage();
  levels_ = LevelPayload(-20.0f);
  for (std::size_t i = 0; i < header_.size(); ++i) header_[i] = static_cast<uint8_t>(0xA0 + i);
}

// Defined here, where NullHost is complete; in the header the unique_ptr could not delete it.
SimDevice::~SimDevice() = default;

Bytes SimDevice::LevelPayload(float db, uint8_t limiters) {
  std::array<float, 12> all;
  all.fill(db);
  return LevelPayload(all, limiters);
}

// Twelve slots of three bytes and the limiter mask make 37 bytes, with the mask at index 36.
Bytes SimDevice::LevelPayload(const std::array<float, 12>& db, uint8_t limiters) {
  Bytes p;
  for (float d : db) {
    const float v = std::pow(10.0f, d / 20.0f);
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // The float's bits go out in the order second-highest, highest, third byte, and the lowest
    // mantissa byte is dropped. 0 dB is 1.0f, or 0x3F800000, and becomes 80 3F 00.
    p.push_back(static_cast<uint8_t>(bits >> 16));
    p.push_back(static_cast<uint8_t>(bits >> 24));
    p.push_back(static_cast<uint8_t>(bits >> 8));
  }
  p.push_back(limiters);
  return p;
}

void SimDevice::SetLimiters(uint8_t mask) {
  std::lock_guard<std::mutex> lock(mutex_);
  // SetLevels accepts a payload of any length, so a short one is padded with zeros until the mask
  // byte exists.
  if (levels_.size() < 37) levels_.resize(37, 0);
  levels_[36] = mask;
}

Bytes SimDevice::Levels() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return levels_;
}

// Restarting the counters also revives a device that had gone silent. replies_ is left alone, so
// the count behind dropEveryNth runs on across changes of the faults.
void SimDevice::SetFaults(const Faults& f) {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_ = f;
  silenceCount_ = 0;
  silenced_ = false;
  answers_ = 0;
  wrongCount_ = 0;
}
int SimDevice::TrickleIntervalMs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (faults_.trickleAfter < 0 || answers_ < faults_.trickleAfter) return 0;
  // At least 1, since 0 tells the transport that the device is not trickling.
  return std::max(1, faults_.trickleEveryMs);
}
Faults SimDevice::GetFaults() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return faults_;
}
void SimDevice::SetDeviceId(uint8_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  deviceId_ = id;
}
uint8_t SimDevice::DeviceId() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return deviceId_;
}
void SimDevice::SetVersionText(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  version_ = text;
}
void SimDevice::SetLock(bool locked, const std::array<uint8_t, 4>& password) {
  std::lock_guard<std::mutex> lock(mutex_);
  locked_ = locked;
  password_ = password;
}
bool SimDevice::Locked() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return locked_;
}
std::array<uint8_t, 4> SimDevice::Password() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return password_;
}
void SimDevice::SetLevels(const Bytes& payload) {
  std::lock_guard<std::mutex> lock(mutex_);
  levels_ = payload;
}
Bytes SimDevice::Image() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return unit_->Image();
}
void SimDevice::SetImage(const Bytes& image) {
  std::lock_guard<std::mutex> lock(mutex_);
  unit_->SetImage(image);
}
int SimDevice::CurrentPreset() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return currentPreset_;
}
// Changes the reported number only; the running image stays as it is, unlike a recall.
void SimDevice::SetCurrentPreset(int n) {
  std::lock_guard<std::mutex> lock(mutex_);
  currentPreset_ = n;
}
bool SimDevice::PresetStored(int n) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return n >= 1 && n <= kPresets && present_[n - 1];
}
Bytes SimDevice::StoredPreset(int n) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A number outside 1..30 gives an empty image.
  return n >= 1 && n <= kPresets ? stored_[n - 1] : Bytes{};
}
void SimDevice::StorePreset(int n, const Bytes& image) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A wrong number or size is ignored without notice. The size check keeps each slot a full image,
  // which the preset name reply relies on when it indexes into one.
  if (n < 1 || n > kPresets || image.size() != static_cast<std::size_t>(model_.imageSize())) return;
  stored_[n - 1] = image;
  // The marker replaces byte 0 of the stored copy, whatever the caller had there.
  stored_[n - 1][0] = LUnitControl::kPresetUsedMarker;
  present_[n - 1] = true;
}
std::array<uint8_t, LUnitControl::kEepromHeaderSize> SimDevice::Header() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return header_;
}
void SimDevice::SetHeader(const std::array<uint8_t, LUnitControl::kEepromHeaderSize>& header) {
  std::lock_guard<std::mutex> lock(mutex_);
  header_ = header;
}
int SimDevice::Restarts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return restarts_;
}

std::vector<Bytes> SimDevice::Received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return log_;
}
std::vector<std::chrono::steady_clock::time_point> SimDevice::ReceiveTimes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return logTimes_;
}
std::vector<Bytes> SimDevice::ReceivedWithCode(uint8_t code) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Bytes> out;
  // Index 5 is the command code. It exists in every logged frame, as the shortest one has 9 bytes.
  for (const auto& f : log_)
    if (f[5] == code) out.push_back(f);
  return out;
}
std::size_t SimDevice::ReceivedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return log_.size();
}
// Returns at once if the log is already long enough, and false on a timeout. The count is the
// log's present size, so ClearLog sets a waiter back.
bool SimDevice::WaitForReceived(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return logCv_.wait_for(lock, timeout, [&] { return log_.size() >= count; });
}
void SimDevice::ClearLog() {
  std::lock_guard<std::mutex> lock(mutex_);
  log_.clear();
  logTimes_.clear();
}

Bytes SimDevice::reply(uint8_t code, const Bytes& given) const {
  const int id = faults_.replyDeviceId >= 0 ? faults_.replyDeviceId : deviceId_;
  Bytes payload = given;
  // Comes before the shifts below, so a payload of one byte ends up empty and is then not shifted.
  if (faults_.shortReplyCode == code && !payload.empty()) payload.pop_back();
  if (!payload.empty() && code == reply::kPresetName) payload[0] = static_cast<uint8_t>(payload[0] + faults_.nameIndexShift);
  if (!payload.empty() && code == reply::kProgramBlock)
    payload[0] = static_cast<uint8_t>(payload[0] + faults_.blockNumberShift);
  Bytes f = ReplyFrame(static_cast<uint8_t>(id), code, payload,
                      faults_.zeroLength ? std::optional<uint8_t>(0) : std::nullopt);
  // Inverting all bits gives a byte that is sure to differ from the right one.
  if (faults_.wrongChecksum) f.back() = static_cast<uint8_t>(~f.back());
  return f;
}

// The result is the block number followed by exactly kBlockBytes bytes; whatever lies past the end
// of the image is sent as 0.
Bytes SimDevice::block(const Bytes& image, int n) const {
  constexpr int kB = models::ModelParams::kBlockBytes;
  Bytes p{static_cast<uint8_t>(n)};
  for (int i = 0; i < kB; ++i) {
    const std::size_t at = static_cast<std::size_t>(n) * kB + i;
    p.push_back(at < image.size() ? image[at] : 0);
  }
  return p;
}

// A frame is 0x10 0x02, one byte not looked at here, the device ID, a length, the code, the
// payload, 0x10 0x03 and a checksum. The length counts code and payload, so the whole takes length
// + 8 bytes: a length of 3 means 11 bytes, with the payload at 6 and 7, the end mark at 8 and 9
// and the checksum at 10.
std::vector<Bytes> SimDevice::OnBytes(const uint8_t* data, std::size_t n) {
  std::lock_guard<std::mutex> lock(mutex_);
  rx_.insert(rx_.end(), data, data + n);
  std::vector<Bytes> out;
  std::size_t at = 0;
  // Each round first skips to the next start mark. A lone 0x10 at the very end is kept, as its
  // 0x02 may come with the next call.
  for (;;) {
    while (at < rx_.size() && !(rx_[at] == 0x10 && (at + 1 >= rx_.size() || rx_[at + 1] == 0x02))) ++at;
    if (rx_.size() - at < 5) break;
    const std::size_t len = rx_[at + 4];
    // A length of 0 leaves no room even for the code and would make len - 1 wrap around below. The
    // search resumes right after this start mark.
    if (len == 0) {
      at += 2;
      continue;
    }
    // An incomplete frame stays in rx_ until later calls bring the rest.
    if (rx_.size() - at < len + 8) break;
    Bytes f(rx_.begin() + at, rx_.begin() + at + len + 8);
    at += len + 8;
    // Logged before the checks below, so damaged frames and those addressed to other units count
    // as received too.
    log_.push_back(f);
    logTimes_.push_back(std::chrono::steady_clock::now());
    // A waiter can go on only when this call releases the mutex, so by then the frame has also
    // been handled.
    logCv_.notify_all();
    uint8_t x = 0;
    // The checksum is the XOR of all bytes before it, start and end marks included.
    for (std::size_t i = 0; i + 1 < f.size(); ++i) x ^= f[i];
    if (f[len + 5] != 0x10 || f[len + 6] != 0x03 || f[len + 7] != x) continue;  // damaged: ignored
    const uint8_t id = f[3];
    if (id != deviceId_ && id != cmd::kBroadcastId) continue;  // addressed to another unit
    const Bytes payload(f.begin() + 6, f.begin() + 6 + (len - 1));
    // The count moves only on frames of the chosen code, and the Nth one is itself lost: with
    // silenceAtNth at 3, two are answered and the third ends everything.
    if (faults_.silenceAtCode != 0 && f[5] == faults_.silenceAtCode && ++silenceCount_ >= faults_.silenceAtNth)
      silenced_ = true;
    if (silenced_) continue;  // dead: neither handled nor answered
    if (faults_.trickleAfter >= 0 && answers_ >= faults_.trickleAfter) continue;  // the transport trickles
    bool answer = true;
    Bytes r = handle(f[5], payload, answer);
    // A silent device has still carried out the command; only the reply is withheld.
    if (!answer || faults_.silent) continue;
    // Equality makes this hit a single request. It has been handled by now, so its effect stays
    // although the reply is wrong.
    if (faults_.wrongAtCode != 0 && f[5] == faults_.wrongAtCode && ++wrongCount_ == faults_.wrongAtNth)
      r = reply(faults_.wrongReplyCode, {});
    ++answers_;
    // Counted before the drop, so a dropped reply also counts towards trickleAfter. With
    // dropEveryNth at 3, the 3rd, 6th and 9th replies are withheld.
    ++replies_;
    if (faults_.dropEveryNth > 0 && replies_ % faults_.dropEveryNth == 0) continue;
    out.push_back(std::move(r));
  }
  rx_.erase(rx_.begin(), rx_.begin() + static_cast<long>(std::min(at, rx_.size())));
  if (rx_.size() > 4096) rx_.clear();
  return out;
}

void SimDevice::applyParameter(uint8_t code, const Bytes& p) {
  LUnitControl& u = *unit_;
  // Sizes include the leading channel byte. A payload that is too short changes nothing, yet
  // handle still answers it.
  auto need = [&](std::size_t n) { return p.size() >= n; };
  const int c = p.empty() ? -1 : p[0];
  switch (code) {
    case cmd::CM_MCS_COMP:
      if (need(9)) u.SetComp(c, CompRecord{p[1], p[2], U16(p, 3), U16(p, 5), U16(p, 7)});
      break;
    case cmd::CM_MCS_LOW_PASS:
      if (need(4)) {
        // The setter takes a whole crossover record, so start from the stored one and replace only
        // the low-pass fields.
        CrossoverRecord r = u.GetCrossover(c);
        r.lpFreq = U16(p, 1);
        r.lpSlope = p[3];
        u.SetLowPass(c, r);
      }
      break;
    case cmd::CM_MCS_HIGH_PASS:
      if (need(4)) u.SetHighPass(c, U16(p, 1), p[3]);
      break;
    case cmd::CM_MCS_PEQ:
      if (need(9)) u.SetBand(c, p[1], EqBandRecord{U16(p, 2), U16(p, 4), p[6], p[7]}, p[8]);
      break;
    case cmd::CM_MCS_GAIN:
      if (need(3)) u.SetGain(c, U16(p, 1));
      break;
    case cmd::CM_MCS_MUTE:
      if (need(2)) u.SetMute(c, p[1]);
      break;
    case cmd::CM_MCS_POLARITY:
      if (need(2)) u.SetPolarity(c, p[1]);
      break;
    case cmd::CM_MCS_DELAY:
      if (need(3)) u.SetDelay(c, U16(p, 1));
      break;
    case cmd::CM_MCS_WORK_MODE:
      if (need(2)) u.SetTestTone(p[0], p[1]);
      break;
    case cmd::CM_MCS_MATRIX:
      if (need(2)) u.SetRoute(c, p[1]);
      break;
    case cmd::CM_MCS_LINK:
      if (need(2)) u.SetLink(c, p[1]);
      break;
    case cmd::CM_MCS_EQ_BYPASS:
      if (need(2) && model_.isChannel(c)) {
        const ImageLayout& L = u.layout();
        // The command switches one channel but the unit keeps a mask, so the other bits must be
        // carried over: with side index 2, a mask of 0b001 becomes 0b101. The isChannel check
        // comes first because the index is used as a shift count.
        unsigned mask = u.GetEqBypassMask(c);
        const unsigned bit = 1u << L.sideIndex(c);
        u.SetEqBypassMask(c, p[1] ? (mask | bit) : (mask & ~bit));
      }
      break;
    case cmd::CM_MCS_CHANNEL_NAME:
      if (need(9)) {
        ChannelName n{};
        std::copy(p.begin() + 1, p.begin() + 9, n.begin());
        u.StoreChannelName(c, n);
      }
      break;
    case cmd::CM_MCS_GATE:
      if (need(9)) u.SetGate(c, GateRecord{U16(p, 1), U16(p, 3), U16(p, 5), U16(p, 7)});
      break;
    case cmd::CM_MCS_DELAYUNIT:
      if (need(1)) u.SetDelayUnit(p[0]);
      break;
    default:
      break;
  }
}

// The caller sets answer to true beforehand; only the restart command clears it.
Bytes SimDevice::handle(uint8_t code, const Bytes& p, bool& answer) {
  using namespace cmd;
  const Bytes none;
  const Bytes ack = reply(reply::kAck, none);
  const int S = model_.imageSize();
  switch (code) {
    case CM_MCS_CONNECT:
      return reply(reply::kLinkUp, none);
    case CM_MCS_GET_VERSION:
      return reply(reply::kVersion, Bytes(version_.begin(), version_.end()));
    case CM_MCS_KEEP_ALIVE:
      return ack;
    case CM_MCS_GET_PRESET_NO:
      return reply(reply::kPresetNo, {static_cast<uint8_t>(currentPreset_)});
    case CM_MCS_READ_EEPROM: {
      const std::size_t addr = p.size() >= 2 ? U16(p, 0) : 0;
      // Without a count the whole header's length is read. Addresses past the header read as 0, so
      // the reply always has the requested length.
      const std::size_t count = p.size() >= 3 ? p[2] : header_.size();
      Bytes out;
      for (std::size_t i = 0; i < count; ++i) out.push_back(addr + i < header_.size() ? header_[addr + i] : 0);
      return reply(reply::kEepromHeader, out);
    }
    case CM_MCS_WRITE_EEPROM:
      if (p.size() >= 3) {
        const std::size_t addr = U16(p, 0);
        // Ends at the declared count or at the end of the data, whichever comes first; bytes aimed
        // past the header are dropped.
        for (std::size_t i = 0; i < p[2] && 3 + i < p.size(); ++i)
          if (addr + i < header_.size()) header_[addr + i] = p[3 + i];
      }
      return ack;
    case CM_MCS_RECALL_PRESET:
      if (!p.empty()) {
        const int n = p[0];
        // Program 0 is the factory one. Recalling an empty slot changes neither the image nor the
        // current number, but is acknowledged all the same.
        if (n == 0) {
          unit_->LoadDefaults();
          currentPreset_ = 0;
        } else if (n <= kPresets && present_[n - 1]) {
          unit_->SetImage(stored_[n - 1]);
          currentPreset_ = n;
        }
      }
      return ack;
    case CM_MCS_STORE_PRESET:
      if (!p.empty() && p[0] >= 1 && p[0] <= kPresets) {
        Bytes image = unit_->Image();
        // Only the stored copy gets the marker; the running image keeps its own first byte.
        image[0] = LUnitControl::kPresetUsedMarker;
        stored_[p[0] - 1] = image;
        present_[p[0] - 1] = true;
        currentPreset_ = p[0];
      }
      return ack;
    case CM_MCS_GET_PRESET_LIST: {
      Bytes out;
      for (bool b : present_) out.push_back(b ? LUnitControl::kPresetUsedMarker : 0x00);
      return reply(reply::kPresetList, out);
    }
    case CM_MCS_FACTORY_RESET:
      // Lock, password, memory header and levels survive a factory reset.
      unit_->LoadDefaults();
      for (auto& s : stored_) s = unit_->DefaultImage();
      present_.fill(false);
      currentPreset_ = 0;
      return ack;
    case CM_MCS_SELECT_PRESET:
      // Kept unchecked for the preset block reads that follow, which check the range themselves.
      selectedPreset_ = p.empty() ? 0 : p[0];
      return ack;
    case CM_MCS_DOWNLOAD: {
      if (p.size() < 2) return reply(reply::kDownloadAck, {0});
      const int blockNo = p[0];
      // Presets count from 0 in this command, unlike in select, store and recall: 0 here is preset
      // 1.
      const int preset = p[1] + 1;
      if (preset >= 1 && preset <= kPresets) {
        Bytes& img = stored_[preset - 1];
        for (std::size_t i = 2; i < p.size(); ++i) {
          // The first two payload bytes are block and preset, so i = 4 in block 2 lands at 2 *
          // kBlockBytes + 2. Padding past the image's end is dropped.
          const std::size_t at = static_cast<std::size_t>(blockNo) * models::ModelParams::kBlockBytes + (i - 2);
          if (at < img.size()) img[at] = p[i];
        }
        // The used marker arrives in block 0, but the slot's state is settled only by the last
        // block, so that block has to be sent last.
        if (blockNo >= model_.lastPresetBlock) present_[preset - 1] = img[0] == LUnitControl::kPresetUsedMarker;
      }
      return reply(reply::kDownloadAck, {static_cast<uint8_t>(blockNo)});
    }
    case CM_MCS_PRESETNAME:
      if (p.size() >= 14) {
        PresetName n{};
        std::copy(p.begin(), p.begin() + 14, n.begin());
        unit_->SetCurrentPresetName(n);
      }
      return ack;
    case CM_MCS_GET_PROGRAM_BLOCK:
      return reply(reply::kProgramBlock, block(unit_->Image(), p.empty() ? 0 : p[0]));
    case CM_MCS_GET_PRESET_BLOCK: {
      // With no valid preset selected, the blocks come from an image of zeros. The const reference
      // keeps the temporary alive.
      const Bytes& img = selectedPreset_ >= 1 && selectedPreset_ <= kPresets ? stored_[selectedPreset_ - 1] : Bytes(S);
      return reply(reply::kPresetBlock, block(img, p.empty() ? 0 : p[0]));
    }
    case CM_MCS_GET_PRESET_NAME: {
      // Counts from 0; an index of 30 or more is answered with 14 spaces.
      const int i = p.empty() ? 0 : p[0];
      Bytes out{static_cast<uint8_t>(i)};
      for (int k = 0; k < 14; ++k)
        out.push_back(i < kPresets ? stored_[i][ImageLayout::kNameOffset + k] : ' ');
      return reply(reply::kPresetName, out);
    }
    case CM_MCS_CHANNEL_COPY:
      if (p.size() >= 2) unit_->CopyChannelSettings(p[0], p[1]);
      return ack;
    case CM_MCS_GET_LOCK_STATE:
      return reply(reply::kLockState, {0, 0, 0, 0, 0, static_cast<uint8_t>(locked_ ? 1 : 0)});
    case CM_MCS_PASS_SUBMIT: {
      // The password starts at the second byte; the first is just echoed. A right password gives a
      // verdict but does not change locked_.
      const bool right = p.size() >= 5 && std::equal(password_.begin(), password_.end(), p.begin() + 1);
      return reply(reply::kPassVerdict, {p.empty() ? uint8_t(0) : p[0], static_cast<uint8_t>(right ? 1 : 0)});
    }
    case CM_MCS_SET_LOCK:
      if (p.size() >= 4) {
        std::copy(p.begin(), p.begin() + 4, password_.begin());
        locked_ = true;
      }
      return reply(code, none);
    case CM_MCS_GET_LEVELS:
      return reply(reply::kLevels, levels_);
    case CM_MCS_MCU_RESET:
      // The processor restarts; nothing answers.
      answer = false;
      // The running image, the stored presets and the lock are kept across the restart.
      currentPreset_ = 0;
      ++restarts_;
      return none;
    default:
      // Parameter commands and the rest: applied, and answered under their own
      // code, which the editor reads as nothing but the release of its queue.
      applyParameter(code, p);
      return reply(code, none);
  }
}

}  // namespace sim
