#include "controls/widgets/MyPEQAllpass.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

#include "controls/curves/EqBandEntry.h"
#include "controls/widgets/EqEntryBox.h"
#include "controls/widgets/LComboBox.h"
#include "controls/widgets/PlainText.h"
#include "controls/widgets/QtColour.h"
#include "controls/widgets/Tag.h"

namespace {

constexpr std::array<const char*, MyPEQAllpass::kTypeCount> kDefaultTypeNames = {
    " Peak       ", " Low Shelf  ", " High Shelf ", " Low Cut    ", " High Cut   ", " Allpass 1  ", " Allpass 2  "};
constexpr const char* kDefaultBypassCaption = "   BYPASS   ";
constexpr int kTitleHeight = 13;

TColor TColorOf(const QColor& c) {
  return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) |
         (static_cast<TColor>(c.blue()) << 16);
}

// Latin-1, one byte per character, '?' for anything else: the entry rules count
// characters and accept ASCII only.
std::string EntryText(const EqEntryBox* box) { return box->text().toLatin1().toStdString(); }

}  // namespace

MyPEQAllpass::MyPEQAllpass(QWidget* parent) : LGroupBox(parent) {
  for (size_t i = 0; i < typeNames_.size(); ++i) typeNames_[i] = QString::fromLatin1(kDefaultTypeNames[i]);
  bypassCaption_ = QString::fromLatin1(kDefaultBypassCaption);
  shownTypeNames_ = TypeNames();
  shownBypassCaption_ = bypassCaption_;
  const QPalette pal = QApplication::palette("QLineEdit");
  editBackColor_ = TColorOf(pal.color(QPalette::Base));
  bypassBackColor_ = editBackColor_;
  normalTextColor_ = TColorOf(pal.color(QPalette::Text));

  resize(490, 420);
  RequestLayout();
}

MyPEQAllpass::~MyPEQAllpass() {
  // The rows outlive this part of the object: a focused box that loses its focus
  // while the children go must not report into a half-destroyed table.
  for (QWidget* w : findChildren<QWidget*>()) w->blockSignals(true);
}

const MyPEQAllpass::BandRow& MyPEQAllpass::Row(int n) const {
  static const BandRow kNone{};
  return Valid(n) ? rows_[static_cast<size_t>(n)] : kNone;
}

const MyPEQAllpass::BandRow& MyPEQAllpass::Built(int n) const {
  if (!Valid(n)) return Row(n);
  auto* self = const_cast<MyPEQAllpass*>(this);
  if (n >= builtRows_) self->BuildRows(n + 1);
  if (layoutPending_) self->LayoutRows();
  self->ShowDueTexts(n);  // a box handed out shows its band and the highlight
  self->PaintHighlight();
  return rows_[static_cast<size_t>(n)];
}

void MyPEQAllpass::BuildRows(int count) {
  if (count <= builtRows_) return;
  // The rows take their place in the focus order right behind what comes
  // before the table, as if they had been made with it.
  QWidget* before = nullptr;
  if (builtRows_ > 0) {
    before = rows_[static_cast<size_t>(builtRows_ - 1)].bypass;
  } else {
    for (QWidget* w = previousInFocusChain(); w && w != this; w = w->previousInFocusChain()) {
      if (w->focusPolicy() != Qt::NoFocus && !isAncestorOf(w)) {
        before = w;
        break;
      }
      if (w->isWindow()) break;
    }
  }
  for (int r = builtRows_; r < count; ++r) {
    BuildRow(r);
    builtRows_ = r + 1;
    const BandRow& row = rows_[static_cast<size_t>(r)];
    for (QWidget* w : std::initializer_list<QWidget*>{row.freq, row.q, row.gain, row.type, row.bypass}) {
      if (before) QWidget::setTabOrder(before, w);
      before = w;
    }
  }
  layoutPending_ = true;
}

