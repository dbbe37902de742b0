// dsp-sim: the simulated processor as a program, for trying the editor by
// hand and for screenshots. Serves loopback TCP or a pseudo-terminal until
// interrupted.
//   dsp-sim --model HT5522 [--id 1] (--tcp 127.0.0.1:9761 | --pty) [--locked PASS] [--delay MS] [--demo]
//           [--levels DB[,DB...]] [--limiters MASK] [--trickle-after N [--trickle-every MS]]
//           [--ack-instead CODE:N]
// --demo gives the unit a few edits and named presets, so that a read shows them.
// --levels: the levels the unit reports, in dBFS: one value for every slot, or
// up to twelve (InA..InD, then Out1..Out8; missing ones stay at -20).
// --limiters: the outputs whose limiter acts, a bit mask (Out1 = 1; 0x.. too).
// --trickle-after: after N answers it answers nothing more and writes one stray
// byte every 500 ms (--trickle-every MS), as a hostile peer would.
// --ack-instead: the Nth request of code CODE gets an acknowledgement (code 1)
// instead of its own reply.

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "SimDevice.h"
#include "SimPty.h"
#include "SimTcpServer.h"
#include "comm/model/Names.h"
#include "comm/model/UnitHost.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: dsp-sim --model HT5511|HT5522|HT5533 [--id N] (--tcp 127.x.x.x:PORT | --pty)"
               " [--locked PASSWORD] [--delay MS] [--demo] [--levels DB[,DB...]] [--limiters MASK]"
               " [--trickle-after N [--trickle-every MS]] [--ack-instead CODE:N]\n");
  return 2;
}

const models::ModelParams* ModelNamed(const std::string& code) {
  for (auto id : {models::ModelId::HT5511, models::ModelId::HT5522, models::ModelId::HT5533})
    if (models::Model(id).code == code) return &models::Model(id);
  return nullptr;
}

