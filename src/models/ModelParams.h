#pragma once
// The processor models the editor is built for. Each deliverable picks one of
// these; every size, offset, block count and title elsewhere is derived from it.

#include <array>
#include <string>
#include <string_view>

namespace models {

// The window's layout data that differs by model (pixels; t is the window's
// height above its base size).
struct WindowLayoutData {
  // Rows of the Delay page move down as the window grows: input row i by
  // (i + 1) * (t / inputRowDivisor), output row o by
  // (o + 1) * (t / delayOutputRowDivisor).
  int inputRowDivisor;
  int delayOutputRowDivisor;
  // Routing lines: where input i's lines start and output j's end at the base
  // size, from the top of the line box. The Matrix page's rows follow them.
  std::array<int, 4> matrixInputY;
  std::array<int, 8> matrixOutputY;
  // The line box is H - this tall.
  int matrixBoxHeightOffset;
  // The rows of overlay toggles above the response plots: a channel page's
  // row and the Gain page's input row begin at h + this (they keep their
  // place relative to the centre), the Gain page's output row at W - this.
  // Each row ends just short of what lies right of it at the base size.
  int overlayChannelLeft;
  int overlayGainInLeft;
  int overlayGainOutFromRight;
};

enum class ModelId { HT5511, HT5522, HT5533 };

struct ModelParams {
  ModelId id;
  std::string_view code;          // model code the processor reports and files carry
  int nIn;                        // inputs InA..
  int nOut;                       // outputs Out1..
  std::string_view appTitle;      // application title
  std::string_view windowCaption; // main window caption
  std::string_view programName;   // executable name
  int lastPresetBlock;            // last 50-byte block of a stored preset (codes 37, 40)
  int serialHandshakeTimeoutMs;   // serial worker's reply time-out while the link comes up
  int netSilentTimeouts;          // silent time-outs of the network worker after its resend limit
  WindowLayoutData window;        // layout data of the main window

  int channels() const { return nIn + nOut; }
  int imageSize() const { return 30 + 80 * nIn + 88 * nOut; }
  int firstOutputBlockOffset() const { return 16 + 78 * nIn; }
  int tailOffset() const { return 16 + 78 * nIn + 86 * nOut; }
  // Program blocks cover the whole image; the last block may run past its end.
  int lastProgramBlock() const { return (imageSize() + kBlockBytes - 1) / kBlockBytes - 1; }
  // Staging holds every block either transfer may send.
  int stagingBlocks() const { return lastProgramBlock() + 1; }
  int presetFileSize() const { return imageSize() + 6; }
  int unitFileSize() const { return 34 + 30 * (imageSize() + 2); }
  std::string magic() const { return "***" + std::string(code) + "V010***"; }
  std::string productName() const { return std::string(code) + " DSP Processor Editor"; }
  std::string versionPrefix() const { return std::string(code) + " V010"; }
  // The name of the program's desktop entry (without ".desktop") and of its
  // AppStream component: the desktop matches the program's windows to it.
  std::string desktopId() const;
  bool isInput(int c) const { return c >= 0 && c < nIn; }
  bool isOutput(int c) const { return c >= nIn && c < channels(); }
  bool isChannel(int c) const { return c >= 0 && c < channels(); }
  // "InA".."InD", "Out1".."Out8": the suffix of a channel's control names.
  std::string channelSuffix(int c) const;

  static constexpr int kBlockBytes = 50;
};

const ModelParams& Ht5511();
const ModelParams& Ht5522();
const ModelParams& Ht5533();
const ModelParams& Model(ModelId id);

// The largest file any of the programs writes (a unit file of the model with
// the most channels): nothing larger is ever read as a preset or unit file.
int LargestFileSize();

constexpr std::string_view kVersion = "V1.0";
// Reverse-domain prefix of the desktop entries and AppStream components.
constexpr std::string_view kDesktopIdPrefix = "org.dspeditor.";

}  // namespace models