void MyPEQAllpass::BuildRow(int r) {
  BandRow& row = rows_[static_cast<size_t>(r)];
  const QString suffix = QString::number(r);

  row.number = PlainLabel(QString::number(r + 1), this);
  row.number->setObjectName("lbNumber" + suffix);
  QFont f = row.number->font();
  f.setPointSize(12);
  row.number->setFont(f);
  row.number->setAlignment(Qt::AlignCenter);
  QPalette lp = row.number->palette();
  lp.setColor(QPalette::WindowText, QColorOf(MarkerColour(r)));
  row.number->setPalette(lp);

  auto makeBox = [&](const char* name) {
    auto* box = new EqEntryBox(this);
    box->setObjectName(name + suffix);
    return box;
  };
  row.freq = makeBox("edFreq");
  row.q = makeBox("edQ");
  row.gain = makeBox("edGain");

  row.type = new LComboBox(this);
  row.type->setObjectName("cbType" + suffix);
  row.type->setItems(shownTypeNames_);
  row.type->setItemIndex(row.typeIndex);

  row.bypass = new QPushButton(shownBypassCaption_, this);
  row.bypass->setObjectName("btBypass" + suffix);

  for (QWidget* w : std::initializer_list<QWidget*>{row.number, row.freq, row.q, row.gain, row.type, row.bypass})
    SetTag(w, r);

  connect(row.freq, &EqEntryBox::entered, this, [this, r] { FreqEntered(r); });
  connect(row.q, &EqEntryBox::entered, this, [this, r] { QEntered(r); });
  connect(row.gain, &EqEntryBox::entered, this, [this, r] { GainEntered(r); });
  for (EqEntryBox* box : {row.freq, row.q, row.gain}) {
    connect(box, &EqEntryBox::mousePressed, this, [this, r](QMouseEvent* e) {
      Touch(r);
      emit OnEditMouseDown(this, e->button(), e->modifiers(), e->position().toPoint());
    });
  }
  connect(row.type, &LComboBox::changed, this, [this, r](int) {
    Touch(r);
    Change();
  });
  connect(row.type, &LComboBox::wheelTurned, this, [this, type = row.type](QWheelEvent* e, bool* handled) {
    emit OnPeqTypeMouseWheel(type, e, handled);
    // A wheel turned while scrolling past the table must never change a band's type.
    *handled = true;
  });
  connect(row.bypass, &QPushButton::clicked, this, [this, r] {
    Touch(r);
    BandRow& b = rows_[static_cast<size_t>(r)];
    b.bypassed = !b.bypassed;
    ApplyBypassColor(r);
    Change();
  });

  ApplyEditBackColor(r);
  ApplyBypassColor(r);
  SetRowTextColor(r, r == paintedHighlight_ ? kHighlightColor : normalTextColor_);
  ShowFreq(r);
  ShowQ(r);
  ShowGain(r);
  // Made hidden; the layout shows the rows in use.
  for (QWidget* w : std::initializer_list<QWidget*>{row.number, row.freq, row.q, row.gain, row.type, row.bypass})
    w->setVisible(false);
}

// ---- layout

void MyPEQAllpass::resizeEvent(QResizeEvent* event) {
  LGroupBox::resizeEvent(event);
  RequestLayout();
}

void MyPEQAllpass::showEvent(QShowEvent* event) {
  // The texts first: laying the rows out may take the focus from a box,
  // which enters what it shows.
  ShowDueTexts(-1);
  PaintHighlight();
  if (layoutPending_) LayoutRows();
  LGroupBox::showEvent(event);
}

void MyPEQAllpass::RequestLayout() {
  if (isVisible()) LayoutRows();
  else layoutPending_ = true;
}

