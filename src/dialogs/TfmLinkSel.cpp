/*
 * Builds two triangular button matrices, one for the inputs and one for the outputs, and turns the
 * user's picks into link masks on the host. A click changes a LinkMatrix first and Refresh then
 * redraws the buttons from it, so the matrices hold the state and the buttons mirror it. The
 * host's masks stay untouched until Set, which compares each channel's mask with the host's and
 * passes on the differences. Exit reloads changed matrices from the host instead. Channel indices
 * run through the inputs first and then the outputs, while a matrix counts from 0 on its own side.
 */
#include "dialogs/TfmLinkSel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/PlainText.h"
#include "dialogs/ChannelDialogHost.h"

namespace {

constexpr int kButtonWidth = 44;
constexpr int kButtonHeight = 24;
constexpr int kRowHeight = 28;
constexpr int kRowLeft = 8;
constexpr int kMatrixTop = 30;
// Room for the eight rows of the outputs' matrix.
constexpr int kAreaHeight = kMatrixTop + 8 * kRowHeight + 4;
// The outputs' area starts at 300 and is 8 + 8 * 44 + 70 = 430 wide, so it ends at 730, just
// inside this width.
constexpr int kDialogWidth = 742;
constexpr int kDialogHeight = 8 + kAreaHeight + 44;

const LBmpButton::Skin& LinkButtonSkin() {
  static const LBmpButton::Skin s{QColor(0x3a, 0x45, 0x54), QColor(0x4b, 0x59, 0x6c), QColor(0xb8, 0x7a, 0x10),
                                  QColor(0x0e, 0x12, 0x17), QColor(0xdc, 0xe3, 0xea)};
  return s;
}

}  // namespace

TfmLinkSel::TfmLinkSel(const LLanguage& language, const models::ModelParams& model, ChannelDialogHost& host,
                       QWidget* parent)
    : LangDialog(language, parent), model_(model), host_(host), in_(model.nIn), out_(model.nOut) {
  setObjectName(QStringLiteral("fmLinkSel"));
  setWindowTitle(QStringLiteral("Link Selection"));
  setFixedSize(kDialogWidth, kDialogHeight);
  // BuildSide indexes this list by channel, so it needs its full size before either side is built.
  buttons_.assign(static_cast<std::size_t>(model.channels()), {});

  auto* inputs = new QWidget(this);
  inputs->setGeometry(10, 8, 8 + 4 * kButtonWidth + 70, kAreaHeight);
  BuildSide(true, inputs);
  auto* outputs = new QWidget(this);
  outputs->setGeometry(300, 8, 8 + 8 * kButtonWidth + 70, kAreaHeight);
  BuildSide(false, outputs);

  bnSet = MakeButton("bnSet", QStringLiteral("Set"));
  bnExit = MakeButton("bnExit", QStringLiteral("Exit"));
  bnSet->setGeometry(kDialogWidth - 200, kDialogHeight - 36, 90, 28);
  bnExit->setGeometry(kDialogWidth - 100, kDialogHeight - 36, 90, 28);
  for (QPushButton* b : {bnSet, bnExit}) b->setAutoDefault(false);
  connect(bnSet, &QPushButton::clicked, this, &TfmLinkSel::bnSetClick);
  connect(bnExit, &QPushButton::clicked, this, &TfmLinkSel::bnExitClick);
  Refresh();
}

void TfmLinkSel::BuildSide(bool inputs, QWidget* area) {
  const int n = inputs ? model_.nIn : model_.nOut;
  for (int col = 0; col < n; ++col) {
    const int ch = Channel(inputs, col);
    auto* label = PlainLabel(QString::fromStdString(model_.channelSuffix(ch)), area);
    label->setObjectName(QStringLiteral("lbLinkSel") + QString::fromStdString(model_.channelSuffix(ch)));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(kRowLeft + 4 + col * kButtonWidth, 6, kButtonWidth, 20);
  }
  for (int row = 0; row < n; ++row) {
    const int ch = Channel(inputs, row);
    const QString suffix = QString::fromStdString(model_.channelSuffix(ch));
    auto* box = new QGroupBox(area);
    box->setObjectName(QStringLiteral("rzgLinkSel") + suffix);
    box->setGeometry(kRowLeft, kMatrixTop + row * kRowHeight, 8 + (row + 1) * kButtonWidth, kRowHeight);
    box->setFlat(true);
    box->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));  // a row is no visible frame
    auto& rowButtons = buttons_[static_cast<std::size_t>(ch)];
    // Row 2 gets columns 0, 1 and 2, so a button's place in its list is also the side index of its
    // column. Button, Refresh and the click handler rely on that order.
    for (int col = 0; col <= row; ++col) {
      // rzbBLinkInA: row InB, column InA; rzb3LinkOut1: row Out3, column Out1.
      const QString name = inputs ? QStringLiteral("rzb%1LinkIn%2").arg(QChar('A' + row)).arg(QChar('A' + col))
                                  : QStringLiteral("rzb%1LinkOut%2").arg(row + 1).arg(col + 1);
      auto* b = new LBmpButton(suffix, box);
      b->setObjectName(name);
      b->setSkin(LinkButtonSkin());
      b->setGroupIndex(1);  // one radio group a row
      b->setProperty("tag", col);
      b->setGeometry(4 + col * kButtonWidth, 2, kButtonWidth - 4, kButtonHeight);
      connect(b, &LBmpButton::clicked, this, [this, b] { rzbBLinkInAClick(b); });
      rowButtons.push_back(b);
    }
  }
}

