// Painting of the response plot, composed from the current state: the
// background with labels and titles; the plot page's grid and axis and the
// curves, newest first so the oldest ends on top; then the markers, the free
// text and the selected band's text and fill. Grid, curves and marker
// outlines are drawn without antialiasing, on whole pixels as the values
// truncate.

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "comm/model/ValueEncodings.h"
#include "controls/curves/ResponseGrid.h"
#include "controls/widgets/CardinalSpline.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/PixelLines.h"
#include "controls/widgets/QtColour.h"

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr int kFillAlpha = 80;
const QColor kFillColour(128, 128, 128, kFillAlpha);

// Exponents of the frequency labels; the first four are the narrow set.
constexpr std::array<double, 10> kLabelExponents = {1.301029996, 2.0,         3.0,         4.0,
                                                    4.301029996, 1.698970004, 2.301029996, 2.698970004,
                                                    3.301029996, 3.698970004};
constexpr int kWideLabelWidth = 800;
constexpr int kSpriteMargin = 4;  // room for half the 5-pixel marker pen

bool Finite(double v) { return std::isfinite(v); }

// Truncation toward zero; values far off the page (or not numbers, which
// nothing passes here) are held to a range an int can take.
int Trunc(double v) { return v == v ? static_cast<int>(std::clamp(v, -1e6, 1e6)) : 0; }

// "%*.*f" of v, without the locale: the point is always '.'.
QString Fixed(double v, int width, int decimals) {
  return QString::fromStdString(enc::FormatFixed(v, decimals, width));
}

}  // namespace

void LMyFFTDrawPhase::Text(QPainter& p, int x, int y, const QString& text) const {
  constexpr qsizetype kMaxCachedTexts = 1024;
  const QFont& f = p.font();
  // A font's key is a long text built on every call; the painters switch
  // between two or three fonts, so the last one's is kept.
  if (f != keyFont_) {
    keyFont_ = f;
    fontKey_ = f.key() + QChar(0x1F);
  }
  const QString key = fontKey_ + text;
  auto it = textCache_.find(key);
  if (it == textCache_.end()) {
    if (textCache_.size() >= kMaxCachedTexts) textCache_.clear();
    QStaticText st(text);
    st.setTextFormat(Qt::PlainText);
    st.prepare(QTransform(), f);
    it = textCache_.insert(key, st);
  }
  p.drawStaticText(x, y, *it);
}

QFont LMyFFTDrawPhase::SmallFont(int pointSize) const {
  QFont f = axisLabelFont_.font;
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * 96.0 / 72.0))));
  return f;
}

void LMyFFTDrawPhase::paintEvent(QPaintEvent* event) {
  const Layout& l = CurrentLayout();
  QPainter p(this);
  if (l.valid) {
    if (gridDirty_ || gridLayer_.size() != l.plot.size()) TakeGridLayer(l);
    if (curvesDirty_ || curveLayer_.size() != l.plot.size()) RenderCurveLayer(l);
    if (pageDirty_ || page_.size() != l.plot.size()) ComposePage();
    p.drawImage(l.plot.topLeft(), page_);
  }
  // The frame after the page (the two do not overlap), so the curves' screen
  // points are worked out before the frame's texts are drawn: the text
  // drawing leaves the upper halves of the vector registers in use, and the
  // scalar arithmetic after it runs at a fraction of its speed. An update of
  // the plot page alone (UpdateCurvePage) leaves the frame as it is.
  if (!l.valid || !l.plot.contains(event->rect())) {
    PaintFrame(p, l);
    if (event->rect().contains(rect())) frameDirty_ = false;
  }
}

// ------------------------------------------------------------------ layers

