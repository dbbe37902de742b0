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

namespace {

// The dialog in `slot`, made by `make` the first time it is asked for once
// the dialogs are offered.
template <class Dialog, class Make>
Dialog* MadeOnce(Dialog*& slot, bool offered, Make make) {
  // The slot is a reference to the window's own pointer, so the assignment is what makes later
  // calls return the same dialog. Until OfferDialogs has run an empty slot stays null, and callers
  // must be ready for a null result.
  if (!slot && offered) slot = make();
  return slot;
}

}  // namespace

// Makes no dialog itself. It only lets the getters below fill their slots, each on its first call.
// The flag is set before the menu update, so a getter called from there would already succeed.
void TfmMain::OfferDialogs() {
  dialogsOffered_ = true;
  UpdateMenuAvailability();
}

TfmHidData* TfmMain::HidDataDialog() {
  return MadeOnce(fmHidData, dialogsOffered_, [this] {
    // The connection is made here because this body runs once per window; connecting on each
    // request would deliver the signal several times. session_ must exist by the time the dialog
    // is first asked for.
    auto* d = new TfmHidData(this);
    // The link formats trace lines only while somebody looks.
    connect(d, &TfmHidData::shownChanged, session_.get(), &ProcessorSession::SetTraceEnabled);
    return d;
  });
}

TfmPeqRst* TfmMain::PeqRstDialog() {
  return MadeOnce(fmPeqRst, dialogsOffered_, [this] {
    auto* d = new TfmPeqRst(Lang, this);
    // Second half of the path that ShowEqResetDialog starts: it sets the channel and shows the
    // dialog, and the confirmation comes back to ResetChannelEq with the channel number.
    connect(d, &TfmPeqRst::resetConfirmed, this, &TfmMain::ResetChannelEq);
    return d;
  });
}

TfmAbout* TfmMain::AboutDialog() {
  return MadeOnce(fmAbout, dialogsOffered_, [this] { return new TfmAbout(model_, Lang, this); });
}

TfmRs232Code* TfmMain::Rs232CodeDialog() {
  return MadeOnce(fmRs232Code, dialogsOffered_, [this] { return new TfmRs232Code(this); });
}

TfmRs232CodeEnglish* TfmMain::Rs232CodeEnglishDialog() {
  return MadeOnce(fmRs232CodeEnglish, dialogsOffered_, [this] { return new TfmRs232CodeEnglish(this); });
}

TfmLockPassWord* TfmMain::LockPassWordDialog() {
  return MadeOnce(fmLockPassWord, dialogsOffered_, [this] { return new TfmLockPassWord(Lang, *this, this); });
}

TfmLockSetup* TfmMain::LockSetupDialog() {
  return MadeOnce(fmLockSetup, dialogsOffered_, [this] { return new TfmLockSetup(Lang, *this, this); });
}

// ConnectUsb, ConnectNet and ConnectCom report through fmNetwork directly and do not call this
// getter, so the dialog must have been made before a connection is tried.
TfmNetwork* TfmMain::NetworkDialog() {
  return MadeOnce(fmNetwork, dialogsOffered_, [this] {
    auto* d = new TfmNetwork(Lang, *this, this);
    // The scan dialog's show and hide are the session's to know.
    d->installEventFilter(this);
    return d;
  });
}

TfmProcess* TfmMain::ProcessDialog() {
  return MadeOnce(fmProcess, dialogsOffered_, [this] { return new TfmProcess(Lang, this); });
}

TfmInformation* TfmMain::InformationDialog() {
  return MadeOnce(fmInformation, dialogsOffered_, [this] { return new TfmInformation(Lang, this); });
}

TfmExit* TfmMain::ExitDialog() {
  return MadeOnce(fmExit, dialogsOffered_, [this] {
    auto* d = new TfmExit(Lang, this);
    connect(d, &TfmExit::exitConfirmed, this, &TfmMain::OnExitConfirmed);
    connect(d, &TfmExit::exitCancelled, this, &TfmMain::OnExitCancelled);
    return d;
  });
}

TfmMemo* TfmMain::MemoDialog() {
  return MadeOnce(fmMemo, dialogsOffered_, [this] { return new TfmMemo(this); });
}

