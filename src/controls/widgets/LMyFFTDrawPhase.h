#pragma once
// The response plot: curves over a log-frequency grid with level labels,
// numbered markers, the selected band's parameter text and translucent fill,
// the parameter texts of all markers and one free text (the BYPASS mark).
//
// X is the point index of the 4096-point responses (point i at
// 48000^(i/4096) Hz), Y the level (dB, or phase in units of 10 degrees).
// Every paint is composed from the current state. The labels and titles
// around the plot page are drawn straight onto the control; the plot page is
// kept in layers that are rebuilt only when what they show changes: the grid
// (one image shared by every plot of the same size and grid); the grid with
// the curves (each curve kept as a screen polyline); and that with the
// markers, texts and fill on top. So a drag redraws one curve, the fill and
// the texts and brings only the plot page to the screen, and a repaint
// without a change only copies the page. The layers are made at the first
// paint and given up while the control is hidden (a hidden page's plot keeps
// only its data). Nothing changes on screen until UpdateCurvePage or the next
// paint.
//
// Plot-page coordinates: the plot page is the rectangle of the curves
// (PlotPageRect, in widget pixels); ScreenX/ScreenY map values into it and
// PlotX/PlotY map widget pixels back, so pointer and markers use one mapping.

#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QPolygon>
#include <QStaticText>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "controls/curves/PlotView.h"
#include "controls/widgets/FloatText.h"

class LMyFFTDrawPhase : public QWidget, public curves::PlotView {
  Q_OBJECT

 public:
  enum class AxisStyle { Box, Centered, CenteredBox, LB, None };
  // A font with the colour its texts are written in.
  struct TextFont {
    QFont font;
    TColor colour;
  };
  static constexpr int kMarkers = 50;
  static constexpr int kMaxFillPoints = 4096;
  // Marker shapes.
  static constexpr int kSquare = 0, kCircle = 1, kLowPassSquare = 2, kHighPassSquare = 3;

  explicit LMyFFTDrawPhase(QWidget* parent = nullptr);
  ~LMyFFTDrawPhase() override;

  // The settings every response plot of the main window uses: fixed axes
  // X 966..3840 (12.7 Hz to 24.5 kHz) and Y -18..+18, 11 level lines, the
  // green axis and grid, the 11-pixel label font.
  void UseResponsePlotSettings();

  // --- Plot list (curves::PlotView) ---
  // Adds the plot (X = 0 .. n - 1) at the head of the list, or replaces the
  // values of the plot with that id (its colour and style stay). Newer plots
  // are drawn first, so the oldest ends on top. Styles: 0 line, 1 filled
  // squares, 2 squares in the background colour, 3 and 4 line and squares.
  bool FFTDraw(const double* y, int n, int id, TColor colour, int style) override;
  bool RemovePlot(int id) override;
  // What the plot list holds: the ids, newest first, and the values and
  // colour of the plot with an id (null and none for an id it has not got).
  std::vector<int> PlotIds() const;
  const std::vector<double>* PlotValues(int id) const;
  std::optional<TColor> PlotColour(int id) const;

  // --- Markers and texts (curves::PlotView) ---
  void DrawBlock(double y, double x, TColor colour, int n, bool hidden, int shape) override;
  void SetBlockParameter(int n, double frequency, double gain, double q, int kind) override;
  void DrawParam(int type, double gain, double x, float frequency, double q, TColor colour) override;
  void DrawCurveFill(int type, const double* values, int n) override;
  void SetCurveDisplay(bool on) override;
  void UpdateCurvePage() override;

  // Parameter texts beside all band markers.
  void SetParameterDisplay(bool on);
  bool ParameterDisplay() const { return parameterDisplay_; }
  // The free text at (x, y) of the plot page; an empty text removes it.
  void DrawTextA(int x, int y, int size, TColor colour, const QString& fontName, const QString& text);
  QString FreeTextShown() const { return freeText_.text; }
  QPoint FreeTextPlace() const { return {freeText_.x, freeText_.y}; }
  // The selected band's text and fill show.
  bool CurveDisplay() const { return band_.shown; }

