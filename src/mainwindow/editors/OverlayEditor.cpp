/*
 * Carries channel totals into the plots that overlay them, steered by one mask of pending channels
 * per plot. An edit sets bits in the masks of its side; a channel page's refresh copies the marked
 * totals, draws those switched on and clears their bits. A toggle copies nothing: it draws or
 * removes the curve that the last refresh left in the slot. Channel pages keep overlays in slots
 * counted by side index, while the Gain page's plots use the channel index itself as the slot.
 * Hiding a follower's toggles starts from the Gain page, whose buttons also tell pages built later
 * what to show.
 */
#include "mainwindow/editors/OverlayEditor.h"

#include "controls/curves/Colours.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/Tag.h"

// One mask per channel plot, then two for the Gain page: 4 inputs and 8 outputs give 14 masks,
// with the Gain plots at 12 and 13. All start at zero, so nothing is pending until a mark or
// PageBuilt sets bits.
OverlayEditor::OverlayEditor(EditorHost& host, QObject* parent)
    : QObject(parent), host_(host), masks_(static_cast<std::size_t>(host.Model().channels() + 2), 0u) {}

void OverlayEditor::Attach() {
  const WindowControls& form = host_.Controls();
  for (const ChannelControls& cc : form.channels) AttachPage(cc.channel);
  const models::ModelParams& m = host_.Model();
  for (int c = 0; c < m.channels(); ++c)
    if (LBmpButton* b = form.gainOverlay.ShowButton(c))
      connect(b, &LBmpButton::clicked, this, [this, b, input = m.isInput(c)] {
        input ? vrbShowAGainClick(b) : vrbShow1GainClick(b);
      });
}

// Call it once per set of toggles, as each call adds a connection to every button it finds.
void OverlayEditor::AttachPage(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  for (LBmpButton* b : cc->overlay.vrbShow)
    if (b) connect(b, &LBmpButton::clicked, this, [this, page = c, b] { vrbShowBInAClick(page, b); });
}

void OverlayEditor::PageBuilt(int c) {
  const models::ModelParams& m = host_.Model();
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc || !m.isChannel(c)) return;
  masks_[static_cast<std::size_t>(c)] = SideBits(c);
  const bool input = m.isInput(c);
  // Inputs come first in the channel order, so a side is one unbroken range: with 4 inputs and 8
  // outputs, 0 to 3 or 4 to 11. The other loops over a side use the same bounds.
  for (int k = input ? 0 : m.nIn; k < (input ? m.nIn : m.channels()); ++k) {
    LBmpButton* button = k == c ? nullptr : cc->overlay.ShowButton(form::SideIndex(m, k));
    const LBmpButton* gain = host_.Controls().gainOverlay.ShowButton(k);
    // isHidden tells whether the button itself was hidden. isVisible would also be false while the
    // Gain page is not on screen, and every toggle here would then vanish.
    if (button && gain) button->setVisible(!gain->isHidden());
  }
}

int OverlayEditor::GainInputPlot() const { return host_.Model().channels(); }
int OverlayEditor::GainOutputPlot() const { return host_.Model().channels() + 1; }

// An index outside the masks reads as 0, nothing pending.
unsigned OverlayEditor::Mask(int plot) const {
  return plot >= 0 && static_cast<std::size_t>(plot) < masks_.size() ? masks_[static_cast<std::size_t>(plot)] : 0u;
}

// An input and an output may get the same slot number without clashing, since a channel page
// overlays just its own side.
int OverlayEditor::OverlaySlot(int k) const { return curves::Plot::kFirstOverlaySlot + form::SideIndex(host_.Model(), k); }

unsigned OverlayEditor::SideBits(int ch) const {
  const models::ModelParams& m = host_.Model();
  const unsigned inputs = (1u << m.nIn) - 1;
  // Bits are channel indexes on both sides: with 4 inputs and 8 outputs the inputs are 0x00F and
  // the outputs 0xFFF & ~0x00F = 0xFF0.
  return m.isInput(ch) ? inputs : ((1u << m.channels()) - 1) & ~inputs;
}

curves::Plot* OverlayEditor::PlotAt(int plot) {
  // The Gain indexes are tested first because they lie past the last channel and must not reach
  // ChannelPlot.
  if (plot == GainInputPlot()) return host_.GainPagePlot(false);
  if (plot == GainOutputPlot()) return host_.GainPagePlot(true);
  return host_.ChannelPlot(plot);
}