void TfmMain::MakePresetLists() {
  // Made as one: the name dialog renames rows of both lists, and the lists
  // keep the stored presets' names from the first one the session reports.
  if (fmStoreName || !dialogsOffered_) return;
  // The order matters. fmStoreName is the guard for all three, so it is assigned after both lists:
  // once it is set, the lists exist too. SetLists then needs both pointers filled.
  fmRecallPreset = new TfmRecallPreset(Lang, this);
  fmStorePreset = new TfmStorePreset(Lang, this);
  fmStoreName = new TfmStoreName(Lang, *this, this);
  fmStoreName->SetLists(fmStorePreset, fmRecallPreset);
}

// Asking for one of the three preset dialogs makes them all; the result is null only while the
// dialogs are not yet offered.
TfmRecallPreset* TfmMain::RecallPresetDialog() {
  MakePresetLists();
  return fmRecallPreset;
}

TfmStorePreset* TfmMain::StorePresetDialog() {
  MakePresetLists();
  return fmStorePreset;
}

TfmStoreName* TfmMain::StoreNameDialog() {
  MakePresetLists();
  return fmStoreName;
}

TfmChannelName* TfmMain::ChannelNameDialog() {
  return MadeOnce(fmChannelName, dialogsOffered_, [this] {
    auto* d = new TfmChannelName(Lang, this);
    // The matrix editor is looked up when a name is chosen, not when the dialog is made, so it has
    // to exist by that time and the dialog follows a replaced editor.
    d->nameChosen = [this](int c, const ChannelName& name) { editors.matrix->SetChannelName(c, name); };
    return d;
  });
}

TfmFactory* TfmMain::FactoryDialog() {
  return MadeOnce(fmFactory, dialogsOffered_, [this] {
    auto* d = new TfmFactory(Lang, this);
    connect(d, &TfmFactory::factoryResetConfirmed, this, &TfmMain::SendFactoryReset);
    return d;
  });
}

TfmTest* TfmMain::TestDialog() {
  // The session is dereferenced and Unit() evaluated once, at the first request. The dialog keeps
  // whatever it was given then, since later calls return the same object.
  return MadeOnce(fmTest, dialogsOffered_, [this] { return new TfmTest(Lang, *session_, Unit(), this); });
}

TfmLinkSel* TfmMain::LinkSelDialog() {
  // Dereferences editors.link while constructing, so CreateEditors must have run before the first
  // request. The same holds for the channel name list and the copy dialog.
  return MadeOnce(fmLinkSel, dialogsOffered_, [this] { return new TfmLinkSel(Lang, model_, *editors.link, this); });
}

TfmNetworkSetup* TfmMain::NetworkSetupDialog() {
  return MadeOnce(fmNetworkSetup, dialogsOffered_, [this] { return new TfmNetworkSetup(Lang, *this, this); });
}

TfmChNameList* TfmMain::ChNameListDialog() {
  return MadeOnce(fmChNameList, dialogsOffered_,
                  [this] { return new TfmChNameList(Lang, model_, *editors.link, this); });
}

TfmCopy* TfmMain::CopyDialog() {
  return MadeOnce(fmCopy, dialogsOffered_, [this] { return new TfmCopy(Lang, model_, *editors.link, this); });
}