void MyPEQAllpass::LayoutRows() {
  BuildRows(channelNumber_);
  layoutPending_ = false;
  const int c = std::max(0, (width() - 68) / 5);
  const int top = topBottomSpace_;
  const int rowHeight = channelNumber_ > 0 ? (height() - top - 16) / channelNumber_ : 0;
  // The boxes keep their natural height, as the platform's edit and drop-down
  // boxes do, but never reach into the next row.
  const int boxHeight =
      builtRows_ > 0 ? std::clamp(rows_[0].freq->sizeHint().height(), 1, std::max(1, rowHeight)) : 1;
  const int comboHeight =
      builtRows_ > 0 ? std::clamp(rows_[0].type->sizeHint().height(), 1, std::max(1, rowHeight)) : 1;

  // A box about to be hidden commits once; without this, hiding it would pass
  // the focus along the rows being hidden, each committing in turn.
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus->parentWidget() == this && TagOf(focus) >= channelNumber_) focus->clearFocus();

  for (int r = 0; r < builtRows_; ++r) {
    BandRow& row = rows_[static_cast<size_t>(r)];
    const bool shown = r < channelNumber_;
    const std::initializer_list<QWidget*> widgets{row.number, row.freq, row.q, row.gain, row.type, row.bypass};
    if (!shown) {
      for (QWidget* w : widgets) w->setVisible(false);
      continue;
    }
    // Placed before shown: a widget shown without a size would first be sized to its text.
    const int labelTop = top + rowHeight * r + 8;
    const int y = labelTop - 1;
    row.number->setGeometry(12, labelTop, 20, boxHeight);
    row.freq->setGeometry(40, y, c, boxHeight);
    row.q->setGeometry(c + 48, y, c, boxHeight);
    row.gain->setGeometry(2 * c + 56, y, c, boxHeight);
    row.type->setGeometry(3 * c + 64, y, c + 8, comboHeight);
    row.bypass->setGeometry(4 * c + 78, y, std::max(0, c - 14), boxHeight);
    for (QWidget* w : widgets) w->setVisible(true);
  }

  // The title row is made the first time it shows (the editor never shows it),
  // under the rows as if made before them.
  if (titleVisable_ && title_.empty()) {
    for (const char* caption : {"EQ", "Frequency", "Q", "Gain", "Type", "Bypass"}) {
      QLabel* l = PlainLabel(QString::fromLatin1(caption), this);
      l->setAlignment(Qt::AlignCenter);
      l->lower();
      title_.push_back(l);
    }
  }
  const int lefts[] = {4, 40, c + 48, 2 * c + 56, 3 * c + 64, 4 * c + 78};
  const int widths[] = {36, c, c, c, c + 8, std::max(0, c - 14)};
  for (size_t i = 0; i < title_.size(); ++i) {
    QLabel* l = title_[i];
    l->setGeometry(lefts[i], std::max(0, top - kTitleHeight - 1), widths[i], kTitleHeight);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColorOf(labelColor_));
    l->setPalette(p);
    l->setVisible(titleVisable_);
  }
}

void MyPEQAllpass::SetChannelNumber(int rows) {
  rows = std::clamp(rows, 0, kMaxRows);
  if (rows == channelNumber_) return;
  channelNumber_ = rows;
  RequestLayout();
  Change();
}

void MyPEQAllpass::SetTopBottomSpace(int pixels) {
  if (pixels == topBottomSpace_) return;
  topBottomSpace_ = pixels;
  RequestLayout();
}

// Spin buttons beside the boxes are never shown by the editor; the flag is kept
// for the owner's form settings.
void MyPEQAllpass::SetUpdownVisable(bool visible) { updownVisable_ = visible; }

void MyPEQAllpass::SetTitleVisable(bool visible) {
  if (visible == titleVisable_) return;
  titleVisable_ = visible;
  RequestLayout();
}

void MyPEQAllpass::SetLabelColor(TColor c) {
  if (c == labelColor_) return;
  labelColor_ = c;
  RequestLayout();
}

void MyPEQAllpass::SetEditBackColor(TColor c) {
  if (c == editBackColor_) return;
  editBackColor_ = c;
  for (int r = 0; r < builtRows_; ++r) ApplyEditBackColor(r);
}

void MyPEQAllpass::SetBypassBackColor(TColor c) {
  if (c == bypassBackColor_) return;
  bypassBackColor_ = c;
  for (int r = 0; r < builtRows_; ++r) ApplyBypassColor(r);
}

// ---- colours

void MyPEQAllpass::ApplyEditBackColor(int r) {
  BandRow& row = rows_[static_cast<size_t>(r)];
  if (!row.freq) return;
  const QColor back = QColorOf(editBackColor_);
  for (QWidget* w : std::initializer_list<QWidget*>{row.freq, row.q, row.gain, row.type}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, back);
    if (w == row.type) {
      // The selector's text in the boxes' colour, whatever palette the table sits in.
      p.setColor(QPalette::Button, back);
      p.setColor(QPalette::ButtonText, QColorOf(normalTextColor_));
      p.setColor(QPalette::Text, QColorOf(normalTextColor_));
    }
    w->setPalette(p);
  }
}

void MyPEQAllpass::ApplyBypassColor(int r) {
  BandRow& row = rows_[static_cast<size_t>(r)];
  if (!row.bypass) return;
  const TColor colour = row.bypassed ? kBypassedColor : bypassBackColor_;
  if (row.bypassSheetSet && row.bypassSheetColor == colour) return;
  row.bypassSheetSet = true;
  row.bypassSheetColor = colour;
  const QColor c = QColorOf(colour);
  // A style sheet, so the button shows exactly this colour in every style.
  const QString sheet = QStringLiteral(
                            "QPushButton { background-color: %1; border: 1px solid #707070; border-radius: 2px; }"
                            "QPushButton:pressed { border: 1px solid #202020; }")
                            .arg(c.name());
  if (row.bypass->styleSheet() != sheet) row.bypass->setStyleSheet(sheet);
}

