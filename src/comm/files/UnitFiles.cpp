#include "comm/files/UnitFiles.h"

#include <algorithm>

namespace {
bool StartsWithMagic(const std::vector<uint8_t>& file, const models::ModelParams& model) {
  const std::string magic = model.magic();
  return file.size() >= magic.size() && std::equal(magic.begin(), magic.end(), file.begin());
}
constexpr std::size_t kMagicSize = 16;
constexpr std::size_t kUnitHeaderEnd = kMagicSize + LUnitControl::kEepromHeaderSize;  // 34
}  // namespace

std::vector<uint8_t> BuildPresetFileBytes(const LUnitControl& unit) {
  std::vector<uint8_t> out = unit.GetPresetText();
  out.push_back(0x0D);
  out.push_back(0x0A);
  return out;
}

FileWriteResult WritePresetFile(const std::string& path, const LUnitControl& unit) {
  return WriteFileAtomically(path, BuildPresetFileBytes(unit));
}

PresetFileData ParsePresetFile(const std::vector<uint8_t>& file, const models::ModelParams& model) {
  PresetFileData r;
  if (file.size() != static_cast<std::size_t>(model.presetFileSize())) {
    r.error = FileReadError::WrongSize;
  } else if (!StartsWithMagic(file, model)) {
    r.error = FileReadError::WrongMagic;
  } else {
    // The tail keeps the closing CR LF: S + 6 bytes less the 16 of magic leave S - 10.
    r.data.assign(file.begin() + kMagicSize, file.end());
  }
  return r;
}

namespace {
FileReadError ErrorOf(ReadStatus s) {
  switch (s) {
    case ReadStatus::TooLarge: return FileReadError::TooLarge;
    case ReadStatus::NotRegular: return FileReadError::NotRegular;
    case ReadStatus::Ok:
    case ReadStatus::CannotOpen: break;
  }
  return FileReadError::CannotOpen;
}
}  // namespace

PresetFileData ReadPresetFile(const std::string& path, const models::ModelParams& model) {
  const FileBytes file = ReadFileBytes(path);
  if (file.status != ReadStatus::Ok) return {ErrorOf(file.status), {}};
  return ParsePresetFile(file.bytes, model);
}

FileWriteResult WriteUnitFile(const std::string& path, const LUnitControl& unit) {
  return WriteFileAtomically(path, unit.GetUnitFileBytes());
}

UnitFileData ParseUnitFile(const std::vector<uint8_t>& file, const models::ModelParams& model) {
  UnitFileData r;
  const std::size_t S = model.imageSize();
  // This is less than 30 whole records with their CR LF pairs need: the last record starts at 34 +
  // 29 (S + 2) and ends at 34 + 30 S + 58, so the smallest file accepted lacks its final 58 bytes.
  if (file.size() < kUnitHeaderEnd + 30 * S) {
    r.error = FileReadError::WrongSize;
    return r;
  }
  if (!StartsWithMagic(file, model)) {
    r.error = FileReadError::WrongMagic;
    return r;
  }
  std::copy(file.begin() + kMagicSize, file.begin() + kUnitHeaderEnd, r.header.begin());
  // An absent record cut off by the end of the file keeps this 0x64 fill.
  r.records.assign(LUnitControl::kStoredPresets, std::vector<uint8_t>(S, 0x64));
  for (int k = 0; k < LUnitControl::kStoredPresets; ++k) {
    const std::size_t start = kUnitHeaderEnd + k * (S + 2);
    const bool marked = start + 1 < file.size() && file[start + 1] == LUnitControl::kPresetUsedMarker;
    const bool whole = start + S <= file.size();
    if (!marked) {
      if (whole) r.records[k].assign(file.begin() + start, file.begin() + start + S);
      continue;
    }
    // A record that says it is present must be there whole and under its own number.
    if (!whole || file[start] != k + 1) {
      // One bad record rejects the whole file. The header and the present flags of earlier records
      // stay set, so error must be tested before they are used.
      r.error = FileReadError::Damaged;
      r.records.clear();
      return r;
    }
    r.records[k].assign(file.begin() + start, file.begin() + start + S);
    r.present[k] = true;
  }
  return r;
}

UnitFileData ReadUnitFile(const std::string& path, const models::ModelParams& model) {
  const FileBytes file = ReadFileBytes(path);
  if (file.status != ReadStatus::Ok) {
    UnitFileData r;
    r.error = ErrorOf(file.status);
    return r;
  }
  return ParseUnitFile(file.bytes, model);
}

std::vector<std::vector<uint8_t>> DownloadStaging(const std::vector<uint8_t>& file, const models::ModelParams& model) {
  const std::size_t S = model.imageSize();
  std::vector<std::vector<uint8_t>> slots(LUnitControl::kStoredPresets + 1,
                                          std::vector<uint8_t>(S + 1 + LUnitControl::kStoredRecordSpare, 0));
  for (int k = 0; k < LUnitControl::kStoredPresets; ++k) {
    const std::size_t start = kUnitHeaderEnd + k * (S + 2);
    // S + 2 takes the record's CR LF along, and the second test leaves the zero fill where the
    // file ends early. Neither magic nor record numbers are checked here, so the file must have
    // passed ParseUnitFile first.
    for (std::size_t i = 0; i < S + 2 && start + i < file.size(); ++i) slots[k][i] = file[start + i];
  }
  return slots;
}
