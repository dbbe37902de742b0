#pragma once
// Readable names of the link kinds in test names and failure messages.

#include <ostream>

#include "comm/link/LinkTypes.h"

namespace e2e {

inline const char* KindName(devlink::LinkKind k) {
  switch (k) {
    case devlink::LinkKind::Usb: return "Usb";
    case devlink::LinkKind::Net: return "Tcp";
    case devlink::LinkKind::Serial: return "Serial";
  }
  return "?";
}

}  // namespace e2e

namespace devlink {
inline void PrintTo(LinkKind k, std::ostream* os) { *os << e2e::KindName(k); }
}  // namespace devlink
