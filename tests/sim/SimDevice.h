#pragma once
// A simulated processor: it speaks the frame protocol, answers every request
// the editor makes and keeps the unit's state (current program, 30 stored
// presets with names, memory header, operation lock, levels), so that a read
// shows an earlier edit. Fault knobs make it slow, silent, lossy or wrong.
// Thread-safe: transports call it from their own threads, tests from theirs.

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "comm/model/LUnitControl.h"
#include "models/ModelParams.h"

namespace sim {

using Bytes = std::vector<uint8_t>;

struct Faults {
  int replyDelayMs = 0;     // every reply waits this long
  bool silent = false;      // no replies at all
  int dropEveryNth = 0;     // the Nth, 2Nth, ... reply is not sent (0: none)
  int splitBytes = 0;       // TCP: replies go out in segments of this many bytes
  int replyDeviceId = -1;   // reply with this device ID instead of the own
  bool wrongChecksum = false;
  bool zeroLength = false;  // replies carry a length byte of 0
  uint8_t shortReplyCode = 0;  // replies of this code lose their last payload byte (0: none)
  int nameIndexShift = 0;      // reply 41 reports its index plus this
  int blockNumberShift = 0;    // reply 36 reports its block number plus this
  // From the silenceAtNth-th frame of code silenceAtCode on (counted from when
  // the faults were set), nothing is answered any more: a processor that dies
  // in the middle of a transfer.
  uint8_t silenceAtCode = 0;
  int silenceAtNth = 1;
  // After this many answers (counted from when the faults were set) nothing is
  // answered any more, and the transport writes one byte that starts no frame
  // every trickleEveryMs: a peer that keeps the line busy but never answers.
  // -1: no trickle.
  int trickleAfter = -1;
  int trickleEveryMs = 500;
  // The wrongAtNth-th request of code wrongAtCode (counted from when the faults
  // were set) is taken but answered with a bare reply of code wrongReplyCode,
  // an acknowledgement unless said otherwise (0: no such fault).
  uint8_t wrongAtCode = 0;
  int wrongAtNth = 1;
  uint8_t wrongReplyCode = 1;
};

// The byte a trickling peer writes: no frame starts with it.
constexpr uint8_t kTrickleByte = 0xEE;

// When a trickling peer's next byte is due, for a transport's wait loop. The
// first byte goes out one interval after the peer fell silent.
class TrickleClock {
 public:
  // How long the loop may wait (at most `idleMs`) under the device's interval
  // (0: not trickling).
  int WaitMs(int intervalMs, int idleMs);
  // True when a byte is due now; the next is then due one interval later.
  bool Due(int intervalMs);

 private:
  bool armed_ = false;
  std::chrono::steady_clock::time_point next_{};
};

class SimDevice {
 public:
  static constexpr int kPresets = 30;

  explicit SimDevice(const models::ModelParams& model, uint8_t deviceId = 1);
  ~SimDevice();

  // Bytes from the editor, in any pieces; returns the replies to send, with
  // every fault but delay, split and hang-up already applied.
  std::vector<Bytes> OnBytes(const uint8_t* data, std::size_t n);

  void SetFaults(const Faults& f);
  Faults GetFaults() const;
  // The interval at which the transport writes kTrickleByte, once the peer has
  // fallen to trickling; 0 while it answers.
  int TrickleIntervalMs() const;
  void SetDeviceId(uint8_t id);
  uint8_t DeviceId() const;
  // Reply 19; by default the model code, " V010" and a build note.
  void SetVersionText(const std::string& text);
  void SetLock(bool locked, const std::array<uint8_t, 4>& password);
  bool Locked() const;
  std::array<uint8_t, 4> Password() const;
  // The 37 bytes of reply 64.
  void SetLevels(const Bytes& payload);
  // Every slot at `db` dBFS, limiter mask `limiters`.
  static Bytes LevelPayload(float db, uint8_t limiters = 0);
  // Slot s (0..3 InA..InD, 4..11 Out1..Out8) at db[s] dBFS.
  static Bytes LevelPayload(const std::array<float, 12>& db, uint8_t limiters = 0);
  // The limiter mask alone (bit o: Out(o+1)'s limiter acts), the levels kept.
  void SetLimiters(uint8_t mask);
  Bytes Levels() const;

  // State, as copies.
  Bytes Image() const;
  void SetImage(const Bytes& image);
  int CurrentPreset() const;
  void SetCurrentPreset(int presetNumber);  // 0 = the factory program
  bool PresetStored(int presetNumber) const;  // 1..30
  Bytes StoredPreset(int presetNumber) const;
  void StorePreset(int presetNumber, const Bytes& image);  // as a store would
  std::array<uint8_t, LUnitControl::kEepromHeaderSize> Header() const;
  void SetHeader(const std::array<uint8_t, LUnitControl::kEepromHeaderSize>& header);
  // Restarts (code 4) since it was made.
  int Restarts() const;
  // A view of the current program through the unit model's getters.
  template <typename F>
  auto WithUnit(F&& f) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return f(static_cast<const LUnitControl&>(*unit_));
  }

  // Log of every well-formed frame received, in order.
  std::vector<Bytes> Received() const;
  // When each frame of the log was complete (benchmarks time the wire with it).
  std::vector<std::chrono::steady_clock::time_point> ReceiveTimes() const;
  std::vector<Bytes> ReceivedWithCode(uint8_t code) const;
  std::size_t ReceivedCount() const;
  // Waits until at least `count` frames have been received.
  bool WaitForReceived(std::size_t count, std::chrono::milliseconds timeout) const;
  void ClearLog();

  const models::ModelParams& Model() const { return model_; }

 private:
  struct NullHost;
  Bytes handle(uint8_t code, const Bytes& p, bool& answer);
  void applyParameter(uint8_t code, const Bytes& p);
  Bytes reply(uint8_t code, const Bytes& payload) const;
  Bytes block(const Bytes& image, int n) const;

  const models::ModelParams& model_;
  mutable std::mutex mutex_;
  mutable std::condition_variable logCv_;
  std::unique_ptr<NullHost> host_;
  std::unique_ptr<LUnitControl> unit_;
  uint8_t deviceId_;
  Faults faults_;
  std::string version_;
  bool locked_ = false;
  std::array<uint8_t, 4> password_{'8', '3', '0', '5'};
  Bytes levels_;
  std::array<Bytes, kPresets> stored_;
  std::array<bool, kPresets> present_{};
  std::array<uint8_t, LUnitControl::kEepromHeaderSize> header_{};
  int currentPreset_ = 0;
  int selectedPreset_ = 0;
  Bytes rx_;
  std::vector<Bytes> log_;
  std::vector<std::chrono::steady_clock::time_point> logTimes_;
  long replies_ = 0;
  int silenceCount_ = 0;  // frames of the silencing code since the faults were set
  bool silenced_ = false;
  int answers_ = 0;     // replies sent since the faults were set
  int wrongCount_ = 0;  // frames of the code answered wrongly since the faults were set
  int restarts_ = 0;
};

}  // namespace sim
