// dsp-sim: the simulated processor as a program, for trying the editor by
// hand and for screenshots. Serves loopback TCP or a pseudo-terminal until
// interrupted.
//   dsp-sim --model HT5522 [--id 1] (--tcp 127.0.0.1:9761 | --pty) [--locked PASS]

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "SimDevice.h"
#include "SimPty.h"
#include "SimTcpServer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: dsp-sim --model HT5511|HT5522|HT5533 [--id N] (--tcp 127.x.x.x:PORT | --pty)"
               " [--locked PASSWORD] [--delay MS]\n");
  return 2;
}

const models::ModelParams* ModelNamed(const std::string& code) {
  for (auto id : {models::ModelId::HT5511, models::ModelId::HT5522, models::ModelId::HT5533})
    if (models::Model(id).code == code) return &models::Model(id);
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const models::ModelParams* model = &models::Ht5522();
  int id = 1, delay = 0;
  std::string tcp, locked;
  bool pty = false;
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
    } else if (a == "--delay") {
      delay = std::atoi(next().c_str());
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
  sim::Faults f;
  f.replyDelayMs = delay;
  device.SetFaults(f);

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
