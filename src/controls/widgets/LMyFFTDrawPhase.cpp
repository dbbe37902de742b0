/*
 * Holds the plot's curves, markers, limits and titles, turns plot values into pixels and back, and
 * records which cached layers are stale. A change marks what it affects through a chain:
 * MappingChanged calls StaticChanged, that calls CurvesChanged, and that PageChanged, so a stale
 * lower layer takes those above it along. LayoutChanged only sets a flag; CurrentLayout, which
 * PlotPageRect and the screen mappings go through, lays out again on its next call. Property
 * setters then repaint, as a rule only if autoRedraw_ is on, whereas the curve, marker and text
 * methods wait for UpdateCurvePage or the next paint.
 */
#include "controls/widgets/LMyFFTDrawPhase.h"

#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/curves/ResponseGrid.h"

namespace {

constexpr TColor kLime = 0x00FF00;
constexpr TColor kYellow = 0x00FFFF;
constexpr TColor kLabelGrey = 0xB4B4B4;  // the desktop's active-border grey
constexpr int kRightMargin = 10;

QFont DefaultFont() {
  QFont f("DejaVu Sans");
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(11);
  return f;
}

bool Finite(double v) { return std::isfinite(v); }

// Truncation toward zero of a pixel value that may be anything.
int Pixel(double v, int fallback) {
  // The bound also keeps the cast defined, since converting a double beyond int's range is
  // undefined behaviour. -0.7 gives 0; 1e6 itself gives the fallback.
  if (!(std::fabs(v) < 1e6)) return fallback;  // also NaN
  return static_cast<int>(v);
}

}  // namespace

LMyFFTDrawPhase::LMyFFTDrawPhase(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the background before a paint, so painting has to cover the whole control.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // moves without a button show the cross cursor over markers
  plotTitleFont_ = {DefaultFont(), kLime};
  axisTitleFont_ = {DefaultFont(), kLime};
  axisLabelFont_ = {DefaultFont(), kYellow};
  resize(500, 250);
  // Auto-scaling is on and the list is empty, so these two calls replace the limits from the
  // header with -1..1 on both axes.
  FindXMaxMin();
  FindYMaxMin();
}

void LMyFFTDrawPhase::UseResponsePlotSettings() {
  // Auto-scaling goes off first: left on, the next FFTDraw or RemovePlot would overwrite the fixed
  // limits set below.
  SetXAutoScale(false);
  SetYAutoScale(false);
  SetAxisColor(35840);
  SetGridColor(18432);
  SetYLabelScale(1.0);
  SetYMax(18.0);
  SetYMin(-18.0);
  SetXMax(3840.0);
  SetXMin(966.0);
  SetYLabelPrecision(5);
  SetHorzTickLength(0);
  SetVertTickLength(0);
  SetNumVertGrid(10);
  SetNumHorzGrid(11);
  SetShowXTitle(false);
  SetShowYTitle(false);
  SetShowPlotTitle(false);
  SetXTitle("Frequency ");
  SetYTitle("dB");
  SetYLabel("dB");
  SetPlotTitle("Frequency Response");
  SetPlotTitleFont({DefaultFont(), kLime});
  SetAxisTitleFont({DefaultFont(), kLime});
  SetAxisLabelFont({DefaultFont(), kLabelGrey});
}

// ---------------------------------------------------------------- plot list

bool LMyFFTDrawPhase::FFTDraw(const double* y, int n, int id, TColor colour, int style) {
  // The result tells whether the id was already listed, so false stands for a new plot as well as
  // for rejected input, which leaves the list untouched.
  if (!y || n <= 0) return false;
  bool existed = false;
  auto it = std::find_if(plots_.begin(), plots_.end(), [id](const Member& m) { return m.id == id; });
  if (it != plots_.end()) {
    it->y.assign(y, y + n);
    // Mapping versions start at 0 and count up, so -1 matches none of them and the screen
    // polylines count as stale.
    it->cachedFor = -1;
    existed = true;
  } else {
    plots_.insert(plots_.begin(), Member{id, colour, style, std::vector<double>(y, y + n), {}, {}, -1});
  }
  // Called on its own because the two limit searches below return at once when auto-scaling is off
  // and would then mark nothing.
  CurvesChanged();
  FindXMaxMin();
  FindYMaxMin();
  return existed;
}

