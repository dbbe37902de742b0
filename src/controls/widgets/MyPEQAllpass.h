#pragma once
// The parametric-EQ band table of a channel page: one row per band with its
// number, frequency, Q and gain entry boxes, a type selector and a bypass
// button. It holds the band values as steps (see controls/curves/EqBandEntry.h),
// takes typed entries with unit suffixes, highlights the selected band and
// reports every change through OnChange. It sends nothing itself: the owner
// reads the values back inside its OnChange handler.
//
// All 50 rows hold their band values from the start; rows from ChannelNumber
// on are hidden. The widgets of a row are made when the row is first laid out
// on screen (the table shown) or first asked for, so a table that is never
// shown costs its values only; what shows is the same either way.
// Row n of every getter and setter is 0-based; a row outside 0..49 is ignored
// (getters give 0 or false).

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "controls/curves/Colours.h"
#include "controls/widgets/LGroupBox.h"

class EqEntryBox;
class LComboBox;
class QLabel;
class QMouseEvent;
class QPushButton;
class QWheelEvent;

class MyPEQAllpass : public LGroupBox {
  Q_OBJECT
 public:
  static constexpr int kMaxRows = 50;
  static constexpr int kTypeCount = 7;
  static constexpr TColor kHighlightColor = 0x00B000;  // font of the selected band's boxes
  static constexpr TColor kBypassedColor = 0x8080FF;   // bypass button of a bypassed band

  explicit MyPEQAllpass(QWidget* parent = nullptr);
  ~MyPEQAllpass() override;

  // Band values.
  double GetFreqValue(int n) const;  // Hz
  double GetQValue(int n) const;     // Q
  double GetGainValue(int n) const;  // dB
  int GetTypeValue(int n) const;     // 0 Peak .. 6 Allpass 2; -1 when the row shows no type
  bool GetBypassValue(int n) const;
  // Steps as held (frequency -170..130, Q 0..100, gain -120..120).
  int GetFreqStep(int n) const;
  int GetQStep(int n) const;
  int GetGainStep(int n) const;

  // Each setter ends in one Change. Values are kept within the band ranges; a
  // type outside 0..6 leaves the row showing no type.
  void SetFreqValue(int n, double hz);     // nearest frequency step
  void SetQValue(int n, double qStep);     // a Q step 0..100, not a Q
  void SetGainValue(int n, double db);     // trunc(dB × 10) tenths
  void SetTypeValue(int n, int type);
  void SetBypassValue(int n, bool bypass);
  void SetEqParamValue(int n, double hz, double qStep, double db, int type, bool bypass);

  int GetNowIndex() const { return nowIndex_; }
  // Selects band n and moves the highlight to it; -1 only takes the highlight
  // away. A band outside the shown rows (15: none) is selected without a highlight.
  void SetNowIndex(int n);
  int HighlightedRow() const { return highlighted_; }  // -1 when none

  // Texts in the user's language; the rows take them at ChangeLanguage.
  void SetEqTypeString(const QString& name, int i);
  void SetBypassString(const QString& caption);
  QString EqTypeString(int i) const;
  QString BypassString() const { return bypassCaption_; }
  // Puts the current names into every row, keeping each row's selected type.
  void ChangeLanguage();

  // Recolours the bypass buttons, then reports through OnChange.
  virtual void Change();

  // Layout properties.
  int GetChannelNumber() const { return channelNumber_; }
  void SetChannelNumber(int rows);  // 0..50; a new value runs Change
  int GetTopBottomSpace() const { return topBottomSpace_; }
  void SetTopBottomSpace(int pixels);
  bool GetUpdownVisable() const { return updownVisable_; }
  void SetUpdownVisable(bool visible);
  bool GetTitleVisable() const { return titleVisable_; }
  void SetTitleVisable(bool visible);
  TColor GetLabelColor() const { return labelColor_; }
  void SetLabelColor(TColor c);
  TColor GetEditBackColor() const { return editBackColor_; }
  void SetEditBackColor(TColor c);
  TColor GetBypassBackColor() const { return bypassBackColor_; }
  void SetBypassBackColor(TColor c);

