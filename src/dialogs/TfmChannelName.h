#pragma once
// "Channel Name": the 8-character name of one channel, opened from the
// channel's name label on the Matrix page. OK hands the name (8 bytes, zero
// padded) to whoever the window set as `nameChosen`.

#include <functional>

#include "comm/model/Records.h"
#include "dialogs/NameDialog.h"

class QLabel;

class TfmChannelName : public NameDialog {
  Q_OBJECT
 public:
  static constexpr int kNameBytes = 8;

  TfmChannelName(const LLanguage& language, QWidget* parent);

  // The channel, and "InB :" on the channel label.
  void SetChannel(int channel, const QString& channelLabel);
  int Channel() const { return channel_; }
  // The name without its trailing blanks and carriage returns.
  void ShowChannelName(const QString& text);
  void btnOKClick() override;

  // The text as the 8 name bytes: cut at 8, padded with zero bytes.
  static ChannelName NameOfText(const QString& text);

  std::function<void(int channel, const ChannelName& name)> nameChosen;

  QLabel* lbChannelName;
  QLabel* lbChannel;

 protected:
  void FormShow() override;

 private:
  int channel_ = 0;
};
