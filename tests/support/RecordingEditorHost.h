#pragma once
// An editor host without a window, to drive one editor alone: a real unit
// model whose own host records every frame it sends, the real controls of the
// pages a test builds (with the form/ builders the window uses, under one
// root widget), and a record of everything an editor asks of the window:
// requests through the command sink, pages opened, dialogs asked for, curve
// refreshes, the level poll and re-read requests, and the updating flag.
//
// Build the pages first, then create the editor and attach it:
//     RecordingEditorHost host(models::Ht5522());
//     host.BuildCompPage();
//     CompEditor comp(host);
//     comp.Attach();

#include <QTest>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "RecordingHost.h"
#include "comm/model/CommandSink.h"
#include "comm/model/LUnitControl.h"
#include "lang/LangTable.h"
#include "mainwindow/ChannelControls.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/WindowLayout.h"
#include "mainwindow/editors/EditorHost.h"
#include "mainwindow/form/CompBlock.h"
#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"
#include "mainwindow/form/GateBlock.h"

class RecordingEditorHost : public EditorHost, public CommandSink {
 public:
  explicit RecordingEditorHost(const models::ModelParams& model)
      : model_(model), unitHost_(updating_), unit_(model, unitHost_), root_(std::make_unique<QWidget>()) {
    root_->setObjectName(QStringLiteral("recordingEditorHost"));
    root_->resize(LayoutSize::kBaseWidth, LayoutSize::kBaseHeight);
    Resolve();
  }

  // ---- the pages, as the window builds them
  void BuildCompPage() {
    const auto [plot, param] = PagePanels();
    controls_.compPage = form::BuildCompPage(Context(), plot, param);
    Resolve();
  }
  void BuildGatePage() {
    const auto [plot, param] = PagePanels();
    controls_.gatePage = form::BuildGatePage(Context(), plot, param);
    Resolve();
  }
  QWidget* Root() const { return root_.get(); }
  const ChannelControls& Channel(int c) const { return controls_.channels[static_cast<std::size_t>(c)]; }
  // Shows the root, exposed and active, for tests of the mouse and the focus.
  bool Show() {
    root_->show();
    root_->activateWindow();
    return QTest::qWaitForWindowActive(root_.get());
  }

  // ---- what a test sets
  bool linked = false;        // the processor answered the link request
  bool initialising = false;  // the window's first fill runs
  int extraHeight = 0;        // the window's height above its base size
  LLanguage language;
  uint8_t& deviceId() { return unitHost_.deviceId; }
  // The updating flag raised by the test itself, not counted in updatingRaised.
  UpdatingGuard Quiet() { return UpdatingGuard(updating_); }
  LUnitControl& unit() { return unit_; }

  // ---- what was asked
  // Every frame sent, by the unit model or through the command sink, in order.
  const std::vector<SentFrame>& Sent() const { return unitHost_.sent; }
  std::vector<BSTM> Frames() const {
    std::vector<BSTM> frames;
    for (const SentFrame& s : unitHost_.sent) frames.push_back(s.frame);
    return frames;
  }
  void ClearSent() { unitHost_.sent.clear(); }
  // Channels whose response changed (the unit model's marks and the editors').
  const std::vector<int>& CurvesDirty() const { return unitHost_.dirty; }
  int updatingRaised = 0;  // guards handed to the editors
  std::vector<int> pagesOpened;
  std::vector<std::pair<int, QString>> channelNameDialogs;  // channel, name shown
  std::vector<int> eqResetDialogs;
  std::vector<int> overlayRefreshes;  // pages
  std::vector<std::pair<int, bool>> overlayButtons;  // channel, visible
  int levelPollPauses = 0;
  int rereadRequests = 0;
  int linkButtonFocus = 0;
  int reloads = 0;

  // ---- EditorHost
  const models::ModelParams& Model() const override { return model_; }
  LUnitControl& Unit() override { return unit_; }
  UpdatingGuard RaiseUpdating() override {
    ++updatingRaised;
    return UpdatingGuard(updating_);
  }
  bool IsUpdating() const override { return updating_ != 0; }
  bool IsInitialising() const override { return initialising; }
  QString GetLangText(const char* key) const override { return language.GetLangText(key); }
  const WindowControls& Controls() const override { return controls_; }
  CommandSink& Commands() override { return *this; }
  void OpenPage(int page) override { pagesOpened.push_back(page); }
  int LaidOutExtraHeight() const override { return extraHeight; }
  void ShowChannelNameDialog(int c, const QString& name) override { channelNameDialogs.emplace_back(c, name); }
  curves::Plot* ChannelPlot(int) override { return nullptr; }
  void ShowEqResetDialog(int c) override { eqResetDialogs.push_back(c); }
  void MarkCurveDirty(int c) override { unitHost_.dirty.push_back(c); }
  void RefreshChannelOverlay(int page) override { overlayRefreshes.push_back(page); }
  curves::Plot* GainPagePlot(bool) override { return nullptr; }
  void PauseLevelPoll() override { ++levelPollPauses; }
  void RereadOnNextAck() override { ++rereadRequests; }
  void FocusLinkButton() override { ++linkButtonFocus; }
  void ReloadControls() override { ++reloads; }
  void SetOverlayButtonsVisible(int c, bool visible) override { overlayButtons.emplace_back(c, visible); }

  // ---- CommandSink
  void SendCommand(const LCmd& command, int append) override { unitHost_.SendCommand(command, append); }
  uint8_t GetDeviceId() const override { return unitHost_.deviceId; }
  bool IsLinked() const override { return linked; }

 private:
  // The unit model's host: its sends recorded, its updating flag the editors'.
  class UnitSide : public RecordingHost {
   public:
    explicit UnitSide(const int& flag) : flag_(flag) {}
    bool IsUpdating() const override { return flag_ != 0; }

   private:
    const int& flag_;
  };

  form::FormContext Context() { return form::FormContext{model_, layout_}; }
  // A page's plot and parameter panels, where the window has them at its base size.
  std::pair<QWidget*, QWidget*> PagePanels() {
    auto* plot = new QWidget(root_.get());
    plot->setGeometry(3, 3, LayoutSize::kBaseWidth - 6, LayoutSize::kBaseHeight - 436);
    auto* param = new QWidget(root_.get());
    param->setGeometry(20, LayoutSize::kBaseHeight - 428, layout::kParamPanelWidth, layout::kParamPanelHeight);
    return {plot, param};
  }
  // Every channel's controls found again in what is built so far.
  void Resolve() {
    const form::ControlIndex index(*root_);
    controls_.channels.clear();
    for (int c = 0; c < model_.channels(); ++c) {
      ChannelControls cc = ChannelControls::Resolve(index, model_, c);
      // The overview pages' controls, of those built on the root.
      cc.ResolveDelay(index);
      cc.ResolveMatrix(index, model_);
      cc.ResolveDynamics(index, model_);
      controls_.channels.push_back(std::move(cc));
    }
  }

  const models::ModelParams& model_;
  int updating_ = 0;
  UnitSide unitHost_;
  LUnitControl unit_;
  WindowLayout layout_;
  WindowControls controls_;
  std::unique_ptr<QWidget> root_;
};