namespace {

// The grid layers in use, one for each size and grid: the plots of the
// channel pages are all alike, and so are the Gain page's two.
struct GridEntry {
  QByteArray key;
  QImage image;
};
std::vector<GridEntry>& GridLayers() {
  static std::vector<GridEntry> layers;
  return layers;
}
// A layer that no plot holds any more goes.
void PruneGridLayers() {
  std::erase_if(GridLayers(), [](const GridEntry& e) { return e.image.isDetached(); });
}

// dst := src, in dst's own buffer once it has one of the size: no allocation
// at every repaint.
void CopyInto(QImage& dst, const QImage& src) {
  if (src.isNull()) {
    dst = QImage();
    return;
  }
  if (dst.size() != src.size() || dst.format() != src.format() || !dst.isDetached())
    dst = QImage(src.size(), src.format());
  if (dst.isNull()) return;  // out of memory: the page stays blank
  std::memcpy(dst.bits(), src.constBits(), static_cast<std::size_t>(src.sizeInBytes()));
}

}  // namespace

void LMyFFTDrawPhase::PaintFrame(QPainter& p, const Layout& l) const {
  const QColor background = QColorOf(background_);
  if (!l.valid) {
    p.fillRect(rect(), background);
    return;
  }
  // The background around the plot page (the page covers the rest), then the
  // labels and titles on it.
  const QRect& r = l.plot;
  for (const QRect& strip : {QRect(0, 0, width(), r.top()), QRect(0, r.bottom() + 1, width(), height() - r.bottom() - 1),
                             QRect(0, r.top(), r.left(), r.height()),
                             QRect(r.right() + 1, r.top(), width() - r.right() - 1, r.height())})
    if (strip.width() > 0 && strip.height() > 0) p.fillRect(strip, background);
  p.setRenderHint(QPainter::Antialiasing, false);
  const TextFont* font = nullptr;
  for (const FrameText& t : FrameTexts(l)) {
    p.setClipRect(t.page);
    if (t.font != font) {
      font = t.font;
      p.setFont(font->font);
      p.setPen(QColorOf(font->colour));
    }
    Text(p, t.at.x(), t.at.y(), t.text);
  }
  p.setClipping(false);
}

QByteArray LMyFFTDrawPhase::GridKey(const Layout& l) const {
  // Everything the grid layer shows, as bytes (zeroed first, so the padding compares too).
  struct Key {
    int w, h;
    TColor background, grid, axis;
    int axisStyle, numHorzGrid, numVertGrid, horzTickLength, vertTickLength;
    bool showHorzGrid, showVertGrid, showHorzTicks, showVertTicks;
    double xMin, xMax, yMin, yMax;
  } k;
  std::memset(&k, 0, sizeof k);
  k.w = l.plot.width(), k.h = l.plot.height();
  k.background = background_, k.grid = gridColour_, k.axis = axisColour_;
  k.axisStyle = static_cast<int>(axisStyle_), k.numHorzGrid = numHorzGrid_, k.numVertGrid = numVertGrid_;
  k.horzTickLength = horzTickLength_, k.vertTickLength = vertTickLength_;
  k.showHorzGrid = showHorzGrid_, k.showVertGrid = showVertGrid_;
  k.showHorzTicks = showHorzTicks_, k.showVertTicks = showVertTicks_;
  k.xMin = xMin_, k.xMax = xMax_, k.yMin = yMin_, k.yMax = yMax_;
  return QByteArray(reinterpret_cast<const char*>(&k), sizeof k);
}

void LMyFFTDrawPhase::TakeGridLayer(const Layout& l) {
  gridDirty_ = false;
  curvesDirty_ = pageDirty_ = true;
  gridLayer_ = QImage();
  PruneGridLayers();
  const QByteArray key = GridKey(l);
  for (const GridEntry& e : GridLayers()) {
    if (e.key == key) {
      gridLayer_ = e.image;
      return;
    }
  }
  QImage image(l.plot.size(), QImage::Format_RGB32);
  RenderGrid(image);
  GridLayers().push_back({key, image});
  gridLayer_ = image;
}

void LMyFFTDrawPhase::RenderGrid(QImage& image) const {
  image.fill(QColorOf(background_));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  PaintGrid(p, image.width(), image.height());
  PaintTicks(p, image.width(), image.height());
  PaintAxis(p, image.width(), image.height());
}

LMyFFTDrawPhase::~LMyFFTDrawPhase() {
  // The shared grid image goes with the last plot that shows it.
  gridLayer_ = QImage();
  PruneGridLayers();
}

