#pragma once
// Values shared by the three link workers and what sets them apart.

#include <cstddef>
#include <cstdint>
#include <string>

namespace models {
struct ModelParams;
}

namespace devlink {

enum class LinkKind { Usb, Net, Serial };

constexpr int kKeepAliveIntervalMs = 2000;
constexpr int kInitialReplyTimeoutMs = 800;
constexpr int kInitialResendLimit = 2;
constexpr int kStopWaitMs = 5000;

constexpr uint16_t kUsbVendorId = 0x0168;
constexpr uint16_t kUsbProductId = 0x0821;
constexpr uint16_t kTcpPort = 9761;
constexpr int kSerialBaud = 115200;

// Codes of the dead-link error; the numbers are those the window has always used.
enum class LinkErrorCode : int {
  NoReply = 0,       // no reply after the resends and the silent time-outs
  DeviceGone = 1,    // port, HID device or socket went away
  StopTimedOut = 5,  // the worker thread did not end within the stop wait
  WaitFailed = 6,    // waiting for events failed
};

struct LinkError {
  LinkErrorCode code;
  uint8_t deviceId;     // ID byte of the unanswered frame (NoReply), else 0
  uint64_t generation;  // the worker that reported it; a closed worker's error is stale
};

// The differences between the workers (and, for the network worker, the models).
struct LinkRules {
  LinkKind kind = LinkKind::Usb;
  // Time-outs that pass silently after the resend limit before the error.
  int silentTimeouts = 4;
  // Reply time-out the idle keep-alive sets before it goes out.
  int keepAliveReplyTimeoutMs = 5000;
  // USB and TCP trace every write, resends included; the serial worker traces
  // a frame once, when it is handed to the transmitter, and each completed reply.
  bool traceResends = true;
  std::string writePrefix;    // "USB W 00  ", "NET W ", "COM W "
  std::string receivePrefix;  // per received chunk: "USB R 00  ", "NET R "; empty for serial
  std::string replyPrefix;    // per completed reply: "COM R " for serial, else empty
  // Serial: a page change may ask for one more write of the last frame.
  bool forcedResend = false;
  // TCP: a short read that is no frame start makes the last frame go out again.
  bool shortReadResend = false;

  static LinkRules For(LinkKind kind, const models::ModelParams& model);
};

// Silent time-outs of the USB worker in every model.
constexpr int kUsbSilentTimeouts = 4;
// A TCP read this short that starts no frame is the processor asking again.
constexpr std::size_t kShortReadBytes = 5;
constexpr const char* kNetResendPrefix = "NET RW ";

enum class WriteResult { Ok, Dropped, Gone };

}  // namespace devlink
