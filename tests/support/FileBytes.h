#pragma once
// A file's bytes read whole or written whole, for the tests of the preset and
// unit files.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <vector>

inline std::vector<uint8_t> ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray a = f.readAll();
  return std::vector<uint8_t>(a.begin(), a.end());
}

inline bool WriteAll(const QString& path, const std::vector<uint8_t>& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  return f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
         static_cast<qint64>(bytes.size());
}
