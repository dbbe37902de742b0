#pragma once
// Where the window stands with the processor, and the pending operation that
// the next acknowledgement continues.

#include <cstdint>

// Offline -> Scanning -> Handshake (code 16 sent) -> Linked (16 answered, 19
// sent) -> Online (model accepted, 44 sent) -> LockPrompt or Reading -> Ready
// (the model is shown and the level poll runs).
enum class ConnectionState { Offline, Scanning, Handshake, Linked, Online, LockPrompt, Reading, Ready };

const char* ConnectionStateName(ConnectionState state);

// Values of AckState: what the next acknowledgement (reply code 1) does.
namespace ack {
constexpr int None = 0;
constexpr int AckRecall = 1;
constexpr int AckStoreName = 2;
constexpr int AckFactoryReset = 3;
constexpr int AckSelectPreset = 4;
constexpr int AckWriteHeader = 5;
constexpr int AckReread = 6;
constexpr int AckUnlockPrompt = 8;
constexpr int AckStore = 9;
constexpr int AckDownloadReset = 10;
}  // namespace ack
