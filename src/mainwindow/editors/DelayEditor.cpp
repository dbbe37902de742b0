/*
 * Keeps the slider, value box, marker and dashed line of a channel's delay in step. The slider is
 * the hub: a typed value and a marker drag both set its position, and its change handler writes
 * the texts, stores the delay in the unit model and copies the result to the link group. While the
 * host's updating flag is up that handler returns at once, so loading and mirroring can move
 * sliders without storing again. On load the sliders have to be set before the unit step, because
 * the texts are made from slider positions.
 */
#include "mainwindow/editors/DelayEditor.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "comm/model/LUnitControl.h"
#include "comm/model/ValueEncodings.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMarkerImage.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/Tag.h"
#include "mainwindow/UpdatingGuard.h"
#include "mainwindow/editors/TypedText.h"

namespace {

// Upper limit of the dashed text. At one dash for 6 pixels it covers 792 pixels; a longer stretch
// still gets 132 dashes.
constexpr int kMaxDashes = 132;
// Pixels from the marker's centre, exclusive: a pointer 14 away on both axes hits, one 15 away on
// either axis misses.
constexpr int kHitRange = 15;

// A marker well left of the line's start gives a negative count, which the clamp turns into an
// empty text.
QString Dashes(int n) { return QString(std::clamp(n, 0, kMaxDashes), QLatin1Char('-')); }

// Unit suffixes stripped from a typed delay, in the order they are tested.
const std::vector<std::string_view>& Suffixes(int unit) {
  // Static because the function returns a reference, which has to stay valid after the call.
  static const std::vector<std::string_view> ms{"ms", "Ms", "mS", "MS"};
  static const std::vector<std::string_view> m{"m", "M"};
  static const std::vector<std::string_view> ft{"ft", "Ft", "fT", "FT"};
  return unit == 1 ? m : unit == 2 ? ft : ms;
}

}  // namespace

DelayEditor::DelayEditor(EditorHost& host, QObject* parent) : QObject(parent), host_(host) {}

void DelayEditor::Attach() {
  // Each connection captures its own control, since the handlers find the channel through the
  // sender. With the editor as context object, the connections end when it is destroyed.
  for (const ChannelControls& cc : host_.Controls().channels) {
    const form::DelayControls& d = cc.delay;
    if (d.isDelay) connect(d.isDelay, &LTrackBar::changed, this, [this, s = d.isDelay] { isDelayInAChange(s); });
    if (d.cvdDelay) connect(d.cvdDelay, &LEditBox::committed, this, [this, s = d.cvdDelay] { cvdDelayInAExit(s); });
    if (LMouseLabel* line = d.lbDelayLine) {
      connect(line, &LMouseLabel::mousePressed, this, [this, line](QMouseEvent* e) { lbDelayLineInAMouseDown(line, e); });
      connect(line, &LMouseLabel::mouseMoved, this, [this, line](QMouseEvent* e) { lbDelayLineInAMouseMove(line, e); });
      connect(line, &LMouseLabel::mouseReleased, this, [this, line] { lbDelayLineInAMouseUp(line); });
      // A cancelled drag has to clear the flag too, or Dragging() would stay true until a release
      // or a move without the button.
      connect(line, &LMouseLabel::dragCancelled, this, [this] { EndDrag(); });
    }
  }
  const form::DelayPageControls& page = host_.Controls().delayPage;
  for (LBmpButton* b : {page.rzbUnit0, page.rzbUnit1, page.rzbUnit2})
    if (b) connect(b, &LBmpButton::clicked, this, [this, b] { rzbUnit0Click(b); });
}

int DelayEditor::ShownUnit() const {
  const int u = host_.Unit().GetDelayUnit();
  // A stored 7, for example, is shown as 0 (ms). Nothing is written back, so the model keeps its
  // own value.
  return u >= 0 && u <= 2 ? u : 0;
}

QString DelayEditor::DelayText(int samples) const {
  return QString::fromStdString(enc::DelayText(samples, ShownUnit()));
}

int DelayEditor::MarkerLeft(int position, int lineWidth) {
  const long long span = lineWidth - 90;
  return static_cast<int>(position * span / form::kMaxDelay) + form::kDelayLineStart;
}

