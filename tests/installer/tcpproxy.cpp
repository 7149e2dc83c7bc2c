/*
 * Relays TCP connections from a loopback port picked at random between 2000 and 9999 to a target
 * loopback port. The constructor binds the listener and starts an accept thread. Each accepted
 * client gets its own thread, which connects to the target and copies bytes both ways until either
 * side closes. Every loop polls with a 100 ms timeout so it notices stop_. The destructor sets
 * stop_, then joins the acceptor, then the relays, and closes the listener last.
 */
#include "tcpproxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

namespace installertest {
namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

}  // namespace

TcpProxy::TcpProxy(int targetPort) : targetPort_(targetPort) {
  std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<int> pick(2000, 9999);
  // Up to 200 random tries. A port already in use fails bind, and that socket is closed before the
  // next try.
  for (int attempt = 0; attempt < 200 && port_ == 0; ++attempt) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    const int port = pick(rng);
    sockaddr_in a = Loopback(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 16) == 0) {
      listener_ = fd;
      port_ = port;
    } else {
      ::close(fd);
    }
  }
  // No thread starts when every try failed, so Port() stays 0 and the destructor has nothing to
  // join.
  if (port_ != 0) acceptor_ = std::thread([this] { AcceptLoop(); });
}

TcpProxy::~TcpProxy() {
  stop_ = true;
  // The acceptor is joined before the relay list is taken, so no relay can be added after the
  // swap.
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> relays;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    relays.swap(relays_);
  }
  for (std::thread& t : relays) t.join();
  if (listener_ >= 0) ::close(listener_);
}

void TcpProxy::AcceptLoop() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    relays_.emplace_back([this, client] { Relay(client); });
  }
}

void TcpProxy::Relay(int client) {
  const int server = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = Loopback(targetPort_);
  if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(client);
    if (server >= 0) ::close(server);
    return;
  }
  char buffer[16384];
  pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
  while (!stop_) {
    // A timeout or a poll error only goes back to check stop_.
    if (::poll(fds, 2, 100) <= 0) continue;
    bool closed = false;
    for (int i = 0; i < 2 && !closed; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        closed = true;
        break;
      }
      // write can send fewer bytes than asked, so it loops until the whole chunk has reached the
      // other side.
      for (ssize_t sent = 0; sent < n;) {
        const ssize_t w = ::write(fds[1 - i].fd, buffer + sent, static_cast<size_t>(n - sent));
        if (w <= 0) {
          closed = true;
          break;
        }
        sent += w;
      }
    }
    if (closed) break;
  }
  ::close(client);
  ::close(server);
}

}  // namespace installertest