void LMyFFTDrawPhase::ReleaseLayers() {
  gridLayer_ = QImage();
  curveLayer_ = QImage();
  page_ = QImage();
  PruneGridLayers();
  gridDirty_ = curvesDirty_ = pageDirty_ = true;
  // The screen points follow again from the values at the next paint.
  for (Member& m : plots_) {
    std::vector<QPolygon>().swap(m.lines);
    m.squares = QPolygon();
    m.cachedFor = -1;
  }
  band_.outline = QPolygon();
  band_.area = QPainterPath();
  band_.cachedFor = -1;
  textCache_.clear();
  std::vector<QPoint>().swap(lineScratch_);
  std::vector<double>().swap(columnsX_);
  columnsFor_ = -1;
}

void LMyFFTDrawPhase::RenderCurveLayer(const Layout& l) {
  if (gridDirty_ || gridLayer_.size() != l.plot.size()) TakeGridLayer(l);
  // The screen points first, while the values just written are still in the
  // processor's cache: the copy of the grid below would push them out.
  for (Member& m : plots_)
    if (m.cachedFor != mappingVersion_) BuildPolylines(m);
  // A page that is the curve layer itself lets go of it first, so the layer
  // is drawn again in its own buffer rather than in a new one.
  if (page_.constBits() == curveLayer_.constBits()) page_ = QImage();
  CopyInto(curveLayer_, gridLayer_);
  curvesDirty_ = false;
  PaintPlots();
}

bool LMyFFTDrawPhase::PageAddsNothing() const {
  if (band_.shown || !freeText_.text.isEmpty()) return false;
  return std::none_of(std::begin(markers_), std::end(markers_), [](const Marker& m) { return m.placed && !m.hidden; });
}

void LMyFFTDrawPhase::ComposePage() {
  pageDirty_ = false;
  // With no marker, text or band fill to draw on it (the Gain page's plots),
  // the page is the curve layer itself: no copy, no second image.
  if (PageAddsNothing()) {
    page_ = curveLayer_;
    return;
  }
  CopyInto(page_, curveLayer_);
  {
    QPainter p(&page_);
    p.setRenderHint(QPainter::Antialiasing, false);
    PaintMarkers(p);
    PaintFreeText(p);
  }
  PaintBandDisplay();
}

void LMyFFTDrawPhase::PaintGrid(QPainter& p, int w, int h) const {
  if (showHorzGrid_) {
    p.setPen(QPen(QColorOf(gridColour_), 0));
    for (int i = 1; i <= numHorzGrid_; ++i) {
      const double sy = ScreenY(yMin_ + i * (yMax_ - yMin_) / (numHorzGrid_ + 1));
      if (sy < -1 || sy > h) continue;
      const int y = Trunc(sy);
      p.drawLine(0, y, w - 1, y);
    }
  }
  if (showVertGrid_) {
    // 1..9 x 10^i; the decades in the axis colour.
    for (int i = 1; i <= 14; ++i) {
      for (int j = 1; j <= 10; ++j) {
        const double sx = ScreenX(FrequencyX(j * std::pow(10.0, i)));
        if (sx < -1 || sx > w) continue;
        p.setPen(QPen(QColorOf(j == 1 ? axisColour_ : gridColour_), 0));
        const int x = Trunc(sx);
        p.drawLine(x, 0, x, h - 1);
      }
    }
  }
}

void LMyFFTDrawPhase::PaintTicks(QPainter& p, int w, int h) const {
  p.setPen(QPen(QColorOf(axisColour_), 0));
  if (showHorzTicks_ && horzTickLength_ > 0) {
    for (int i = 1; i <= numHorzGrid_; ++i) {
      const double sy = ScreenY(yMin_ + i * (yMax_ - yMin_) / (numHorzGrid_ + 1));
      if (sy < -1 || sy > h) continue;
      p.drawLine(0, Trunc(sy), horzTickLength_ - 1, Trunc(sy));
    }
  }
  if (showVertTicks_) {
    // From the bottom edge up: VertTickLength + 1 pixels inside the page.
    for (int i = 1; i <= 14; ++i) {
      for (int j = 1; j <= 10; ++j) {
        const double sx = ScreenX(FrequencyX(j * std::pow(10.0, i)));
        if (sx < -1 || sx > w) continue;
        p.drawLine(Trunc(sx), h - vertTickLength_ - 1, Trunc(sx), h - 1);
      }
    }
  }
}

