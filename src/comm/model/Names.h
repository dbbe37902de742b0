#pragma once
// Preset and channel names are fixed-size byte fields, never C strings. Bytes
// are taken literally (the GUI converts text to and from Latin-1, so every byte
// read from a processor or a file comes back unchanged).

#include <string>
#include <string_view>

#include "comm/model/Records.h"

// First 14 bytes, padded with blanks.
PresetName MakePresetName(std::string_view bytes);
// First 8 bytes, padded with zero bytes.
ChannelName MakeChannelName(std::string_view bytes);

std::string NameBytes(const PresetName& name);
// Up to the first zero byte.
std::string NameBytes(const ChannelName& name);
// Without trailing blanks and carriage returns, as the name dialog shows it.
std::string TrimmedName(const PresetName& name);
