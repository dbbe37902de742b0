/*
 * Answers the channel dialogs by passing each request on: names go to the Matrix editor, link
 * masks to the unit model, page and button changes to the host. It keeps no copy of this data, so
 * a getter reads the present state. Copying and committing branch on the link: online a command
 * goes out and the window follows from the re-read, offline the model already holds the change and
 * the controls are reloaded from it. Storing a mask refreshes nothing by itself; CommitLinkChange
 * does that once the masks are in place.
 */
#include "mainwindow/editors/LinkEditor.h"

#include "comm/model/CommandSink.h"
#include "comm/model/LUnitControl.h"
#include "comm/protocol/CommandCodes.h"
#include "comm/protocol/Commands.h"
#include "controls/widgets/LBmpButton.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/editors/MatrixEditor.h"

LinkEditor::LinkEditor(EditorHost& host, MatrixEditor& matrix, QObject* parent)
    : QObject(parent), host_(host), matrix_(matrix) {}

bool LinkEditor::SameSide(int a, int b) const {
  const models::ModelParams& m = host_.Model();
  return m.isChannel(a) && m.isChannel(b) && m.isInput(a) == m.isInput(b);
}

ChannelName LinkEditor::GetChannelNamePtr(int ch) const { return matrix_.GetChannelNamePtr(ch); }

void LinkEditor::SetChannelName(int ch, const ChannelName& name) { matrix_.SetChannelName(ch, name); }

int LinkEditor::GetLinkLeader(int ch) const { return host_.Unit().GetLinkLeader(ch); }

unsigned LinkEditor::GetChannelLinkMask(int ch) const { return host_.Unit().GetLinkMask(ch); }

unsigned LinkEditor::GetLinkGroup(int ch) const { return host_.Unit().GetLinkGroup(ch); }

void LinkEditor::SetLinkMask(int ch, unsigned mask) {
  const models::ModelParams& m = host_.Model();
  if (!m.isChannel(ch)) return;
  // A mask never names a channel beyond its side.
  const unsigned side = (1u << (m.isInput(ch) ? m.nIn : m.nOut)) - 1;
  // The mask counts from the first channel of its own side, so with 4 inputs side is 15 and an
  // input's mask 0x35 is stored as 0x05.
  host_.Unit().SetLink(ch, mask & side);
}

void LinkEditor::CopyChannel(int src, int dst, bool reread) {
  if (src == dst || !SameSide(src, dst)) return;
  CommandSink& commands = host_.Commands();
  if (commands.IsLinked()) {
    // The processor copies; with reread its acknowledgement starts reading
    // the whole unit back, which shows the copy.
    if (reread) host_.RereadOnNextAck();
    // Sent after the re-read is armed, so the acknowledgement cannot arrive before it is awaited.
    // The local model is not changed on this path.
    commands.SendCommand(CM_MCS_CMD(commands.GetDeviceId(), cmd::CM_MCS_CHANNEL_COPY, static_cast<unsigned>(src),
                                    static_cast<unsigned>(dst)),
                         cmd::kAppend);
    return;
  }
  // Offline the copy goes to the destination's whole group; name, routing and
  // link masks stay.
  for (int k : host_.Unit().GetLinkGroupChannels(dst)) host_.Unit().CopyChannelSettings(src, k);
  if (reread) host_.ReloadControls();
}

void LinkEditor::CommitLinkChange() {
  CommandSink& commands = host_.Commands();
  if (commands.IsLinked()) {
    // The meters keep their last display until the re-read starts the poll again.
    host_.PauseLevelPoll();
    host_.RereadOnNextAck();
    // The keep-alive changes no setting; it is sent for its acknowledgement, which starts the
    // re-read armed above.
    commands.SendCommand(CM_MCS_CMD(commands.GetDeviceId(), cmd::CM_MCS_KEEP_ALIVE), cmd::kAppend);
    host_.FocusLinkButton();
    return;
  }
  host_.ReloadControls();
}

void LinkEditor::ShowOverlayButtons(int ch, bool visible) { host_.SetOverlayButtonsVisible(ch, visible); }

void LinkEditor::SetLinkCaption(int leader, int member) {
  const ChannelControls* cc = host_.Controls().Channel(member);
  if (!cc || !cc->rzbMenu || !SameSide(leader, member)) return;
  const models::ModelParams& m = host_.Model();
  // With 4 inputs, channel 1 becomes "B" and channel 6 becomes 6 - 4 + 1 = "3".
  const auto mark = [&](int c) { return m.isInput(c) ? QString(QChar('A' + c)) : QString::number(c - m.nIn + 1); };
  // A channel that leads itself gets its plain suffix back, which is how a caption is undone after
  // unlinking.
  cc->rzbMenu->setText(leader == member ? QString::fromStdString(m.channelSuffix(member))
                                        : mark(member) + QLatin1Char('=') + mark(leader));
}

void LinkEditor::OpenGainPage() { host_.OpenPage(PageIndex(host_.Model()).Gain()); }
