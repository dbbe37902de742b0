/*
 * Compares the start of the reply with the model code first and the version prefix second, so
 * another model gives WrongUnit rather than WrongVersion; text after the prefix is ignored.
 */
#include "comm/protocol/VersionCheck.h"

#include <string>

VersionCheck CheckVersionReply(const std::vector<uint8_t>& payload, const models::ModelParams& model) {
  const std::string text(payload.begin(), payload.end());
  const std::string code(model.code);
  if (text.compare(0, code.size(), code) != 0 || text.size() < code.size()) return VersionCheck::WrongUnit;
  const std::string version = model.versionPrefix();  // "HT5522 V010"
  if (text.size() < version.size() || text.compare(0, version.size(), version) != 0) return VersionCheck::WrongVersion;
  return VersionCheck::Accepted;
}
