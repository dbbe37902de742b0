/*
 * Turns channel and band numbers into byte offsets: a 16-byte head, the input blocks, the output
 * blocks, then a tail of 16-bit words. Channels count the inputs first and the outputs after them,
 * so c alone decides which block layout applies. No offset is range-checked here; callers validate
 * c and b first.
 */
#pragma once
// Byte offsets inside the preset image of one model.

#include "models/ModelParams.h"

struct ImageLayout {
  // InputBlock
  static constexpr int kInputBlockSize = 78;
  // Eight 6-byte bands fill offsets 16 to 63, ending where the crossover starts.
  static constexpr int kInName = 0, kInGate = 8, kInBands = 16, kInCrossover = 64, kInGain = 70,
                       kInPolarity = 72, kInDelay = 74, kInLink = 76;
  static constexpr int kInBandCount = 8;
  // OutputBlock
  static constexpr int kOutputBlockSize = 86;
  static constexpr int kOutName = 0, kOutRoute = 8, kOutCrossover = 10, kOutBands = 16, kOutComp = 70,
                       kOutGain = 78, kOutPolarity = 80, kOutDelay = 82, kOutLink = 84;
  static constexpr int kOutBandCount = 9;
  static constexpr int kNameOffset = 2;
  static constexpr int kNameSize = 14;
  static constexpr int kChannelNameSize = 8;

  explicit ImageLayout(const models::ModelParams& p) : m(p) {}

  int size() const { return m.imageSize(); }
  // Input 2 starts at 16 + 78 * 2 = 172.
  int block(int c) const {
    return m.isInput(c) ? 16 + kInputBlockSize * c : m.firstOutputBlockOffset() + kOutputBlockSize * (c - m.nIn);
  }
  int bandCount(int c) const { return m.isInput(c) ? kInBandCount : kOutBandCount; }
  int name(int c) const { return block(c); }
  // Band 3 of input 2 lies at 172 + 16 + 6 * 3 = 206.
  int band(int c, int b) const { return block(c) + (m.isInput(c) ? kInBands : kOutBands) + 6 * b; }
  int crossover(int c) const { return block(c) + (m.isInput(c) ? kInCrossover : kOutCrossover); }
  int gain(int c) const { return block(c) + (m.isInput(c) ? kInGain : kOutGain); }
  int polarity(int c) const { return block(c) + (m.isInput(c) ? kInPolarity : kOutPolarity); }
  int delay(int c) const { return block(c) + (m.isInput(c) ? kInDelay : kOutDelay); }
  int link(int c) const { return block(c) + (m.isInput(c) ? kInLink : kOutLink); }
  int gate(int c) const { return block(c) + kInGate; }    // inputs only
  int route(int c) const { return block(c) + kOutRoute; } // outputs only
  int comp(int c) const { return block(c) + kOutComp; }   // outputs only

  int tail() const { return m.tailOffset(); }
  int inputMute() const { return tail(); }
  int outputMute() const { return tail() + 2; }
  int mute(int c) const { return m.isInput(c) ? inputMute() : outputMute(); }
  // One word per channel after the two mute words, so testMode moves with the channel count: 12
  // channels put it at tail + 28.
  int bandBypass(int c) const { return tail() + 4 + 2 * c; }
  int testMode() const { return tail() + 4 + 2 * m.channels(); }
  int testFreq() const { return testMode() + 2; }
  int delayUnit() const { return testMode() + 4; }
  int inputEqBypass() const { return testMode() + 6; }
  int outputEqBypass() const { return testMode() + 8; }
  int eqBypass(int c) const { return m.isInput(c) ? inputEqBypass() : outputEqBypass(); }

  // Side-relative index of a channel and the mask of all channels of its side.
  int sideIndex(int c) const { return m.isInput(c) ? c : c - m.nIn; }
  int sideFirst(int c) const { return m.isInput(c) ? 0 : m.nIn; }
  int sideCount(int c) const { return m.isInput(c) ? m.nIn : m.nOut; }
  // Four channels give 0xF. The shift needs a side of fewer than 32 channels.
  unsigned sideMask(int c) const { return (1u << sideCount(c)) - 1; }

  // Held by reference, so the parameters must outlive the layout.
  const models::ModelParams& m;
};