void LMyFFTDrawPhase::PaintAxis(QPainter& p, int w, int h) const {
  p.setPen(QPen(QColorOf(axisColour_), 0));
  p.setBrush(Qt::NoBrush);
  const bool box = axisStyle_ == AxisStyle::Box || axisStyle_ == AxisStyle::CenteredBox;
  const bool centred = axisStyle_ == AxisStyle::Centered || axisStyle_ == AxisStyle::CenteredBox;
  if (box) p.drawRect(0, 0, w - 1, h - 1);
  if (centred) {
    const double y0 = ScreenY(0), x0 = ScreenX(0);
    if (y0 >= -1 && y0 <= h) p.drawLine(0, Trunc(y0), w - 1, Trunc(y0));
    if (x0 >= -1 && x0 <= w) p.drawLine(Trunc(x0), 0, Trunc(x0), h - 1);
  }
  if (axisStyle_ == AxisStyle::LB) {
    p.drawLine(0, 0, 0, h - 1);
    p.drawLine(0, h - 1, w - 1, h - 1);
  }
}

std::vector<LMyFFTDrawPhase::Label> LMyFFTDrawPhase::XLabels() const {
  std::vector<Label> out;
  const QFontMetrics fm(axisLabelFont_.font);
  const int count = width() >= kWideLabelWidth ? 10 : 4;
  for (int k = 0; k < count; ++k) {
    const double e = kLabelExponents[k];
    const double f = std::pow(10.0, e);
    const QString text = f < 1000 ? XValueText(f) + "Hz" : XValueText(f * 0.001) + "K" + "Hz";
    const double x = ScreenX(e / std::log10(curves::kNyquist) * curves::kGridPoints);
    out.push_back({text, Trunc(x - 0.5 * fm.horizontalAdvance(text))});
  }
  return out;
}

std::vector<LMyFFTDrawPhase::Label> LMyFFTDrawPhase::YLabels() const {
  std::vector<Label> out;
  const int th = QFontMetrics(axisLabelFont_.font).height();
  // The top label always carries "+", the bottom one never does.
  out.push_back({"+" + YValueText(yMax_ * yLabelScale_) + yLabel_, 0});
  const double s = (yMax_ - yMin_) / (numHorzGrid_ + 1);
  std::vector<Label> between;
  for (int k = 2; k <= numHorzGrid_; k += 2) {
    const double v = yMin_ + k * s;
    QString text = YValueText(k * (s * yLabelScale_) + yLabelScale_ * yMin_) + yLabel_;
    if (v > 0) text = "+" + text;
    between.push_back({text, Trunc(ScreenY(v) - th / 2)});
  }
  out.insert(out.end(), between.rbegin(), between.rend());
  out.push_back({YValueText(yMin_ * yLabelScale_) + yLabel_, Trunc(ScreenY(yMin_) - th)});
  return out;
}

