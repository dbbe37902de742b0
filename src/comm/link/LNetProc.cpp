/*
 * Runs the engine over a transport it only refers to, so the socket must outlive this object.
 */
#include "comm/link/LNetProc.h"

namespace devlink {

LNetProc::LNetProc(LinkOwner& owner, LinkTransport& socket, const models::ModelParams& model)
    : LinkWorker(LinkKind::Net, model, socket, owner) {}

LNetProc::~LNetProc() { Close(); }

}  // namespace devlink
