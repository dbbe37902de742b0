/*
 * Turns the level tables into scale texts and lays them out as labels beside a meter's bar.
 */
#include "mainwindow/form/MeterScale.h"

#include "comm/protocol/LevelReply.h"
#include "mainwindow/BuildHelpers.h"

namespace form {

namespace {

template <std::size_t N>
QStringList ScaleTexts(const std::array<int, N>& table) {
  QStringList out;
  // Walks the table backwards, so its last entry becomes the top label; testing before the
  // decrement keeps the unsigned k from wrapping.
  for (std::size_t k = N; k-- > 0;) out << QString::number(table[k] - levels::kTableOffsetDb);
  return out;
}

constexpr int kLabelHeight = 14;

}  // namespace

QStringList InputScaleTexts() { return ScaleTexts(levels::kInputTableDb); }
QStringList OutputScaleTexts() { return ScaleTexts(levels::kOutputTableDb); }

void BuildMeterScale(const FormContext& ctx, QWidget* parent, const QString& prefix, const QStringList& texts,
                     QPoint barTopLeft, int barHeight) {
  const int n = static_cast<int>(texts.size());
  for (int k = 1; k <= n; ++k) {
    QLabel* l = build::Label(parent, prefix + QString::number(k), QRect(), texts[k - 1],
                             Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() - 1.5);
    l->setFont(f);
    build::TextColour(l, skin::kDimText);
    // Centres the label on its segment's lower edge. For top 22, height 208 and nine texts, the
    // first sits at 22 + 23 - 7 = 38, the last at 223.
    const int top = barTopLeft.y() + barHeight * k / n - kLabelHeight / 2;
    ctx.layout.Add(l, [=](const LayoutSize& s) {
      return QRect(barTopLeft.x(), top + k * s.t / n, 44, kLabelHeight);
    });
  }
}

}  // namespace form