const std::vector<LMyFFTDrawPhase::FrameText>& LMyFFTDrawPhase::FrameTexts(const Layout& l) const {
  if (!frameTextsDirty_) return frameTexts_;
  frameTextsDirty_ = false;
  frameTexts_.clear();
  // Each text by its top-left corner in widget pixels, drawn clipped to its page.
  auto add = [this](const QRect& page, const TextFont& font, QPoint at, const QString& text) {
    frameTexts_.push_back({page, &font, at, text});
  };
  if (l.showXLabel && !l.xLabel.isEmpty())
    for (const Label& x : XLabels()) add(l.xLabel, axisLabelFont_, l.xLabel.topLeft() + QPoint(x.pos, 1), x.text);
  if (l.showYLabel && !l.yLabel.isEmpty()) {
    const QFontMetrics fm(axisLabelFont_.font);
    for (const Label& y : YLabels())
      add(l.yLabel, axisLabelFont_,
          l.yLabel.topLeft() + QPoint(l.yLabel.width() - fm.horizontalAdvance(y.text) - 2, y.pos), y.text);
  }
  if (l.showPlotTitle && !l.plotTitle.isEmpty()) {
    const QFontMetrics fm(plotTitleFont_.font);
    add(l.plotTitle, plotTitleFont_,
        QPoint((l.plot.width() - fm.horizontalAdvance(plotTitle_)) / 2 + l.plot.left(),
               l.plotTitle.height() - (3 * fm.height()) / 2),
        plotTitle_);
  }
  if (l.showXTitle && !l.xTitle.isEmpty()) {
    const QFontMetrics fm(axisTitleFont_.font);
    add(l.xTitle, axisTitleFont_,
        l.xTitle.topLeft() + QPoint((l.xTitle.width() - fm.horizontalAdvance(xTitle_)) / 2,
                                    l.xTitle.height() - (3 * fm.height()) / 2),
        xTitle_);
  }
  if (l.showYTitle && !l.yTitle.isEmpty()) {
    const QFontMetrics fm(axisTitleFont_.font);
    add(l.yTitle, axisTitleFont_,
        l.yTitle.topLeft() + QPoint(fm.height() / 2, (l.plot.height() - fm.horizontalAdvance(yTitle_)) / 2), yTitle_);
  }
  return frameTexts_;
}

// ------------------------------------------------------------------ curves

const std::vector<double>& LMyFFTDrawPhase::ColumnsX(std::size_t n) const {
  if (columnsFor_ != mappingVersion_ || columnsX_.size() < n) {
    columnsFor_ = mappingVersion_;
    const double w = GetPlotWidth(), xSpan = xMax_ - xMin_;
    columnsX_.resize(std::max<std::size_t>(n, kMaxFillPoints));
    for (std::size_t i = 0; i < columnsX_.size(); ++i) columnsX_[i] = w * (static_cast<double>(i) - xMin_) / xSpan;
  }
  return columnsX_;
}

void LMyFFTDrawPhase::BuildPolylines(Member& m) const {
  m.lines.clear();
  m.squares.clear();
  m.cachedFor = mappingVersion_;
  const int w = GetPlotWidth(), h = GetPlotHeight();
  // ScreenX and ScreenY written out, the same arithmetic without a call a
  // point; the columns are the same for every plot.
  const std::vector<double>& columns = ColumnsX(m.y.size());
  const double ySpan = yMax_ - yMin_;
  // Far values are tested as doubles and held at twice the page outside it,
  // so a deep notch still runs off the page; a point without a value breaks the line.
  const double yLo = -2.0 * h, yHi = 3.0 * h - 1;
  std::vector<QPoint>& line = lineScratch_;
  line.clear();
  auto endLine = [&] {
    if (line.size() > 1) m.lines.emplace_back(line.begin(), line.end());
    line.clear();
  };
  for (size_t i = 0; i < m.y.size(); ++i) {
    const double sx = columns[i];
    double sy = h - h * (m.y[i] - yMin_) / ySpan;
    if (!Finite(sy) || !(sx >= -2.0 * w && sx < 3.0 * w)) {
      endLine();
      continue;
    }
    sy = std::clamp(sy, yLo, yHi);
    const QPoint pt(static_cast<int>(sx), static_cast<int>(sy));
    if (m.style != 0) m.squares.push_back(pt);
    if (line.empty() || line.back() != pt) line.push_back(pt);
  }
  endLine();
}

void LMyFFTDrawPhase::PaintPlots() {
  // Head (newest) first, so the oldest plot ends on top.
  for (Member& m : plots_) {
    if (m.cachedFor != mappingVersion_) BuildPolylines(m);
    const QColor c = QColorOf(m.colour);
    if (m.style == 0 || m.style == 3 || m.style == 4)
      for (const QPolygon& line : m.lines) DrawPolyline2px(curveLayer_, line, c.rgb());
    if (m.style >= 1 && m.style <= 4 && !m.squares.isEmpty()) {
      QPainter p(&curveLayer_);
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(QPen(c, 2));
      p.setBrush(m.style == 1 || m.style == 3 ? c : QColorOf(background_));
      const int s = pointSize_;
      for (const QPoint& pt : m.squares) p.drawRect(pt.x() - s, pt.y() - s, 2 * s, 2 * s);
    }
  }
}

