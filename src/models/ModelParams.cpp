#include "models/ModelParams.h"

#include <algorithm>

namespace models {

// With three inputs and six outputs, channel 2 gives "InC", channel 3 "Out1", and -1 or 9 an empty
// string.
std::string ModelParams::channelSuffix(int c) const {
  if (isInput(c)) return std::string("In") + char('A' + c);
  if (isOutput(c)) return "Out" + std::to_string(c - nIn + 1);
  return {};
}

std::string ModelParams::desktopId() const {
  // A component name takes no '-'.
  std::string name(programName);
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return std::string(kDesktopIdPrefix) + name;
}

const ModelParams& Ht5511() {
  // The values are matched to the fields by position, so their order must follow the struct's.
  // Position arrays longer than the model's channel count are filled with zeros.
  static const ModelParams p{ModelId::HT5511, "HT5511", 2, 4,
                             "HT5511 DSP Processor Editor V1.0",
                             "HT5511 DSP Processor Editor V1.0",
                             "rm7011-editor", 10, 1000, 4,
                             {4, 5, {38, 142}, {2, 59, 116, 173}, 514, 534, 466, 186}};
  return p;
}

const ModelParams& Ht5522() {
  static const ModelParams p{ModelId::HT5522, "HT5522", 3, 6,
                             "HT5522 DSP Processor Editor V1.0",
                             "HT5522 DSP Processor Editor V1.0",
                             "rm7022-editor", 15, 1000, 4,
                             {4, 7, {31, 103, 175}, {0, 41, 83, 124, 166, 206}, 514, 462, 430, 258}};
  return p;
}

const ModelParams& Ht5533() {
  static const ModelParams p{ModelId::HT5533, "HT5533", 4, 8,
                             "KORVAN VTR62 DSP PROCESSOR Editor V1.0",
                             "HT5533 DSP Processor Editor V1.0",
                             "rm7033-editor", 20, 100, 0,
                             {5, 8, {16, 76, 138, 199}, {0, 31, 61, 91, 121, 156, 182, 209}, 508, 390, 394, 330}};
  return p;
}

const ModelParams& Model(ModelId id) {
  switch (id) {
    case ModelId::HT5511: return Ht5511();
    case ModelId::HT5533: return Ht5533();
    // Leaves the switch for the final return, which also serves an id outside the enumeration.
    case ModelId::HT5522: break;
  }
  return Ht5522();
}

int LargestFileSize() {
  int largest = 0;
  for (const ModelParams* m : {&Ht5511(), &Ht5522(), &Ht5533()})
    largest = std::max({largest, m->presetFileSize(), m->unitFileSize()});
  return largest;
}

}  // namespace models
