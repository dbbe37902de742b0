#pragma once
// Reply time-out and resend limit of the open worker in each phase of a
// connection, by link kind and model.

#include "comm/link/LinkTypes.h"
#include "models/ModelParams.h"

struct LinkSetting {
  int replyTimeoutMs;
  int resendLimit;
};

// While waiting for the answer to code 16: a quick USB probe with resends; the
// network and serial links get one long try each.
LinkSetting HandshakeSetting(devlink::LinkKind kind, const models::ModelParams& model);
// From the answer to code 16 on (model query onward).
constexpr LinkSetting kLinkedSetting{5000, 1};
// After the model is accepted (lock status onward); the resend limit stays.
int AcceptedReplyTimeoutMs(devlink::LinkKind kind);
// Reply time-outs the transfer chains set.
constexpr int kTransferReplyTimeoutMs = 5000;
constexpr int kStoreReplyTimeoutMs = 10000;
