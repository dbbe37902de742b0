#include "dialogs/TfmChannelName.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/widgets/PlainText.h"
#include "dialogs/DialogLook.h"
#include "dialogs/NameEdit.h"

TfmChannelName::TfmChannelName(const LLanguage& language, QWidget* parent) : LangDialog(language, parent) {
  setObjectName(QStringLiteral("fmChannelName"));
  setWindowTitle(QStringLiteral("Channel Name"));
  SetTitleButtons(this, TitleButtons::None);
  lbChannelName = PlainLabel(QStringLiteral("Channel Name"), this);
  lbChannelName->setObjectName(QStringLiteral("lbChannelName"));
  lbChannel = PlainLabel(QStringLiteral("InA :"), this);
  lbChannel->setObjectName(QStringLiteral("lbChannel"));
  edName = new NameEdit(kNameBytes, this);
  edName->setObjectName(QStringLiteral("edName"));
  edName->setText(QStringLiteral("Input1"));
  lbRefused = AddRefusalNote(this, [this] { return Text("SID_NAME_LATIN1"); }, {edName});
  btnOK = MakeButton("btnOK", QStringLiteral("OK"));
  bnCancel = MakeButton("bnCancel", QStringLiteral("Cancel"));
  for (QPushButton* b : {btnOK, bnCancel}) b->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, &TfmChannelName::btnOKClick);
  connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(edName, &QLineEdit::returnPressed, btnOK, &QPushButton::click);

  auto* row = new QHBoxLayout;
  row->addWidget(lbChannel);
  row->addWidget(edName, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(bnCancel);
  auto* box = new QVBoxLayout(this);
  box->addWidget(lbChannelName);
  box->addLayout(row);
  box->addWidget(lbRefused);
  box->addLayout(buttons);
  resize(300, 130);
}

void TfmChannelName::SetChannel(int channel, const QString& channelLabel) {
  channel_ = channel;
  lbChannel->setText(channelLabel + QStringLiteral(" :"));
}

void TfmChannelName::ShowChannelName(const QString& text) {
  edName->ShowName(text);
}

void TfmChannelName::FormShow() {
  setWindowTitle(Text("SID_CH_NAME"));
  lbChannelName->setText(Text("SID_CH_NAME"));
  btnOK->setText(Text("SID_EXIT_OK"));
  bnCancel->setText(Text("SID_EXIT_CANCEL"));
  lbRefused->hide();
  edName->setEnabled(true);
  edName->setFocus();
  edName->selectAll();
}

ChannelName TfmChannelName::NameOfText(const QString& text) {
  ChannelName name{};
  const QByteArray bytes = text.toLatin1();
  for (std::size_t i = 0; i < name.size() && i < static_cast<std::size_t>(bytes.size()); ++i)
    name[i] = static_cast<uint8_t>(bytes[static_cast<qsizetype>(i)]);
  return name;
}

void TfmChannelName::btnOKClick() {
  const ChannelName name = NameOfText(edName->text());
  edName->setText(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(name.data()),
                                                 static_cast<qsizetype>(qstrnlen(reinterpret_cast<const char*>(name.data()), kNameBytes)))));
  accept();
  if (nameChosen) nameChosen(channel_, name);
}
