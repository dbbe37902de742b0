#pragma once
// What the channel and preset name dialogs have alike: one name box (at most
// the name's bytes, Latin-1 only) with the note shown when it refused a
// character, OK and Cancel at the bottom right, Enter in the box acting as OK
// and Cancel closing the dialog. A dialog puts its own labels before the box
// and says what OK does.

#include <QString>

#include <initializer_list>

#include "comm/model/Names.h"
#include "dialogs/LangDialog.h"
#include "dialogs/NameEdit.h"

class QLabel;
class QPushButton;

class NameDialog : public LangDialog {
  Q_OBJECT
 public:
  virtual void btnOKClick() = 0;

  NameEdit* edName;
  QLabel* lbRefused;  // shown when a character was refused
  QPushButton* btnOK;
  QPushButton* bnCancel;

 protected:
  // The box takes at most `bytes` characters and shows `designText` until a
  // name is put in.
  NameDialog(const LLanguage& language, int bytes, const QString& designText, QWidget* parent);

  // `heading` (if any) on top, then one row of `rowLabels` and the box, the
  // note, and the button row.
  void LayOut(QLabel* heading, std::initializer_list<QLabel*> rowLabels);
  // On every show: the caption and `captionLabel` in the language's `key`,
  // OK and Cancel in it too, and no note.
  void ShowCaptions(const char* key, QLabel* captionLabel);
  // The name is to be typed: the box enabled, focused, its text selected, and
  // OK not the default button (Enter reaches it from the box).
  void EditName();
  // OK's first step: the typed text as the name's bytes (`nameOfText`), shown
  // in the box as they will be stored.
  template <class Name>
  Name TakeName(Name (*nameOfText)(const QString&)) {
    const Name name = nameOfText(edName->text());
    edName->setText(QString::fromLatin1(NameBytes(name)));
    return name;
  }
};
