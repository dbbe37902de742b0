/*
 * Runs one dynamics block for either the inputs or the outputs, with its parameters described by a
 * list of kinds. An edit on a slider or up-down makes its channel the shown one, stores the
 * position and copies it to the link group; a typed value only moves the control and leaves the
 * rest to that control's change handler. The host's updating flag silences the change handlers
 * while loading or mirroring sets the controls. The side's channels share one plot and title, and
 * shown_ records which channel the title names.
 */
#include "mainwindow/editors/DynamicsEditor.h"

#include <QLabel>
#include <QMouseEvent>

#include "comm/model/LUnitControl.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/LUpDown.h"
#include "controls/widgets/LXYPlot.h"
#include "mainwindow/UpdatingGuard.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::vector<QPointF> Points(const std::vector<curves::XYPoint>& line) {
  std::vector<QPointF> out;
  out.reserve(line.size());
  for (const curves::XYPoint& p : line) out.emplace_back(p.x, p.y);
  return out;
}

}  // namespace

// ---- a parameter's controls ------------------------------------------------------

int DynamicsEditor::ParamControls::position() const { return slider ? slider->position() : upDown->position(); }
// A parameter has a slider or an up-down, and the slider is used if both are set. With neither,
// these calls would dereference null, so callers check the pointers or complete() first.
int DynamicsEditor::ParamControls::min() const { return slider ? slider->min() : upDown->min(); }
int DynamicsEditor::ParamControls::max() const { return slider ? slider->max() : upDown->max(); }

void DynamicsEditor::ParamControls::setPosition(int position) const {
  if (slider) slider->setPosition(position);
  else upDown->setPosition(position);
}

// ---- the block --------------------------------------------------------------------

DynamicsEditor::DynamicsEditor(EditorHost& host, bool outputs, std::vector<ParamKind> kinds, const char* titleKey,
                               QObject* parent)
    : QObject(parent),
      host_(host),
      outputs_(outputs),
      kinds_(std::move(kinds)),
      titleKey_(titleKey),
      shown_(outputs ? host.Model().nIn : 0) {}

bool DynamicsEditor::OnSide(int c) const {
  return outputs_ ? host_.Model().isOutput(c) : host_.Model().isInput(c);
}

// Null for a channel of the other side too, so a handler ignores it just like a control that
// belongs to no channel.
const ChannelControls* DynamicsEditor::ChannelOf(const QObject* sender) const {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  return cc && OnSide(cc->channel) ? cc : nullptr;
}

void DynamicsEditor::ConnectControls(const Bound& handlers) {
  for (const ChannelControls& cc : host_.Controls().channels) {
    if (!OnSide(cc.channel)) continue;
    // Ends with the shorter list, so the handlers may cover fewer parameters than there are kinds.
    for (int kind = 0; kind < Kinds() && kind < static_cast<int>(handlers.params.size()); ++kind) {
      const Bound::Param& h = handlers.params[static_cast<std::size_t>(kind)];
      const ParamControls p = Param(cc, kind);
      if (LTrackBar* s = p.slider) {
        // The handler is copied into the lambda, so the Bound passed in need not outlive this
        // call.
        if (h.sliderChange) connect(s, &LTrackBar::changed, this, [s, f = h.sliderChange] { f(s); });
        if (handlers.sliderPress)
          connect(s, &LTrackBar::mousePressed, this, [s, f = handlers.sliderPress] { f(s); });
      }
      // This signal comes while the up-down is still changing, so the new value travels with it
      // instead of being read from the control.
      if (LUpDown* ud = p.upDown; ud && h.upDownChanging)
        connect(ud, &LUpDown::changingEx, this, [ud, f = h.upDownChanging](int v) { f(ud, v); });
      if (LEditBox* b = p.box) {
        if (h.boxExit) connect(b, &LEditBox::committed, this, [b, f = h.boxExit] { f(b); });
        if (handlers.boxPress) connect(b, &LEditBox::mousePressed, this, [b, f = handlers.boxPress] { f(b); });
      }
    }
    // The name label belongs to the channel and not to a parameter, hence one connection outside
    // the inner loop.
    if (LMouseLabel* l = NameLabel(cc); l && handlers.namePress)
      connect(l, &LMouseLabel::mousePressed, this, [l, f = handlers.namePress] { f(l); });
  }
}

