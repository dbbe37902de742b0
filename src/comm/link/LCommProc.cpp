/*
 * Ties the port to the engine's life: it opens first and closes last, because the worker thread
 * uses it until the engine has stopped.
 */
#include "comm/link/LCommProc.h"

namespace devlink {

LCommProc::LCommProc(LinkOwner& owner, const models::ModelParams& model)
    : LinkWorker(LinkKind::Serial, model, port, owner) {}

LCommProc::~LCommProc() { Close(); }

bool LCommProc::Open(const std::string& path, const SerialSettings& settings) {
  if (engine_.IsOpen() || port.IsOpen()) return false;
  if (!port.Open(path, settings)) return false;
  // Reopening after Close ends here, as an engine opens only once.
  if (!engine_.Open()) {
    port.Close();
    return false;
  }
  return true;
}

void LCommProc::Close() {
  engine_.Close();
  port.Close();
}

}  // namespace devlink
