#pragma once
// A stand-in for the window's file dialogs in tests.

#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

#include "mainwindow/FileChooser.h"

// Answers the window's file dialogs with prepared paths, one a dialog, in
// order; with none left the dialog counts as cancelled. Every request is kept.
class ScriptedChooser : public FileChooser {
 public:
  void Choose(QWidget* parent, const FileDialogRequest& request, std::function<void(const QString&)> done) override {
    requests.push_back(request);
    const QString answer = answers.empty() ? QString() : answers.front();
    if (!answers.empty()) answers.pop_front();
    // Like a dialog, it answers from the event loop, after the call returned
    // (and never to a window that is gone).
    QTimer::singleShot(0, parent, [done = std::move(done), answer] { done(answer); });
  }
  int Count(const char* name) const {
    int n = 0;
    for (const auto& r : requests) n += r.name == QLatin1String(name);
    return n;
  }
  std::deque<QString> answers;
  std::vector<FileDialogRequest> requests;
};
