#pragma once
// The seams of a link worker: what carries its bytes and whom it reports to.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comm/link/LinkTypes.h"
#include "comm/protocol/LCmd.h"

namespace devlink {

// Writes the bytes of one frame. Called on the worker thread; must never wait
// for the user-interface thread.
class LinkTransport {
 public:
  virtual ~LinkTransport() = default;
  virtual WriteResult Write(const uint8_t* data, std::size_t n) = 0;

  // A transport that the worker reads itself (the serial port) names the
  // descriptor to poll for input; the others return -1 and push their bytes
  // into the engine from wherever they arrive.
  virtual int ReadFd() const { return -1; }

  // True when the bytes arrive on the owner's (user-interface) thread and a
  // write made there goes out at once without waiting (the TCP socket, which
  // belongs to that thread). The engine then handles each reply where its
  // bytes arrive and writes the frame it releases there too: a chain step
  // crosses no thread. A Write from any other thread must then only queue
  // the bytes for the owner's thread and never call back into the engine.
  virtual bool OwnerThreadIo() const { return false; }
  enum class ReadStatus { Ok, Gone };
  // Called on the worker thread when ReadFd is readable or reports a hang-up.
  virtual ReadStatus ReadAvailable(std::vector<uint8_t>& out) {
    (void)out;
    return ReadStatus::Ok;
  }
};

// A repeating timer of the user-interface thread. Start restarts it.
class UiTimer {
 public:
  virtual ~UiTimer() = default;
  virtual void Start(int intervalMs) = 0;
  virtual void Stop() = 0;
};

// The window side of a worker. Everything but PostToUi runs on the
// user-interface thread.
class LinkOwner {
 public:
  virtual ~LinkOwner() = default;
  // Expires when this owner is destroyed: work a worker posted for it and
  // delivers only later (a trace line, an error) is then dropped, whatever
  // queue it waits in.
  std::weak_ptr<const void> Lifeline() const { return lifeline_; }
  // Any thread: runs `task` on the user-interface thread soon. Never blocks and
  // never runs the task before returning.
  virtual void PostToUi(std::function<void()> task) = 0;
  // One complete reply, during which the worker waits (it sends and resends
  // nothing); `frame` is valid for the call only. Frames submitted meanwhile
  // go out after it returns. With an owner-thread transport it is called
  // right where the reply's bytes arrive.
  virtual void OnLinkFrame(const BSTM& frame, uint32_t elapsedMs) = 0;
  virtual void OnLinkError(const LinkError& error) = 0;
  virtual void OnLinkTrace(const std::string& line) = 0;
  // A user-interface timer whose expiry calls `onTimeout` on that thread.
  virtual std::unique_ptr<UiTimer> CreateUiTimer(std::function<void()> onTimeout) = 0;

 private:
  std::shared_ptr<const void> lifeline_ = std::make_shared<char>(0);
};

}  // namespace devlink
