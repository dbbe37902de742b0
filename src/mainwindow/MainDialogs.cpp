// The dialogs the window owns, and the traffic trace.

#include <QLabel>
#include <QMetaObject>

#include "dialogs/TfmAbout.h"
#include "dialogs/TfmExit.h"
#include "dialogs/TfmFactory.h"
#include "dialogs/TfmHidData.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmMemo.h"
#include "dialogs/TfmPeqRst.h"
#include "dialogs/TfmRs232Code.h"
#include "dialogs/TfmRs232CodeEnglish.h"
#include "mainwindow/TfmMain.h"

void TfmMain::CreateDialogs() {
  if (fmExit) return;  // once
  // The order the forms are created in; the dialogs of presets, names, link,
  // copy, lock, network, test signal and progress join it with their parts.
  fmHidData = new TfmHidData(this);
  fmPeqRst = new TfmPeqRst(Lang, this);
  fmAbout = new TfmAbout(model_, Lang, this);
  fmRs232Code = new TfmRs232Code(this);
  fmRs232CodeEnglish = new TfmRs232CodeEnglish(this);
  fmInformation = new TfmInformation(Lang, this);
  fmExit = new TfmExit(Lang, this);
  fmMemo = new TfmMemo(this);
  fmFactory = new TfmFactory(Lang, this);

  connect(fmExit, &TfmExit::exitConfirmed, this, &TfmMain::OnExitConfirmed);
  connect(fmExit, &TfmExit::exitCancelled, this, &TfmMain::OnExitCancelled);
  connect(fmPeqRst, &TfmPeqRst::resetConfirmed, this, &TfmMain::ResetChannelEq);
  connect(fmFactory, &TfmFactory::factoryResetConfirmed, this, &TfmMain::SendFactoryReset);
  UpdateMenuAvailability();
}

void TfmMain::ShowInformation(const char* key) {
  if (!fmInformation) return;
  fmInformation->lbMessage->setText(GetLangText(key));
  fmInformation->exec();
}

void TfmMain::AddTraceLine(const QString& line) {
  if (fmHidData) fmHidData->AddLine(line);
}

void TfmMain::PostTraceLine(const std::string& line) {
  QMetaObject::invokeMethod(
      this, [this, text = QString::fromStdString(line)] { AddTraceLine(text); }, Qt::QueuedConnection);
}

void TfmMain::ResetChannelEq(int channel) {
  // The EQ editor resets the channel's bands; it arrives with the channel editors.
  (void)channel;
}

void TfmMain::SendFactoryReset() {
  // The factory-default chain arrives with the whole-unit transfers.
}
