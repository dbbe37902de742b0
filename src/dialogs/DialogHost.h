#pragma once
// What the connection, lock and preset dialogs need of the main window and
// its processor session. The main window implements it (mostly by asking the
// session); each dialog calls back through it instead of reaching into the
// window's fields, and keeps no state of the session: the scan's result and
// the password verdict are the session's.

#include <QString>
#include <QStringList>

#include <cstdint>

#include "comm/model/Records.h"
#include "comm/protocol/Commands.h"

class LCmd;

// The processor's HID device as a scan finds it.
enum class UsbAccess { Absent, Present, NoAccess };

class DialogHost {
 public:
  virtual ~DialogHost() = default;

  // --- device and link
  virtual uint8_t GetDeviceId() const = 0;
  // Accepted for 1..254 only.
  virtual void SetDeviceId(int id) = 0;
  // The processor's network address, first octet most significant; 0 = none.
  virtual uint32_t NetworkAddress() const = 0;
  // Takes a new address and connects the socket to it at once.
  virtual void SetNetworkAddress(uint32_t address) = 0;
  virtual void SendCommand(const LCmd& command, int append) = 0;
  // Asks for the preset list: the whole-unit read begins.
  virtual void StartUnitRead(int append) = 0;
  // The processor answered the link request.
  virtual bool IsLinked() const = 0;
  // The processor's model and version were accepted.
  virtual bool IsOnline() const = 0;
  // No worker is open, or the open one has nothing in flight or waiting.
  virtual bool LinkIdle() const = 0;
  // Closes the open worker; after a successful attempt the window goes offline.
  virtual void Disconnect() = 0;
  // No more level requests: the link is about to be let go.
  virtual void StopLevelPoll() = 0;
  // The information box with the text of a key; returns at once.
  virtual void ShowInformation(const char* key) = 0;

  // --- scan
  // A processor answered the model query in the attempt that ended.
  virtual bool ConnectResult() const = 0;
  // Starts the TCP connection to the network address (before every scan).
  virtual void OpenNetwork() = 0;
  virtual UsbAccess ProbeUsbDevice() = 0;
  // The serial ports to try, in the order of their port number.
  virtual QStringList SerialPorts() = 0;
  virtual void ConnectUsb() = 0;
  virtual void ConnectNet() = 0;
  virtual void ConnectCom(const QString& port) = 0;
  // The scan was left without a processor: the window works alone.
  virtual void EnterDemoMode() = 0;
  virtual void OpenNetworkSetup() = 0;
  // Closes the progress window if it is open.
  virtual void CloseProgress() = 0;

  // --- lock
  // Sends the password typed into the unlock prompt; the verdict follows.
  virtual void SubmitPassword(const Password& password) = 0;
  // The processor's verdict: 0 wrong, 1 right, kVerdictAwaited while awaited.
  static constexpr int kVerdictAwaited = 255;
  virtual int PasswordVerdict() const = 0;

  // --- presets: index 0..29 of the store list; preset 0 (F00) to 30
  // False when nothing is stored (offline the user is told to connect first).
  virtual bool StorePreset(int index, const PresetName& name) = 0;
  virtual void RecallPreset(int preset) = 0;
};