int DelayEditor::PositionAt(int x, int lineWidth) {
  const int span = lineWidth - 90;
  if (span <= 0) return 0;  // a line too narrow to drag on
  const double p = std::trunc(static_cast<double>(x) * form::kMaxDelay / span);
  // Limited before the cast, because converting a double outside int's range is undefined. The
  // result can be -1 or kMaxDelay + 1, so a caller has to expect one step past either end.
  return static_cast<int>(std::clamp(p, -1.0, form::kMaxDelay + 1.0));
}

// ---- load steps ----------------------------------------------------------------

void DelayEditor::LoadDelay(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc || !cc->delay.isDelay) return;
  // The position goes first, as PlaceMarker reads the slider and not the model.
  cc->delay.isDelay->setPosition(host_.Unit().GetDelay(c));
  PlaceMarker(c);
}

void DelayEditor::LoadUnit() {
  const form::DelayPageControls& page = host_.Controls().delayPage;
  LBmpButton* units[] = {page.rzbUnit0, page.rzbUnit1, page.rzbUnit2};
  LBmpButton* shown = units[ShownUnit()];
  if (!shown) return;
  shown->setDown(true);
  // Called directly to rewrite all texts in this unit. The updating flag held by the caller keeps
  // the unit from being stored back.
  rzbUnit0Click(shown);
}

// ---- slider --------------------------------------------------------------------

void DelayEditor::isDelayInAChange(QObject* sender) {
  if (host_.IsUpdating()) return;
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  auto* slider = qobject_cast<LTrackBar*>(sender);
  if (!cc || !slider) return;
  const form::DelayControls& d = cc->delay;
  if (!d.cvdDelay || !d.imDelay || !d.lbDelayLine || !d.lbFftDelayTime) return;
  const int p = slider->position();
  // Moved before the mirror call below, which hands the marker's new left edge to the linked
  // channels.
  PlaceMarker(cc->channel);
  const QString text = DelayText(p);
  d.cvdDelay->setText(text);
  d.lbFftDelayTime->setText(text);
  host_.Unit().SetDelay(cc->channel, static_cast<unsigned>(p));
  MirrorDelayToLinkGroup(cc->channel, p, d.imDelay->x());
}

void DelayEditor::MirrorDelayToLinkGroup(int ch, int position, int markerLeft) {
  // Held for the whole loop: the setPosition calls would otherwise run isDelayInAChange for the
  // linked sliders, and each would store and mirror again.
  const UpdatingGuard updating = host_.RaiseUpdating();
  const QString text = DelayText(position);
  for (int k : host_.Unit().GetLinkGroupChannels(ch)) {
    const ChannelControls* cc = host_.Controls().Channel(k);
    if (!cc) break;
    const form::DelayControls& d = cc->delay;
    if (!d.cvdDelay || !d.isDelay || !d.imDelay || !d.lbFftDelayTime || !d.lbDelayLine) break;
    d.imDelay->move(markerLeft, d.imDelay->y());
    d.lbFftDelayTime->move(markerLeft + d.imDelay->width(), d.lbFftDelayTime->y());
    // A marker 300 pixels past kDelayLineStart gives 50 dashes. One left edge serves the whole
    // group, so it fits only lines of equal width.
    d.lbDelayLine->setText(Dashes((markerLeft - form::kDelayLineStart) / 6));
    d.cvdDelay->setText(text);
    d.lbFftDelayTime->setText(text);
    d.isDelay->setPosition(position);
  }
}

void DelayEditor::PlaceMarker(int ch) {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  if (!cc) return;
  const form::DelayControls& d = cc->delay;
  if (!d.isDelay || !d.imDelay || !d.lbDelayLine || !d.lbFftDelayTime) return;
  // Only the marker and the time label move here; the dashes are not redrawn.
  const int left = MarkerLeft(d.isDelay->position(), d.lbDelayLine->width());
  d.imDelay->move(left, d.imDelay->y());
  d.lbFftDelayTime->move(left + d.imDelay->width(), d.imDelay->y() + d.imDelay->height() / 4);
}

void DelayEditor::DrawDelayLine(int ch) {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  if (!cc) return;
  const form::DelayControls& d = cc->delay;
  if (!d.imDelay || !d.lbDelayLine || !d.lbFftDelayTime) return;
  d.lbFftDelayTime->move(d.imDelay->x() + d.imDelay->width(), d.imDelay->y() + d.imDelay->height() / 4);
  // Counted from where the marker stands, not from the slider, so the marker has to be placed
  // before this runs.
  d.lbDelayLine->setText(Dashes((d.imDelay->x() - form::kDelayLineStart) / 6));
}

