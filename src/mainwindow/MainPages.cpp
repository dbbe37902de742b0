// The window frame: the page-button row, the page area with one pair of
// panels for every page, and page switching.

#include <QLabel>
#include <QPalette>
#include <QScrollArea>

#include "comm/link/LCommProc.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LGroupBox.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/LPanel.h"
#include "controls/widgets/Tag.h"
#include "mainwindow/HiddenPanelBlockFilter.h"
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
  content_ = content;
  content->setObjectName(QStringLiteral("fmMainContent"));
  content->setFixedSize(layout::kContentWidth, layout::kContentHeight);
  content->setAutoFillBackground(true);
  const QPalette pal = skin::WindowPalette();
  content->setPalette(pal);
  content->setFont(skin::WindowFont());
  // Where the window is taller than the content the same dark shows.
  scroller->setPalette(pal);
  scroller->viewport()->setAutoFillBackground(true);
  scroller->setWidget(content);
  setCentralWidget(scroller);

  // The frame follows the size: the row and the page area widen, the page
  // area grows down to the preset bar, which keeps to the bottom.
  rzgFunction = new LPanel(skin::kRow, content);
  rzgFunction->setObjectName(QStringLiteral("rzgFunction"));
  layout_.Add(rzgFunction, [](const LayoutSize& s) { return QRect(0, 0, s.W, layout::kFunctionRowHeight); });

  rzgMain = new LPanel(skin::kPage, content);
  rzgMain->setObjectName(QStringLiteral("rzgMain"));
  layout_.Add(rzgMain, [](const LayoutSize& s) {
    return QRect(0, layout::kMainAreaTop, s.W, s.contentHeight - layout::kMainAreaTop - layout::kPresetBarHeight - 2);
  });

  rzgPreset = new LPanel(skin::kRow, content);
  rzgPreset->setObjectName(QStringLiteral("rzgPreset"));
  layout_.Add(rzgPreset, [](const LayoutSize& s) {
    return QRect(s.h, s.contentHeight - layout::kPresetBarHeight, layout::kContentWidth, layout::kPresetBarHeight);
  });

  BuildPageRow();
  BuildPages();
  BuildPresetBar();
}

