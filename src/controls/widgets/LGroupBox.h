#pragma once
// A framed panel with an optional caption, the base of composite controls.

#include <QGroupBox>

class LGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit LGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}
  explicit LGroupBox(const QString& caption, QWidget* parent = nullptr) : QGroupBox(caption, parent) {}
};
