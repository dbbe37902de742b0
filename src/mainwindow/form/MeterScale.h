#pragma once
// The dB scale beside the meter of the channel a Comp or Gate page shows: a
// label at the lower edge of each segment with the level that lights it,
// moving down with the bar as the window grows (the k-th label from the top
// of N by k x t / N), so each stays at its segment's edge.

#include <QPoint>
#include <QString>
#include <QStringList>

#include "mainwindow/form/FormContext.h"

class QWidget;

namespace form {

// Top to bottom: "0", "-3", ... "-65".
QStringList InputScaleTexts();
QStringList OutputScaleTexts();

// Labels prefix + 1 .. prefix + N at the right of a bar whose top is
// `barTopLeft`'s y and whose height at the base size is barHeight.
void BuildMeterScale(const FormContext& ctx, QWidget* parent, const QString& prefix, const QStringList& texts,
                     QPoint barTopLeft, int barHeight);

}  // namespace form
