#pragma once
// The start-up splash: the product name, "Ver 1.0" and "Loading Program....",
// shown while the main window is created and closed when it is shown.

#include <QPixmap>

#include "models/ModelParams.h"

QPixmap SplashPicture(const models::ModelParams& model);