// ------------------------------------------------------------ markers, texts

std::vector<LMyFFTDrawPhase::ParamLine> LMyFFTDrawPhase::ParamLines(int type, double gain, float frequency,
                                                                   double q, TextRule rule) {
  const QString qText = QStringLiteral("Q:") + Fixed(q, 4, 2);
  const QString fText = frequency < 1000 ? Fixed(frequency, 4, 1) + QStringLiteral("Hz")
                                         : Fixed(frequency * 0.001, 4, 2) + QStringLiteral("KHz");
  const QString gText = Fixed(gain, 4, 1) + QStringLiteral("dB");
  // At or below 0 dB the text stands above the point, above 0 dB below it.
  const bool above = gain <= 0;
  const bool twoLines = type == 3 || type == 4 || type == 6;
  const bool frequencyOnly = type == 5 || type == 10 || type == 11;
  if (type <= 2) {
    if (above) return {{qText, -69}, {fText, -56}, {gText, -43}};
    return {{qText, 20}, {fText, 33}, {gText, 46}};
  }
  if (frequencyOnly) return {{fText, above ? -43 : 20}};
  if (twoLines || rule == TextRule::Repaint) {
    if (above) return {{qText, -69}, {fText, -56}};
    return {{qText, 20}, {fText, 33}};
  }
  return {};
}

void LMyFFTDrawPhase::PaintParamText(QPainter& p, int type, double gain, double x, float frequency, double q,
                                     TColor colour, TextRule rule) const {
  const double sx = ScreenX(x), sy = ScreenY(gain);
  if (!(std::fabs(sx) < 1e6 && std::fabs(sy) < 1e6)) return;  // also NaN
  const std::vector<ParamLine> lines = ParamLines(type, gain, frequency, q, rule);
  if (lines.empty()) return;
  p.setFont(SmallFont(8));
  p.setPen(QColorOf(colour));
  const int lx = Trunc(sx - 20);
  for (const ParamLine& l : lines) Text(p, lx, Trunc(sy + l.offset), l.text);
}

const QImage& LMyFFTDrawPhase::MarkerSprite(int shape, TColor colour) const {
  const quint64 key = (static_cast<quint64>(shape) << 32) | colour;
  auto it = spriteCache_.find(key);
  if (it != spriteCache_.end()) return *it;
  // The 6 x 6 square or circle outlined with a 5-pixel pen, drawn with its
  // corner at (margin, margin) so the pen's width fits inside the sprite.
  QImage sprite(6 + 2 * kSpriteMargin, 6 + 2 * kSpriteMargin, QImage::Format_ARGB32_Premultiplied);
  sprite.fill(Qt::transparent);
  {
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColorOf(colour), 5));
    p.setBrush(Qt::black);
    const QRect box(kSpriteMargin, kSpriteMargin, 6, 6);
    if (shape == kCircle)
      p.drawEllipse(box);
    else
      p.drawRect(box);
  }
  return *spriteCache_.insert(key, sprite);
}

