#pragma once
// When a waiting replaceable frame may give way to a newer one.
//
// The candidate is the last waiting frame before any replaceable level requests
// and keep-alives at the end of the queue (they carry no setting, so the level
// poll does not make a drag queue up one frame a poll). It gives way only to a
// frame of the same code aimed at the same target: the channel byte of the
// parameter codes, channel and band of an EQ band. So a drag of one channel
// sends only its newest value, while an edit of one channel never erases a
// waiting edit of another.

#include "comm/protocol/LCmd.h"

namespace devlink {

// Number of leading payload bytes that name what a frame of this code changes.
int ReplaceTargetBytes(uint8_t code);

// True when `newer` supersedes `waiting` (both encoded frames).
bool Supersedes(const BSTM& waiting, const BSTM& newer);

// A level request or keep-alive: a frame that asks and sets nothing.
bool IsPollFrame(const BSTM& frame);

}  // namespace devlink
