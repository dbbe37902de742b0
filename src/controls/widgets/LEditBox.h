#pragma once
// Value entry box. `committed` is emitted when the user presses Enter in it and
// when the focus moves from it to another control, whether or not the text was
// changed, so a box always shows the canonical text of its value afterwards.
// Opening a menu or switching to another window does not commit. The key that
// commits is not consumed.

#include <QLineEdit>

class LEditBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit LEditBox(QWidget* parent = nullptr);
  explicit LEditBox(const QString& text, QWidget* parent = nullptr);

  // Shows a text with the caret after its last character.
  void showText(const QString& text);
  void setCaretToEnd() { setCursorPosition(static_cast<int>(text().size())); }

 signals:
  void committed();
  void mousePressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};
