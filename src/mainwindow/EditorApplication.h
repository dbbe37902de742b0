#pragma once
// The application object. No exception escapes an event handler: one that
// reaches the event dispatch is shown in the standard error box (titled with
// the application title) and the program goes on with the next event.

#include <QApplication>

#include <functional>

class EditorApplication : public QApplication {
  Q_OBJECT
 public:
  EditorApplication(int& argc, char** argv, const QString& appTitle);

  const QString& AppTitle() const { return appTitle_; }

  // Shows the standard box with the message. Tests replace it.
  using Reporter = std::function<void(const QString& message)>;
  void SetReporter(Reporter reporter) { reporter_ = std::move(reporter); }
  void ShowException(const QString& message);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  QString appTitle_;
  Reporter reporter_;
};