LBmpButton* TfmLinkSel::Button(int row, int column) const {
  // Gives null for an index that is no channel and for a pair from opposite sides. A column right
  // of the diagonal passes here and fails the size check below.
  if (!model_.isChannel(row) || !model_.isChannel(column) || model_.isInput(row) != model_.isInput(column)) return nullptr;
  const auto& rowButtons = buttons_[static_cast<std::size_t>(row)];
  const int c = SideIndex(column);
  return c >= 0 && c < static_cast<int>(rowButtons.size()) ? rowButtons[static_cast<std::size_t>(c)] : nullptr;
}

void TfmLinkSel::Refresh() {
  for (int ch = 0; ch < model_.channels(); ++ch) {
    const LinkMatrix& m = model_.isInput(ch) ? in_ : out_;
    const int r = SideIndex(ch);
    const auto& rowButtons = buttons_[static_cast<std::size_t>(ch)];
    for (int c = 0; c < static_cast<int>(rowButtons.size()); ++c) {
      LBmpButton* b = rowButtons[static_cast<std::size_t>(c)];
      b->setEnabled(m.IsEnabled(r, c));
      // Set for every button, so one that went down for a choice the matrix refused comes up
      // again.
      b->setDown(m.Leader(r) == c);
    }
  }
}

void TfmLinkSel::LoadLink(int ch, int leader) {
  if (!model_.isChannel(ch)) return;
  LinkMatrix& m = MatrixOf(ch);
  const int r = SideIndex(ch);
  const bool sameSide = model_.isChannel(leader) && model_.isInput(leader) == model_.isInput(ch);
  // The test of sameSide comes first, so a leader's side index is worked out only for a channel of
  // this side. Choosing the diagonal puts the row on its own.
  if (!sameSide || !m.Choose(r, SideIndex(leader))) m.Choose(r, r);
  // Loading marks a change too; FormShow and bnExitClick set the mark back to 0.
  changed_ = 1;
  Refresh();
}

void TfmLinkSel::LoadAll() {
  for (int ch = 0; ch < model_.channels(); ++ch) LoadLink(ch, host_.GetLinkLeader(ch));
}

void TfmLinkSel::rzbBLinkInAClick(LBmpButton* button) {
  changed_ = 1;
  for (int ch = 0; ch < model_.channels(); ++ch) {
    const auto& rowButtons = buttons_[static_cast<std::size_t>(ch)];
    for (int c = 0; c < static_cast<int>(rowButtons.size()); ++c)
      if (rowButtons[static_cast<std::size_t>(c)] == button) MatrixOf(ch).Choose(SideIndex(ch), c);
  }
  Refresh();
}

void TfmLinkSel::ShowLeaders() {
  for (int ch = 0; ch < model_.channels(); ++ch) {
    const bool leads = MatrixOf(ch).Leads(SideIndex(ch));
    host_.ShowOverlayButtons(ch, leads);
    if (leads) host_.SetLinkCaption(ch, ch);
  }
}

void TfmLinkSel::ShowMembers() {
  for (int ch = 0; ch < model_.channels(); ++ch) {
    const LinkMatrix& m = MatrixOf(ch);
    // Starts at the channel's own row, since no row has a button for a column beyond its own and
    // followers therefore sit further down.
    for (int s = SideIndex(ch); s < m.Rows(); ++s)
      if (m.Leader(s) == SideIndex(ch)) host_.SetLinkCaption(ch, Channel(model_.isInput(ch), s));
  }
}

void TfmLinkSel::bnSetClick() {
  bool changed = false;
  for (int c = 0; c < model_.channels(); ++c) {
    const LinkMatrix& m = MatrixOf(c);
    // Bit s stands for row s of this side. With four inputs, channel 4 is the first output: a mask
    // of binary 101 against a current 001 finds s = 2 new, so channel 4 is copied onto channel 6.
    const unsigned bits = m.MaskOf(SideIndex(c));
    const unsigned current = host_.GetChannelLinkMask(c);
    for (int s = SideIndex(c); s < m.Rows(); ++s) {
      if (!(bits & (1u << s)) || (current & (1u << s))) continue;
      // s newly joined c: it takes c's settings.
      const int member = Channel(model_.isInput(c), s);
      host_.SetLinkCaption(c, member);
      host_.CopyChannel(c, member, false);
      changed = true;
    }
    // Also catches a member that left: its bit is gone, nothing is copied, and it keeps the
    // settings it has.
    if (bits != current) {
      host_.SetLinkMask(c, bits);
      changed = true;
    }
  }
  // Committed once after all masks are stored; an unchanged selection just closes the dialog.
  if (changed) {
    host_.CommitLinkChange();
    ShowLeaders();
    host_.OpenGainPage();
  }
  changed_ = 0;
  accept();
}

void TfmLinkSel::bnExitClick() {
  if (changed_) LoadAll();
  changed_ = 0;
  // The qualified call matters: plain reject() would come back here through the override and never
  // end.
  QDialog::reject();
}

void TfmLinkSel::reject() { bnExitClick(); }

void TfmLinkSel::FormShow() {
  setWindowTitle(Text("SID_LINK_TITLE"));
  bnSet->setText(Text("SID_SET"));
  bnExit->setText(Text("SID_EXIT"));
  changed_ = 0;
}
