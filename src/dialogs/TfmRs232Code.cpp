/*
 * Supplies the Chinese title, reference page, packet labels and window size to the shared base
 * window, which is given everything at construction. The page is a constant HTML text, so a change
 * to the packet layout has to be made both in its table and in the label list.
 */
#include "dialogs/TfmRs232Code.h"

namespace {

// Written from the packet layout alone: what each command does is the
// processor's documentation's to say, not this window's.
const char* const kText = R"(
<h2>串口控制数据包</h2>
<p>除本编辑软件外，外部控制器（中控主机、触摸屏、控制系统）也可以通过处理器的串口，
用处理器自己的短数据包来操作处理器。本软件不使用这些数据包，这里列出它们，
供编写这类控制器程序的人员参考。</p>

<h3>数据包</h3>
<p>每个数据包为 9 个字节：</p>
<table border="1" cellspacing="0" cellpadding="4" width="100%">
<tr><th>字节</th><th>数值</th><th>内容</th></tr>
<tr><td>1</td><td>0x7B</td><td>包头</td></tr>
<tr><td>2</td><td>0x7D</td><td>包头</td></tr>
<tr><td>3</td><td>1 至 254</td><td>处理器的设备地址</td></tr>
<tr><td>4</td><td>0x41 至 0x4A</td><td>命令</td></tr>
<tr><td>5</td><td></td><td>数据字节 1</td></tr>
<tr><td>6</td><td></td><td>数据字节 2</td></tr>
<tr><td>7</td><td></td><td>数据字节 3</td></tr>
<tr><td>8</td><td>0x7D</td><td>包尾</td></tr>
<tr><td>9</td><td>0x7B</td><td>包尾</td></tr>
</table>

<h3>数据字节</h3>
<p>命令的三个数据字节采用以下形式之一：</p>
<ul>
<li><b>通道与步进：</b>输入或输出（0 = 输入，1 = 输出），通道 0 至 7，然后是步进方向（0 = 增加，1 = 减少）。</li>
<li><b>通道与开关：</b>输入或输出（0 = 输入，1 = 输出），通道 0 至 7，然后是否/是标志（0 = 否，1 = 是）。</li>
<li><b>预置：</b>出厂预置或用户预置（0 = 出厂，1 = 用户），然后是预置编号 0 至 30。</li>
<li><b>音量：</b>一个通道，然后是音量的高字节和低字节。</li>
</ul>
<p>不携带内容的数据字节为 0x30。</p>

<h3>命令</h3>
<p>命令字节为 0x41、0x42、0x43、0x44、0x45、0x46、0x47、0x48、0x49 和 0x4A
（字母 A 至 J）之一。各命令采用哪种数据形式以及其作用，请参阅处理器的说明文档后再编写控制器程序。</p>
)";

}  // namespace

// The nine labels follow the byte order of the table: two header bytes, address, command, three
// data bytes, two trailer bytes. fromUtf8 requires the compiled literal to be UTF-8; in another
// encoding the Chinese text would be garbled.
TfmRs232Code::TfmRs232Code(QWidget* parent)
    : Rs232CodeWindow(QStringLiteral("RS232 控制协议代码"), QString::fromUtf8(kText),
                      {QStringLiteral("包头"), QStringLiteral("包头"), QStringLiteral("地址"), QStringLiteral("命令"),
                       QStringLiteral("数据 1"), QStringLiteral("数据 2"), QStringLiteral("数据 3"),
                       QStringLiteral("包尾"), QStringLiteral("包尾")},
                      QSize(745, 671), parent) {
  setObjectName(QStringLiteral("fmRs232Code"));
}