// ---- unit buttons ----------------------------------------------------------------

void DelayEditor::rzbUnit0Click(QObject* sender) {
  const int u = TagOf(sender);
  if (u < 0 || u > 2) return;
  // Every text first; a channel without its controls stops it all.
  for (const ChannelControls& cc : host_.Controls().channels) {
    const form::DelayControls& d = cc.delay;
    if (!d.cvdDelay || !d.isDelay || !d.lbFftDelayTime) return;
    // Formatted with the clicked unit itself: the model still holds the previous one here, and the
    // member DelayText would use that.
    const QString text = QString::fromStdString(enc::DelayText(d.isDelay->position(), u));
    d.cvdDelay->setText(text);
    d.lbFftDelayTime->setText(text);
  }
  // A user's click reaches the model, while a call from LoadUnit changes only the texts.
  if (!host_.IsUpdating()) host_.Unit().SetDelayUnit(static_cast<unsigned>(u));
}

// ---- marker drag ---------------------------------------------------------------

bool DelayEditor::OverMarker(const ChannelControls& cc, const QPoint& pos) const {
  const form::DelayControls& d = cc.delay;
  if (!d.imDelay || !d.lbDelayLine) return false;
  // Both in the line's pixels: the marker's centre as it is drawn.
  const int centre = d.imDelay->x() + d.imDelay->width() / 2 - d.lbDelayLine->x();
  return std::abs(pos.x() - centre) < kHitRange && std::abs(pos.y() - d.lbDelayLine->height() / 2) < kHitRange;
}

void DelayEditor::lbDelayLineInAMouseDown(QObject* sender, QMouseEvent* event) {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  if (!cc || event->button() != Qt::LeftButton) return;
  // One flag serves all channels. Which slider a drag moves is decided by the line that sends the
  // move events.
  if (OverMarker(*cc, event->position().toPoint())) DelayDragging = 1;
}

void DelayEditor::lbDelayLineInAMouseMove(QObject* sender, QMouseEvent* event) {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  if (!cc || !cc->delay.lbDelayLine || !cc->delay.isDelay) return;
  LMouseLabel* line = cc->delay.lbDelayLine;
  // A drag lives only while the left button is held.
  if (DelayDragging == 1 && !(event->buttons() & Qt::LeftButton)) EndDrag();
  const QPoint pos = event->position().toPoint();
  if (DelayDragging != 1) {
    line->setCursor(OverMarker(*cc, pos) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    return;
  }
  const int x = std::min(pos.x(), line->width() - 75) - 15;
  cc->delay.isDelay->setPosition(PositionAt(x, line->width()));
  // Set after the slider, whose change handler may write the dashes as well, so that during a drag
  // they follow the pointer.
  line->setText(x < 6 ? QString() : Dashes(x / 6));
}

void DelayEditor::lbDelayLineInAMouseUp(QObject* sender) {
  (void)sender;
  EndDrag();
}

// ---- typed delay ---------------------------------------------------------------

void DelayEditor::cvdDelayInAExit(QObject* sender) {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  auto* box = qobject_cast<LEditBox*>(sender);
  if (!cc || !box || !cc->delay.isDelay) return;
  LTrackBar* slider = cc->delay.isDelay;
  const int u = ShownUnit();
  // Used on both the typed and the shown text, so the two compare as numbers whether or not the
  // unit was typed. The last argument equals the length of the unit's suffixes: 1 for m, 2 for ms
  // and ft.
  const auto number = [u](const QString& t) {
    return typed::PlainNumber(typed::StripSuffixes(typed::Trimmed(t), Suffixes(u), u == 1 ? 1 : 2));
  };
  const std::optional<double> value = number(box->text());
  const QString shown = DelayText(slider->position());
  box->clear();
  // The number the box already showed is no edit: converted back it could
  // land a sample lower (the text is rounded), and every Enter or leaving
  // of the box would pull the delay down.
  if (value && value == number(shown)) {
    box->showText(shown);
    return;
  }
  if (value) {
    // A value beyond the range goes to the nearest end. The box is then written from the position
    // the slider took, so it can differ from what was typed.
    const int v = std::clamp(enc::DelayToSamples(*value, u), slider->min(), slider->max());
    slider->setPosition(v);
    box->setText(DelayText(slider->position()));
    return;
  }
  // Text that is no number changes nothing: the box returns to the current delay.
  box->showText(shown);
}
