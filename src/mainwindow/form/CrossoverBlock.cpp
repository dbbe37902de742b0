/*
 * Builds a channel's crossover group from two filters of the same layout and finds their controls
 * again by name. BuildCrossoverBlock calls BuildFilter once for the low cut and once for the high
 * cut, 142 pixels further down, and passes what differs: names, start position, start text and
 * bypass group. Resolve searches for the same name prefixes, so both places must change together.
 */
#include "mainwindow/form/CrossoverBlock.h"

#include "controls/curves/CrossoverTables.h"
#include "controls/widgets/LComboBox.h"
#include "mainwindow/BuildHelpers.h"

namespace form {

void CrossoverControls::Resolve(ControlFinder& find) {
  find(lbLowCutFreq, "lbLowCutFreq");
  find(lbLowCutSlop, "lbLowCutSlop");
  find(isLowCutFreq, "isLowCutFreq");
  find(cvdLowCutFreq, "cvdLowCutFreq");
  find(rzcLowCutSlop, "rzcLowCutSlop");
  find(rzbLowCutBypass, "rzbLowCutBypass");
  find(lbHighCutFreq, "lbHighCutFreq");
  find(lbHighCutSlop, "lbHighCutSlop");
  find(isHighCutFreq, "isHighCutFreq");
  find(cvdHighCutFreq, "cvdHighCutFreq");
  find(rzcHighCutSlop, "rzcHighCutSlop");
  find(rzbHighCutBypass, "rzbHighCutBypass");
}

namespace {

// Filled by position from braces, and the members are of one type, so names in the wrong order
// still compile and give controls each other's names.
struct FilterNames {
  const char* title;
  const char* slopeCaption;
  const char* slider;
  const char* text;
  const char* slope;
  const char* bypass;
};

// One filter's controls from `top` of the block down: the slider starts at
// the end of its range that passes everything.
void BuildFilter(const FormContext& ctx, QWidget* xo, int c, int top, const FilterNames& n, int position,
                 const QString& text, int bypassGroup) {
  using namespace build;
  Title(xo, ctx.Name(n.title, c), QRect(8, top + 8, 130, 20), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  LTrackBar* s = Slider(xo, ctx.Name(n.slider, c), QRect(8, top + 34, 168, 24), 0, kCrossoverFreqMax, Qt::Horizontal,
                        kCrossoverFreqPage, c);
  s->setPosition(position);
  ValueBox(xo, ctx.Name(n.text, c), QRect(182, top + 34, 74, 24), text, true, c);
  Label(xo, ctx.Name(n.slopeCaption, c), QRect(8, top + 70, 50, 20), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  auto* slope = new LComboBox(xo);
  slope->setObjectName(ctx.Name(n.slope, c));
  slope->setGeometry(58, top + 68, 100, 24);
  QStringList items;
  // A string_view need not end in a null character, so its length is passed along. The items keep
  // the table's order, which makes a combo index an index into SlopeNames too.
  for (std::string_view name : curves::SlopeNames) items << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  slope->setItems(items);
  // Comes after setItems, because the index refers to the list just filled.
  slope->setItemIndex(kFirstSlopeShown);
  SetTag(slope, c);
  Button(xo, ctx.Name(n.bypass, c), QRect(166, top + 66, 88, 26), QString(), skin::ToggleButton(), bypassGroup, c);
}

}  // namespace

void BuildCrossoverBlock(const FormContext& ctx, QWidget* param, int c) {
  using namespace build;
  LGroupBox* xo = Group(param, ctx.Name("rzgCrossover", c), QRect(808, 6, 264, 288));
  // The start text is not computed from the start position: 0 goes with "19.7Hz" here and
  // kCrossoverFreqMax with "20.16KHz" below. A change to the frequency scale must update both
  // texts by hand.
  BuildFilter(ctx, xo, c, 0,
              {"lbLowCutFreq", "lbLowCutSlop", "isLowCutFreq", "cvdLowCutFreq", "rzcLowCutSlop", "rzbLowCutBypass"}, 0,
              QStringLiteral("19.7Hz"), 3);
  BuildFilter(ctx, xo, c, 142,
              {"lbHighCutFreq", "lbHighCutSlop", "isHighCutFreq", "cvdHighCutFreq", "rzcHighCutSlop",
               "rzbHighCutBypass"},
              kCrossoverFreqMax, QStringLiteral("20.16KHz"), 4);
}

}  // namespace form
