#include "mainwindow/EditorApplication.h"

#include <QMessageBox>
#include <QStyleFactory>

#include <clocale>
#include <exception>

#include "controls/widgets/PlainText.h"
#include "dialogs/DialogLook.h"

EditorApplication::EditorApplication(int& argc, char** argv, const QString& appTitle)
    : QApplication(argc, argv), appTitle_(appTitle) {
  // Qt takes the C library's locale from the environment; numbers written or
  // read anywhere below must not change with a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  // One look on every desktop: the window's skin is drawn on it.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) setStyle(fusion);
}

void EditorApplication::ShowException(const QString& message) {
  if (reporter_) {
    reporter_(message);
    return;
  }
  // Above the modal dialog in front, if any, in the window's look; the message
  // may say anything (a path, a name): it shows as it is.
  QWidget* parent = activeModalWidget() ? activeModalWidget() : activeWindow();
  QMessageBox box(QMessageBox::Critical, appTitle_, message, QMessageBox::Ok, parent);
  ApplyWindowLook(&box);
  MakePlain(&box);
  box.exec();
}

bool EditorApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowException(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    // Something that is no exception: reported with an empty message.
    ShowException(QString());
  }
  return false;
}
