/*
 * Applies the shared palette and font to a dialog, composes its title-bar flags, and fixes its
 * size once its contents are known.
 */
#include "dialogs/DialogLook.h"

#include <QLayout>
#include <QWidget>

#include "controls/widgets/WindowSkin.h"

void ApplyWindowLook(QWidget* dialog) {
  dialog->setPalette(skin::WindowPalette());
  dialog->setFont(skin::WindowFont());
}

void SetTitleButtons(QWidget* dialog, TitleButtons buttons, bool staysOnTop) {
  // Customised, so that the platform adds no minimise or maximise button of
  // its own.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  switch (buttons) {
    case TitleButtons::None: break;
    case TitleButtons::Close: flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint; break;
    case TitleButtons::CloseAndMaximize:
      flags |= Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
      break;
  }
  if (staysOnTop) flags |= Qt::WindowStaysOnTopHint;
  // Qt hides a visible widget when its flags are set, so this belongs before the dialog is shown.
  dialog->setWindowFlags(flags);
}

void FixDialogSize(QWidget* dialog) {
  // Captions may just have changed; activating the layout brings the size hint up to date before
  // it is read.
  if (QLayout* layout = dialog->layout()) layout->activate();
  // The larger value wins in each direction: 360 x 150 with a hint of 400 x 120 gives 400 x 150.
  // Repeated calls therefore never shrink the dialog.
  dialog->setFixedSize(dialog->size().expandedTo(dialog->minimumSizeHint()));
}
