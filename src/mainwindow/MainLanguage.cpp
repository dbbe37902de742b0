// Captions from the language tables: ApplyLanguage and the language menu.

#include <QAction>
#include <QLabel>

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "controls/widgets/Tag.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/GateEditor.h"

namespace {

// Works for labels, buttons and menu actions alike, as long as they have setText. The null check
// lets the callers below run while some pages are not built and their control pointers are still
// empty.
template <typename Control>
void SetCaption(Control* control, const QString& text) {
  if (control) control->setText(text);
}

}  // namespace

// Rewrites the window's captions from the current language, so it has to run after Lang has
// changed. It also reads live state, such as online or phase pressed, so that a language change
// does not reset those captions. Dialogs are not touched here.
void TfmMain::ApplyLanguage() {
  const auto T = [this](const char* key) { return GetLangText(key); };

  SetCaption(File, T("SID_FILE"));
  SetCaption(Open, T("SID_OPEN"));
  SetCaption(Save, T("SID_SAVE"));
  SetCaption(Upload, T("SID_UPLOAD"));
  SetCaption(Download, T("SID_DOWNLOAD"));
  SetCaption(FactoryDefault, T("SID_RETRUN_FACTORY"));
  SetCaption(Exit, T("SID_EXIT"));
  SetCaption(BlockDiagram, T("SID_BLOCK"));
  // This item names the action on offer, so it reads the disconnect text while online. The link
  // button further down names the state instead. GoOffline sets the offline texts of both with the
  // same keys.
  SetCaption(Connected, T(IsOnline() ? "SID_DISCONNECT" : "SID_CONNECT"));
  SetCaption(Connect, T("SID_CONNECT"));
  SetCaption(ConnectHelp, T("SID_CONNECT_HELP"));
  SetCaption(Lock, T("SID_LOCK"));
  SetCaption(LockSetup, T("SID_LOCK_SETUP"));
  SetCaption(SettingID, T("SID_SET_ID"));
  SetCaption(NetworkSetup, T("SID_SET_NETWORK"));
  SetCaption(TestTone, T("SID_TEST_TONE"));
  SetCaption(Link, T("SID_LINK"));
  SetCaption(Copy, T("SID_COPY"));
  SetCaption(ChNameList, T("SID_CH_NAME_LIST"));
  SetCaption(LanguageSel, T("SID_LANGUAGE"));
  SetCaption(ChineseSimplified, T("SID_CHINESE_SIMPLIFIED"));
  SetCaption(ChineseTraditional, T("SID_CHINESE_TRODITIONAL"));
  SetCaption(English, T("SID_ENGLISH"));
  SetCaption(Help, T("SID_HELP"));
  SetCaption(Rs232Code, T("SID_RS232_CODE"));
  SetCaption(About, T("SID_ABOUT"));

  SetCaption(rzbMenuLink, T(IsOnline() ? "SID_ONLINE" : "SID_OFFLINE"));
  SetCaption(lPreset, T("SID_PRESET"));
  SetCaption(lAddress, T("SID_ADDRESS"));
  SetCaption(bStore, T("SID_BT_STORE"));
  SetCaption(bRecall, T("SID_BT_RECALL"));

  // A missing button yields the off text, which SetCaption then discards along with the null
  // pointer.
  const auto phaseText = [&](const LBmpButton* b) { return T(b && b->isDown() ? "SID_PHASE_ON" : "SID_PHASE_OFF"); };
  for (const ChannelControls& c : Form.channels) {
    // These two buttons are captioned outside ApplyPageLanguage because that one returns early for
    // a channel whose page is not built.
    SetCaption(c.gain.rzbMuteBackup, T("SID_MUTE"));
    SetCaption(c.gain.rzbPhaseBackup, phaseText(c.gain.rzbPhaseBackup));
  }
  SetCaption(lbGainInput, T("SID_IN"));
  SetCaption(lbGainOutput, T("SID_OUT"));
  ApplyDelayLanguage();
  SetCaption(lbFftGainIn, T("SID_IN"));
  SetCaption(lbFftGainOut, T("SID_OUT"));

  // Every channel: the captions of its own page, then those of its strips on
  // the Comp and Gate pages (of the pages built so far).
  for (const ChannelControls& c : Form.channels) {
    ApplyPageLanguage(c);
    // Called apart from the page captions, since the strips belong to other pages: a channel can
    // have them while its own page is still unbuilt.
    ApplyDynamicsLanguage(c);
  }

  // The Comp and Gate pages' titles name the channel each shows.
  if (editors.gate) editors.gate->ShowTitle();
  if (editors.comp) editors.comp->ShowTitle();
}

void TfmMain::ApplyDelayLanguage() {
  const auto T = [this](const char* key) { return GetLangText(key); };
  const form::DelayPageControls& delay = Form.delayPage;
  SetCaption(delay.lbDelayInput, T("SID_IN"));
  SetCaption(delay.lbDelayOutput, T("SID_OUT"));
  SetCaption(delay.lbDelayUnit, T("SID_DELAY_UNIT"));
  SetCaption(delay.lbFftDelayIn, T("SID_IN_DELAY"));
  SetCaption(delay.lbFftDelayOut, T("SID_OUT_DELAY"));
  SetCaption(delay.rzbUnit0, T("SID_UNIT_MS"));
  SetCaption(delay.rzbUnit1, T("SID_UNIT_M"));
  SetCaption(delay.rzbUnit2, T("SID_UNIT_FT"));
}

