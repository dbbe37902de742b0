/*
 * Turns a link kind into the rules one engine runs by: each case sets what differs, and a field it
 * leaves alone keeps its default from LinkRules.
 */
#include "comm/link/LinkTypes.h"
#include "models/ModelParams.h"

namespace devlink {

LinkRules LinkRules::For(LinkKind kind, const models::ModelParams& model) {
  LinkRules r;
  r.kind = kind;
  switch (kind) {
    case LinkKind::Usb:
      r.silentTimeouts = kUsbSilentTimeouts;
      r.writePrefix = "USB W 00  ";
      r.receivePrefix = "USB R 00  ";
      break;
    case LinkKind::Net:
      // The one value here taken from the model.
      r.silentTimeouts = model.netSilentTimeouts;
      r.writePrefix = "NET W ";
      r.receivePrefix = "NET R ";
      r.shortReadResend = true;
      break;
    case LinkKind::Serial:
      r.silentTimeouts = 0;
      r.keepAliveReplyTimeoutMs = 2000;
      r.traceResends = false;
      r.writePrefix = "COM W ";
      r.replyPrefix = "COM R ";
      r.forcedResend = true;
      break;
  }
  return r;
}

}  // namespace devlink
