#pragma once
// The USB link worker: the processor's HID device and the shared engine.

#include "comm/link/HidBackend.h"
#include "comm/link/LinkWorker.h"
#include "comm/link/UsbTransport.h"

namespace devlink {

namespace detail {
// Built before the worker base, so the engine's transport exists first.
struct UsbTransportHolder {
  explicit UsbTransportHolder(HidBackend& backend) : usb(backend) {}
  UsbTransport usb;
};
}  // namespace detail

enum class UsbPresence { Absent, Present, NoAccess };

// Whether the processor's HID device is attached, and whether it can be opened.
UsbPresence ProbeUsb(HidBackend& backend);

class LUsbProc : private detail::UsbTransportHolder, public LinkWorker {
 public:
  LUsbProc(LinkOwner& owner, HidBackend& backend, const models::ModelParams& model);
  ~LUsbProc() override;

  // Opens the first processor device. False when none is attached, it cannot
  // be opened (OpenError tells which) or the worker was opened before.
  bool Open();
  HidOpenError OpenError() const { return openError_; }
  void Close() override;

 private:
  HidOpenError openError_ = HidOpenError::None;
};

}  // namespace devlink
