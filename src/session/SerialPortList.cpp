/*
 * Finds the system's serial ports, orders port names by their trailing number and turns a name
 * into a device path.
 */
#include "session/SerialPortList.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <climits>

int PortNumber(const QString& name) {
  qsizetype end = name.size();
  qsizetype start = end;
  while (start > 0 && name.at(start - 1).isDigit()) --start;
  if (start == end) return -1;
  // A number too long for an int counts as none.
  bool ok = false;
  // For ttyUSB12 the scan back stops with start 6 and end 8, so "12" is parsed.
  const int n = name.mid(start, end - start).toInt(&ok);
  return ok ? n : -1;
}

QStringList SortByPortNumber(QStringList names) {
  const auto key = [](const QString& n) {
    const int k = PortNumber(n);
    // Left at -1, a name without a number would sort ahead of port 0.
    return k < 0 ? INT_MAX : k;
  };
  std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return key(a) < key(b); });
  return names;
}

QStringList SystemSerialPorts() {
  QStringList out;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) out.push_back(info.systemLocation());
  return out;
}

QString PortPath(const QString& name) {
  if (name.startsWith(QLatin1Char('/'))) return name;
  return QStringLiteral("/dev/") + name;
}
