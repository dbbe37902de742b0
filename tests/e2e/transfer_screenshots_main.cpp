// Pictures of the transfers as a user sees them: the real window against a
// slow simulated processor on loopback TCP, the whole screen grabbed at each
// step. Not a test: run it under Xvfb (inside a private network namespace).
//   transfer_screenshots OUTDIR [HT5511|HT5522|HT5533]
// Saves store-list.png, store-name.png, store-progress.png, recall-progress.png,
// open-file-error.png.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <string>

#include "Await.h"
#include "WindowParts.h"
#include "RecordingHost.h"
#include "ScriptedChooser.h"
#include "SimDevice.h"
#include "SimTcpServer.h"
#include "FakeHid.h"
#include "comm/model/Names.h"
#include "controls/widgets/LBmpButton.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmProcess.h"
#include "dialogs/TfmRecallPreset.h"
#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmStorePreset.h"
#include "mainwindow/EditorApplication.h"
#include "mainwindow/EditorEntry.h"
#include "mainwindow/TfmMain.h"

namespace {


void Pause(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

bool Grab(const QString& path) {
  Pause(150);  // let the windows paint
  QScreen* screen = QGuiApplication::primaryScreen();
  const bool ok = screen && screen->grabWindow(0).save(path);
  std::printf("%s %s\n", ok ? "saved" : "FAILED", path.toLocal8Bit().constData());
  return ok;
}

const models::ModelParams* ModelNamed(const std::string& code) {
  for (auto id : {models::ModelId::HT5511, models::ModelId::HT5522, models::ModelId::HT5533})
    if (models::Model(id).code == code) return &models::Model(id);
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  EditorApplication app(argc, argv, QStringLiteral("transfer screenshots"));
  app.setQuitOnLastWindowClosed(false);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  const models::ModelParams* model = ModelNamed(argc > 2 ? argv[2] : "HT5522");
  if (!model) return 2;
  QDir().mkpath(out);

  // A processor someone has worked with, answering slowly enough for the
  // progress window to be seen.
  sim::SimDevice device(*model);
  RecordingHost quiet;
  quiet.updating = true;
  const char* names[] = {"Speech", "Main Hall", "Band Night", "Church", "Outdoor"};
  for (int n = 1; n <= 5; ++n) {
    LUnitControl p(*model, quiet);
    p.SetCurrentPresetName(MakePresetName(names[n - 1]));
    device.StorePreset(n, p.Image());
  }
  device.SetCurrentPreset(2);
  sim::SimTcpServer server(device);
  auto hid = std::make_shared<sim::FakeHidBackend>(device);
  hid->SetPresent(false);
  auto files = std::make_shared<ScriptedChooser>();

  StartupOptions o;
  o.networkAddress = QStringLiteral("127.0.0.1");
  o.networkPort = server.Port();
  o.listSerialPorts = [] { return QStringList(); };
  o.hidBackend = hid;
  o.fileChooser = files;
  auto w = CreateEditor(*model, o);
  w->show();
  if (!Await([&] { return w->Session().State() == SessionState::Ready; })) return 1;
  Pause(500);

  sim::Faults slow;
  slow.replyDelayMs = 400;
  device.SetFaults(slow);

  // Store: the list, the name dialog over it, the progress window.
  Child<LBmpButton>(*w, "bStore")->click();
  Grab(out + "/store-list.png");
  Child<TfmStorePreset>(*w, "fmStorePreset")->SelectRow(5);
  Child<TfmStoreName>(*w, "fmStoreName")->edName->setText(QStringLiteral("Festival"));
  Grab(out + "/store-name.png");
  Child<TfmStoreName>(*w, "fmStoreName")->btnOK->click();
  Await([&] { return Child<TfmProcess>(*w, "fmProcess")->ProgressBar->value() == 1; }, 5000);
  Grab(out + "/store-progress.png");
  if (!Await([&] { return w->Session().RunningChain() == Chain::None; })) return 1;
  Pause(300);

  // Recall: the progress window half way through the blocks.
  slow.replyDelayMs = 60;
  device.SetFaults(slow);
  Child<LBmpButton>(*w, "bRecall")->click();
  Child<TfmRecallPreset>(*w, "fmRecallPreset")->SelectRow(3);
  Child<TfmStoreName>(*w, "fmStoreName")->btnOK->click();
  Await([&] { return Child<TfmProcess>(*w, "fmProcess")->ProgressBar->value() >= Child<TfmProcess>(*w, "fmProcess")->ProgressBar->maximum() / 2; }, 10000);
  Grab(out + "/recall-progress.png");
  if (!Await([&] { return w->Session().RunningChain() == Chain::None; })) return 1;
  Pause(300);

  // A preset file of another model.
  device.SetFaults({});
  const QString foreign = out + "/other-model.prs";
  {
    const models::ModelParams& other = model == &models::Ht5533() ? models::Ht5522() : models::Ht5533();
    LUnitControl u(other, quiet);
    std::vector<uint8_t> bytes = u.GetPresetText();
    bytes.push_back(0x0D);
    bytes.push_back(0x0A);
    QFile f(foreign);
    if (f.open(QIODevice::WriteOnly)) f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  }
  files->answers = {foreign};
  Child<QAction>(*w, "Open")->trigger();
  Await([&] { return Child<TfmInformation>(*w, "fmInformation")->isVisible(); }, 3000);
  Grab(out + "/open-file-error.png");
  Child<TfmInformation>(*w, "fmInformation")->btnOK->click();
  QFile::remove(foreign);

  w->SetExitConfirmed(1);
  w->close();
  return 0;
}
