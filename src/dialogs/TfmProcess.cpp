#include "dialogs/TfmProcess.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "controls/widgets/PlainText.h"
#include "dialogs/DialogLook.h"

TfmProcess::TfmProcess(const LLanguage& language, QWidget* parent) : LangDialog(language, parent) {
  setObjectName(QStringLiteral("fmProcess"));
  setWindowTitle(QStringLiteral("Process"));
  SetTitleButtons(this, TitleButtons::None, true);
  setFixedSize(454, 95);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setGeometry(12, 14, 431, 41);
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setSizeGripEnabled(false);
  StatusBar->setGeometry(0, 95 - 24, 454, 24);
  status_ = PlainLabel(QStringLiteral("download now"), StatusBar);
  status_->setObjectName(QStringLiteral("StatusText"));
  StatusBar->addWidget(status_, 1);
  paintPause_.setSingleShot(true);
  paintPause_.setInterval(kPaintMs);
  connect(&paintPause_, &QTimer::timeout, this, [this] { ProgressBar->setUpdatesEnabled(true); });
}

void TfmProcess::SetPosition(int value) {
  if (value == ProgressBar->value()) return;
  // QProgressBar paints itself at once whenever its value moves visibly;
  // with its updates off it only takes the value, and turning them on again
  // at the pause's end paints whatever it holds then.
  ProgressBar->setUpdatesEnabled(false);
  ProgressBar->setValue(value);
  if (!paintPause_.isActive()) paintPause_.start();
}

void TfmProcess::SetStatusText(const QString& text) { status_->setText(text); }

QString TfmProcess::StatusText() const { return status_->text(); }

void TfmProcess::FormShow() { setWindowTitle(Text("SID_PROCESS")); }