void OverlayEditor::CopyTotal(int k, curves::Plot& to, int slot) const {
  const curves::Plot* from = host_.ChannelPlot(k);
  if (!from || !curves::Plot::IsSlot(slot)) return;
  // A total still flat (its channel left so) and a slot never written both
  // read as the flat curve: the copy would change nothing but cost memory.
  if (!from->HasOwnCurve(curves::Plot::kTotalSlot) && !to.HasOwnCurve(slot)) return;
  // Also reached when the source is flat but the slot still holds an earlier total, which has to
  // be overwritten with the flat one.
  curves::FilterCurve& copy = to.Curve(slot);
  copy.response = from->Curve(curves::Plot::kTotalSlot).response;
  copy.evaluatedFor.reset();  // a copy, not the slot's own design
}

// ---- marks -------------------------------------------------------------------------

void OverlayEditor::MarkCurveDirty(int ch) {
  const models::ModelParams& m = host_.Model();
  if (!m.isChannel(ch)) return;
  const unsigned bit = 1u << ch;
  const bool input = m.isInput(ch);
  // With 4 inputs and 8 outputs, channel 5 sets bit 0x20 in masks 4 to 11 here and in mask 13
  // below.
  for (int p = input ? 0 : m.nIn; p < (input ? m.nIn : m.channels()); ++p) masks_[static_cast<std::size_t>(p)] |= bit;
  masks_[static_cast<std::size_t>(input ? GainInputPlot() : GainOutputPlot())] |= bit;
}

void OverlayEditor::MarkEveryChannelDirty() {
  const models::ModelParams& m = host_.Model();
  for (int p = 0; p < m.channels(); ++p) masks_[static_cast<std::size_t>(p)] = SideBits(p);
  // The Gain page's plots read only their own side's bits.
  masks_[static_cast<std::size_t>(GainInputPlot())] = SideBits(0);
  // Channel nIn is the first output, so this yields the bits of all outputs.
  masks_[static_cast<std::size_t>(GainOutputPlot())] = SideBits(m.nIn);
}

// ---- refreshes ---------------------------------------------------------------------

void OverlayEditor::RefreshChannelOverlay(int p) {
  const models::ModelParams& m = host_.Model();
  const ChannelControls* cc = host_.Controls().Channel(p);
  curves::Plot* plot = host_.ChannelPlot(p);
  if (!cc || !plot) return;
  const std::vector<TColor> colours = ChannelColours(m.nIn);
  // A reference, so that clearing a bit below lasts beyond this refresh.
  unsigned& mask = masks_[static_cast<std::size_t>(p)];
  const bool input = m.isInput(p);
  for (int k = input ? 0 : m.nIn; k < (input ? m.nIn : m.channels()); ++k) {
    // The page's own channel is skipped before its bit is looked at, so that bit stays set once
    // marked and does not mean that an overlay is waiting.
    if (k == p) continue;
    LBmpButton* button = cc->overlay.ShowButton(form::SideIndex(m, k));
    if (!button) return;  // a row without its button: nothing reaches the screen
    const unsigned bit = 1u << k;
    if (!(mask & bit)) continue;
    mask &= ~bit;
    // Copied even while off, so the toggle later shows the current total.
    CopyTotal(k, *plot, OverlaySlot(k));
    if (button->isDown()) plot->DrawCurve(OverlaySlot(k), colours[static_cast<std::size_t>(k)]);
  }
  // The view is updated even when no overlay changed, as this call also brings the page's own
  // curves to the screen.
  if (plot->View()) plot->View()->UpdateCurvePage();
}

void OverlayEditor::RefreshGainOverlay() {
  const models::ModelParams& m = host_.Model();
  curves::Plot* in = host_.GainPagePlot(false);
  curves::Plot* out = host_.GainPagePlot(true);
  if (!in || !out) return;
  // Copied for every channel whatever the masks say, and before any drawing, so a toggle that is
  // off also has the present total in its slot. The masks decide only what is drawn again below.
  for (int k = 0; k < m.channels(); ++k) CopyTotal(k, m.isInput(k) ? *in : *out, k);
  const std::vector<TColor> colours = ChannelColours(m.nIn);
  for (int k = 0; k < m.channels(); ++k) {
    LBmpButton* button = host_.Controls().gainOverlay.ShowButton(k);
    if (!button) return;
    unsigned& mask = masks_[static_cast<std::size_t>(m.isInput(k) ? GainInputPlot() : GainOutputPlot())];
    const unsigned bit = 1u << k;
    // A channel that is switched off keeps its bit here, unlike on a channel page; Toggle clears
    // it when the button is used.
    if (!button->isDown() || !(mask & bit)) continue;
    mask &= ~bit;
    (m.isInput(k) ? in : out)->DrawCurve(k, colours[static_cast<std::size_t>(k)]);
  }
  for (curves::Plot* p : {in, out})
    if (p->View()) p->View()->UpdateCurvePage();
}

