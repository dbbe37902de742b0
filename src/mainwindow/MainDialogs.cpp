// The dialogs the window owns, what they ask of it, and the traffic trace.

#include <QAction>
#include <QLabel>

#include "controls/widgets/LBmpButton.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmAbout.h"
#include "dialogs/TfmChNameList.h"
#include "dialogs/TfmChannelName.h"
#include "dialogs/TfmCopy.h"
#include "dialogs/TfmLinkSel.h"
#include "dialogs/TfmTest.h"
#include "dialogs/TfmExit.h"
#include "dialogs/TfmFactory.h"
#include "dialogs/TfmHidData.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmLockPassWord.h"
#include "dialogs/TfmLockSetup.h"
#include "dialogs/TfmMemo.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmNetworkSetup.h"
#include "dialogs/TfmPeqRst.h"
#include "mainwindow/editors/EqEditor.h"
#include "dialogs/TfmProcess.h"
#include "dialogs/TfmRecallPreset.h"
#include "dialogs/TfmRs232Code.h"
#include "dialogs/TfmRs232CodeEnglish.h"
#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmStorePreset.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/editors/LinkEditor.h"
#include "mainwindow/editors/MatrixEditor.h"

void TfmMain::CreateDialogs() {
  if (fmExit) return;  // once
  // The order the forms are created in.
  fmHidData = new TfmHidData(this);
  fmPeqRst = new TfmPeqRst(Lang, this);
  fmAbout = new TfmAbout(model_, Lang, this);
  fmRs232Code = new TfmRs232Code(this);
  fmRs232CodeEnglish = new TfmRs232CodeEnglish(this);
  fmLockPassWord = new TfmLockPassWord(Lang, *this, this);
  fmLockSetup = new TfmLockSetup(Lang, *this, this);
  fmNetwork = new TfmNetwork(Lang, *this, this);
  fmProcess = new TfmProcess(Lang, this);
  fmInformation = new TfmInformation(Lang, this);
  fmExit = new TfmExit(Lang, this);
  fmMemo = new TfmMemo(this);
  fmRecallPreset = new TfmRecallPreset(Lang, this);
  fmChannelName = new TfmChannelName(Lang, this);
  fmStorePreset = new TfmStorePreset(Lang, this);
  fmFactory = new TfmFactory(Lang, this);
  fmTest = new TfmTest(Lang, *session_, Unit(), this);
  fmLinkSel = new TfmLinkSel(Lang, model_, *editors.link, this);
  fmStoreName = new TfmStoreName(Lang, *this, this);
  fmNetworkSetup = new TfmNetworkSetup(Lang, *this, this);
  fmChNameList = new TfmChNameList(Lang, model_, *editors.link, this);
  fmCopy = new TfmCopy(Lang, model_, *editors.link, this);

  fmChannelName->nameChosen = [this](int c, const ChannelName& name) { editors.matrix->SetChannelName(c, name); };
  fmStoreName->SetLists(fmStorePreset, fmRecallPreset);

  // The link formats trace lines only while somebody looks.
  connect(fmHidData, &TfmHidData::shownChanged, session_.get(), &ProcessorSession::SetTraceEnabled);
  // The scan dialog's show and hide are the session's to know.
  fmNetwork->installEventFilter(this);
  connect(fmExit, &TfmExit::exitConfirmed, this, &TfmMain::OnExitConfirmed);
  connect(fmExit, &TfmExit::exitCancelled, this, &TfmMain::OnExitCancelled);
  connect(fmPeqRst, &TfmPeqRst::resetConfirmed, this, &TfmMain::ResetChannelEq);
  connect(fmFactory, &TfmFactory::factoryResetConfirmed, this, &TfmMain::SendFactoryReset);
  UpdateMenuAvailability();
}

void TfmMain::ShowInformation(const char* key) { ShowInformation(key, nullptr); }

void TfmMain::ShowInformation(const char* key, std::function<void()> closed) {
  if (!fmInformation) {
    if (closed) closed();
    return;
  }
  fmInformation->lbMessage->setText(GetLangText(key));
  if (closed) connect(fmInformation, &QDialog::finished, this, std::move(closed), Qt::SingleShotConnection);
  ShowModal(fmInformation, this);
}

void TfmMain::AddTraceLine(const QString& line) {
  if (fmHidData) fmHidData->AddLine(line);
}

void TfmMain::NetworkSetupClick() {
  if (!fmNetworkSetup) return;
  fmNetworkSetup->PrepareForShow(IsOnline());
  ShowModal(fmNetworkSetup, this);
}

void TfmMain::LockClick() { ShowModal(fmLockSetup, this); }

void TfmMain::LinkClick() { ShowModal(fmLinkSel, this); }

void TfmMain::CopyClick() { ShowModal(fmCopy, this); }

void TfmMain::TestToneClick() { ShowModal(fmTest, this); }

void TfmMain::ChNameListClick() { ShowModal(fmChNameList, this); }

void TfmMain::bStoreClick() { ShowModal(fmStorePreset, this); }

void TfmMain::bRecallClick() { ShowModal(fmRecallPreset, this); }

void TfmMain::ResetChannelEq(int channel) {
  if (editors.eq) editors.eq->ResetChannelEq(channel);
}

