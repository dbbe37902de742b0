/*
 * Supplies the English title, reference page, packet labels and window size to the shared base
 * window. Nothing here sends or parses a packet: the page is a constant HTML text, and the label
 * list repeats its packet layout in short form. A change to the layout therefore has to be made in
 * both places, and in the Chinese counterpart as well.
 */
#include "dialogs/TfmRs232CodeEnglish.h"

namespace {

// Written from the packet layout alone: what each command does is the
// processor's documentation's to say, not this window's.
const char* const kText = R"(
<h2>Serial control packets</h2>
<p>Besides this editor, an outside controller (a room controller, a touch panel,
a control system) can operate the processor through its serial port with short
packets of its own. The editor does not use these packets; they are shown here
for those who program such controllers.</p>

<h3>Packet</h3>
<p>Every packet is 9 bytes long:</p>
<table border="1" cellspacing="0" cellpadding="4" width="100%">
<tr><th>Byte</th><th>Value</th><th>Content</th></tr>
<tr><td>1</td><td>0x7B</td><td>start of the packet</td></tr>
<tr><td>2</td><td>0x7D</td><td>start of the packet</td></tr>
<tr><td>3</td><td>1 to 254</td><td>device address of the processor</td></tr>
<tr><td>4</td><td>0x41 to 0x4A</td><td>command</td></tr>
<tr><td>5</td><td></td><td>data byte 1</td></tr>
<tr><td>6</td><td></td><td>data byte 2</td></tr>
<tr><td>7</td><td></td><td>data byte 3</td></tr>
<tr><td>8</td><td>0x7D</td><td>end of the packet</td></tr>
<tr><td>9</td><td>0x7B</td><td>end of the packet</td></tr>
</table>

<h3>Data bytes</h3>
<p>The three data bytes of a command take one of these forms:</p>
<ul>
<li><b>Channel and step:</b> input or output (0 = input, 1 = output), the
channel 0 to 7, then the step direction (0 = up, 1 = down).</li>
<li><b>Channel and flag:</b> input or output (0 = input, 1 = output), the
channel 0 to 7, then a no/yes flag (0 = no, 1 = yes).</li>
<li><b>Preset:</b> factory or user preset (0 = factory, 1 = user), then the
preset number 0 to 30.</li>
<li><b>Volume:</b> a channel, then the high and the low byte of the volume.</li>
</ul>
<p>Where a data byte carries nothing, it is 0x30.</p>

<h3>Commands</h3>
<p>The command byte is one of 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48,
0x49 and 0x4A (the letters A to J). Which data form each command takes and what
it does is given in the processor's documentation; please refer to it before
programming a controller.</p>
)";

}  // namespace

// The labels stand in byte order, so the fourth, "command", belongs to byte 4 of the table, and
// the three data labels to bytes 5 to 7. There must be nine of them to match the packet length the
// page gives. The two start and two end labels are repeated on purpose, because each marker takes
// two bytes: 0x7B 0x7D opens a packet and 0x7D 0x7B closes it.
TfmRs232CodeEnglish::TfmRs232CodeEnglish(QWidget* parent)
    : Rs232CodeWindow(QStringLiteral("RS232 Protocal Code"), QString::fromUtf8(kText),
                      {QStringLiteral("start"), QStringLiteral("start"), QStringLiteral("address"),
                       QStringLiteral("command"), QStringLiteral("data 1"), QStringLiteral("data 2"),
                       QStringLiteral("data 3"), QStringLiteral("end"), QStringLiteral("end")},
                      QSize(754, 662), parent) {
  setObjectName(QStringLiteral("fmRs232CodeEnglish"));
}