  // Row controls (each carries its row as its tag), made when first asked for.
  QLabel* NumberLabel(int n) const { return Built(n).number; }
  EqEntryBox* FreqBox(int n) const { return Built(n).freq; }
  EqEntryBox* QBox(int n) const { return Built(n).q; }
  EqEntryBox* GainBox(int n) const { return Built(n).gain; }
  LComboBox* TypeBox(int n) const { return Built(n).type; }
  QPushButton* BypassButton(int n) const { return Built(n).bypass; }
  // Rows whose widgets exist (always the first ones).
  int BuiltRows() const { return builtRows_; }

 signals:
  void OnChange(MyPEQAllpass* sender);
  // A mouse button went down in an entry box (position in the box).
  void OnEditMouseDown(MyPEQAllpass* sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                       const QPoint& pos);
  // The wheel turned over a type selector. The type never changes by the wheel.
  void OnPeqTypeMouseWheel(LComboBox* sender, QWheelEvent* event, bool* handled);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  static constexpr int kFirstTypeShown = 1;  // selection before the first band is loaded
  struct BandRow {
    QLabel* number = nullptr;
    EqEntryBox* freq = nullptr;
    EqEntryBox* q = nullptr;
    EqEntryBox* gain = nullptr;
    LComboBox* type = nullptr;
    QPushButton* bypass = nullptr;
    int freqStep = 0;  // 1000 Hz
    int qStep = 0;
    int gainStep = 0;
    bool bypassed = false;
    // The colour the bypass button's style sheet shows, once it has one: a
    // change recolours every row, and most keep their colour.
    bool bypassSheetSet = false;
    TColor bypassSheetColor = 0;
    // Held here until the row has its selector and while the selector waits
    // for the table to show (typeDue); the selector holds it otherwise.
    int typeIndex = kFirstTypeShown;
    // A box whose text waits for the table to show: the steps are the
    // values, the texts only show them, and a load of every built page
    // would otherwise lay out some 360 texts nobody sees. The type selector
    // waits the same way.
    bool freqTextDue = false, qTextDue = false, gainTextDue = false, typeDue = false;
  };

  static bool Valid(int n) { return n >= 0 && n < kMaxRows; }
  const BandRow& Row(int n) const;
  // Row n with its widgets made (and the rows laid out, if that waits).
  const BandRow& Built(int n) const;
  void BuildRows(int count);
  void BuildRow(int r);
  // Lays the rows out now when the table shows, else when it is first shown
  // or a row's widgets are asked for.
  void RequestLayout();
  void LayoutRows();
  // The texts and the type of row r (every built row for -1) that wait for the table to show.
  void ShowDueTexts(int r);
  void PaintHighlight();
  void Touch(int r);  // the row the user works in becomes the selected band
  void ShowHighlight(int row);
  void SetRowTextColor(int r, TColor c);
  void ApplyEditBackColor(int r);
  void ApplyBypassColor(int r);
  // While the table is hidden the text waits (ShowDueTexts), unless evenHidden.
  void ShowFreq(int r, bool evenHidden = false);
  void ShowQ(int r, bool evenHidden = false);
  void ShowGain(int r, bool evenHidden = false);
  void FreqEntered(int r);
  void QEntered(int r);
  void GainEntered(int r);
  void PutFreq(int n, double hz);
  void PutGain(int n, double db);
  void PutQ(int n, double qStep);
  void PutType(int n, int type);
  QStringList TypeNames() const;

  // The widgets of a row are made on demand, also from the const accessors.
  mutable std::array<BandRow, kMaxRows> rows_;
  mutable int builtRows_ = 0;
  mutable bool layoutPending_ = true;
  std::vector<QLabel*> title_;
  std::array<QString, kTypeCount> typeNames_;
  QString bypassCaption_;
  // The names the rows show: those of the last ChangeLanguage (a row made
  // later takes these, as the rows made before it have them).
  QStringList shownTypeNames_;
  QString shownBypassCaption_;
  int nowIndex_ = 0;
  int prevIndex_ = 0;
  int highlighted_ = -1;
  // The row whose boxes show the highlight colour: behind highlighted_
  // while the table is hidden, caught up when it shows (PaintHighlight).
  int paintedHighlight_ = -1;
  int channelNumber_ = kMaxRows;
  int topBottomSpace_ = 15;
  bool updownVisable_ = true;
  bool titleVisable_ = false;
  TColor labelColor_ = 0;
  TColor editBackColor_;
  TColor bypassBackColor_;
  TColor normalTextColor_;
};
