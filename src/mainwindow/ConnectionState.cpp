/*
 * Turns a connection state into fixed text.
 */
#include "mainwindow/ConnectionState.h"

const char* ConnectionStateName(ConnectionState state) {
  switch (state) {
    case ConnectionState::Offline: return "Offline";
    case ConnectionState::Scanning: return "Scanning";
    case ConnectionState::Handshake: return "Handshake";
    case ConnectionState::Linked: return "Linked";
    case ConnectionState::Online: return "Online";
    case ConnectionState::LockPrompt: return "LockPrompt";
    case ConnectionState::Reading: return "Reading";
    case ConnectionState::Ready: return "Ready";
  }
  // Reached only by a value outside the enumeration; the switch has no default, so compilers can
  // warn about an unhandled new state.
  return "?";
}