// Maps object names to the getters above. Because each row calls a getter, a lookup obeys the
// offered flag and reuses a dialog already made. A new dialog needs a row here, or neither
// MakeDialog nor MakeAllDialogs will reach it.
const TfmMain::NamedDialog TfmMain::kDialogs[] = {
    {"fmHidData", [](TfmMain& w) -> QDialog* { return w.HidDataDialog(); }},
    {"fmPeqRst", [](TfmMain& w) -> QDialog* { return w.PeqRstDialog(); }},
    {"fmAbout", [](TfmMain& w) -> QDialog* { return w.AboutDialog(); }},
    {"fmRs232Code", [](TfmMain& w) -> QDialog* { return w.Rs232CodeDialog(); }},
    {"fmRs232CodeEnglish", [](TfmMain& w) -> QDialog* { return w.Rs232CodeEnglishDialog(); }},
    {"fmLockPassWord", [](TfmMain& w) -> QDialog* { return w.LockPassWordDialog(); }},
    {"fmLockSetup", [](TfmMain& w) -> QDialog* { return w.LockSetupDialog(); }},
    {"fmNetwork", [](TfmMain& w) -> QDialog* { return w.NetworkDialog(); }},
    {"fmProcess", [](TfmMain& w) -> QDialog* { return w.ProcessDialog(); }},
    {"fmInformation", [](TfmMain& w) -> QDialog* { return w.InformationDialog(); }},
    {"fmExit", [](TfmMain& w) -> QDialog* { return w.ExitDialog(); }},
    {"fmMemo", [](TfmMain& w) -> QDialog* { return w.MemoDialog(); }},
    {"fmRecallPreset", [](TfmMain& w) -> QDialog* { return w.RecallPresetDialog(); }},
    {"fmChannelName", [](TfmMain& w) -> QDialog* { return w.ChannelNameDialog(); }},
    {"fmStorePreset", [](TfmMain& w) -> QDialog* { return w.StorePresetDialog(); }},
    {"fmFactory", [](TfmMain& w) -> QDialog* { return w.FactoryDialog(); }},
    {"fmTest", [](TfmMain& w) -> QDialog* { return w.TestDialog(); }},
    {"fmLinkSel", [](TfmMain& w) -> QDialog* { return w.LinkSelDialog(); }},
    {"fmStoreName", [](TfmMain& w) -> QDialog* { return w.StoreNameDialog(); }},
    {"fmNetworkSetup", [](TfmMain& w) -> QDialog* { return w.NetworkSetupDialog(); }},
    {"fmChNameList", [](TfmMain& w) -> QDialog* { return w.ChNameListDialog(); }},
    {"fmCopy", [](TfmMain& w) -> QDialog* { return w.CopyDialog(); }},
};

// The name must match a row exactly, including case. Null means either an unknown name or dialogs
// not yet offered. For example, "fmStoreName" leads to StoreNameDialog, which makes both preset
// lists on the way.
QDialog* TfmMain::MakeDialog(const QString& objectName) {
  for (const NamedDialog& d : kDialogs)
    if (objectName == QLatin1String(d.objectName)) return d.make(*this);
  return nullptr;
}

// The returned pointers can be dropped because the getters keep them in the window's slots. Before
// OfferDialogs this makes nothing; after it, the session and the editors must exist, as some rows
// dereference them.
void TfmMain::MakeAllDialogs() {
  for (const NamedDialog& d : kDialogs) d.make(*this);
}

// The null callback becomes an empty std::function, which the other overload tests for before
// using it.
void TfmMain::ShowInformation(const char* key) { ShowInformation(key, nullptr); }

void TfmMain::ShowInformation(const char* key, std::function<void()> closed) {
  TfmInformation* box = InformationDialog();
  if (!box) {
    // With no box to show, the follow-up runs at once, so a caller that continues its work in the
    // callback is not left waiting.
    if (closed) closed();
    return;
  }
  box->lbMessage->setText(GetLangText(key));
  // The box is shared by all messages, so the connection must end after one use; otherwise an
  // earlier message's callback would run again when a later one closes. It is made before the box
  // is shown, so that closing cannot be missed.
  if (closed) connect(box, &QDialog::finished, this, std::move(closed), Qt::SingleShotConnection);
  ShowModal(box, this);
}

void TfmMain::AddTraceLine(const QString& line) {
  // A trace window not made yet shows nothing, as one that is hidden.
  if (fmHidData) fmHidData->AddLine(line);
}

void TfmMain::NetworkSetupClick() {
  TfmNetworkSetup* setup = NetworkSetupDialog();
  if (!setup) return;
  // The dialog outlives each showing, so the current online state is handed over on every click
  // and not just when it is made.
  setup->PrepareForShow(IsOnline());
  ShowModal(setup, this);
}

void TfmMain::LockClick() { ShowModal(LockSetupDialog(), this); }

void TfmMain::LinkClick() { ShowModal(LinkSelDialog(), this); }

void TfmMain::CopyClick() { ShowModal(CopyDialog(), this); }

void TfmMain::TestToneClick() { ShowModal(TestDialog(), this); }

void TfmMain::ChNameListClick() { ShowModal(ChNameListDialog(), this); }

// The first click here also makes the recall list and the name dialog, through MakePresetLists.
void TfmMain::bStoreClick() { ShowModal(StorePresetDialog(), this); }

void TfmMain::bRecallClick() { ShowModal(RecallPresetDialog(), this); }

// Does not check the channel itself; ShowEqResetDialog has already refused numbers the model does
// not have. Without an EQ editor the request is dropped.
void TfmMain::ResetChannelEq(int channel) {
  if (editors.eq) editors.eq->ResetChannelEq(channel);
}

