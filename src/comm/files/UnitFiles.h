#pragma once
// Preset (.prs) and unit (.unt) files: a path in, a result out; no dialogs.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/files/FileIo.h"
#include "comm/model/LUnitControl.h"
#include "models/ModelParams.h"

enum class FileReadError { None, CannotOpen, TooLarge, WrongSize, WrongMagic, Damaged };

// Preset file: magic, image bytes 2 to S - 11, CR LF.
std::vector<uint8_t> BuildPresetFileBytes(const LUnitControl& unit);
FileWriteResult WritePresetFile(const std::string& path, const LUnitControl& unit);

struct PresetFileData {
  FileReadError error = FileReadError::None;
  std::vector<uint8_t> data;  // the file from offset 16 on, for ApplyPresetData
};
// Exactly S + 6 bytes beginning with the model's magic.
PresetFileData ParsePresetFile(const std::vector<uint8_t>& file, const models::ModelParams& model);
PresetFileData ReadPresetFile(const std::string& path, const models::ModelParams& model);

FileWriteResult WriteUnitFile(const std::string& path, const LUnitControl& unit);

struct UnitFileData {
  FileReadError error = FileReadError::None;
  std::array<uint8_t, LUnitControl::kEepromHeaderSize> header{};
  // Record k as in the file (S bytes: preset number, then image bytes 0 to S - 2);
  // present[k] when its slot marker (record byte 1) is 0xFF.
  std::vector<std::vector<uint8_t>> records;
  std::array<bool, LUnitControl::kStoredPresets> present{};
};
// The magic must match and every record must lie wholly inside the file; a file
// that lacks only its final CR LF is accepted.
UnitFileData ParseUnitFile(const std::vector<uint8_t>& file, const models::ModelParams& model);
UnitFileData ReadUnitFile(const std::string& path, const models::ModelParams& model);
