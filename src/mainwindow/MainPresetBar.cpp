// The preset bar under the pages: the current preset's number and name, the
// store and recall buttons, and where the processor is reached.

#include "mainwindow/BuildHelpers.h"
#include "mainwindow/TfmMain.h"

namespace {

// A sunken value display of the bar.
QLabel* Display(QWidget* parent, const QString& name, const QRect& place, const QString& text) {
  QLabel* l = build::Label(parent, name, place, text, Qt::AlignCenter);
  l->setFrameShape(QFrame::StyledPanel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAutoFillBackground(true);
  QPalette pal = l->palette();
  pal.setColor(QPalette::Window, skin::kValueBox);
  pal.setColor(QPalette::WindowText, skin::kCurrentPage);
  l->setPalette(pal);
  return l;
}

}  // namespace

void TfmMain::BuildPresetBar() {
  using namespace build;
  lPreset = Title(rzgPreset, QStringLiteral("lPreset"), QRect(12, 12, 70, 26));
  lbPstNum = Display(rzgPreset, QStringLiteral("lbPstNum"), QRect(86, 11, 54, 28), QStringLiteral("F00"));
  lbPstName = Display(rzgPreset, QStringLiteral("lbPstName"), QRect(146, 11, 170, 28), QString());
  bStore = Button(rzgPreset, QStringLiteral("bStore"), QRect(330, 10, 84, 30), QString(), skin::PageButton());
  bRecall = Button(rzgPreset, QStringLiteral("bRecall"), QRect(420, 10, 84, 30), QString(), skin::PageButton());
  // The lists are offered with the dialogs (UpdateMenuAvailability).
  bStore->setEnabled(false);
  bRecall->setEnabled(false);
  connect(bStore, &LBmpButton::clicked, this, &TfmMain::bStoreClick);
  connect(bRecall, &LBmpButton::clicked, this, &TfmMain::bRecallClick);

  lAddress = Title(rzgPreset, QStringLiteral("lAddress"), QRect(740, 12, 80, 26), QString(),
                   Qt::AlignRight | Qt::AlignVCenter);
  lbShowIdNumber = Display(rzgPreset, QStringLiteral("lbShowIdNumber"), QRect(828, 11, 84, 28), QString());
  lbShowIp = Display(rzgPreset, QStringLiteral("lbShowIp"), QRect(918, 11, 188, 28), QStringLiteral("Disconnected"));
  lbStatus = Label(rzgPreset, QStringLiteral("lbStatus"), QRect(600, 12, 100, 26), QStringLiteral("OffLine"));
  lbStatus->hide();
}
