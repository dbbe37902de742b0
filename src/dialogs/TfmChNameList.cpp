/*
 * Lays out one name box per channel, inputs and outputs in separate groups, and works on all of
 * them at once. FormShow fills the boxes from the host, and btnOKClick compares each box with the
 * host again and passes on only the differences. The position in edits_ is the channel number
 * throughout, so boxes must be added in channel order.
 */
#include "dialogs/TfmChNameList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "comm/model/Names.h"
#include "controls/widgets/PlainText.h"
#include "dialogs/ChannelDialogHost.h"
#include "dialogs/NameEdit.h"
#include "dialogs/TfmChannelName.h"

TfmChNameList::TfmChNameList(const LLanguage& language, const models::ModelParams& model, ChannelDialogHost& host,
                             QWidget* parent)
    : LangDialog(language, parent), model_(model), host_(host) {
  setObjectName(QStringLiteral("fmChNameList"));
  setWindowTitle(QStringLiteral("Channel Name List"));
  auto* inGroup = new QGroupBox(QStringLiteral("In"), this);
  inGroup->setObjectName(QStringLiteral("gbInChNameList"));
  auto* outGroup = new QGroupBox(QStringLiteral("Out"), this);
  outGroup->setObjectName(QStringLiteral("gbOutChNameList"));
  auto* inGrid = new QGridLayout(inGroup);
  auto* outGrid = new QGridLayout(outGroup);
  for (int c = 0; c < model.channels(); ++c) {
    const bool input = model.isInput(c);
    const QString suffix = QString::fromStdString(model.channelSuffix(c));
    QGroupBox* group = input ? inGroup : outGroup;
    auto* label = PlainLabel(suffix, group);
    label->setObjectName(QStringLiteral("lbChNameList") + suffix);
    auto* edit = new NameEdit(TfmChannelName::kNameBytes, group);
    edit->setObjectName(QStringLiteral("edMatrixChName") + suffix);
    edit->setAlignment(Qt::AlignCenter);
    // Outputs restart at zero in their own grid, which fills downwards four to a column, each
    // column a label and box pair. With 8 inputs, channel 13 is output row 5, so it lands in grid
    // row 1, columns 2 and 3.
    const int row = input ? c : c - model.nIn;
    QGridLayout* grid = input ? inGrid : outGrid;
    grid->addWidget(label, row % 4, (row / 4) * 2);
    grid->addWidget(edit, row % 4, (row / 4) * 2 + 1);
    edits_.push_back(edit);
  }
  // Needs the finished list of boxes, so it follows the loop.
  lbRefused = AddRefusalNote(this, [this] { return Text("SID_NAME_LATIN1"); }, edits_);
  btnOK = MakeButton("btnOK", QStringLiteral("Set"));
  btnCancel = MakeButton("btnCancel", QStringLiteral("Exit"));
  // Enter typed in a name box must not press Set or Exit by itself.
  for (QPushButton* b : {btnOK, btnCancel}) b->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, &TfmChNameList::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* groups = new QHBoxLayout;
  groups->addWidget(inGroup);
  groups->addWidget(outGroup, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* box = new QVBoxLayout(this);
  box->addLayout(groups);
  box->addWidget(lbRefused);
  box->addLayout(buttons);
}

// Reloading each box from the host is what drops edits left behind by Exit.
void TfmChNameList::FormShow() {
  for (int c = 0; c < model_.channels(); ++c)
    edits_[static_cast<std::size_t>(c)]->setText(QString::fromLatin1(NameBytes(host_.GetChannelNamePtr(c))));
  setWindowTitle(Text("SID_CH_NAME_LIST"));
  btnOK->setText(Text("SID_SET"));
  btnCancel->setText(Text("SID_EXIT"));
  lbRefused->hide();
}

void TfmChNameList::btnOKClick() {
  for (int c = 0; c < model_.channels(); ++c) {
    NameEdit* edit = edits_[static_cast<std::size_t>(c)];
    const ChannelName name = TfmChannelName::NameOfText(edit->text());
    // A name is its bytes up to the first zero; an unchanged one is not sent.
    if (NameBytes(name) == NameBytes(host_.GetChannelNamePtr(c))) continue;
    // The box takes the text back from the converted name, so it shows what is stored rather than
    // what was typed.
    edit->setText(QString::fromLatin1(NameBytes(name)));
    host_.SetChannelName(c, name);
  }
  accept();
}