  // --- Geometry ---
  QRect PlotPageRect() const;  // widget pixels; empty when the control is too small
  int GetPlotWidth() const { return PlotPageRect().width(); }
  int GetPlotHeight() const { return PlotPageRect().height(); }
  double ScreenX(double x) const;  // plot-page pixels of a point index
  double ScreenY(double y) const;  // plot-page pixels of a level
  double PlotX(double widgetX) const;  // point index under a widget pixel column
  double PlotY(double widgetY) const;  // level under a widget pixel row
  // Marker n's position in plot-page pixels, truncated; far outside the page
  // for a marker that cannot be placed (index outside 0..49, no finite position).
  QPoint GetBlockPos(int n) const;
  static constexpr int kOffPage = -100000;

  // --- What the control keeps for painting ---
  // Bytes of the page images the control holds for itself (none before its
  // first paint and while it is hidden), and the pixels of its grid layer,
  // which every plot of the same size and grid shares (null when it has none).
  qsizetype OwnLayerBytes() const {
    return curveLayer_.sizeInBytes() + (page_.constBits() == curveLayer_.constBits() ? 0 : page_.sizeInBytes());
  }
  const uchar* GridLayerPixels() const { return gridLayer_.isNull() ? nullptr : gridLayer_.constBits(); }

  // --- Properties ---
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool on);
  TColor Color() const { return background_; }
  void SetColor(TColor c);
  TColor AxisColor() const { return axisColour_; }
  void SetAxisColor(TColor c);
  TColor GridColor() const { return gridColour_; }
  void SetGridColor(TColor c);
  AxisStyle GetAxisStyle() const { return axisStyle_; }
  void SetAxisStyle(AxisStyle s);

  double XMin() const { return xMin_; }
  double XMax() const { return xMax_; }
  double YMin() const { return yMin_; }
  double YMax() const { return yMax_; }
  void SetXMin(double v);
  void SetXMax(double v);
  void SetYMin(double v);
  void SetYMax(double v);
  bool XAutoScale() const { return xAutoScale_; }
  bool YAutoScale() const { return yAutoScale_; }
  void SetXAutoScale(bool on);
  void SetYAutoScale(bool on);

  int NumHorzGrid() const { return numHorzGrid_; }
  int NumVertGrid() const { return numVertGrid_; }
  void SetNumHorzGrid(int n);  // below 0 stores 0
  void SetNumVertGrid(int n);
  void SetShowHorzGrid(bool on);
  void SetShowVertGrid(bool on);
  void SetShowHorzTicks(bool on);
  void SetShowVertTicks(bool on);
  int HorzTickLength() const { return horzTickLength_; }
  int VertTickLength() const { return vertTickLength_; }
  void SetHorzTickLength(int n);  // 0 .. Width
  void SetVertTickLength(int n);  // 0 .. Height
  int PointSize() const { return pointSize_; }
  void SetPointSize(int n);  // 1 .. 10

  void SetShowXLabel(bool on);
  void SetShowYLabel(bool on);
  void SetShowXTitle(bool on);
  void SetShowYTitle(bool on);
  void SetShowPlotTitle(bool on);
  void SetXTitle(const QString& s);
  void SetYTitle(const QString& s);
  void SetPlotTitle(const QString& s);
  QString YLabel() const { return yLabel_; }
  void SetYLabel(const QString& s);  // unit after every level label
  double YLabelScale() const { return yLabelScale_; }
  void SetYLabelScale(double v);     // level labels show value x scale
  void SetXLabelFormat(FloatFormat f);
  void SetYLabelFormat(FloatFormat f);
  void SetXLabelPrecision(int n);
  void SetYLabelPrecision(int n);
  void SetXLabelDigits(int n);
  void SetYLabelDigits(int n);

  void SetPlotTitleFont(const TextFont& f);
  void SetAxisTitleFont(const TextFont& f);
  void SetAxisLabelFont(const TextFont& f);
  const TextFont& AxisLabelFont() const { return axisLabelFont_; }

  // Number texts in the label formats.
  QString YValueText(double v) const;
  QString XValueText(double v) const;
  // The labels as they are drawn: text and position in their label page
  // (X: the text's left edge; Y: its top). Frequencies left to right in the
  // order they are drawn, levels from the top down.
  struct Label {
    QString text;
    int pos;
  };
  std::vector<Label> XLabels() const;
  std::vector<Label> YLabels() const;

  // The lines of a parameter text and their rows relative to the point: by
  // display type, Q, frequency and gain (0..2), Q and frequency (3, 4, 6),
  // the frequency alone (5, 10, 11). Other types show nothing beside a
  // marker; the selected band (Repaint) shows Q and frequency for them.
  enum class TextRule { FirstDraw, Repaint };
  struct ParamLine {
    QString text;
    int offset;
  };
  static std::vector<ParamLine> ParamLines(int type, double gain, float frequency, double q, TextRule rule);

 signals:
  void mouseDown(QMouseEvent* event);
  void mouseMove(QMouseEvent* event);
  void mouseUp(QMouseEvent* event);
  void doubleClicked(QMouseEvent* event);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  struct Member {
    int id;
    TColor colour;
    int style;
    std::vector<double> y;
    // Screen polylines (plot-page pixels), rebuilt when the values or the mapping change.
    std::vector<QPolygon> lines;
    QPolygon squares;
    int cachedFor = -1;
  };
  struct Marker {
    double x = 0, y = 0;
    TColor colour = 0;
    int shape = 0;
    bool hidden = false;
    bool placed = false;
    double frequency = 0, gain = 0, q = 0, kind = 0;
  };
  struct BandDisplay {
    bool shown = false;
    int type = 0;
    double gain = 0, x = 0;
    float frequency = 0;
    double q = 0;
    TColor colour = 0;
    std::vector<double> values;
    // The fill's outline (the curve alone) and area in plot-page pixels.
    QPolygon outline;
    QPainterPath area;
    int cachedFor = -1;
  };
  struct FreeText {
    int x = 0, y = 0, size = 0;
    TColor colour = 0;
    QString fontName, text;
  };
  struct Layout {
    bool valid = false;
    int left = 0, top = 0, bottom = 0;  // the plot page's edges before the fit tests
    QRect plot, xLabel, xTitle, yLabel, yTitle, plotTitle, rightMargin;
    bool showXLabel = false, showYLabel = false, showXTitle = false, showYTitle = false, showPlotTitle = false;
  };

  const Layout& CurrentLayout() const;
  Layout ComputeLayout(bool plotTitle, bool xLabel, bool xTitle, bool yLabel, bool yTitle) const;
  int LabelColumnWidth() const;
  void LayoutChanged();   // page sizes or fonts: everything cached is stale
  void MappingChanged();  // limits: the grid, labels and every screen point are stale
  void StaticChanged();   // the grid, labels and titles
  void CurvesChanged();   // the plot list
  void PageChanged();     // markers, texts or the selected band
  void Changed();         // a property stored: repaint if AutoRedraw
  void FindXMaxMin();
  void FindYMaxMin();
  void CompareMaxMin();
  double FrequencyX(double hz) const;

  void PaintFrame(QPainter& p, const Layout& l) const;
  QByteArray GridKey(const Layout& l) const;
  void TakeGridLayer(const Layout& l);
  void RenderGrid(QImage& image) const;
  void ReleaseLayers();
  void RenderCurveLayer(const Layout& l);
  void ComposePage();
  // Whether the page shows nothing over the curve layer.
  bool PageAddsNothing() const;
  void PaintGrid(QPainter& p, int w, int h) const;
  void PaintTicks(QPainter& p, int w, int h) const;
  void PaintAxis(QPainter& p, int w, int h) const;
  // The labels and titles around the plot page, laid out when they change.
  struct FrameText {
    QRect page;
    const TextFont* font;
    QPoint at;  // top-left corner, widget pixels
    QString text;
  };
  const std::vector<FrameText>& FrameTexts(const Layout& l) const;
  mutable std::vector<FrameText> frameTexts_;
  mutable bool frameTextsDirty_ = true;
  void BuildPolylines(Member& m) const;
  const std::vector<double>& ColumnsX(std::size_t n) const;  // ScreenX of point index 0 .. n - 1
  mutable std::vector<double> columnsX_;
  mutable int columnsFor_ = -1;
  mutable std::vector<QPoint> lineScratch_;
  void PaintPlots();
  void PaintMarkers(QPainter& p) const;
  void PaintFreeText(QPainter& p) const;
  void PaintBandDisplay();
  void BuildFill();
  void PaintParamText(QPainter& p, int type, double gain, double x, float frequency, double q, TColor colour,
                      TextRule rule) const;
  QFont SmallFont(int pointSize) const;
  // Texts by their top-left corner, laid out once and kept: the same few
  // numbers and values are written on every repaint.
  void Text(QPainter& p, int x, int y, const QString& text) const;
  mutable QHash<QString, QStaticText> textCache_;
  mutable QFont keyFont_;
  mutable QString fontKey_ = QFont().key() + QChar(0x1F);
  // Marker shapes drawn once per shape and colour, then copied into place.
  const QImage& MarkerSprite(int shape, TColor colour) const;
  mutable QHash<quint64, QImage> spriteCache_;

  // Plot list, head (newest) first.
  std::vector<Member> plots_;
  std::array<Marker, kMarkers> markers_{};
  BandDisplay band_;
  bool parameterDisplay_ = false;
  FreeText freeText_;

  bool autoRedraw_ = true;
  TColor background_ = 0x000000;
  TColor axisColour_ = 35840;
  TColor gridColour_ = 18432;
  AxisStyle axisStyle_ = AxisStyle::CenteredBox;
  double xMin_ = 1030, xMax_ = 4130, yMin_ = -18, yMax_ = 18;
  bool xAutoScale_ = true, yAutoScale_ = true;
  int numHorzGrid_ = 11, numVertGrid_ = 10;
  bool showHorzGrid_ = true, showVertGrid_ = true, showHorzTicks_ = true, showVertTicks_ = true;
  int horzTickLength_ = 0, vertTickLength_ = 0;
  int pointSize_ = 2;
  bool showXLabel_ = true, showYLabel_ = true;
  bool showXTitle_ = false, showYTitle_ = false, showPlotTitle_ = false;
  QString xTitle_ = "Frequency ", yTitle_ = "dB", yLabel_ = "dB", plotTitle_ = "Frequency Response";
  double yLabelScale_ = 1.0;
  FloatFormat xLabelFormat_ = FloatFormat::General, yLabelFormat_ = FloatFormat::General;
  int xLabelPrecision_ = 4, yLabelPrecision_ = 5, xLabelDigits_ = 4, yLabelDigits_ = 4;
  TextFont plotTitleFont_, axisTitleFont_, axisLabelFont_;

  // Laid out again when the size differs: a hidden widget gets no resize event.
  mutable Layout layout_;
  mutable QSize layoutSize_;
  mutable bool layoutDirty_ = true;
  mutable int labelColumnWidth_ = -1;
  mutable int mappingVersion_ = 0;  // bumps whenever a value maps to another pixel
  QImage gridLayer_;   // plot page: background, grid, ticks, axis (shared, never painted on)
  QImage curveLayer_;  // plot page: the grid layer and the curves
  QImage page_;        // plot page: curve layer, markers, texts, fill
  // frameDirty_: the labels or titles changed since the whole control was last painted.
  mutable bool frameDirty_ = true, gridDirty_ = true, curvesDirty_ = true, pageDirty_ = true;
};