void MyPEQAllpass::SetRowTextColor(int r, TColor c) {
  BandRow& row = rows_[static_cast<size_t>(r)];
  if (!row.freq) return;
  for (EqEntryBox* box : {row.freq, row.q, row.gain}) {
    QPalette p = box->palette();
    p.setColor(QPalette::Text, QColorOf(c));
    box->setPalette(p);
  }
}

void MyPEQAllpass::ShowHighlight(int row) {
  if (row < 0 || row >= channelNumber_) row = -1;
  highlighted_ = row;
  if (isVisible()) PaintHighlight();
}

void MyPEQAllpass::PaintHighlight() {
  if (paintedHighlight_ == highlighted_) return;
  if (paintedHighlight_ >= 0 && paintedHighlight_ < builtRows_) SetRowTextColor(paintedHighlight_, normalTextColor_);
  paintedHighlight_ = highlighted_;
  if (highlighted_ >= 0 && highlighted_ < builtRows_) SetRowTextColor(highlighted_, kHighlightColor);
}

// Only one row is ever green: the band the owner selected last. Selecting the
// band that is already selected shows its highlight again (it may have been
// taken away with -1 while the band stayed selected).
void MyPEQAllpass::SetNowIndex(int n) {
  if (n == -1) {
    ShowHighlight(-1);
    return;
  }
  if (n == nowIndex_)
    prevIndex_ = n;
  else
    nowIndex_ = n;
  ShowHighlight(n);
}

void MyPEQAllpass::Touch(int r) {
  prevIndex_ = nowIndex_;
  nowIndex_ = r;
}

void MyPEQAllpass::Change() {
  for (int r = 0; r < channelNumber_; ++r) ApplyBypassColor(r);
  emit OnChange(this);
}

// ---- texts and language

QStringList MyPEQAllpass::TypeNames() const { return QStringList(typeNames_.begin(), typeNames_.end()); }

void MyPEQAllpass::SetEqTypeString(const QString& name, int i) {
  if (i >= 0 && i < kTypeCount) typeNames_[static_cast<size_t>(i)] = name;
}

QString MyPEQAllpass::EqTypeString(int i) const {
  return i >= 0 && i < kTypeCount ? typeNames_[static_cast<size_t>(i)] : QString();
}

void MyPEQAllpass::SetBypassString(const QString& caption) { bypassCaption_ = caption; }

// Hidden rows take the names too, so a row shown later is never without them.
void MyPEQAllpass::ChangeLanguage() {
  shownTypeNames_ = TypeNames();
  shownBypassCaption_ = bypassCaption_;
  for (int r = 0; r < builtRows_; ++r) {
    BandRow& row = rows_[static_cast<size_t>(r)];
    row.type->setItems(shownTypeNames_);  // keeps the selected index, silently
    row.bypass->setText(shownBypassCaption_);
  }
}

// ---- values

// setText also puts the caret at the end of the text.
void MyPEQAllpass::ShowFreq(int r, bool evenHidden) {
  BandRow& row = rows_[static_cast<size_t>(r)];
  if (!row.freq) return;
  row.freqTextDue = !evenHidden && !isVisible();
  if (!row.freqTextDue) row.freq->setText(QString::fromStdString(eqentry::FreqStepText(row.freqStep)));
}

void MyPEQAllpass::ShowQ(int r, bool evenHidden) {
  BandRow& row = rows_[static_cast<size_t>(r)];
  if (!row.q) return;
  row.qTextDue = !evenHidden && !isVisible();
  if (!row.qTextDue) row.q->setText(QString::fromStdString(eqentry::QStepText(row.qStep)));
}

void MyPEQAllpass::ShowGain(int r, bool evenHidden) {
  BandRow& row = rows_[static_cast<size_t>(r)];
  if (!row.gain) return;
  row.gainTextDue = !evenHidden && !isVisible();
  if (!row.gainTextDue) row.gain->setText(QString::fromStdString(eqentry::GainStepText(row.gainStep)));
}

void MyPEQAllpass::ShowDueTexts(int r) {
  const int first = r < 0 ? 0 : r, end = r < 0 ? builtRows_ : std::min(r + 1, builtRows_);
  for (int n = first; n < end; ++n) {
    const BandRow& row = rows_[static_cast<size_t>(n)];
    if (row.freqTextDue) ShowFreq(n, true);
    if (row.qTextDue) ShowQ(n, true);
    if (row.gainTextDue) ShowGain(n, true);
    if (row.typeDue) {
      rows_[static_cast<size_t>(n)].typeDue = false;
      row.type->setItemIndex(row.typeIndex);
    }
  }
}

