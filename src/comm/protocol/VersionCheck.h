#pragma once
// The reply to code 19: its text must start with the model code, then " V010".

#include <cstdint>
#include <vector>

#include "models/ModelParams.h"

enum class VersionCheck { Accepted, WrongUnit, WrongVersion };

VersionCheck CheckVersionReply(const std::vector<uint8_t>& payload, const models::ModelParams& model);
