/*
 * Converts between byte strings and the fixed-size name arrays, cutting long input and padding
 * short input.
 */
#include "comm/model/Names.h"

#include <algorithm>

PresetName MakePresetName(std::string_view bytes) {
  PresetName n;
  n.fill(' ');
  // 20 bytes in keep the first 14; 3 bytes in leave 11 blanks.
  std::copy_n(bytes.begin(), std::min(bytes.size(), n.size()), n.begin());
  return n;
}

ChannelName MakeChannelName(std::string_view bytes) {
  ChannelName n{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), n.size()), n.begin());
  return n;
}

std::string NameBytes(const PresetName& name) { return std::string(name.begin(), name.end()); }

std::string NameBytes(const ChannelName& name) {
  // Without a zero byte, end is name.end() and all eight bytes are returned.
  const auto end = std::find(name.begin(), name.end(), 0);
  return std::string(name.begin(), end);
}

std::string TrimmedName(const PresetName& name) {
  std::string s = NameBytes(name);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}
