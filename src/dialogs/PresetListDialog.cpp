/*
 * Builds a fixed table of preset numbers and names and keeps a separate name dialog aimed at the
 * chosen row. Clicks, keyboard moves and SelectRow all end in vledPresetNameSelectCell, which
 * reads the name back out of the table text and passes it to the dialog with the row index. The
 * table text is therefore the store of the names, and SetPresetName puts new ones into it. A
 * selection opens nothing until SetNameDialog has supplied a dialog.
 */
#include "dialogs/PresetListDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "comm/model/LUnitControl.h"
#include "controls/widgets/PlainText.h"
#include "dialogs/DialogLook.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmStoreName.h"

namespace {

// One byte becomes one Latin-1 character, so RowName can turn the text back into the same bytes.
// The length is passed along because the array has no terminating zero.
QString NameText(const PresetName& name) {
  return QString::fromLatin1(reinterpret_cast<const char*>(name.data()), static_cast<qsizetype>(name.size()));
}

}  // namespace

PresetListDialog::PresetListDialog(const LLanguage& language, Kind kind, QWidget* parent)
    : LangDialog(language, parent), kind_(kind) {
  SetTitleButtons(this, TitleButtons::None);
  lPresetSelect = PlainLabel(QString(), this);
  lPresetSelect->setObjectName(QStringLiteral("lPresetSelect"));
  QFont bold = lPresetSelect->font();
  bold.setBold(true);
  lPresetSelect->setFont(bold);

  const int rows = kind == Kind::Recall ? LUnitControl::kStoredPresets + 1 : LUnitControl::kStoredPresets;
  vledPresetName = new QTableWidget(rows, 2, this);
  vledPresetName->setObjectName(QStringLiteral("vledPresetName"));
  vledPresetName->setHorizontalHeaderLabels({QStringLiteral("Number"), QStringLiteral("Name")});
  vledPresetName->verticalHeader()->hide();
  vledPresetName->setColumnWidth(0, 69);
  vledPresetName->setColumnWidth(1, 126);
  vledPresetName->horizontalHeader()->setStretchLastSection(true);
  vledPresetName->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vledPresetName->setSelectionBehavior(QAbstractItemView::SelectRows);
  vledPresetName->setSelectionMode(QAbstractItemView::SingleSelection);
  vledPresetName->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const PresetName initial = DefaultPresetName();
  for (int r = 0; r < rows; ++r) {
    const bool factory = kind == Kind::Recall && r == 0;
    // Recall row 0 is the factory entry, so there row and number agree; the store list starts at
    // 1. Row 6 reads U06 in the recall list and U07 in the store list.
    const int number = kind == Kind::Recall ? r : r + 1;
    const QString key = QStringLiteral("     %1%2").arg(factory ? QLatin1Char('F') : QLatin1Char('U'))
                            .arg(number, 2, 10, QLatin1Char('0'));
    vledPresetName->setItem(r, 0, new QTableWidgetItem(key));
    vledPresetName->setItem(r, 1, new QTableWidgetItem(QStringLiteral("  ") + NameText(initial)));
  }
  connect(vledPresetName, &QTableWidget::cellClicked, this,
          [this](int row, int) { vledPresetNameSelectCell(row); });
  // Moving from one row to another (the arrow keys) selects too; the row the
  // view makes current when it first takes the focus does not.
  connect(vledPresetName, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    // A click on another row arrives here and through cellClicked, so the handler may run twice
    // for one row. cellClicked is still needed: clicking the row that is already current changes
    // no cell.
    if (row >= 0 && previous >= 0 && row != previous) vledPresetNameSelectCell(row);
  });

  bnCancel = MakeButton("bnCancel", QStringLiteral("Cancel"));
  // Without this, Enter pressed in the list would trigger Cancel.
  bnCancel->setAutoDefault(false);
  connect(bnCancel, &QPushButton::clicked, this, &PresetListDialog::bnCancelClick);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnCancel);
  auto* box = new QVBoxLayout(this);
  box->addWidget(lPresetSelect);
  box->addWidget(vledPresetName, 1);
  box->addLayout(buttons);
  setFixedWidth(260);
  resize(260, 420);
}

int PresetListDialog::RowCount() const { return vledPresetName->rowCount(); }

void PresetListDialog::SetPresetName(int row, const PresetName& name) {
  if (row < 0 || row >= RowCount()) return;
  vledPresetName->item(row, 1)->setText(QStringLiteral("  ") + NameText(name));
  lastName_ = name;
}

QString PresetListDialog::RowKey(int row) const {
  return row >= 0 && row < RowCount() ? vledPresetName->item(row, 0)->text() : QString();
}

QString PresetListDialog::RowValue(int row) const {
  return row >= 0 && row < RowCount() ? vledPresetName->item(row, 1)->text() : QString();
}

PresetName PresetListDialog::RowName(int row) const {
  // Starts from all blanks, so a short value is padded and a row outside the list gives a blank
  // name. The two characters skipped are the indent that SetPresetName and the constructor put
  // before each name.
  PresetName name;
  name.fill(' ');
  const QByteArray bytes = RowValue(row).mid(2).toLatin1();
  for (std::size_t i = 0; i < name.size() && i < static_cast<std::size_t>(bytes.size()); ++i)
    name[i] = static_cast<uint8_t>(bytes[static_cast<qsizetype>(i)]);
  return name;
}

void PresetListDialog::SelectRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  vledPresetName->setCurrentCell(row, 1);
  // Called directly because setCurrentCell signals nothing when the row is already current, and
  // the handler for changes ignores the first row ever made current.
  vledPresetNameSelectCell(row);
}

void PresetListDialog::vledPresetNameSelectCell(int row) {
  // The QPointer turns null when the name dialog is destroyed, so a late selection does nothing.
  if (!nameDialog_ || row < 0 || row >= RowCount()) return;
  const PresetName name = RowName(row);
  nameDialog_->ShowPresetName(NameText(name));
  nameDialog_->SetPresetIndex(row);
  const bool store = kind_ == Kind::Store;
  nameDialog_->SetStoreMode(store ? 1 : 0);
  // The dialog gets the bare row as its index, while the title shows the preset number: store row
  // 4 is titled U05, recall row 4 U04.
  const int number = store ? row + 1 : row;
  nameDialog_->lTitle->setText(!store && row == 0 ? QStringLiteral("F00 : ")
                                                  : QStringLiteral("U%1 : ").arg(number, 2, 10, QLatin1Char('0')));
  // On top of the modal list, and usable beside it.
  StackOn(nameDialog_, this);
  nameDialog_->Present();
}

void PresetListDialog::FormShow() {
  const char* title = kind_ == Kind::Store ? "SID_SAVE_PRESET" : "SID_RECALL_PRESET";
  setWindowTitle(Text(title));
  lPresetSelect->setText(Text(title));
  bnCancel->setText(Text("SID_CANCEL"));
  vledPresetName->setHorizontalHeaderLabels({Text("SID_PST_NUM"), Text("SID_PST_NAME")});
}

void PresetListDialog::bnCancelClick() {
  // Focus returns to the list first, so Cancel does not hold it when the dialog is next shown.
  vledPresetName->setFocus();
  reject();
}

void PresetListDialog::hideEvent(QHideEvent* event) {
  // A spontaneous hide comes from the window system, such as minimising, and leaves the name
  // dialog alone. So does a name dialog that has another parent by now.
  if (!event->spontaneous() && nameDialog_ && nameDialog_->parentWidget() == this) nameDialog_->hide();
  LangDialog::hideEvent(event);
}
