/*
 * Shows one heap-allocated Qt dialog per request and returns at once; the dialog's finished signal
 * later hands the path to the callback, and closing deletes the dialog. The extension rule is
 * plain text work that the chooser itself does not call.
 */
#include "mainwindow/FileChooser.h"

#include <QFileDialog>

#include "controls/widgets/PlainText.h"
#include "dialogs/DialogLook.h"

namespace {

class QtFileChooser : public FileChooser {
 public:
  void Choose(QWidget* parent, const FileDialogRequest& request, std::function<void(const QString&)> done) override {
    auto* dialog = new QFileDialog(parent, request.title, request.folder, request.filter);
    dialog->setObjectName(request.name);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    ApplyWindowLook(dialog);
    // Its questions ("... already exists") name the file in their first line.
    KeepMessageBoxesPlain(dialog);
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Accepting and cancelling both end in finished, so done is called either way; selectedFiles
    // may name a file even after a cancel, hence the check of the result.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
      const QStringList files = dialog->selectedFiles();
      done(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    dialog->show();
  }
};

}  // namespace

std::shared_ptr<FileChooser> CreateQtFileChooser() { return std::make_shared<QtFileChooser>(); }

QString WithFileExtension(const QString& path, const QString& lowerExt) {
  // Without a slash lastIndexOf gives -1 and the search starts at 0; dots in folder names never
  // count.
  const qsizetype start = path.lastIndexOf(QLatin1Char('/')) + 1;
  const QString upperExt = lowerExt.toUpper();
  qsizetype cut = -1;
  for (qsizetype dot = path.indexOf(QLatin1Char('.'), start); dot >= 0; dot = path.indexOf(QLatin1Char('.'), dot + 1)) {
    const QString after = path.mid(dot + 1, lowerExt.size());
    // Only as many characters as the extension has are compared: with "prs", "a.prsx" is cut too
    // and gives "a.prs".
    if (after == lowerExt || after == upperExt) {
      cut = dot;
      break;
    }
  }
  return (cut < 0 ? path : path.left(cut)) + QLatin1Char('.') + lowerExt;
}