double MyPEQAllpass::GetFreqValue(int n) const { return Valid(n) ? eqentry::FreqOfStep(Row(n).freqStep) : 0; }
double MyPEQAllpass::GetQValue(int n) const { return Valid(n) ? eqentry::QOfStep(Row(n).qStep) : 0; }
double MyPEQAllpass::GetGainValue(int n) const { return Valid(n) ? eqentry::GainOfStep(Row(n).gainStep) : 0; }
int MyPEQAllpass::GetTypeValue(int n) const {
  if (!Valid(n)) return 0;
  const BandRow& row = Row(n);
  return row.type && !row.typeDue ? row.type->itemIndex() : row.typeIndex;
}
bool MyPEQAllpass::GetBypassValue(int n) const { return Row(n).bypassed; }
int MyPEQAllpass::GetFreqStep(int n) const { return Row(n).freqStep; }
int MyPEQAllpass::GetQStep(int n) const { return Row(n).qStep; }
int MyPEQAllpass::GetGainStep(int n) const { return Row(n).gainStep; }

void MyPEQAllpass::PutFreq(int n, double hz) {
  rows_[static_cast<size_t>(n)].freqStep = eqentry::FreqStepOf(hz);
  ShowFreq(n);
}

void MyPEQAllpass::PutGain(int n, double db) {
  rows_[static_cast<size_t>(n)].gainStep = eqentry::GainStepOf(db);
  ShowGain(n);  // from the step, so the text is what the band holds
}

void MyPEQAllpass::PutQ(int n, double qStep) {
  rows_[static_cast<size_t>(n)].qStep = eqentry::QStepOf(qStep);
  ShowQ(n);
}

// A type outside the table (a code from a processor or a file that names no
// type) shows no type at all, so no type the user did not pick is read back.
void MyPEQAllpass::PutType(int n, int type) {
  BandRow& row = rows_[static_cast<size_t>(n)];
  row.typeIndex = type >= 0 && type < kTypeCount ? type : -1;
  if (!row.type) return;
  row.typeDue = !isVisible();
  if (!row.typeDue) row.type->setItemIndex(row.typeIndex);
}

void MyPEQAllpass::SetFreqValue(int n, double hz) {
  if (!Valid(n)) return;
  PutFreq(n, hz);
  Change();
}

void MyPEQAllpass::SetQValue(int n, double qStep) {
  if (!Valid(n)) return;
  PutQ(n, qStep);
  Change();
}

void MyPEQAllpass::SetGainValue(int n, double db) {
  if (!Valid(n)) return;
  PutGain(n, db);
  Change();
}

void MyPEQAllpass::SetTypeValue(int n, int type) {
  if (!Valid(n)) return;
  PutType(n, type);
  Change();
}

void MyPEQAllpass::SetBypassValue(int n, bool bypass) {
  if (!Valid(n)) return;
  rows_[static_cast<size_t>(n)].bypassed = bypass;
  Change();
}

void MyPEQAllpass::SetEqParamValue(int n, double hz, double qStep, double db, int type, bool bypass) {
  if (!Valid(n)) return;
  PutFreq(n, hz);
  PutGain(n, db);
  PutType(n, type);
  rows_[static_cast<size_t>(n)].bypassed = bypass;
  PutQ(n, qStep);
  Change();
}

// ---- typed entries: a refused text shows the stored value again, and the
// change runs either way.

void MyPEQAllpass::FreqEntered(int r) {
  Touch(r);
  BandRow& row = rows_[static_cast<size_t>(r)];
  if (const auto index = eqentry::TypedFreqIndex(EntryText(row.freq))) row.freqStep = *index + eqentry::kMinFreqStep;
  ShowFreq(r);
  Change();
}

void MyPEQAllpass::QEntered(int r) {
  Touch(r);
  BandRow& row = rows_[static_cast<size_t>(r)];
  if (const auto step = eqentry::TypedQStep(EntryText(row.q))) row.qStep = *step;
  ShowQ(r);
  Change();
}

void MyPEQAllpass::GainEntered(int r) {
  Touch(r);
  BandRow& row = rows_[static_cast<size_t>(r)];
  if (const auto step = eqentry::TypedGainStep(EntryText(row.gain))) row.gainStep = *step;
  ShowGain(r);
  Change();
}