bool LMyFFTDrawPhase::RemovePlot(int id) {
  auto it = std::find_if(plots_.begin(), plots_.end(), [id](const Member& m) { return m.id == id; });
  if (it == plots_.end()) return false;
  plots_.erase(it);
  CurvesChanged();
  FindXMaxMin();
  FindYMaxMin();
  return true;
}

std::vector<int> LMyFFTDrawPhase::PlotIds() const {
  std::vector<int> ids;
  for (const Member& m : plots_) ids.push_back(m.id);
  return ids;
}

const std::vector<double>* LMyFFTDrawPhase::PlotValues(int id) const {
  // The pointer leads into plots_, so a later FFTDraw or RemovePlot can leave it dangling; read it
  // at once and don't keep it.
  auto it = std::find_if(plots_.begin(), plots_.end(), [id](const Member& m) { return m.id == id; });
  return it != plots_.end() ? &it->y : nullptr;
}

std::optional<TColor> LMyFFTDrawPhase::PlotColour(int id) const {
  auto it = std::find_if(plots_.begin(), plots_.end(), [id](const Member& m) { return m.id == id; });
  return it != plots_.end() ? std::optional<TColor>(it->colour) : std::nullopt;
}

void LMyFFTDrawPhase::FindXMaxMin() {
  if (!xAutoScale_) return;
  // Every plot runs from X = 0 to its last point.
  xMin_ = plots_.empty() ? -1 : 0;
  xMax_ = plots_.empty() ? 1 : 0;
  // FFTDraw refuses empty curves, so size() - 1 cannot wrap around. 4096 points give 0..4095; a
  // single point gives 0..0, which CompareMaxMin widens to 0..1.
  for (const Member& m : plots_) xMax_ = std::max(xMax_, static_cast<double>(m.y.size() - 1));
  CompareMaxMin();
  MappingChanged();
}

