/*
 * Collects trace lines in a fixed-width list while the window is visible, drops the oldest at the
 * limit, and signals each show and hide so the sender can start and stop.
 */
#include "dialogs/TfmHidData.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "dialogs/DialogLook.h"

TfmHidData::TfmHidData(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmHidData"));
  ApplyWindowLook(this);
  SetTitleButtons(this, TitleButtons::Close);
  setWindowTitle(QStringLiteral("Hid Data"));
  hbHidData = new QListWidget(this);
  hbHidData->setObjectName(QStringLiteral("hbHidData"));
  hbHidData->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Lets the view measure one item for all, which matters with thousands of lines.
  hbHidData->setUniformItemSizes(true);
  bnClear = new QPushButton(QStringLiteral("Clear"), this);
  bnClear->setObjectName(QStringLiteral("bnClear"));
  connect(bnClear, &QPushButton::clicked, hbHidData, &QListWidget::clear);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnClear);
  auto* box = new QVBoxLayout(this);
  box->addWidget(hbHidData, 1);
  box->addLayout(buttons);
  resize(720, 420);
}

void TfmHidData::AddLine(const QString& line) {
  // Lines that come while the window is hidden are lost, not queued. Room is made before adding,
  // so the count stays within maxLines_; after a lowered limit, the next line removes several old
  // ones.
  if (!isVisible()) return;
  while (hbHidData->count() >= maxLines_) delete hbHidData->takeItem(0);
  hbHidData->addItem(line);
  hbHidData->setCurrentRow(hbHidData->count() - 1);
}

void TfmHidData::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  emit shownChanged(true);
}

void TfmHidData::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  emit shownChanged(false);
}
