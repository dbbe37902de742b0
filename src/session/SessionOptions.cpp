/*
 * Converts IPv4 addresses between dotted text and a 32-bit number.
 */
#include "session/SessionOptions.h"

uint32_t ParseDottedAddress(const QString& text) {
  const QStringList parts = text.trimmed().split(QLatin1Char('.'));
  if (parts.size() != 4) return 0;
  uint32_t address = 0;
  for (const QString& part : parts) {
    if (part.isEmpty() || part.size() > 3) return 0;
    for (QChar c : part) {
      if (!c.isDigit()) return 0;
    }
    const int octet = part.toInt();
    if (octet > 255) return 0;
    // Earlier octets move up a byte: 1, 2, 3, 4 become 0x01020304.
    address = (address << 8) | static_cast<uint32_t>(octet);
  }
  // Four zero octets also give 0, just like malformed text.
  return address;
}

QString DottedAddress(uint32_t a) {
  return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 0xFF).arg((a >> 8) & 0xFF).arg(a & 0xFF);
}
