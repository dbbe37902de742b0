#pragma once
// EQ bypass and the plot's view of every channel: the bypass button switches
// the whole EQ of the channel's link group off or on in the processor (the
// plot shows "BYPASS" over the curves), and the two radio buttons switch the
// channel's plot between magnitude (dB) and phase.

#include <QObject>

#include "mainwindow/editors/EditorHost.h"

class CrossoverEditor;
class EqEditor;

class EqViewEditor : public QObject {
  Q_OBJECT
 public:
  // The view switch recomputes the channel's EQ and crossover curves.
  EqViewEditor(EditorHost& host, EqEditor& eq, CrossoverEditor& crossover, QObject* parent = nullptr);

  void Attach();
  // Connects the view and bypass controls of channel c's page, once it is built.
  void AttachPage(int c);

  // Load step: the BYPASS mark on channel c's plot as the model's EQ-bypass
  // word has it.
  void LoadEqBypassMark(int c);

  // Handlers.
  void vrbEqBypassInAClick(QObject* sender);
  void rbShowGainInAClick(QObject* sender);
  void rbShowPhaseInAClick(QObject* sender);

  // The mark's text, font and colour.
  static constexpr const char* kBypassText = "BYPASS";
  static constexpr const char* kBypassFont = "Times New Roman";
  static constexpr int kBypassSize = 60;
  static constexpr uint32_t kBypassColour = 0xF0F0F0;  // the button face

 private:
  void DrawBypassMark(int c, bool on);
  void SwitchView(QObject* sender, bool phase);

  EditorHost& host_;
  EqEditor& eq_;
  CrossoverEditor& crossover_;
};