void TfmMain::BuildPageRow() {
  int x = layout::kPageButtonLeft;
  pageButtons_.assign(static_cast<std::size_t>(pages_.Count()), nullptr);
  for (int page = 0; page < pages_.Count(); ++page) {
    // A small gap where inputs end, where outputs end.
    if (page == model_.nIn || page == pages_.Comp()) x += layout::kPageGroupGap;
    auto* b = new LBmpButton(QString::fromStdString(PageName(model_, page)), rzgFunction);
    pageButtons_[static_cast<std::size_t>(page)] = b;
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
  layout_.Add(rzbMenuLink, [](const LayoutSize& s) {
    return QRect(s.W - 78, layout::kPageButtonTop, 72, layout::kPageButtonHeight);
  });
  connect(rzbMenuLink, &LBmpButton::clicked, this, &TfmMain::rzbMenuLinkClick);
}

QObject* TfmMain::HiddenPanelFilter() {
  if (!hiddenPanelFilter_) hiddenPanelFilter_ = new HiddenPanelBlockFilter(this);
  return hiddenPanelFilter_;
}

LGroupBox* TfmMain::MakePlotPanel(int page) {
  // Every plot panel lies over the same area; visibility shows one.
  auto* g = new LGroupBox(rzgMain);
  g->setObjectName(QStringLiteral("rzgFft") + QString::fromStdString(PageName(model_, page)));
  g->setAutoFillBackground(true);
  g->hide();
  g->installEventFilter(HiddenPanelFilter());
  layout_.Add(g, [](const LayoutSize& s) { return QRect(3, 3, s.W - 6, s.H - 436); });
  plotPanels_[static_cast<std::size_t>(page)] = g;
  return g;
}

LGroupBox* TfmMain::MakeParamPanel(int page) {
  // The parameter panels keep their size and stay centred under the plots.
  auto* g = new LGroupBox(rzgMain);
  g->setObjectName(QStringLiteral("rzgParam") + QString::fromStdString(PageName(model_, page)));
  g->setAutoFillBackground(true);
  g->hide();
  g->installEventFilter(HiddenPanelFilter());
  layout_.Add(g, [](const LayoutSize& s) {
    return QRect(s.h + 20, s.H - 428, layout::kParamPanelWidth, layout::kParamPanelHeight);
  });
  paramPanels_[static_cast<std::size_t>(page)] = g;
  return g;
}

void TfmMain::BuildPages() {
  plotPanels_.assign(static_cast<std::size_t>(pages_.Count()), nullptr);
  paramPanels_.assign(static_cast<std::size_t>(pages_.Count()), nullptr);
  // The channel pages' panels only; their content comes when first shown.
  for (int c = 0; c < model_.channels(); ++c) {
    MakePlotPanel(c);
    MakeParamPanel(c);
  }
  // The other pages' panels in their order; only the Gain page, the one the
  // window starts on, is built now.
  for (int page : {pages_.Comp(), pages_.Delay()}) {
    MakePlotPanel(page);
    MakeParamPanel(page);
  }
  BuildGainPage();
  for (int page : {pages_.Matrix(), pages_.Gate()}) {
    MakePlotPanel(page);
    MakeParamPanel(page);
  }
}

void TfmMain::ResolveControls() {
  // One walk of the window for every name of every channel.
  const form::ControlIndex index(*this);
  Form.channels.clear();
  for (int c = 0; c < model_.channels(); ++c) Form.channels.push_back(ChannelControls::Resolve(index, model_, c));
}

LBmpButton* TfmMain::PageButton(int page) const {
  return pages_.IsPage(page) ? pageButtons_[static_cast<std::size_t>(page)] : nullptr;
}

LGroupBox* TfmMain::PlotPanel(int page) const {
  return pages_.IsPage(page) ? plotPanels_[static_cast<std::size_t>(page)] : nullptr;
}

LGroupBox* TfmMain::ParamPanel(int page) const {
  return pages_.IsPage(page) ? paramPanels_[static_cast<std::size_t>(page)] : nullptr;
}

int TfmMain::ShownChannel(int c) const {
  // A follower shows its leader's panels.
  return session_->Unit().GetLinkLeader(c);
}

void TfmMain::rzbMenuInAClick() {
  const int page = TagOf(sender());
  if (!pages_.IsPage(page) || page == CurrentPage) return;
  ShowPage(page);
}

void TfmMain::OpenPage(int page) {
  LBmpButton* b = PageButton(page);
  if (!b) return;
  b->click();
  b->setDown(true);
}

void TfmMain::ShowPage(int page) {
  if (!pages_.IsPage(page)) return;
  // Every page change lets the serial link resend a lost frame once.
  session_->AllowSerialResend();
  ShowPagePanels(page);
}

void TfmMain::ShowPagePanels(int page) {
  // The panels now on show: the old page's own, and, when it was a follower's,
  // its leader's that were actually shown.
  LBmpButton* oldButton = PageButton(CurrentPage);
  if (oldButton) oldButton->setCaptionColour(skin::kOtherPage);
  const int oldPanels = pages_.IsChannel(CurrentPage) ? shownPanels_ : CurrentPage;

  const int panelsOf = pages_.IsChannel(page) ? ShownChannel(page) : page;
  if (pages_.IsChannel(panelsOf)) BuildChannelPage(panelsOf);
  else BuildOverviewPage(panelsOf);
  LGroupBox* newPlot = PlotPanel(panelsOf);
  LGroupBox* newParam = ParamPanel(panelsOf);
  LBmpButton* newButton = PageButton(page);
  if (!newPlot || !newParam || !newButton) return;

  if (pages_.IsChannel(page)) {
    // A leader's panels shown for a follower carry the follower's name, and
    // its total curve the follower's colour.
    const ChannelControls& shown = Channel(panelsOf);
    const QString title = QString::fromStdString(model_.channelSuffix(page));
    if (curves::Plot* plot = Plots[static_cast<std::size_t>(panelsOf)].get()) {
      plot->RemoveCurve(curves::Plot::kTotalSlot);
      plot->DrawCurve(curves::Plot::kTotalSlot, ChannelColours(model_.nIn)[static_cast<std::size_t>(page)]);
      plot->View()->UpdateCurvePage();
    }
    if (shown.plot.lbFftChannel) shown.plot.lbFftChannel->setText(title);
    if (shown.gain.lbGainName) shown.gain.lbGainName->setText(title);
  }
  newButton->setDown(true);
  newButton->setCaptionColour(skin::kCurrentPage);

  for (int old : {CurrentPage, oldPanels}) {
    if (old == panelsOf) continue;
    if (LGroupBox* p = ParamPanel(old)) p->hide();
    if (LGroupBox* p = PlotPanel(old)) p->hide();
  }
  newParam->show();
  newPlot->show();
  newParam->raise();
  newPlot->raise();

  if (page == pages_.Gain()) RefreshGainOverlay();
  else RefreshChannelOverlay(page);
  CurrentPage = page;
  shownPanels_ = panelsOf;
}
