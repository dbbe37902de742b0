#pragma once
// The serial ports a scan tries, in the order of their port number.

#include <QString>
#include <QStringList>

// The number a port name ends in (ttyUSB3 -> 3, COM10 -> 10, /dev/pts/7 -> 7);
// -1 when it ends in no digit.
int PortNumber(const QString& name);
// By port number, ascending; equal numbers keep their order; names without a
// number go last.
QStringList SortByPortNumber(QStringList names);
// The system's serial ports (Qt SerialPort), as device paths.
QStringList SystemSerialPorts();
// The device path of a port name: a path stays as it is, a bare name is taken
// from /dev.
QString PortPath(const QString& name);