// A unit someone has worked with: a named program with a few edits (EQ and
// crossover on InA and Out1 among them), three stored presets, the second of
// them current.
void Demo(sim::SimDevice& device) {
  struct QuietHost : UnitHost {
    uint8_t GetDeviceId() const override { return 1; }
    bool IsUpdating() const override { return true; }
    void SendCommand(const LCmd&, int) override {}
    void MarkCurveDirty(int) override {}
  } host;
  const models::ModelParams& m = device.Model();
  LUnitControl unit(m, host);
  unit.SetCurrentPresetName(MakePresetName("Main Hall"));
  unit.SetGain(0, 200);
  unit.SetMute(m.nIn + 1, 1);
  unit.SetPolarity(1, 1);
  // A compressor at 1:4.0 from -20 dB with a 6 dB knee on Out1, a limiter at
  // -6 dB on Out2, and InA's gate at -60 dB.
  unit.SetComp(m.nIn, CompRecord{9, 6, 9, 199, 140});
  unit.SetComp(m.nIn + 1, CompRecord{15, 0, 0, 99, 168});
  unit.SetGate(0, GateRecord{4, 199, 49, 60});
  // Named channels, the mains fed from the first two inputs, delays on
  // the first input and the outputs, as a hall's fill and delay lines.
  const char* inputNames[] = {"Vocal", "Guitar", "Keys", "Playback"};
  for (int c = 0; c < m.nIn; ++c) unit.StoreChannelName(c, MakeChannelName(inputNames[c]));
  unit.StoreChannelName(m.nIn, MakeChannelName("Main L"));
  unit.StoreChannelName(m.nIn + 1, MakeChannelName("Main R"));
  unit.StoreChannelName(m.channels() - 1, MakeChannelName("Sub"));
  unit.SetRoute(m.nIn, 0x03);
  unit.SetRoute(m.nIn + 1, 0x03);
  unit.SetDelay(0, 960);
  for (int o = 2; o < m.nOut; ++o) unit.SetDelay(m.nIn + o, static_cast<unsigned>(2400 * o));
  unit.SetGain(m.channels() - 1, 250);
  // EQ bands and both crossover filters on InA and Out1, so that their plots
  // show curves: (channel, band, gain code, frequency index, Q index, type).
  struct Band {
    int c, b, gain, freq, q, type;
  };
  const Band bands[] = {{0, 0, 60, 70, 10, 1},          {0, 2, 180, 130, 30, 0},        {0, 4, 90, 190, 45, 0},
                        {0, 6, 165, 255, 10, 2},        {m.nIn, 0, 160, 40, 35, 0},     {m.nIn, 2, 75, 110, 20, 0},
                        {m.nIn, 4, 200, 175, 55, 0},    {m.nIn, 6, 120, 230, 10, 5},    {m.nIn, 8, 70, 280, 10, 2}};
  for (const Band& b : bands)
    unit.SetBand(b.c, b.b,
                 EqBandRecord{static_cast<uint16_t>(b.gain), static_cast<uint16_t>(b.freq), static_cast<uint8_t>(b.q),
                              static_cast<uint8_t>(b.type)},
                 0);
  unit.SetHighPass(0, 61, 8);       // 80.6 Hz, BW -24
  unit.SetHighPass(m.nIn, 70, 20);  // 99.2 Hz, LK -48
  CrossoverRecord low = unit.GetCrossover(0);
  low.lpFreq = 290, low.lpSlope = 10;  // 16.0 kHz, LK -24
  unit.SetLowPass(0, low);
  low = unit.GetCrossover(m.nIn);
  low.lpFreq = 278, low.lpSlope = 9;  // 12.1 kHz, BL -24
  unit.SetLowPass(m.nIn, low);
  // The other inputs with a tone of their own, and the outputs after the
  // mains as a crossover: each pair of neighbours split at one frequency,
  // the last output (the sub) below 90 Hz, so the overlays show the split.
  for (int c = 1; c < m.nIn; ++c)
    unit.SetBand(c, 1, EqBandRecord{static_cast<uint16_t>(120 + (c % 2 ? 45 : -50)), static_cast<uint16_t>(60 + 70 * c),
                                    20, static_cast<uint8_t>(c % 2 ? 1 : 0)},
                 0);
  const int splits[] = {110, 150, 190, 230};  // 250 Hz, 630 Hz, 1.6 kHz, 4 kHz
  const int ways = m.nOut - 3;  // Out3 .. the one before the sub
  for (int o = 0; o < ways; ++o) {
    const int c = m.nIn + 2 + o;
    CrossoverRecord x = unit.GetCrossover(c);
    if (o > 0) x.hpFreq = static_cast<uint16_t>(splits[std::min(o - 1, 3)]), x.hpSlope = 20;
    if (o + 1 < ways) x.lpFreq = static_cast<uint16_t>(splits[std::min(o, 3)]), x.lpSlope = 20;
    unit.SetHighPass(c, x.hpFreq, x.hpSlope);
    unit.SetLowPass(c, x);
  }
  CrossoverRecord sub = unit.GetCrossover(m.channels() - 1);
  sub.lpFreq = 85, sub.lpSlope = 20;  // 89.8 Hz, LK -48
  unit.SetLowPass(m.channels() - 1, sub);
  device.SetImage(unit.Image());
  const char* names[] = {"Speech", "Main Hall", "Band Night"};
  for (int n = 1; n <= 3; ++n) {
    unit.SetCurrentPresetName(MakePresetName(names[n - 1]));
    device.StorePreset(n, unit.Image());
  }
  device.SetCurrentPreset(2);
}

// "-12" or "-30,-12,-6": every slot at one level, or the first ones each at its own.
bool ParseLevels(const std::string& text, std::array<float, 12>& db) {
  std::size_t start = 0;
  int n = 0;
  std::array<float, 12> out;
  out.fill(-20.0f);
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    char* end = nullptr;
    const float v = std::strtof(item.c_str(), &end);
    if (item.empty() || *end != '\0' || n >= 12) return false;
    out[static_cast<std::size_t>(n++)] = v;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (n == 1) out.fill(out[0]);
  db = out;
  return true;
}

// A whole number in [low, high], decimal or 0x...
bool ParseNumber(const std::string& text, long low, long high, long& out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 0);
  if (text.empty() || *end != '\0' || v < low || v > high) return false;
  out = v;
  return true;
}

