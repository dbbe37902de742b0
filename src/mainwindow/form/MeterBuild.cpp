/*
 * Creates a level meter or limiter lamp and sets its segments by kind, leaving it deaf to the
 * mouse.
 */
#include "mainwindow/form/MeterBuild.h"

#include "comm/protocol/LevelReply.h"
#include "controls/curves/SegmentedMeter.h"
#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/Tag.h"

namespace form {

LProgressBar* BuildMeter(QWidget* parent, const QString& name, const QRect& place, MeterKind kind, bool bevel,
                         int tag) {
  auto* m = new LProgressBar(parent);
  m->setObjectName(name);
  m->setGeometry(place);
  m->SetColor(0);
  m->SetBevelOuter(bevel ? LProgressBar::Bevel::Lowered : LProgressBar::Bevel::None);
  switch (kind) {
    // The three counts add up to the maximum: 1 + 2 + 6 = 9 for inputs, 1 + 3 + 4 = 8 for outputs.
    // Change them together with the segment constants.
    case MeterKind::Input:
      m->SetFirstNum(1);
      m->SetSecondNum(2);
      m->SetThirdNum(6);
      m->SetMax(levels::kInputSegments);
      break;
    case MeterKind::Output:
      m->SetFirstNum(1);
      m->SetSecondNum(3);
      m->SetThirdNum(4);
      m->SetMax(levels::kOutputSegments);
      break;
    case MeterKind::Lamp:
      m->SetFirstNum(0);
      m->SetSecondNum(1);
      m->SetThirdNum(0);
      m->SetMax(1);
      m->SetSecondColor(kLampUnlit);
      m->SetLSecondColor(kLampLit);
      break;
  }
  // A meter shows the processor's levels only; it takes no mouse.
  m->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Channel 0 is a real tag, so only a negative one, the default, means none.
  if (tag >= 0) SetTag(m, tag);
  return m;
}

}  // namespace form
