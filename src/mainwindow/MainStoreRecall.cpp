// Preset store and recall: short chains driven by the processor's
// acknowledgements (OnAcknowledge), shown in the progress window with the
// level poll stopped. A recall ends by reading the new current program back
// (MainRead.cpp).

#include <QLabel>
#include <QProgressBar>

#include "comm/protocol/Commands.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmProcess.h"
#include "mainwindow/LinkSettings.h"
#include "mainwindow/TfmMain.h"

bool TfmMain::StorePreset(int index, const PresetName& name) {
  if (index < 0 || index >= LUnitControl::kStoredPresets) return false;
  if (!TransferMayStart()) return false;
  BeginTransfer(Transfer::Store);
  tmInLevelDet.stop();
  ResetLevelMeters();
  CurrentPreset = index + 1;
  UnitControl->MarkPresetUsed(index);
  UnitControl->SetCurrentPresetName(name);
  lbPstNum->setText(QStringLiteral("U%1").arg(CurrentPreset, 2, 10, QLatin1Char('0')));
  lbPstName->setText(QString::fromLatin1(reinterpret_cast<const char*>(name.data()), static_cast<qsizetype>(name.size())));
  // The name first; its acknowledgement sends the store command, whose
  // acknowledgement ends the chain.
  AckState = ack::AckStoreName;
  SetReplyTimeout(kStoreReplyTimeoutMs);
  SendCommand(CM_MCS_PRESETNAME(GetDeviceId(), UnitControl->GetPresetName()), cmd::kAppend);
  PrepareProgress("SID_STORE_PRESET", 2);
  ShowModal(fmProcess, this);
  return true;
}

void TfmMain::RecallPreset(int preset) {
  if (preset < 0 || preset > LUnitControl::kStoredPresets) return;
  if (!TransferMayStart()) return;
  BeginTransfer(Transfer::Recall);
  AckState = ack::AckRecall;
  tmInLevelDet.stop();
  ResetLevelMeters();
  SetReplyTimeout(kStoreReplyTimeoutMs);
  CurrentPreset = preset;
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_RECALL_PRESET, static_cast<unsigned>(preset)), cmd::kAppend);
  PrepareProgress("SID_LOAD_PRESET", ProgramBlocks());
  ShowModal(fmProcess, this);
}
