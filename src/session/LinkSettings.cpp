#include "session/LinkSettings.h"

LinkSetting HandshakeSetting(devlink::LinkKind kind, const models::ModelParams& model) {
  switch (kind) {
    case devlink::LinkKind::Usb: return {100, 3};
    case devlink::LinkKind::Net: return {4000, 0};
    case devlink::LinkKind::Serial: return {model.serialHandshakeTimeoutMs, 0};
  }
  return {1000, 0};
}

int AcceptedReplyTimeoutMs(devlink::LinkKind kind) { return kind == devlink::LinkKind::Usb ? 5000 : 1000; }

