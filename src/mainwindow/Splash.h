#pragma once
// The start-up splash: the product name, "Ver 1.0" and "Loading Program....",
// shown while the main window is created and closed when it is shown.

#include <QPixmap>

#include "models/ModelParams.h"

class QSplashScreen;
class QWidget;

QPixmap SplashPicture(const models::ModelParams& model);

// The splash of `model`, shown; it deletes itself once it is closed, and with
// it its picture and its window's image (half a megabyte each).
QSplashScreen* ShowSplash(const models::ModelParams& model);

// Closes the splash once the shown window is on the screen (at the latest a
// second later), from the event loop: QSplashScreen::finish would wait for
// that in a loop that sleeps 10 ms at a time, holding back the window's first
// paint.
void CloseSplashWhenShown(QSplashScreen& splash, QWidget& window);
