// The window frame: the page-button row, the page area with one pair of
// panels for every page, and page switching.

#include <QLabel>
#include <QPalette>
#include <QScrollArea>

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LGroupBox.h"
#include "controls/widgets/LPanel.h"
#include "controls/widgets/Tag.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainSkin.h"
#include "mainwindow/TfmMain.h"

void TfmMain::BuildFrame() {
  // The content keeps the base size; a smaller window scrolls over it.
  scroller = new QScrollArea(this);
  scroller->setObjectName(QStringLiteral("scroller"));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(false);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("fmMainContent"));
  content->setFixedSize(layout::kContentWidth, layout::kContentHeight);
  content->setAutoFillBackground(true);
  QPalette pal = content->palette();
  pal.setColor(QPalette::Window, skin::kWindow);
  pal.setColor(QPalette::WindowText, skin::kText);
  pal.setColor(QPalette::Base, skin::kValueBox);
  pal.setColor(QPalette::Text, skin::kText);
  pal.setColor(QPalette::Button, skin::kPanel);
  pal.setColor(QPalette::ButtonText, skin::kText);
  content->setPalette(pal);
  // Where the window is taller than the content the same dark shows.
  scroller->setPalette(pal);
  scroller->viewport()->setAutoFillBackground(true);
  scroller->setWidget(content);
  setCentralWidget(scroller);

  rzgFunction = new LPanel(skin::kRow, content);
  rzgFunction->setObjectName(QStringLiteral("rzgFunction"));
  rzgFunction->setGeometry(layout::kFunctionRow);

  rzgMain = new LPanel(skin::kPage, content);
  rzgMain->setObjectName(QStringLiteral("rzgMain"));
  rzgMain->setGeometry(layout::kMainArea);

  rzgPreset = new LPanel(skin::kRow, content);
  rzgPreset->setObjectName(QStringLiteral("rzgPreset"));
  rzgPreset->setGeometry(layout::kPresetBar);

  BuildPageRow();
  BuildPages();
  BuildPresetBar();
}

void TfmMain::BuildPageRow() {
  int x = layout::kPageButtonLeft;
  for (int page = 0; page < pages_.Count(); ++page) {
    // A small gap where inputs end, where outputs end.
    if (page == model_.nIn || page == pages_.Comp()) x += layout::kPageGroupGap;
    auto* b = new LBmpButton(QString::fromStdString(PageName(model_, page)), rzgFunction);
    b->setObjectName(QStringLiteral("rzbMenu") + QString::fromStdString(PageName(model_, page)));
    b->setSkin(skin::PageButton());
    b->setGroupIndex(1);
    SetTag(b, page);
    b->setGeometry(x, layout::kPageButtonTop, layout::kPageButtonWidth, layout::kPageButtonHeight);
    connect(b, &LBmpButton::clicked, this, &TfmMain::rzbMenuInAClick);
    x += layout::kPageButtonWidth + layout::kPageButtonGap;
  }
  rzbMenuLink = new LBmpButton(QStringLiteral("OffLine"), rzgFunction);
  rzbMenuLink->setObjectName(QStringLiteral("rzbMenuLink"));
  rzbMenuLink->setSkin(skin::PageButton());
  rzbMenuLink->setGeometry(layout::kContentWidth - 78, layout::kPageButtonTop, 72, layout::kPageButtonHeight);
  connect(rzbMenuLink, &LBmpButton::clicked, this, &TfmMain::rzbMenuLinkClick);
}

LGroupBox* TfmMain::MakePlotPanel(const QString& page) {
  auto* g = new LGroupBox(rzgMain);
  g->setObjectName(QStringLiteral("rzgFft") + page);
  g->setGeometry(layout::kPlotPanel);
  g->setAutoFillBackground(true);
  g->hide();
  return g;
}

LGroupBox* TfmMain::MakeParamPanel(const QString& page) {
  auto* g = new LGroupBox(rzgMain);
  g->setObjectName(QStringLiteral("rzgParam") + page);
  g->setGeometry(layout::kParamPanel);
  g->setAutoFillBackground(true);
  g->hide();
  return g;
}

void TfmMain::BuildPages() {
  for (int c = 0; c < model_.channels(); ++c) BuildChannelPage(c);
  BuildCompPage();
  BuildDelayPage();
  BuildGainPage();
  BuildMatrixPage();
  BuildGatePage();
}

void TfmMain::ResolveControls() {
  Channels.clear();
  for (int c = 0; c < model_.channels(); ++c) Channels.push_back(ChannelControls::Resolve(*this, model_, c));
}

LBmpButton* TfmMain::PageButton(int page) const {
  return findChild<LBmpButton*>(QStringLiteral("rzbMenu") + QString::fromStdString(PageName(model_, page)));
}

LGroupBox* TfmMain::PlotPanel(int page) const {
  return findChild<LGroupBox*>(QStringLiteral("rzgFft") + QString::fromStdString(PageName(model_, page)));
}

LGroupBox* TfmMain::ParamPanel(int page) const {
  return findChild<LGroupBox*>(QStringLiteral("rzgParam") + QString::fromStdString(PageName(model_, page)));
}

int TfmMain::ShownChannel(int c) const {
  if (!UnitControl || UnitControl->GetLinkMask(c) != 0) return c;
  // A follower shows its leader: the first channel of its side whose link mask
  // holds the follower's bit.
  const bool input = model_.isInput(c);
  const int first = input ? 0 : model_.nIn;
  const int last = input ? model_.nIn : model_.channels();
  const int bit = c - first;
  for (int k = first; k < last; ++k) {
    if (UnitControl->GetLinkMask(k) & (1u << bit)) return k;
  }
  return c;
}

void TfmMain::rzbMenuInAClick() {
  const int page = TagOf(sender());
  if (!pages_.IsPage(page) || page == CurrentPage) return;
  ShowPage(page);
}

void TfmMain::ShowPage(int page) {
  if (!pages_.IsPage(page)) return;
  // The panels now on show, by the shown page's own name.
  LBmpButton* oldButton = PageButton(CurrentPage);
  LGroupBox* oldPlot = PlotPanel(CurrentPage);
  LGroupBox* oldParam = ParamPanel(CurrentPage);
  if (oldButton) oldButton->setCaptionColour(skin::kOtherPage);

  int panelsOf = page;
  if (pages_.IsChannel(page)) panelsOf = ShownChannel(page);
  LGroupBox* newPlot = PlotPanel(panelsOf);
  LGroupBox* newParam = ParamPanel(panelsOf);
  LBmpButton* newButton = PageButton(page);
  if (!newPlot || !newParam || !newButton) return;

  if (pages_.IsChannel(page)) {
    // A leader's panels shown for a follower carry the follower's name.
    const ChannelControls& shown = Channel(panelsOf);
    const QString title = QString::fromStdString(model_.channelSuffix(page));
    if (shown.lbFftChannel) shown.lbFftChannel->setText(title);
    if (shown.lbGainName) shown.lbGainName->setText(title);
  }
  newButton->setDown(true);
  newButton->setCaptionColour(skin::kCurrentPage);

  if (oldParam) oldParam->hide();
  if (oldPlot) oldPlot->hide();
  newParam->show();
  newPlot->show();
  newParam->raise();
  newPlot->raise();
  CurrentPage = page;
}
