/*
 * Probes for the processor's device and keeps the device and engine in step: the device opens
 * before the engine and stops after it, since the engine's thread writes through it.
 */
#include "comm/link/LUsbProc.h"

namespace devlink {

UsbPresence ProbeUsb(HidBackend& backend) {
  const auto list = backend.Enumerate(kUsbVendorId, kUsbProductId);
  if (list.empty()) return UsbPresence::Absent;
  // NoAccess needs a permission refusal from every listed device. A handle opened here is closed
  // again as soon as the condition is evaluated.
  for (const auto& info : list) {
    HidOpenError err;
    if (backend.Open(info.path, err)) return UsbPresence::Present;
    if (err != HidOpenError::NoPermission) return UsbPresence::Present;  // busy or odd: let the open tell
  }
  return UsbPresence::NoAccess;
}

LUsbProc::LUsbProc(LinkOwner& owner, HidBackend& backend, const models::ModelParams& model)
    : UsbTransportHolder(backend), LinkWorker(LinkKind::Usb, model, usb, owner) {}

LUsbProc::~LUsbProc() { Close(); }

bool LUsbProc::Open() {
  if (engine_.IsOpen()) return false;
  openError_ = usb.OpenFirst();
  if (openError_ != HidOpenError::None) return false;
  if (!engine_.Open()) {
    usb.Stop();
    return false;
  }
  // Started last, because the engine drops bytes that arrive before it is open.
  usb.StartReader(engine_);
  return true;
}

void LUsbProc::Close() {
  engine_.Close();
  usb.Stop();
}

}  // namespace devlink
