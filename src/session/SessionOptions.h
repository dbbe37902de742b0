#pragma once
// What the program entry hands to the session besides the model: the outside
// world the session would otherwise reach for itself, so that tests can put
// loopback addresses, pseudo-terminals and a fake HID device in its place.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

#include "comm/model/Constants.h"
#include "comm/protocol/LCmd.h"

namespace devlink {
class HidBackend;
}

struct SessionOptions {
  // The processor's network address until the user sets another (dotted IPv4
  // text); an empty or malformed text means no network address. The default is
  // loopback, so nothing leaves this machine before the user names a processor.
  QString networkAddress = QString::fromLatin1(constants::kDefaultDeviceAddress.data(),
                                               static_cast<qsizetype>(constants::kDefaultDeviceAddress.size()));
  // The processor's TCP port. Only tests change it (their simulated processor
  // listens on a free port); it is no user setting.
  uint16_t networkPort = static_cast<uint16_t>(constants::kNetworkPort);
  // The serial ports to scan (device paths or names under /dev); an empty
  // function means the system's ports.
  std::function<QStringList()> listSerialPorts;
  // HID access; null means hidapi on hidraw.
  std::shared_ptr<devlink::HidBackend> hidBackend;
  // Tests only: sees every frame the session hands to its link, with its
  // append flag, whether or not a link is open (a recording link).
  std::function<void(const BSTM& frame, int append)> sendTap;
};

// "a.b.c.d" to a 32-bit address with a in the most significant byte; 0 when
// the text is not four decimal octets.
uint32_t ParseDottedAddress(const QString& text);
// The dotted form, first octet first.
QString DottedAddress(uint32_t address);
