/*
 * Edits the device ID and the four bytes of the network address, and hands them to the host when
 * Set is clicked. Fields are corrected as they are committed, and Set checks them again before
 * storing anything. The address is loaded from the host at each showing, whereas the ID field
 * keeps its text and is put back from the host on Exit or after a bad entry. PrepareForShow
 * decides which fields can be edited.
 */
#include "dialogs/TfmNetworkSetup.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/widgets/LEditBox.h"
#include "controls/widgets/PlainText.h"
#include "dialogs/DialogHost.h"

namespace {

// Entering a field, by click or by Tab, selects its whole text so that typing
// replaces the number. The selection is made after the box has handled the
// press or the focus (either would otherwise place the cursor instead).
class SelectAllOnFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
      // The cast holds because SelectAllOnEntry, which takes a QLineEdit, is what installs this
      // filter.
      auto* box = static_cast<QLineEdit*>(watched);
      // The box is the timer's context object, so the call is dropped if the box is destroyed
      // first.
      QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    // False lets the event go on to the box, which still has to handle its own focus and clicks.
    return false;
  }
};

// The box is the filter's parent and deletes it.
void SelectAllOnEntry(QLineEdit* box) { box->installEventFilter(new SelectAllOnFocus(box)); }

}  // namespace

namespace {

LEditBox* NumberField(QWidget* parent, const QString& name) {
  auto* e = new LEditBox(parent);
  e->setObjectName(name);
  e->setMaxLength(3);
  // Accepts an empty field and numbers up to 999, so range checks are left to the commit handlers
  // and to Set.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), e));
  e->setFixedWidth(44);
  e->setAlignment(Qt::AlignCenter);
  return e;
}

// The number a field holds, or -1 when it holds none.
int FieldValue(const LEditBox* e) {
  bool ok = false;
  const int v = e->text().trimmed().toInt(&ok);
  return ok ? v : -1;
}

}  // namespace

TfmNetworkSetup::TfmNetworkSetup(const LLanguage& language, DialogHost& host, QWidget* parent)
    : LangDialog(language, parent), host_(host) {
  setObjectName(QStringLiteral("fmNetworkSetup"));
  gbIdSetting = new QGroupBox(this);
  gbIdSetting->setObjectName(QStringLiteral("gbIdSetting"));
  lbMessage = PlainLabel(QStringLiteral("Number :"), gbIdSetting);
  lbMessage->setObjectName(QStringLiteral("lbMessage"));
  edId = NumberField(gbIdSetting, QStringLiteral("edId"));
  edId->setText(QString::number(host_.GetDeviceId()));
  auto* idRow = new QHBoxLayout(gbIdSetting);
  idRow->addWidget(lbMessage);
  idRow->addWidget(edId);
  idRow->addStretch();

  gbIpSetting = new QGroupBox(this);
  gbIpSetting->setObjectName(QStringLiteral("gbIpSetting"));
  auto* ipRow = new QHBoxLayout(gbIpSetting);
  for (int i = 0; i < 4; ++i) {
    LEditBox* e = NumberField(gbIpSetting, QStringLiteral("edIp%1").arg(i + 1));
    edIp[static_cast<std::size_t>(i)] = e;
    if (i > 0) {
      auto* point = PlainLabel(QStringLiteral("."), gbIpSetting);
      point->setObjectName(QStringLiteral("lbPoint%1").arg(i));
      ipRow->addWidget(point);
    }
    ipRow->addWidget(e);
    connect(e, &LEditBox::committed, this, [this, e] { edIpExit(e); });
    SelectAllOnEntry(e);
  }
  ipRow->addStretch();
  rbManualSetting = new QRadioButton(QStringLiteral("Manual Setting"), gbIpSetting);
  rbManualSetting->setObjectName(QStringLiteral("rbManualSetting"));
  // Both choices are hidden and share a parent, which makes them exclusive. Manual stays in force
  // until code checks the other one.
  rbManualSetting->setChecked(true);
  rbManualSetting->hide();
  rbAutoSetting = new QRadioButton(QStringLiteral("Auto Setting"), gbIpSetting);
  rbAutoSetting->setObjectName(QStringLiteral("rbAutoSetting"));
  rbAutoSetting->hide();
  connect(edId, &LEditBox::committed, this, &TfmNetworkSetup::edIdExit);
  SelectAllOnEntry(edId);

  bnSet = MakeButton("bnSet", QStringLiteral("Set"));
  bnExit = MakeButton("bnExit", QStringLiteral("Exit"));
  for (QPushButton* b : {bnSet, bnExit}) b->setAutoDefault(false);
  connect(bnSet, &QPushButton::clicked, this, &TfmNetworkSetup::bnSetClick);
  connect(bnExit, &QPushButton::clicked, this, &TfmNetworkSetup::bnExitClick);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnSet);
  buttons->addWidget(bnExit);
  auto* box = new QVBoxLayout(this);
  box->addWidget(gbIdSetting);
  box->addWidget(gbIpSetting);
  box->addLayout(buttons);
  resize(320, 220);
}

