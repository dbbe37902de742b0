#pragma once
// Preset (.prs) and unit (.unt) files: a path in, a result out; no dialogs.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/files/FileIo.h"
#include "comm/model/LUnitControl.h"
#include "models/ModelParams.h"

enum class FileReadError { None, CannotOpen, NotRegular, TooLarge, WrongSize, WrongMagic, Damaged };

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
// At least 34 + 30 S bytes beginning with the model's magic; every present
// record (byte 1 = 0xFF) must lie wholly inside the file and record k must carry
// k + 1 in its byte 0, or the file is Damaged. An absent record may be cut short
// (the smallest file accepted ends inside its last record).
UnitFileData ParseUnitFile(const std::vector<uint8_t>& file, const models::ModelParams& model);
UnitFileData ReadUnitFile(const std::string& path, const models::ModelParams& model);

// The 31 staging records a download sends from (S + 10 bytes each): slot k holds
// record k of the file followed by its CR LF, bytes past the end of the file
// counting as zero, then zero padding; slot 30 stays zero. The file is the one
// ParseUnitFile accepted.
std::vector<std::vector<uint8_t>> DownloadStaging(const std::vector<uint8_t>& file, const models::ModelParams& model);