// Has no built flag to test and relies on the null check in SetCaption. Threshold, attack and
// release share their keys between gate and compressor, so changing one of those texts changes
// both.
void TfmMain::ApplyDynamicsLanguage(const ChannelControls& c) {
  const auto T = [this](const char* key) { return GetLangText(key); };
  SetCaption(c.gate.lbGateThreshold, T("SID_COMP_THRESHOLD"));
  SetCaption(c.gate.lbGateAttack, T("SID_COMP_ATTACK"));
  SetCaption(c.gate.lbGateRelease, T("SID_COMP_RELEASE"));
  SetCaption(c.gate.lbGateHold, T("SID_GATE_HOLD"));
  SetCaption(c.comp.lbCompRatio, T("SID_COMP_RATIO"));
  SetCaption(c.comp.lbCompThreshold, T("SID_COMP_THRESHOLD"));
  SetCaption(c.comp.lbCompAttack, T("SID_COMP_ATTACK"));
  SetCaption(c.comp.lbCompRelease, T("SID_COMP_RELEASE"));
  SetCaption(c.comp.lbCompKnee, T("SID_COMP_KNEE"));
}

void TfmMain::ApplyPageLanguage(const ChannelControls& c) {
  // A page built later gets no captions from an earlier ApplyLanguage, so this has to be called
  // for it once its flag is set.
  if (!c.pageBuilt) return;
  const auto T = [this](const char* key) { return GetLangText(key); };
  SetCaption(c.plot.lbFftParam, T("SID_PARAM_KEY"));
  SetCaption(c.gain.lbGain, T("SID_GAIN"));
  SetCaption(c.gain.rzbMute, T("SID_MUTE"));
  SetCaption(c.gain.rzbPhase, T(c.gain.rzbPhase && c.gain.rzbPhase->isDown() ? "SID_PHASE_ON" : "SID_PHASE_OFF"));
  SetCaption(c.eq.lbEqParam, T("SID_EQ_PARAM"));
  SetCaption(c.eq.lbEqFreq, T("SID_EQ_FREQ"));
  SetCaption(c.eq.lbEqBw, T("SID_EQ_BW"));
  SetCaption(c.eq.lbEqGain, T("SID_EQ_GAIN"));
  SetCaption(c.eq.lbEq, T("SID_EQ_PARAM_TITLE"));
  // Cutting the lows is a high-pass filter, hence the HPF key on the low cut and the LPF key on
  // the high cut.
  SetCaption(c.xo.lbLowCutFreq, T("SID_HPF"));
  SetCaption(c.xo.lbLowCutSlop, T("SID_HLP_SLOP"));
  SetCaption(c.xo.rzbLowCutBypass, T("SID_HLP_BYPASS"));
  SetCaption(c.xo.lbHighCutFreq, T("SID_LPF"));
  SetCaption(c.xo.lbHighCutSlop, T("SID_HLP_SLOP"));
  SetCaption(c.xo.rzbHighCutBypass, T("SID_HLP_BYPASS"));
  SetCaption(c.plot.vrbEqShowAll, T("SID_SHOW_ALL_EQ"));
  SetCaption(c.plot.vrbEqReset, T("SID_RESET_EQ"));
  SetCaption(c.plot.vrbEqBypass, T("SID_BYPASS_EQ"));
  if (MyPEQAllpass* table = c.eq.peqPeq) {
    // The position in this array is the type index given to the table: entry 3 names type 3. It
    // holds seven keys, so kTypeCount must not exceed seven without new entries, or the loop reads
    // past the end.
    static const char* const kTypeKeys[] = {"SID_EQ_TYPE0", "SID_EQ_TYPE1", "SID_EQ_TYPE2", "SID_EQ_TYPE3",
                                            "SID_EQ_TYPE4", "SID_EQ_TYPE5", "SID_EQ_TYPE6"};
    for (int i = 0; i < MyPEQAllpass::kTypeCount; ++i) table->SetEqTypeString(T(kTypeKeys[i]), i);
    table->SetBypassString(T("SID_EQ_BYPASS"));
    // Comes after the strings are set, so the table already holds the new texts when it is told of
    // the change.
    table->ChangeLanguage();
  }
}

// Serves the language items by asking which action sent the signal; called directly, without a
// sender, it does nothing.
void TfmMain::LanguageMenuClick() {
  auto* item = qobject_cast<QAction*>(sender());
  if (!item) return;
  const int tag = TagOf(item);
  LLanguage::Lang chosen;
  // Tag 0 selects simplified Chinese and tag 2 English. Any other tag leaves before the language
  // or the check marks are changed.
  if (tag == 0) chosen = LLanguage::Lang::ChineseGB;
  else if (tag == 2) chosen = LLanguage::Lang::English;
  else return;
  QAction* chosenItem = chosen == LLanguage::Lang::English ? English : ChineseSimplified;

  // The menu's own click has already flipped the item's check mark; whether
  // it was checked before is what the language says.
  const bool wasChecked = Lang.Current() == chosen;
  // wasChecked has to be read before this line; afterwards the comparison would be true for every
  // choice and the captions would never be renewed.
  Lang.SetCurrent(chosen);
  // The marks are set even when the language stays the same. Clicking English while it is current
  // has just cleared its mark; this puts it back, and the return below then skips the needless
  // caption pass.
  ChineseSimplified->setChecked(chosenItem == ChineseSimplified);
  English->setChecked(chosenItem == English);
  ChineseTraditional->setChecked(false);
  if (wasChecked) return;
  ApplyLanguage();
}
