#pragma once
// What the builders of the window's blocks share: the model whose channels
// they build and the layout every control that follows the window's size
// registers its rule with.

#include <QString>

#include "mainwindow/WindowLayout.h"
#include "models/ModelParams.h"

namespace form {

struct FormContext {
  const models::ModelParams& model;
  WindowLayout& layout;

  QString Suffix(int c) const { return QString::fromStdString(model.channelSuffix(c)); }
  // "InA" -> "A", "Out3" -> "3": the letter or digit of a channel.
  QString Mark(int c) const {
    return model.isInput(c) ? QString(QChar('A' + c)) : QString::number(c - model.nIn + 1);
  }
  // prefix + the channel's suffix.
  QString Name(const char* prefix, int c) const { return QString::fromLatin1(prefix) + Suffix(c); }
};

}  // namespace form
