#pragma once
// "Setting ID/IP": the device ID that every request carries and, while no
// processor is linked, the network address the TCP link connects to. The ID
// field takes 1 to 250, each address field 0 to 255; a value beyond that is
// set to the limit when the field is left, and an empty or unreadable field is
// refused with a message and shows its current value again - nothing throws.

#include "dialogs/LangDialog.h"

#include <array>

class DialogHost;
class LEditBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TfmNetworkSetup : public LangDialog {
  Q_OBJECT
 public:
  static constexpr int kMinId = 1;
  static constexpr int kMaxId = 250;

  TfmNetworkSetup(const LLanguage& language, DialogHost& host, QWidget* parent);

  // Before it is shown: while online neither the ID nor the address can change.
  void PrepareForShow(bool online);
  // State of the automatic-address option (never offered: it stays false).
  bool AutoSetting() const;

  QGroupBox* gbIdSetting;
  QLabel* lbMessage;
  LEditBox* edId;
  QGroupBox* gbIpSetting;
  std::array<LEditBox*, 4> edIp{};  // edIp1 .. edIp4
  QRadioButton* rbManualSetting;
  QRadioButton* rbAutoSetting;
  QPushButton* bnSet;
  QPushButton* bnExit;

 protected:
  void FormShow() override;
  // Exit and Escape: nothing changes, the ID field shows the current ID again.
  void reject() override;

 private:
  void edIdExit();
  void edIpExit(LEditBox* box);
  void bnSetClick();
  void bnExitClick();
  void ShowAddress(uint32_t address);
  void SetFieldsEnabled(bool on);

  DialogHost& host_;
};