// ---- texts ------------------------------------------------------------------------

std::string DynamicsEditor::Text(int kind, int position, const ParamControls& p, bool entered) const {
  const ParamKind& k = kinds_[static_cast<std::size_t>(kind)];
  switch (k.entry) {
    case typed::DynamicsKind::Threshold: return typed::ThresholdText(position);
    case typed::DynamicsKind::Knee: return typed::KneeText(position);
    // The ratio's text also depends on the control's top position, which is why Text takes the
    // controls and not just a number.
    case typed::DynamicsKind::Ratio: return typed::RatioText(position, p.max());
    case typed::DynamicsKind::Milliseconds:
      // A value just typed is shown unpadded. Loading, edits and mirroring pass entered as false
      // and get the padded form if the kind asks for it.
      return k.paddedMs && !entered ? typed::PaddedMsText(position) : typed::MsText(position);
  }
  return {};
}

QString DynamicsEditor::ChannelLabel(int ch) const {
  const models::ModelParams& m = host_.Model();
  // Channel numbers run through the inputs first: with 4 inputs, channel 4 is "Out 1" and channel
  // 2 is "In C".
  return outputs_ ? QStringLiteral("Out %1").arg(ch - m.nIn + 1)
                  : QStringLiteral("In ") + QChar(QLatin1Char(static_cast<char>('A' + ch)));
}

// ---- load step --------------------------------------------------------------------

void DynamicsEditor::Load(int c) {
  if (!OnSide(c)) return;
  LoadControls(c);
  const int first = outputs_ ? host_.Model().nIn : 0;
  // Of all the side's channels only the first one draws, so loading them in turn leaves its curve
  // on the shared plot.
  if (c != first || host_.IsInitialising()) return;
  // Set even if DrawCurve then finds no controls to work with; PageBuilt reads it to know that a
  // curve is due.
  curveLoaded_ = true;
  DrawCurve(c);
}

void DynamicsEditor::PageBuilt() {
  const models::ModelParams& m = host_.Model();
  // Load relies on its caller for this flag, but here it has to be raised, or the positions set by
  // LoadControls would be taken for edits and stored.
  const UpdatingGuard updating = host_.RaiseUpdating();
  for (int c = 0; c < m.channels(); ++c)
    if (OnSide(c)) LoadControls(c);
  // Until the page was built nobody could touch another channel: the last
  // load showed the first.
  if (curveLoaded_) DrawCurve(outputs_ ? m.nIn : 0);
  else ShowTitle();
}

void DynamicsEditor::LoadControls(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  const std::vector<int> codes = StoredCodes(c);
  for (int kind = 0; kind < Kinds() && kind < static_cast<int>(codes.size()); ++kind) {
    const ParamControls p = Param(*cc, kind);
    // Skips just this parameter; the channel's others are still loaded.
    if (!p.complete()) continue;
    const int code = codes[static_cast<std::size_t>(kind)];
    const bool threshold = kinds_[static_cast<std::size_t>(kind)].entry == typed::DynamicsKind::Threshold;
    // A threshold code counts up from the control's minimum: with a minimum of -60, code 10
    // becomes position -50. Other kinds use the code as the position.
    p.setPosition(threshold ? code + p.min() : code);
    // Every text from the position the control took: a stored code out of
    // range shows as the control holds it.
    p.box->setText(Q(Text(kind, p.position(), p, false)));
  }
}

// ---- edits ------------------------------------------------------------------------

void DynamicsEditor::SliderMoved(QObject* sender, int kind) {
  if (host_.IsUpdating()) return;
  const ChannelControls* cc = ChannelOf(sender);
  auto* slider = qobject_cast<LTrackBar*>(sender);
  if (!cc || !slider) return;
  const int p = slider->position();
  shown_ = cc->channel;
  CurveFollows(cc->channel);
  SetParam(cc->channel, kind, p);
  // The mirror shows the value on the moved slider's own box too.
  MirrorToLinkGroup(cc->channel, kind, p);
}

