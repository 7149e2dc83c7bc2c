#pragma once
// A loopback TCP relay on a four-digit port: DBSwitch.dat keeps a port in four characters, and
// the test server listens on an ephemeral (five-digit) one.
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace installertest {

class TcpProxy {
 public:
  explicit TcpProxy(int targetPort);
  ~TcpProxy();
  TcpProxy(const TcpProxy&) = delete;
  TcpProxy& operator=(const TcpProxy&) = delete;
  // 0 when no port could be had.
  int Port() const { return port_; }

 private:
  void AcceptLoop();
  void Relay(int client);

  int targetPort_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> relays_;
};

}  // namespace installertest