void TfmNetworkSetup::FormShow() {
  ShowAddress(host_.NetworkAddress());
  setWindowTitle(Text("SID_SET_NETWORK"));
  rbManualSetting->setText(Text("SID_MANU_NETWORK"));
  rbAutoSetting->setText(Text("SID_AUTO_NETWORK"));
  gbIdSetting->setTitle(Text("SID_INPUT_ID"));
  gbIpSetting->setTitle(Text("SID_IP_ADDRESS"));
  lbMessage->setText(Text("SID_NUMBER"));
  bnSet->setText(Text("SID_SET"));
  bnExit->setText(Text("SID_EXIT"));
  // edId keeps its last text.
}

void TfmNetworkSetup::PrepareForShow(bool online) {
  gbIpSetting->setEnabled(!online);
  rbManualSetting->setEnabled(!online);
  rbAutoSetting->setEnabled(!online);
  // Being online or on automatic setting disables the ID field along with the four address fields.
  SetFieldsEnabled(!rbAutoSetting->isChecked() && !online);
}

void TfmNetworkSetup::SetFieldsEnabled(bool on) {
  // The colour is set by hand on each field: the dialog's own base colour when enabled, grey when
  // not.
  const QColor back = on ? palette().color(QPalette::Base) : QColor(0xC0, 0xC0, 0xC0);
  for (LEditBox* e : {edId, edIp[0], edIp[1], edIp[2], edIp[3]}) {
    e->setEnabled(on);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, back);
    e->setPalette(p);
  }
}

bool TfmNetworkSetup::AutoSetting() const { return rbAutoSetting->isChecked(); }

// The highest byte goes into the first field, with shifts of 24, 16, 8 and 0: 0x01020304 shows as
// 1, 2, 3, 4.
void TfmNetworkSetup::ShowAddress(uint32_t address) {
  for (int i = 0; i < 4; ++i)
    edIp[static_cast<std::size_t>(i)]->setText(QString::number((address >> (24 - 8 * i)) & 0xFF));
}

void TfmNetworkSetup::edIdExit() {
  const int v = FieldValue(edId);
  if (v < 0) return;  // empty: Set says so
  QString fixed;
  if (v > kMaxId) fixed = QString::number(kMaxId);
  else if (v < kMinId) fixed = QString::number(kMinId);
  // The text is replaced only when the number was out of range; one within it keeps its text as
  // typed.
  if (!fixed.isEmpty()) edId->setText(fixed);
  edId->selectAll();
}

void TfmNetworkSetup::edIpExit(LEditBox* box) {
  const int v = FieldValue(box);
  // 999 becomes 255. An empty field gives -1 and stays empty for Set to report.
  if (v > 255) box->setText(QStringLiteral("255"));
  box->selectAll();
}

void TfmNetworkSetup::bnSetClick() {
  // A field that holds no number changes nothing.
  const int id = FieldValue(edId);
  if (id < 0) {
    edId->setText(QString::number(host_.GetDeviceId()));
    host_.ShowInformation("SID_ID_NUMBER_ERROR");
    return;
  }
  // The address can change only under manual setting and without a link; otherwise the address
  // fields are neither checked nor stored.
  const bool setAddress = rbManualSetting->isChecked() && !host_.IsLinked();
  std::array<int, 4> octets{};
  for (int i = 0; i < 4; ++i) {
    octets[static_cast<std::size_t>(i)] = FieldValue(edIp[static_cast<std::size_t>(i)]);
    // This check comes before anything is stored, so an incomplete address leaves the device ID
    // unchanged too.
    if (setAddress && octets[static_cast<std::size_t>(i)] < 0) {
      ShowAddress(host_.NetworkAddress());
      host_.ShowInformation("SID_IP_SETTING_ERROR");
      return;
    }
  }

  bool close = false;
  if (id < kMinId || id > kMaxId) {
    host_.ShowInformation("SID_ID_NUMBER_ERROR");
    edId->setText(QString::number(host_.GetDeviceId()));
  } else {
    host_.SetDeviceId(id);
    close = true;
  }
  if (setAddress) {
    uint32_t address = 0;
    // The reverse of ShowAddress: each step moves the earlier bytes up by 8 bits, so 1, 2, 3, 4
    // gives 0x01020304. The mask keeps a value from spilling into its neighbour.
    for (int o : octets) address = (address << 8) | static_cast<uint32_t>(o & 0xFF);
    host_.SetNetworkAddress(address);
    close = true;
  }
  // Stays open only when the ID was refused and no address was stored.
  if (close) accept();
}

void TfmNetworkSetup::bnExitClick() { reject(); }

void TfmNetworkSetup::reject() {
  // FormShow leaves the ID field alone, so without this an abandoned entry would show up again
  // next time.
  edId->setText(QString::number(host_.GetDeviceId()));
  LangDialog::reject();
}
