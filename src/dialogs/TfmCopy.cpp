/*
 * Offers two rows of source, destination and Copy button, one for inputs and one for outputs, and
 * asks the host to copy a channel. Both buttons share bnInChCopyClick and differ only in their
 * tag, which selects the pair of boxes and the channel offset. The boxes hold positions within
 * their side, so these become channel numbers just before the host is called.
 */
#include "dialogs/TfmCopy.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/widgets/PlainText.h"
#include "dialogs/ChannelDialogHost.h"

namespace {

QComboBox* Channels(QWidget* parent, const char* name, const models::ModelParams& m, bool inputs, int selected) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  const int first = inputs ? 0 : m.nIn;
  const int last = inputs ? m.nIn : m.channels();
  for (int c = first; c < last; ++c) box->addItem(QString::fromStdString(m.channelSuffix(c)));
  // A side with a single channel has no entry 1, so its destination falls back to entry 0. An
  // empty box stays at -1.
  box->setCurrentIndex(selected < box->count() ? selected : 0);
  return box;
}

}  // namespace

TfmCopy::TfmCopy(const LLanguage& language, const models::ModelParams& model, ChannelDialogHost& host, QWidget* parent)
    : LangDialog(language, parent), model_(model), host_(host) {
  setObjectName(QStringLiteral("fmCopy"));
  setWindowTitle(QStringLiteral("Channel Copy"));

  // The boxes and the button are passed as references to pointers, so each call fills the members
  // of its own side.
  const auto pair = [&](const QString& title, const char* src, const char* dst, bool inputs, QComboBox*& source,
                        QComboBox*& destination, QPushButton*& copy, const char* copyName, int tag) {
    auto* group = new QGroupBox(title, this);
    source = Channels(group, src, model, inputs, 0);
    destination = Channels(group, dst, model, inputs, 1);
    copy = MakeButton(copyName, QStringLiteral("Copy"));
    copy->setParent(group);
    copy->setAutoDefault(false);
    // The tag is captured by value because the click comes long after this helper has returned.
    connect(copy, &QPushButton::clicked, this, [this, tag] { bnInChCopyClick(tag); });
    auto* row = new QHBoxLayout(group);
    row->addWidget(source);
    row->addWidget(PlainLabel(QStringLiteral("=>"), group));
    row->addWidget(destination);
    row->addWidget(copy);
    return group;
  };
  QGroupBox* in = pair(QStringLiteral(" In "), "cbInSource", "cbInDestination", true, cbInSource, cbInDestination,
                       bnInChCopy, "bnInChCopy", 0);
  QGroupBox* out = pair(QStringLiteral(" Out "), "cbOutSource", "cbOutDestination", false, cbOutSource,
                        cbOutDestination, bnOutChCopy, "bnOutChCopy", 1);
  bnExit = MakeButton("bnExit", QStringLiteral("Exit"));
  bnExit->setAutoDefault(false);
  connect(bnExit, &QPushButton::clicked, this, &QDialog::reject);

  auto* box = new QVBoxLayout(this);
  box->addWidget(in);
  box->addWidget(out);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnExit);
  box->addLayout(buttons);
}

void TfmCopy::bnInChCopyClick(int tag) {
  QComboBox* source = tag == 0 ? cbInSource : cbOutSource;
  QComboBox* destination = tag == 0 ? cbInDestination : cbOutDestination;
  // An index of -1 means an empty box; adding the offset would turn it into a wrong channel
  // number.
  if (source->currentIndex() < 0 || destination->currentIndex() < 0) return;
  // Outputs follow the inputs in the channel numbering: with 8 inputs, output entries 0 and 1 are
  // channels 8 and 9.
  const int offset = tag == 0 ? 0 : model_.nIn;
  host_.CopyChannel(source->currentIndex() + offset, destination->currentIndex() + offset, true);
}

void TfmCopy::FormShow() {
  setWindowTitle(Text("SID_COPY_TITLE"));
  bnInChCopy->setText(Text("SID_COPY"));
  bnOutChCopy->setText(Text("SID_COPY"));
  bnExit->setText(Text("SID_EXIT"));
}