void LMyFFTDrawPhase::PaintMarkers(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing, false);
  const QFont numberFont = SmallFont(11), labelFont = SmallFont(8);
  for (int n = 0; n < kMarkers; ++n) {
    const Marker& m = markers_[n];
    if (!m.placed || m.hidden || m.shape < 0 || m.shape > 3) continue;
    const double sx = ScreenX(m.x), sy = ScreenY(m.y);
    if (!(std::fabs(sx) < 1e6 && std::fabs(sy) < 1e6)) continue;  // nothing to place, or NaN
    const QImage& sprite = MarkerSprite(m.shape, m.colour);
    p.drawImage(Trunc(sx - 3) - kSpriteMargin, Trunc(sy - 3) - kSpriteMargin, sprite);
    p.setPen(QColorOf(kWhite));
    if (m.shape == kSquare || m.shape == kCircle) {
      p.setFont(numberFont);
      Text(p, Trunc(sx - 3), Trunc(sy - 23), QString::number(n + 1));
    } else {
      p.setFont(labelFont);
      Text(p, Trunc(sx - 8), Trunc(sy - 20), m.shape == kLowPassSquare ? "LPF" : "HPF");
    }
    // With all texts on, every band shows its values, except the selected
    // band, whose text the band display writes.
    if (m.shape == kCircle && parameterDisplay_ && (m.x != band_.x || m.y != band_.gain)) {
      const int t = m.kind == 7 ? 5 : m.kind == 17 ? 6 : Trunc(m.kind - 1);
      PaintParamText(p, t, m.gain, m.x, static_cast<float>(m.frequency), m.q, kWhite, TextRule::FirstDraw);
    }
  }
}

void LMyFFTDrawPhase::PaintFreeText(QPainter& p) const {
  if (freeText_.text.isEmpty()) return;
  QFont f(freeText_.fontName);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(freeText_.size * 96.0 / 72.0))));
  p.setFont(f);
  p.setPen(QColorOf(freeText_.colour));
  Text(p, freeText_.x, freeText_.y, freeText_.text);
}

// ---------------------------------------------------------- selected band

void LMyFFTDrawPhase::BuildFill() {
  band_.outline.clear();
  band_.area = QPainterPath();
  band_.cachedFor = mappingVersion_;
  const int w = GetPlotWidth(), h = GetPlotHeight();
  QPolygonF points;
  points.reserve(static_cast<qsizetype>(band_.values.size()));
  const double xSpan = xMax_ - xMin_, ySpan = yMax_ - yMin_;
  for (size_t i = 0; i < band_.values.size(); ++i) {
    const double sx = w * (static_cast<double>(i) - xMin_) / xSpan;
    const double sy = h - h * (band_.values[i] - yMin_) / ySpan;
    if (!Finite(sy) || !Finite(sx)) continue;
    points.push_back(QPointF(Trunc(std::clamp(sx, -2.0 * w, 3.0 * w)), Trunc(std::clamp(sy, -2.0 * h, 3.0 * h))));
  }
  if (points.size() < 2) return;
  const QPolygonF curve = FlattenCardinalCurve(points);
  band_.outline = curve.toPolygon();

  // Close the figure by the display type: a peak down to 0 dB, a shelf to
  // 0 dB and up or down at its open end, every other type to the bottom.
  QPainterPath& area = band_.area;
  area.reserve(static_cast<int>(curve.size()) + 4);
  area.addPolygon(curve);
  const double a = ScreenX(10), b = ScreenX(20000);
  const double y0 = ScreenY(0), top = ScreenY(yMax_), bottom = ScreenY(yMin_);
  const int type = band_.type;
  const bool boost = band_.gain >= 0;
  if (type == 0) {
    area.lineTo(a, y0), area.lineTo(b, y0);
  } else if (type == 1) {
    area.lineTo(b, y0), area.lineTo(a, y0), area.lineTo(a, boost ? top : bottom);
  } else if (type == 2) {
    area.lineTo(b, boost ? top : bottom), area.lineTo(b, y0), area.lineTo(a, y0);
  } else if (type >= 3) {
    area.lineTo(b, y0), area.lineTo(b, bottom), area.lineTo(a, bottom);
  }
  area.closeSubpath();
  area.setFillRule(Qt::OddEvenFill);
}

void LMyFFTDrawPhase::PaintBandDisplay() {
  if (!band_.shown) return;
  {
    QPainter p(&page_);
    PaintParamText(p, band_.type, band_.gain, band_.x, band_.frequency, band_.q, band_.colour,
                   TextRule::Repaint);
  }
  if (band_.cachedFor != mappingVersion_) BuildFill();
  if (band_.outline.isEmpty()) return;
  BlendPolyline1px(page_, band_.outline, kFillColour);  // the curve alone, then the area over it
  QPainter p(&page_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillPath(band_.area, kFillColour);
}
