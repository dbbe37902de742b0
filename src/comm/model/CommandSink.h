#pragma once
// Where a request goes that no unit-model setter makes (an EQ reset's burst,
// the EQ bypass switch, a channel copy, the keep-alive after a link change):
// the side that owns the link builds the frame and queues it. The editors
// reach the link only through this.

#include <cstdint>

class LCmd;

class CommandSink {
 public:
  virtual ~CommandSink() = default;
  // Encode and queue one request; append 0 lets a waiting frame of the same kind be replaced.
  virtual void SendCommand(const LCmd& command, int append) = 0;
  // The device ID the requests are addressed to.
  virtual uint8_t GetDeviceId() const = 0;
  // The processor answered the link request: requests reach it.
  virtual bool IsLinked() const = 0;
};
