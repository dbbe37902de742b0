#pragma once
// What the program entry hands to the main window besides the model: the
// outside world the window would otherwise reach for itself, so that tests can
// put loopback addresses and fake port lists in its place.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// The processor's network address until the user sets another: a private
// address on the local network.
inline constexpr const char* kDefaultDeviceAddress = "192.168.1.100";

struct StartupOptions {
  // Dotted IPv4 text; an empty or malformed text means no network address.
  QString networkAddress = QString::fromLatin1(kDefaultDeviceAddress);
  // Names of the serial ports to scan; empty function = the system's ports.
  std::function<QStringList()> listSerialPorts;
  // The HID backend joins here together with the USB link.
};

// "a.b.c.d" to a 32-bit address with a in the most significant byte; 0 when
// the text is not four decimal octets.
uint32_t ParseDottedAddress(const QString& text);
// The dotted form, first octet first.
QString DottedAddress(uint32_t address);