void DynamicsEditor::UpDownChanging(QObject* sender, int kind, int newValue) {
  if (host_.IsUpdating()) return;
  const ChannelControls* cc = ChannelOf(sender);
  auto* ud = qobject_cast<LUpDown*>(sender);
  if (!cc || !ud) return;
  // An arrow pressed at the end of the range changes nothing.
  if (newValue < ud->min() || newValue > ud->max()) return;
  const ParamControls p = Param(*cc, kind);
  if (!p.box) return;
  // The control still holds its old position, so the text, the store and the mirror all take
  // newValue. The box is written here because the mirror passes over the edited channel's up-down.
  p.box->setText(Q(Text(kind, newValue, p, false)));
  shown_ = cc->channel;
  CurveFollows(cc->channel);
  SetParam(cc->channel, kind, newValue);
  MirrorToLinkGroup(cc->channel, kind, newValue);
}

void DynamicsEditor::SetParam(int ch, int kind, int value) {
  if (!OnSide(ch) || !host_.Controls().Channel(ch) || kind < 0 || kind >= Kinds()) return;
  // The value goes on as a control position: the minimum that LoadControls adds to a threshold
  // code is not taken off here. A call made while the updating flag is up stores nothing.
  if (!host_.IsUpdating()) Store(ch, kind, value);
}

void DynamicsEditor::MirrorToLinkGroup(int ch, int kind, int value) {
  if (kind < 0 || kind >= Kinds()) return;
  const bool upDown = kinds_[static_cast<std::size_t>(kind)].upDown;
  // Without the flag, each setPosition below would run the linked control's change handler, which
  // would store and mirror in turn.
  const UpdatingGuard updating = host_.RaiseUpdating();
  for (int k : host_.Unit().GetLinkGroupChannels(ch)) {
    const ChannelControls* cc = host_.Controls().Channel(k);
    if (!cc) break;
    // The edited channel's up-down is still changing.
    if (upDown && k == ch) continue;
    const ParamControls p = Param(*cc, kind);
    // An incomplete channel ends the mirroring, and the group's channels after it keep what they
    // show.
    if (!p.complete()) break;
    p.setPosition(value);
    p.box->setText(Q(Text(kind, value, p, false)));
  }
}

void DynamicsEditor::TypedEntry(QObject* sender, int kind) {
  const ChannelControls* cc = ChannelOf(sender);
  auto* box = qobject_cast<LEditBox*>(sender);
  if (!cc || !box || kind < 0 || kind >= Kinds()) return;
  const ParamControls p = Param(*cc, kind);
  if (!p.slider && !p.upDown) return;
  // The text is read before the box is cleared, and judged against the control's present position
  // and range.
  const typed::DynamicsEntry e = typed::EnterDynamicsValue(kinds_[static_cast<std::size_t>(kind)].entry, box->text(),
                                                           p.position(), p.min(), p.max());
  box->clear();
  // A new position runs the control's own change: stored, sent and mirrored.
  if (e.valid && e.changed) p.setPosition(e.position);
  // Written last, because the change handler may already have filled the box with the padded form.
  // Rejected text is replaced by the value of the unchanged position.
  box->showText(Q(Text(kind, p.position(), p, true)));
}

// ---- the curve --------------------------------------------------------------------

void DynamicsEditor::MouseDown(QObject* sender) {
  if (const ChannelControls* cc = ChannelOf(sender)) DrawCurve(cc->channel);
}

void DynamicsEditor::DrawCurve(int ch) {
  if (!OnSide(ch)) return;
  const ChannelControls* cc = host_.Controls().Channel(ch);
  if (!cc) return;
  const std::optional<curves::TransferCurve> curve = CurveOf(*cc);
  // Without a curve the plot, shown_ and the title all stay as they were, so the title still names
  // the channel that was there before.
  if (!curve) return;
  const PageControls page = Page();
  if (page.plot) {
    page.plot->SetPoints(0, Points(curve->line));
    // Point set 0 is the transfer line, set 1 the single marker on the same plot.
    page.plot->SetPoints(1, {QPointF(curve->marker.x, curve->marker.y)});
  }
  // Has to come before ShowTitle, which takes the channel's name from shown_.
  shown_ = ch;
  ShowTitle();
  if (page.head) page.head->setText(ChannelLabel(ch));
}

void DynamicsEditor::ShowTitle() {
  // The translated text is looked up on each call, so calling this again is enough to show it in
  // the language then in use.
  if (QLabel* title = Page().title)
    title->setText(ChannelLabel(shown_) + QStringLiteral("  ") + host_.GetLangText(titleKey_));
}
