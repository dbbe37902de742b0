#pragma once
// The level meters and limiter lamps of the window, each built with its
// segments, colours and bevel: input meters of nine segments, output meters
// of eight and one-segment lamps.

#include <QRect>
#include <QString>

class QWidget;
class LProgressBar;

namespace form {

enum class MeterKind { Input, Output, Lamp };

// A meter named `name` at `place`; `bevel` gives it the lowered outer bevel
// (the page-detail and overview meters of the Comp and Gate pages have none).
LProgressBar* BuildMeter(QWidget* parent, const QString& name, const QRect& place, MeterKind kind, bool bevel,
                         int tag = -1);

}  // namespace form
