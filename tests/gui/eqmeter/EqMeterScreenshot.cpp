// Renders a band table with a few bands and meters at a few levels to a PNG:
//   eqmeter_screenshot out.png
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <cstdio>

#include "comm/model/ValueEncodings.h"
#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/MyPEQAllpass.h"

namespace {

// Builds one meter 14 pixels wide. The parent owns it, so the returned pointer serves only for
// further setup, as with the lamps below.
LProgressBar* Meter(QWidget* parent, int x, int y, int h, int first, int second, int third, int max, int level) {
  auto* m = new LProgressBar(parent);
  m->setGeometry(x, y, 14, h);
  m->SetFirstNum(first);
  m->SetSecondNum(second);
  m->SetThirdNum(third);
  m->SetMax(max);
  m->SetPosition(level);
  return m;
}

// Centres the number under its meter: a 26 wide label starting at x - 6 has its middle at x + 7,
// which is also the middle of a 14 wide meter.
void Caption(QWidget* parent, int x, int level) {
  auto* caption = new QLabel(QString::number(level), parent);
  caption->setGeometry(x - 6, 250, 26, 16);
  caption->setAlignment(Qt::AlignCenter);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s out.png\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  // Declared after the application, so the window and the children it owns are destroyed before
  // it.
  QWidget window;
  window.resize(860, 300);

  auto* table = new MyPEQAllpass(&window);
  table->setObjectName("peqPeqInA");
  table->SetChannelNumber(8);
  table->SetUpdownVisable(false);
  table->SetEditBackColor(0xFFFFFF);
  table->SetBypassBackColor(0xC0C0C0);
  table->setGeometry(8, 10, 536, 270);
  const struct {
    int freqIndex, qIndex, gainCode, type;
    bool bypass;
  } bands[] = {{41, 10, 150, 1, false}, {80, 35, 90, 0, false}, {120, 45, 145, 0, false}, {170, 16, 125, 0, false},
               {200, 56, 60, 0, false}, {240, 20, 140, 0, true},  {270, 10, 100, 2, false}, {290, 10, 120, 4, false}};
  // The Q index goes in unconverted because the table takes a step there: 35 shows as 3.00.
  // Frequency index 170 becomes 1 kHz first.
  for (int b = 0; b < 8; ++b)
    table->SetEqParamValue(b, static_cast<float>(enc::IndexToFreq(bands[b].freqIndex)), bands[b].qIndex,
                           static_cast<double>(enc::CodeToGain(bands[b].gainCode)), bands[b].type, bands[b].bypass);
  const char* names[] = {"Peak", "Low Shelf", "High Shelf", "Low Pass", "High Pass", "Allpass1", "Allpass2"};
  // A name's position is the type code used in the bands above, and the names reach the selectors
  // only at ChangeLanguage.
  for (int i = 0; i < 7; ++i) table->SetEqTypeString(names[i], i);
  table->SetBypassString("Bypass");
  table->ChangeLanguage();
  table->SetNowIndex(2);

  // Input meters (1 red, 2 yellow, 6 green) and output meters (1, 3, 4) with lamps.
  int x = 570;
  for (int level : {0, 3, 6, 7, 9}) {
    Meter(&window, x, 20, 199, 1, 2, 6, 9, level);
    Caption(&window, x, level);
    x += 30;
  }
  x += 10;
  int lampLevel = 0;
  for (int level : {2, 5, 8}) {
    Meter(&window, x, 20, 179, 1, 3, 4, 8, level);
    Caption(&window, x, level);
    // A lamp is a meter with a single segment in the second zone and a maximum of 1, so position 0
    // or 1 picks its dark or lit colour. The first lamp stays dark, the other two are lit.
    LProgressBar* lamp = Meter(&window, x, 205, 22, 0, 1, 0, 1, 0);
    lamp->SetSecondColor(kLampUnlit);
    lamp->SetLSecondColor(kLampLit);
    lamp->SetPosition(lampLevel);
    lampLevel = 1;
    x += 30;
  }

  window.show();
  QApplication::processEvents();
  const QPixmap shot = window.grab();
  if (!shot.save(QString::fromLocal8Bit(argv[1]))) return 1;
  // The meters again at four times the size, to see their pixels.
  const QPixmap meters = shot.copy(560, 10, 290, 270);
  QString zoomed = QString::fromLocal8Bit(argv[1]);
  zoomed.replace(".png", "-meters-x4.png");
  // Fast transformation repeats pixels instead of blending them, so one-pixel outlines stay sharp.
  meters.scaled(meters.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(zoomed);
  return 0;
}
