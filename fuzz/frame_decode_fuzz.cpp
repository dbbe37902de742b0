// Arbitrary bytes as a received frame: the decoder never reads past its vector
// and a re-encoded well-formed frame decodes to the same command.
#include <cstdlib>

#include "comm/protocol/LCmd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const BSTM frame(data, data + size);
  const LCmd c(frame);
  if (c.GetCmdDeviceId() != 0) {
    if (c.GetCmdPayload().size() + 9 != size) std::abort();
    BSTM again = BuildFrame(c);
    again[2] = c.GetCmdDeviceId();
    const LCmd back(again);
    if (back.GetCmdPayload() != c.GetCmdPayload() || back.GetCmdCode() != c.GetCmdCode()) std::abort();
  }
  return 0;
}
