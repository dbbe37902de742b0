#pragma once
// Helpers of the GUI tests: a main window built as the entry builds it, and a
// way to act on a modal dialog once it is up.

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "mainwindow/EditorEntry.h"
#include "mainwindow/TfmMain.h"

inline std::unique_ptr<TfmMain> MakeEditor(const models::ModelParams& model, const StartupOptions& options = {}) {
  return CreateEditor(model, options);
}

// Runs action on the dialog as soon as it is visible (polling), from inside the
// modal loop that the code under test is about to start.
inline void WhenShown(QDialog* dialog, std::function<void()> action) {
  auto* timer = new QTimer(dialog);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, action = std::move(action)] {
    if (!dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    action();
  });
  timer->start();
}

// Every model, for tables of cases.
inline const models::ModelParams* const kAllModels[] = {&models::Ht5511(), &models::Ht5522(), &models::Ht5533()};
