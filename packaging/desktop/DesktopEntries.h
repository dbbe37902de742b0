#pragma once
// The desktop entry and the AppStream metainfo of each program, made from its
// model, so that the three can be installed side by side.

#include <string>

#include "models/ModelParams.h"

namespace packaging {

// `bindir` is where the program is installed, `icon` the icon's theme name.
std::string DesktopEntry(const models::ModelParams& model, const std::string& bindir, const std::string& icon);
std::string MetaInfo(const models::ModelParams& model);

}  // namespace packaging
