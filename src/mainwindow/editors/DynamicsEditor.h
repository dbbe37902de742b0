#pragma once
// What the compressor and the gate editors share: a page with one column a
// channel of one side (the outputs' compressors, the inputs' gates), each
// parameter on a slider or an up-down with a value box that takes typed
// values. Every edit is stored and sent through the unit model and shown on
// every channel of the edited one's link group (the mirror holds the updating
// flag up); above the columns the transfer curve of the channel last touched,
// its name over the plot and over the page's own meter.
//
// A block says what it has (its parameters, its record, its curve, its page's
// controls) and connects its controls to its own documented handlers, which
// run the steps here.

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/curves/TransferCurve.h"
#include "mainwindow/editors/DynamicsEntry.h"
#include "mainwindow/editors/EditorHost.h"

class QLabel;
class LEditBox;
class LMouseLabel;
class LTrackBar;
class LUpDown;
class LXYPlot;

class DynamicsEditor : public QObject {
  Q_OBJECT
 public:

  // Load step of channel c (the caller holds the updating flag up): its
  // controls and texts; for the side's first channel, outside start-up, the
  // page's curve too.
  void Load(int c);
  // The page is built: every channel's controls and texts from the unit
  // model, and the curve and titles as the loads since start-up left them.
  void PageBuilt();
  // The channel's curve from its controls (not from the unit model), the
  // page's titles, and the channel shown.
  void DrawCurve(int ch);
  // The page's title names the channel shown, in the language now chosen.
  void ShowTitle();
  // The value of one parameter into channel ch's record, stored and sent
  // through the unit model (nothing while the updating flag is up).
  void SetParam(int ch, int kind, int value);
  // The value shown on every channel of ch's link group, under the updating
  // flag; the edited channel's up-down, still changing, is left alone.
  void MirrorToLinkGroup(int ch, int kind, int value);

  // The channel the page shows (channel index): its curve, titles and the
  // page's own meter. The side's first until another is touched.
  int ShownChannel() const { return shown_; }

 protected:
  // How a parameter's value reads and shows.
  struct ParamKind {
    typed::DynamicsKind entry;
    bool upDown;    // set with an up-down (else a slider)
    bool paddedMs;  // a time shown " 50ms" at load and in the mirror, "50ms" after a typed entry
  };
  // One parameter's controls in a channel's column.
  struct ParamControls {
    LTrackBar* slider = nullptr;  // the one of these two the kind has
    LUpDown* upDown = nullptr;
    LEditBox* box = nullptr;
    bool complete() const { return (slider || upDown) && box; }
    int position() const;
    int min() const;
    int max() const;
    void setPosition(int position) const;
  };
  // The page's own controls: the plot and the names of the channel shown.
  struct PageControls {
    LXYPlot* plot = nullptr;
    QLabel* title = nullptr;  // over the plot: "Out 1  Compressor"
    QLabel* head = nullptr;   // over the page's meter: "Out 1"
  };
  // A block's handlers of its own controls, by kind; null where it has none.
  template <typename Editor>
  struct Handlers {
    struct Param {
      void (Editor::*sliderChange)(QObject* sender) = nullptr;
      void (Editor::*upDownChanging)(QObject* sender, int newValue) = nullptr;
      void (Editor::*boxExit)(QObject* sender) = nullptr;
    };
    std::vector<Param> params;
    void (Editor::*sliderPress)(QObject* sender) = nullptr;  // null: a press on a slider shows nothing
    void (Editor::*boxPress)(QObject* sender) = nullptr;
    void (Editor::*namePress)(QObject* sender) = nullptr;
  };

  // outputs: the compressors' side (else the gates'); titleKey: the page's
  // name after the channel's ("SID_COMP").
  DynamicsEditor(EditorHost& host, bool outputs, std::vector<ParamKind> kinds, const char* titleKey,
                 QObject* parent);

  // What a block has.
  virtual ParamControls Param(const ChannelControls& cc, int kind) const = 0;
  virtual LMouseLabel* NameLabel(const ChannelControls& cc) const = 0;
  virtual PageControls Page() const = 0;
  // The stored code of every kind of channel ch, in kind order.
  virtual std::vector<int> StoredCodes(int ch) const = 0;
  // Stores one kind's value into channel ch's record through the unit model.
  virtual void Store(int ch, int kind, int value) = 0;
  // The channel's curve from its controls; none when a control it needs is missing.
  virtual std::optional<curves::TransferCurve> CurveOf(const ChannelControls& cc) const = 0;
  // After an edit of channel ch: the compressor draws its curve once the
  // burst has ended, the gate at once.
  virtual void CurveFollows(int ch) = 0;

  // Connects every channel's controls to the block's handlers.
  template <typename Editor>
  void Connect(Editor* editor, const Handlers<Editor>& handlers) {
    const auto bind = [editor](void (Editor::*f)(QObject*)) -> std::function<void(QObject*)> {
      if (!f) return {};
      return [editor, f](QObject* sender) { (editor->*f)(sender); };
    };
    Bound bound;
    for (const typename Handlers<Editor>::Param& p : handlers.params) {
      std::function<void(QObject*, int)> changing;
      if (auto f = p.upDownChanging) changing = [editor, f](QObject* sender, int v) { (editor->*f)(sender, v); };
      bound.params.push_back({bind(p.sliderChange), std::move(changing), bind(p.boxExit)});
    }
    bound.sliderPress = bind(handlers.sliderPress);
    bound.boxPress = bind(handlers.boxPress);
    bound.namePress = bind(handlers.namePress);
    ConnectControls(bound);
  }

  // The steps the block's handlers run; `sender` is the control.
  void SliderMoved(QObject* sender, int kind);
  void UpDownChanging(QObject* sender, int kind, int newValue);
  void TypedEntry(QObject* sender, int kind);
  void MouseDown(QObject* sender);

  bool OnSide(int c) const;
  EditorHost& host_;

 private:
  struct Bound {
    struct Param {
      std::function<void(QObject*)> sliderChange;
      std::function<void(QObject*, int)> upDownChanging;
      std::function<void(QObject*)> boxExit;
    };
    std::vector<Param> params;
    std::function<void(QObject*)> sliderPress, boxPress, namePress;
  };
  void ConnectControls(const Bound& handlers);
  // The channel of the side a control stands for; null for a tag naming none.
  const ChannelControls* ChannelOf(const QObject* sender) const;
  // The text of a position: as loads and mirrors show it, or after a typed entry.
  std::string Text(int kind, int position, const ParamControls& p, bool entered) const;
  // "Out 1", "In A".
  QString ChannelLabel(int ch) const;
  int Kinds() const { return static_cast<int>(kinds_.size()); }

  const bool outputs_;
  const std::vector<ParamKind> kinds_;
  const char* const titleKey_;
  int shown_;
  // A load after start-up has drawn the side's first channel's curve (or
  // would have, had the page been built).
  bool curveLoaded_ = false;
  void LoadControls(int c);
};
