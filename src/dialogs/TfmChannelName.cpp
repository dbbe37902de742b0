/*
 * Edits one channel's name on top of NameDialog: the caller sets channel and text first, and OK
 * reports both through nameChosen.
 */
#include "dialogs/TfmChannelName.h"

#include <QLabel>

#include "controls/widgets/PlainText.h"
#include "dialogs/DialogLook.h"

TfmChannelName::TfmChannelName(const LLanguage& language, QWidget* parent)
    : NameDialog(language, kNameBytes, QStringLiteral("Input1"), parent) {
  setObjectName(QStringLiteral("fmChannelName"));
  setWindowTitle(QStringLiteral("Channel Name"));
  SetTitleButtons(this, TitleButtons::None);
  lbChannelName = PlainLabel(QStringLiteral("Channel Name"), this);
  lbChannelName->setObjectName(QStringLiteral("lbChannelName"));
  lbChannel = PlainLabel(QStringLiteral("InA :"), this);
  lbChannel->setObjectName(QStringLiteral("lbChannel"));
  LayOut(lbChannelName, {lbChannel});
  resize(300, 130);
}

// The number is only remembered here for btnOKClick to report; the label text comes from the
// caller and gets the colon added.
void TfmChannelName::SetChannel(int channel, const QString& channelLabel) {
  channel_ = channel;
  lbChannel->setText(channelLabel + QStringLiteral(" :"));
}

void TfmChannelName::ShowChannelName(const QString& text) {
  edName->ShowName(text);
}

void TfmChannelName::FormShow() {
  ShowCaptions("SID_CH_NAME", lbChannelName);
  EditName();
}

ChannelName TfmChannelName::NameOfText(const QString& text) {
  return MakeChannelName(text.toLatin1().toStdString());
}

// The name is taken before the dialog closes, and the callback runs after accept. With no callback
// set, OK just closes.
void TfmChannelName::btnOKClick() {
  const ChannelName name = TakeName(&NameOfText);
  accept();
  if (nameChosen) nameChosen(channel_, name);
}