// ---- toggles -----------------------------------------------------------------------

void OverlayEditor::Toggle(int plotIndex, int slot, LBmpButton* button) {
  curves::Plot* plot = PlotAt(plotIndex);
  const int k = TagOf(button);
  // The channel comes from the button's tag and is checked before it becomes a shift distance and
  // a colour index.
  if (!plot || !host_.Model().isChannel(k)) return;
  masks_[static_cast<std::size_t>(plotIndex)] &= ~(1u << k);
  // On: the copy the plot took at its last refresh.
  if (button->isDown()) plot->DrawCurve(slot, ChannelColours(host_.Model().nIn)[static_cast<std::size_t>(k)]);
  else plot->RemoveCurve(slot);
  if (plot->View()) plot->View()->UpdateCurvePage();
}

void OverlayEditor::vrbShowBInAClick(int page, QObject* sender) {
  const models::ModelParams& m = host_.Model();
  auto* button = qobject_cast<LBmpButton*>(sender);
  const int k = TagOf(button);
  // Only a toggle of that page, for another channel of its side.
  const ChannelControls* cc = host_.Controls().Channel(page);
  // The last test looks up the button that this page holds for k and compares it with the sender,
  // so a Gain-page toggle with the same tag is turned away.
  if (!cc || !button || !m.isChannel(k) || k == page || m.isInput(k) != m.isInput(page) ||
      cc->overlay.ShowButton(form::SideIndex(m, k)) != button)
    return;
  Toggle(page, OverlaySlot(k), button);
}

void OverlayEditor::vrbShowAGainClick(QObject* sender) {
  auto* button = qobject_cast<LBmpButton*>(sender);
  const int k = TagOf(button);
  if (!button || !host_.Model().isInput(k) || host_.Controls().gainOverlay.ShowButton(k) != button) return;
  // The slot is k itself, matching the slots that RefreshGainOverlay fills.
  Toggle(GainInputPlot(), k, button);
}

void OverlayEditor::vrbShow1GainClick(QObject* sender) {
  auto* button = qobject_cast<LBmpButton*>(sender);
  const int k = TagOf(button);
  if (!button || !host_.Model().isOutput(k) || host_.Controls().gainOverlay.ShowButton(k) != button) return;
  Toggle(GainOutputPlot(), k, button);
}

// ---- followers ---------------------------------------------------------------------

void OverlayEditor::ShowOverlayButtons(int ch, bool visible) {
  const models::ModelParams& m = host_.Model();
  const ChannelControls* own = host_.Controls().Channel(ch);
  if (!own || !own->rzbMenu) return;
  // A hidden toggle is off and its curve gone; one shown again stays off.
  const auto follow = [&](LBmpButton* button, int plotIndex, int slot) {
    button->setVisible(visible);
    if (visible) return;
    button->setDown(false);
    masks_[static_cast<std::size_t>(plotIndex)] &= ~(1u << ch);
    if (curves::Plot* plot = PlotAt(plotIndex)) {
      plot->RemoveCurve(slot);
      if (plot->View()) plot->View()->UpdateCurvePage();
    }
  };
  LBmpButton* gain = host_.Controls().gainOverlay.ShowButton(ch);
  if (!gain) return;
  // The Gain toggle is set first and whether or not any channel page is built, because PageBuilt
  // copies its hidden state to the toggles of a new page.
  follow(gain, m.isInput(ch) ? GainInputPlot() : GainOutputPlot(), ch);
  const bool input = m.isInput(ch);
  for (int p = input ? 0 : m.nIn; p < (input ? m.nIn : m.channels()); ++p) {
    if (p == ch) continue;
    const ChannelControls* cc = host_.Controls().Channel(p);
    // A page not built yet takes the Gain page's state when it is.
    if (cc && !cc->pageBuilt) continue;
    LBmpButton* button = cc ? cc->overlay.ShowButton(form::SideIndex(m, ch)) : nullptr;
    if (!button) return;
    // The slot depends on ch alone, so the same one is cleared on each page of the side.
    follow(button, p, OverlaySlot(ch));
  }
}