// "41:5": the fifth request of code 41.
bool ParseAckInstead(const std::string& text, sim::Faults& f) {
  const auto colon = text.find(':');
  long code = 0, nth = 0;
  if (colon == std::string::npos || !ParseNumber(text.substr(0, colon), 1, 255, code) ||
      !ParseNumber(text.substr(colon + 1), 1, 1000000, nth))
    return false;
  f.wrongAtCode = static_cast<uint8_t>(code);
  f.wrongAtNth = static_cast<int>(nth);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const models::ModelParams* model = &models::Ht5522();
  int id = 1, delay = 0;
  std::string tcp, locked;
  bool pty = false, demo = false;
  std::array<float, 12> levels;
  levels.fill(-20.0f);
  long limiters = 0;
  sim::Faults faults;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--model") {
      model = ModelNamed(next());
      if (!model) return Usage();
    } else if (a == "--id") {
      id = std::atoi(next().c_str());
    } else if (a == "--tcp") {
      tcp = next();
    } else if (a == "--pty") {
      pty = true;
    } else if (a == "--locked") {
      locked = next();
    } else if (a == "--demo") {
      demo = true;
    } else if (a == "--delay") {
      delay = std::atoi(next().c_str());
    } else if (a == "--levels") {
      if (!ParseLevels(next(), levels)) return Usage();
    } else if (a == "--limiters") {
      if (!ParseNumber(next(), 0, 255, limiters)) return Usage();
    } else if (a == "--trickle-after") {
      long n = 0;
      if (!ParseNumber(next(), 0, 1000000, n)) return Usage();
      faults.trickleAfter = static_cast<int>(n);
    } else if (a == "--trickle-every") {
      long ms = 0;
      if (!ParseNumber(next(), 1, 60000, ms)) return Usage();
      faults.trickleEveryMs = static_cast<int>(ms);
    } else if (a == "--ack-instead") {
      if (!ParseAckInstead(next(), faults)) return Usage();
    } else {
      return Usage();
    }
  }
  if (tcp.empty() == !pty || id < 1 || id > 254) return Usage();

  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);  // before any thread starts

  sim::SimDevice device(*model, static_cast<uint8_t>(id));
  if (!locked.empty()) {
    std::array<uint8_t, 4> pw{};
    for (std::size_t k = 0; k < 4 && k < locked.size(); ++k) pw[k] = static_cast<uint8_t>(locked[k]);
    device.SetLock(true, pw);
  }
  if (demo) Demo(device);
  device.SetLevels(sim::SimDevice::LevelPayload(levels, static_cast<uint8_t>(limiters)));
  faults.replyDelayMs = delay;
  device.SetFaults(faults);

  std::unique_ptr<sim::SimTcpServer> server;
  std::unique_ptr<sim::SimPty> port;
  if (!tcp.empty()) {
    const auto colon = tcp.rfind(':');
    if (colon == std::string::npos) return Usage();
    server = std::make_unique<sim::SimTcpServer>(device, static_cast<uint16_t>(std::atoi(tcp.c_str() + colon + 1)),
                                                 tcp.substr(0, colon));
    if (!server->Listening()) {
      std::fprintf(stderr, "dsp-sim: cannot listen on %s (loopback addresses only)\n", tcp.c_str());
      return 1;
    }
    std::printf("%s on tcp %s:%u, device ID %d\n", std::string(model->code).c_str(), tcp.substr(0, colon).c_str(),
                server->Port(), id);
  } else {
    port = std::make_unique<sim::SimPty>(device);
    if (!port->Ok()) {
      std::fprintf(stderr, "dsp-sim: cannot open a pseudo-terminal\n");
      return 1;
    }
    std::printf("%s on serial %s, device ID %d\n", std::string(model->code).c_str(), port->SlavePath().c_str(), id);
  }
  std::fflush(stdout);
  int sig = 0;
  sigwait(&set, &sig);
  std::printf("dsp-sim: %zu frames received\n", device.ReceivedCount());
  return 0;
}