void LMyFFTDrawPhase::FindYMaxMin() {
  if (!yAutoScale_) return;
  // Starting from reversed infinities lets the first finite value set both ends, and lo > hi
  // afterwards means none was found.
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (const Member& m : plots_)
    for (double v : m.y)
      if (Finite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
  if (lo > hi) lo = -1, hi = 1;  // nothing finite to scale to
  yMin_ = lo;
  yMax_ = hi;
  CompareMaxMin();
  MappingChanged();
}

void LMyFFTDrawPhase::CompareMaxMin() {
  // The screen mappings divide by the span, so it must not be 0: a flat curve at 3 dB gets the
  // limits 3..4. Only equality is handled; a minimum above its maximum stays and turns the axis
  // round.
  if (yMax_ == yMin_) yMax_ += 1;
  if (xMax_ == xMin_) xMax_ += 1;
}

// ---------------------------------------------------------- markers, texts

void LMyFFTDrawPhase::DrawBlock(double y, double x, TColor colour, int n, bool hidden, int shape) {
  if (n < 0 || n >= kMarkers) return;
  Marker& m = markers_[n];
  // The position is kept in plot values, not pixels, so the marker follows when the limits or the
  // size change.
  m.x = x;
  m.y = y;
  m.colour = colour;
  m.shape = shape;
  m.hidden = hidden;
  m.placed = true;
  PageChanged();
}

void LMyFFTDrawPhase::SetBlockParameter(int n, double frequency, double gain, double q, int kind) {
  if (n < 0 || n >= kMarkers) return;
  Marker& m = markers_[n];
  m.frequency = frequency;
  m.gain = gain;
  m.q = q;
  m.kind = kind;
  PageChanged();
}

void LMyFFTDrawPhase::DrawParam(int type, double gain, double x, float frequency, double q, TColor colour) {
  band_.type = type;
  band_.gain = gain;
  band_.x = x;
  band_.frequency = frequency;
  band_.q = q;
  band_.colour = colour;
  band_.cachedFor = -1;  // the closing lines follow type and gain
  PageChanged();
}

void LMyFFTDrawPhase::DrawCurveFill(int /*type: the shape follows DrawParam's*/, const double* values, int n) {
  // A count of 0 is valid, even with a null pointer, and empties the fill. Too many points are
  // refused whole, and the previous fill stays.
  if (n < 0 || n > kMaxFillPoints || (n > 0 && !values)) return;
  band_.values.assign(values, values + n);
  band_.cachedFor = -1;
  PageChanged();
}

void LMyFFTDrawPhase::SetCurveDisplay(bool on) {
  // The fill's values and the band's parameters are kept while it is off, so it can be shown again
  // without sending them anew.
  band_.shown = on;
  PageChanged();
}

void LMyFFTDrawPhase::UpdateCurvePage() {
  // Curves, markers and texts lie on the plot page alone; the labels around it
  // change with the limits, and then the whole control is painted again.
  const QRect page = PlotPageRect();
  // frameDirty_ may only be read after PlotPageRect, which can lay out again and set it. An empty
  // page needs the full update too, since updating an empty rectangle paints nothing.
  if (frameDirty_ || page.isEmpty()) update();
  else update(page);
}

void LMyFFTDrawPhase::SetParameterDisplay(bool on) {
  parameterDisplay_ = on;
  PageChanged();
}

void LMyFFTDrawPhase::DrawTextA(int x, int y, int size, TColor colour, const QString& fontName,
                                const QString& text) {
  freeText_ = {x, y, size, colour, fontName, text};
  PageChanged();
}

// ----------------------------------------------------------------- geometry

LMyFFTDrawPhase::Layout LMyFFTDrawPhase::ComputeLayout(bool plotTitle, bool xLabel, bool xTitle, bool yLabel,
                                                       bool yTitle) const {
  const int W = width(), H = height();
  // Without level labels the plot page starts 30 pixels left of the control, so that its first
  // columns fall outside.
  int left = -30, top = 0, bottom = H, xTitleTop = H, yTitleWidth = 0;
  // With a font 13 pixels high and H = 250 this is 250 - 15.6, cut to 234.
  if (xLabel) bottom = static_cast<int>(H - 1.2 * QFontMetrics(axisLabelFont_.font).height());
  if (xTitle) {
    const int h = QFontMetrics(axisTitleFont_.font).height();
    // Both edges move up by the same amount, so the strip for the frequency labels between them
    // keeps its height.
    xTitleTop -= 2 * h;
    bottom -= 2 * h;
  }
  if (yLabel) left = LabelColumnWidth() - 26;
  if (yTitle) {
    const int h = QFontMetrics(axisTitleFont_.font).height();
    left += 2 * h;
    yTitleWidth = 2 * h;
  }
  top = plotTitle ? 2 * QFontMetrics(plotTitleFont_.font).height() : 10;

  Layout l;
  // The edges are stored before the validity test because CurrentLayout compares them, even in a
  // layout that does not fit, to choose what to leave out.
  l.left = left, l.top = top, l.bottom = bottom;
  l.showPlotTitle = plotTitle, l.showXLabel = xLabel, l.showXTitle = xTitle;
  l.showYLabel = yLabel, l.showYTitle = yTitle;
  const int right = W - kRightMargin;
  l.valid = top < bottom && left < right;
  if (!l.valid) return l;
  // Pages from their (left, top, right, bottom) edges, right and bottom exclusive.
  auto page = [](int x0, int y0, int x1, int y1) { return QRect(x0, y0, x1 - x0, y1 - y0); };
  // Neighbouring pages share an edge value without sharing a pixel. Together the pages leave no
  // part of the control uncovered: the left columns run down to H and the right margin takes the
  // full height.
  l.plot = page(left, top, right, bottom);
  l.xLabel = page(left, bottom, right, xTitleTop);
  l.xTitle = page(left, xTitleTop, right, H);
  l.yLabel = page(yTitleWidth, top, left, H);
  l.yTitle = page(0, top, yTitleWidth, H);
  l.plotTitle = page(0, 0, right, top);
  l.rightMargin = page(right, 0, W, H);
  return l;
}

const LMyFFTDrawPhase::Layout& LMyFFTDrawPhase::CurrentLayout() const {
  // The size is compared as well as the flag, so a query made before any resize event still gets
  // the right geometry.
  if (!layoutDirty_ && layoutSize_ == size()) return layout_;
  layoutDirty_ = false;
  layoutSize_ = size();
  // This is a const method reached from simple queries such as ScreenX, yet it may bump the
  // version and mark every layer stale; hence the mutable members.
  ++mappingVersion_;
  frameDirty_ = frameTextsDirty_ = gridDirty_ = curvesDirty_ = pageDirty_ = true;
  // Labels and titles that do not fit are left out for this size only, so a
  // control that grows again shows them again.
  bool title = showPlotTitle_, xLabel = showXLabel_, xTitle = showXTitle_, yLabel = showYLabel_,
       yTitle = showYTitle_;
  Layout l = ComputeLayout(title, xLabel, xTitle, yLabel, yTitle);
  // Titles and frequency labels go together. With 13-pixel fonts, H = 40 and all three shown, top
  // is 26 and bottom -2; without them the page runs from 10 to 40.
  if (l.top > l.bottom) {
    title = xLabel = xTitle = false;
    l = ComputeLayout(title, xLabel, xTitle, yLabel, yTitle);
  }
  if (l.left > width()) {
    yLabel = yTitle = false;
    l = ComputeLayout(title, xLabel, xTitle, yLabel, yTitle);
  }
  // If it still does not fit, an empty layout is stored, and the mappings below answer with fixed
  // values instead of dividing by a width or height of 0.
  layout_ = l.valid ? l : Layout{};
  return layout_;
}

int LMyFFTDrawPhase::LabelColumnWidth() const {
  // -1 means not measured yet. The setters that change the label font, the X format, a precision
  // or a digit count put it back.
  if (labelColumnWidth_ >= 0) return labelColumnWidth_;
  // The widest number the level labels could show, measured once per font and
  // format for every plot of the program (each page's plot has the same).
  const int precision = std::max(xLabelPrecision_, yLabelPrecision_);
  const int digits = std::max(xLabelDigits_, yLabelDigits_);
  static QHash<QString, int> measured;
  const QString key = QStringLiteral("%1|%2|%3|%4")
                          .arg(axisLabelFont_.font.key())
                          .arg(static_cast<int>(xLabelFormat_))
                          .arg(precision)
                          .arg(digits);
  if (const auto it = measured.constFind(key); it != measured.cend()) return labelColumnWidth_ = *it;
  const QFontMetrics fm(axisLabelFont_.font);
  int w = 0;
  // Tries pi times each power of ten from -100 to 100, to meet both long mantissas and exponents.
  for (int i = -100; i <= 100; ++i)
    w = std::max(w, fm.horizontalAdvance(QString::fromStdString(
                        FloatToText(std::pow(10.0, i) * curves::kPi, xLabelFormat_, precision, digits))));
  measured.insert(key, w);
  labelColumnWidth_ = w;
  return w;
}

QRect LMyFFTDrawPhase::PlotPageRect() const { return CurrentLayout().plot; }

double LMyFFTDrawPhase::ScreenX(double x) const {
  const QRect r = CurrentLayout().plot;
  if (r.width() <= 0) return 0;
  // Counted from the plot page's left edge, not the control's. With limits 966..3840 and a page
  // 480 wide, x = 2403 gives 480 * 1437 / 2874 = 240.
  return r.width() * (x - xMin_) / (xMax_ - xMin_);
}

double LMyFFTDrawPhase::ScreenY(double y) const {
  const QRect r = CurrentLayout().plot;
  if (r.height() <= 0) return 0;
  const double h = r.height();
  // Rows grow downwards, so the level is flipped: with limits -18..18 on a page 240 high, 18 gives
  // 0, 6 gives 80 and -18 gives 240.
  return h - h * (y - yMin_) / (yMax_ - yMin_);
}

double LMyFFTDrawPhase::PlotX(double widgetX) const {
  const QRect r = CurrentLayout().plot;
  if (r.width() <= 0) return xMin_;
  // Takes widget pixels, so the page's left edge is subtracted first; feeding it a ScreenX result
  // needs that edge added.
  return xMin_ + (widgetX - r.left()) * (xMax_ - xMin_) / r.width();
}

double LMyFFTDrawPhase::PlotY(double widgetY) const {
  const QRect r = CurrentLayout().plot;
  if (r.height() <= 0) return yMin_;
  // Undoes ScreenY for a widget row: 80 rows below the page's top on a page 240 high gives -18 +
  // 160 * 36 / 240 = 6.
  return yMin_ + (r.top() + r.height() - widgetY) * (yMax_ - yMin_) / r.height();
}

QPoint LMyFFTDrawPhase::GetBlockPos(int n) const {
  if (n < 0 || n >= kMarkers) return {kOffPage, kOffPage};
  const Marker& m = markers_[n];
  const int x = Pixel(ScreenX(m.x), kOffPage), y = Pixel(ScreenY(m.y), kOffPage);
  // One coordinate without a usable pixel puts both off the page, so a caller can test either.
  // Hidden markers report their place like the others.
  if (x == kOffPage || y == kOffPage) return {kOffPage, kOffPage};
  return {x, y};
}

double LMyFFTDrawPhase::FrequencyX(double hz) const {
  // Solves the point formula hz = 48000^(i/4096) for i: 1 Hz is point 0 and 1000 Hz lies near
  // 2625. hz must be above 0 for a finite result.
  return std::log10(hz) / std::log10(curves::kNyquist) * curves::kGridPoints;
}

QString LMyFFTDrawPhase::YValueText(double v) const {
  return QString::fromStdString(FloatToText(v, yLabelFormat_, yLabelPrecision_, yLabelDigits_));
}

QString LMyFFTDrawPhase::XValueText(double v) const {
  return QString::fromStdString(FloatToText(v, xLabelFormat_, xLabelPrecision_, xLabelDigits_));
}

// --------------------------------------------------------------- invalidation

void LMyFFTDrawPhase::LayoutChanged() {
  layoutDirty_ = true;  // CurrentLayout marks everything stale when it lays out
}

void LMyFFTDrawPhase::MappingChanged() {
  // Polylines and the fill remember the version they were built for, so one increment makes them
  // all stale without visiting each.
  ++mappingVersion_;
  StaticChanged();
}

void LMyFFTDrawPhase::StaticChanged() {
  frameDirty_ = frameTextsDirty_ = gridDirty_ = true;
  CurvesChanged();  // the grid lies under the curves
}

void LMyFFTDrawPhase::CurvesChanged() {
  curvesDirty_ = true;
  PageChanged();
}

void LMyFFTDrawPhase::PageChanged() { pageDirty_ = true; }

void LMyFFTDrawPhase::Changed() {
  if (autoRedraw_) update();
}

void LMyFFTDrawPhase::resizeEvent(QResizeEvent* event) {
  LayoutChanged();
  QWidget::resizeEvent(event);
}

void LMyFFTDrawPhase::hideEvent(QHideEvent* event) {
  ReleaseLayers();
  QWidget::hideEvent(event);
}

// --------------------------------------------------------------- properties

void LMyFFTDrawPhase::SetAutoRedraw(bool on) {
  autoRedraw_ = on;
  // Brings up whatever was stored while automatic repainting was off.
  if (on) update();
}

void LMyFFTDrawPhase::SetColor(TColor c) {
  background_ = c;
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetAxisColor(TColor c) {
  axisColour_ = c;
  StaticChanged();
  // Repaints without asking autoRedraw_.
  update();
}

void LMyFFTDrawPhase::SetGridColor(TColor c) {
  gridColour_ = c;
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetAxisStyle(AxisStyle s) {
  axisStyle_ = s;
  StaticChanged();
  Changed();
}

namespace {
// Limits stay finite whatever a caller passes.
void StoreLimit(double& limit, double v) {
  // A NaN or infinity leaves the old limit in place; stored, it would spoil every later screen
  // position.
  if (std::isfinite(v)) limit = v;
}
}  // namespace

void LMyFFTDrawPhase::SetXMin(double v) {
  StoreLimit(xMin_, v);
  // May raise the maximum: with limits -1..1, a new minimum of 1 makes them 1..2. While
  // auto-scaling is on, the next curve change replaces a limit set by hand.
  CompareMaxMin();
  MappingChanged();
  Changed();
}

void LMyFFTDrawPhase::SetXMax(double v) {
  StoreLimit(xMax_, v);
  CompareMaxMin();
  MappingChanged();
  Changed();
}

void LMyFFTDrawPhase::SetYMin(double v) {
  StoreLimit(yMin_, v);
  CompareMaxMin();
  MappingChanged();
  Changed();
}

void LMyFFTDrawPhase::SetYMax(double v) {
  StoreLimit(yMax_, v);
  CompareMaxMin();
  MappingChanged();
  Changed();
}

void LMyFFTDrawPhase::SetXAutoScale(bool on) {
  xAutoScale_ = on;
  // Switching on recomputes the limits at once; switching off returns early there and keeps the
  // last ones.
  FindXMaxMin();
  Changed();
}

void LMyFFTDrawPhase::SetYAutoScale(bool on) {
  yAutoScale_ = on;
  FindYMaxMin();
  Changed();
}

void LMyFFTDrawPhase::SetNumHorzGrid(int n) {
  numHorzGrid_ = std::max(0, n);
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetNumVertGrid(int n) {
  numVertGrid_ = std::max(0, n);
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetShowHorzGrid(bool on) {
  showHorzGrid_ = on;
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetShowVertGrid(bool on) {
  showVertGrid_ = on;
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetShowHorzTicks(bool on) {
  showHorzTicks_ = on;
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetShowVertTicks(bool on) {
  showVertTicks_ = on;
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetHorzTickLength(int n) {
  // Clamped to the width at the time of the call: 600 on a control 500 wide stores 500, and a
  // later resize does not adjust it.
  horzTickLength_ = std::clamp(n, 0, std::max(0, width()));
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetVertTickLength(int n) {
  vertTickLength_ = std::clamp(n, 0, std::max(0, height()));
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetPointSize(int n) {
  pointSize_ = std::clamp(n, 1, 10);
  CurvesChanged();
  Changed();
}

void LMyFFTDrawPhase::SetShowXLabel(bool on) {
  showXLabel_ = on;
  LayoutChanged();
  Changed();
}

void LMyFFTDrawPhase::SetShowYLabel(bool on) {
  showYLabel_ = on;
  LayoutChanged();
  Changed();
}

void LMyFFTDrawPhase::SetShowXTitle(bool on) {
  showXTitle_ = on;
  LayoutChanged();
  Changed();
}

void LMyFFTDrawPhase::SetShowYTitle(bool on) {
  showYTitle_ = on;
  LayoutChanged();
  Changed();
}

void LMyFFTDrawPhase::SetShowPlotTitle(bool on) {
  showPlotTitle_ = on;
  LayoutChanged();
  Changed();
}

void LMyFFTDrawPhase::SetXTitle(const QString& s) {
  // The title's strip is sized from the font height, not the text, so no new layout is needed.
  xTitle_ = s;
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetYTitle(const QString& s) {
  yTitle_ = s;
  LayoutChanged();
  Changed();
}

void LMyFFTDrawPhase::SetPlotTitle(const QString& s) {
  plotTitle_ = s;
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetYLabel(const QString& s) {
  yLabel_ = s;
  // The unit is not part of the measured column width, so the layout stands.
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetYLabelScale(double v) {
  if (std::isfinite(v)) yLabelScale_ = v;
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetXLabelFormat(FloatFormat f) {
  xLabelFormat_ = f;
  labelColumnWidth_ = -1;
  LayoutChanged();
  Changed();
}

void LMyFFTDrawPhase::SetYLabelFormat(FloatFormat f) {
  yLabelFormat_ = f;
  // The column is measured in the X format alone, so unlike SetXLabelFormat this needs neither a
  // new measurement nor a layout.
  StaticChanged();
  Changed();
}

void LMyFFTDrawPhase::SetXLabelPrecision(int n) {
  xLabelPrecision_ = n;
  labelColumnWidth_ = -1;
  LayoutChanged();
  Changed();
}

void LMyFFTDrawPhase::SetYLabelPrecision(int n) {
  yLabelPrecision_ = n;
  // The column is measured with the larger of the two precisions, so either setter must discard
  // the width.
  labelColumnWidth_ = -1;
  LayoutChanged();
  Changed();
}

void LMyFFTDrawPhase::SetXLabelDigits(int n) {
  xLabelDigits_ = n;
  labelColumnWidth_ = -1;
  LayoutChanged();
  Changed();
}

void LMyFFTDrawPhase::SetYLabelDigits(int n) {
  yLabelDigits_ = n;
  labelColumnWidth_ = -1;
  LayoutChanged();
  Changed();
}

void LMyFFTDrawPhase::SetPlotTitleFont(const TextFont& f) {
  plotTitleFont_ = f;
  LayoutChanged();
  Changed();
}

void LMyFFTDrawPhase::SetAxisTitleFont(const TextFont& f) {
  axisTitleFont_ = f;
  LayoutChanged();
  Changed();
}

void LMyFFTDrawPhase::SetAxisLabelFont(const TextFont& f) {
  axisLabelFont_ = f;
  labelColumnWidth_ = -1;
  LayoutChanged();
  Changed();
}

// -------------------------------------------------------------------- mouse

void LMyFFTDrawPhase::mousePressEvent(QMouseEvent* event) { emit mouseDown(event); }
// The mouse handlers do not call QWidget's, which would ignore the event, so it stays accepted and
// does not pass on to the parent. The event belongs to Qt and is valid only during the signal.
void LMyFFTDrawPhase::mouseMoveEvent(QMouseEvent* event) { emit mouseMove(event); }
void LMyFFTDrawPhase::mouseReleaseEvent(QMouseEvent* event) { emit mouseUp(event); }
// QWidget's own handler would treat this as another press; here the second press of a double click
// comes as doubleClicked alone, with no mouseDown, and a mouseUp still follows.
void LMyFFTDrawPhase::mouseDoubleClickEvent(QMouseEvent* event) { emit doubleClicked(event); }
