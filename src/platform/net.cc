/*
 * Implements name lookup, a single ICMP echo and outgoing TCP over Linux sockets, for IPv4.
 * Connect resolves the host first and hands the connected descriptor to a stream that then owns
 * it; lookup and ping turn failures into return values. For a ping, replies arrive on the normal
 * receive path while ICMP errors arrive on the socket's error queue, and both end as Windows
 * status numbers. The network object holds no state, so its calls need no order.
 */
#include "platform/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/errqueue.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The reply buffer the system's echo is read into.
constexpr size_t kReplyBufferBytes = 280;

// Closes a socket when it goes out of scope.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }
  // Gives the descriptor up to the caller; -1 makes the destructor skip the close, so the
  // connection outlives this wrapper.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

[[noreturn]] void RaiseNet(const std::string& what, int error_number) {
  throw Error(kEFail, what + ": " + std::strerror(error_number));
}

// The status of an error the system gave for the echo itself.
int32_t PingStatusOfErrno(int error_number) {
  switch (error_number) {
    case ENETUNREACH:
      return kPingDestNetUnreachable;
    case EHOSTUNREACH:
      return kPingDestHostUnreachable;
    default:
      return kPingGeneralFailure;
  }
}

// The Internet checksum: big-endian 16-bit words are added, carries are folded back in and the
// result is inverted; an odd last byte counts as a high byte. An echo with no payload, 08 00 00 00
// 00 00 00 01, sums to 0x0801 and gives 0xF7FE.
uint16_t Checksum(const std::vector<uint8_t>& bytes) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) sum += (bytes[i] << 8) | bytes[i + 1];
  if (bytes.size() % 2 == 1) sum += bytes.back() << 8;
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

// The ICMP error queued on the socket, as a status; 0 when none is queued.
int32_t QueuedIcmpError(int fd) {
  char control[512];
  char data[kReplyBufferBytes];
  iovec io{data, sizeof data};
  msghdr message{};
  message.msg_iov = &io;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  // Takes one entry off the error queue. The echo bytes that come with it land in data and are
  // ignored; the cause is in the control messages.
  if (::recvmsg(fd, &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) return 0;
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level != SOL_IP || c->cmsg_type != IP_RECVERR) continue;
    sock_extended_err error;
    std::memcpy(&error, CMSG_DATA(c), sizeof error);
    // An ICMP origin means that a router or host sent a report with a type and code; for other
    // origins, such as the local stack, the errno is used.
    if (error.ee_origin == SO_EE_ORIGIN_ICMP)
      return PingStatusOfIcmpError(error.ee_type, error.ee_code);
    return PingStatusOfErrno(static_cast<int>(error.ee_errno));
  }
  // An entry without an IP_RECVERR record still counts as a failure, since 0 is kept for an empty
  // queue.
  return kPingGeneralFailure;
}

class PosixTcpStream final : public TcpStream {
 public:
  explicit PosixTcpStream(int fd) : socket_(fd) {}

  // send may take part of the buffer: if 4 of 10 bytes go, the next call starts at offset 4 with 6
  // left. MSG_NOSIGNAL turns a write to a closed peer into EPIPE, and so an Error, instead of a
  // SIGPIPE that would end the process by default.
  void Send(const std::string& bytes) override {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n =
          ::send(socket_.fd(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) RaiseNet("send", errno);
      sent += static_cast<size_t>(n);
    }
  }

 private:
  Socket socket_;
};

class PosixNetwork final : public Network {
 public:
  bool Startup() override { return true; }
  void Cleanup() override {}

  std::string ResolveIPv4(const std::string& host) override {
    if (host.empty()) return "";
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return "";
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
    ::freeaddrinfo(found);
    return text;
  }

  PingReply Ping(const std::string& address, const std::string& payload, int timeout_ms) override {
    PingReply reply;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (::inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) return reply;
    Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (socket.fd() < 0) return reply;
    // IP_RECVERR makes the kernel queue ICMP errors, with their type and code, for QueuedIcmpError
    // to read.
    const int on = 1;
    ::setsockopt(socket.fd(), SOL_IP, IP_RECVERR, &on, sizeof on);

    // Type 8 (echo request), code 0; the kernel sets the identifier of a
    // datagram socket and fills the checksum in again.
    std::vector<uint8_t> echo = {ICMP_ECHO, 0, 0, 0, 0, 0, 0, 1};
    echo.insert(echo.end(), payload.begin(), payload.end());
    const uint16_t sum = Checksum(echo);
    echo[2] = static_cast<uint8_t>(sum >> 8);
    echo[3] = static_cast<uint8_t>(sum & 0xff);

    const auto start = std::chrono::steady_clock::now();
    if (::sendto(socket.fd(), echo.data(), echo.size(), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof to) < 0) {
      reply.status = PingStatusOfErrno(errno);
      return reply;
    }
    // Counted from before the send, and the time left is worked out anew on each pass, so signals
    // and unrelated messages do not lengthen the wait.
    const auto deadline = start + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd wait{socket.fd(), POLLIN, 0};
      const int ready = left.count() <= 0 ? 0 : ::poll(&wait, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        reply.status = kPingTimedOut;
        return reply;
      }
      // Errors are looked at before data. When nothing is queued, the loop waits again with the
      // time left.
      if (wait.revents & POLLERR) {
        reply.status = QueuedIcmpError(socket.fd());
        if (reply.status != 0) return reply;
        continue;
      }
      uint8_t buffer[kReplyBufferBytes];
      const ssize_t n = ::recv(socket.fd(), buffer, sizeof buffer, 0);
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        reply.status = QueuedIcmpError(socket.fd());
        if (reply.status == 0) reply.status = PingStatusOfErrno(errno);
        return reply;
      }
      // A datagram socket hands over the ICMP message without the IP
      // header, and only the replies to its own identifier.
      if (n < 8 || buffer[0] != ICMP_ECHOREPLY) continue;
      reply.status = kPingSuccess;
      reply.round_trip_ms =
          static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count());
      return reply;
    }
  }

  std::unique_ptr<TcpStream> Connect(const std::string& host, int port, int timeout_ms) override {
    const std::string address = ResolveIPv4(host);
    if (address.empty()) throw Error(kEFail, "No address for host: " + host);
    // Checked before the cast to 16 bits, where 70000 would silently become 4464.
    if (port <= 0 || port > 65535) throw Error(kEFail, "No such port: " + std::to_string(port));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &to.sin_addr);

    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.fd() < 0) RaiseNet("socket", errno);
    const std::string peer = address + ":" + std::to_string(port);
    // On a non-blocking socket EINPROGRESS means that the handshake goes on; poll then bounds the
    // wait for it.
    if (::connect(socket.fd(), reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
      if (errno != EINPROGRESS) RaiseNet("connect " + peer, errno);
      pollfd wait{socket.fd(), POLLOUT, 0};
      int ready;
      do {
        ready = ::poll(&wait, 1, timeout_ms);
      } while (ready < 0 && errno == EINTR);
      if (ready == 0) RaiseNet("connect " + peer, ETIMEDOUT);
      // Being writable only means that the attempt has ended; SO_ERROR holds its outcome, 0 for a
      // connection.
      int error = 0;
      socklen_t size = sizeof error;
      ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size);
      if (ready < 0) error = errno;
      if (error != 0) RaiseNet("connect " + peer, error);
    }
    // Writes block from here on: a recorder's event is a few bytes.
    const int flags = ::fcntl(socket.fd(), F_GETFL);
    ::fcntl(socket.fd(), F_SETFL, flags & ~O_NONBLOCK);
    return std::make_unique<PosixTcpStream>(socket.Release());
  }
};

}  // namespace

// The code is read within its type: for type 3, codes 0 to 3 give 11002 to 11005 and another code,
// such as 4, gives 11050.
int32_t PingStatusOfIcmpError(int type, int code) {
  if (type == ICMP_DEST_UNREACH) {
    switch (code) {
      case ICMP_NET_UNREACH:
        return kPingDestNetUnreachable;
      case ICMP_HOST_UNREACH:
        return kPingDestHostUnreachable;
      case ICMP_PROT_UNREACH:
        return kPingDestProtocolUnreachable;
      case ICMP_PORT_UNREACH:
        return kPingDestPortUnreachable;
      default:
        return kPingGeneralFailure;
    }
  }
  if (type == ICMP_TIME_EXCEEDED && code == ICMP_EXC_TTL) return kPingTtlExpiredTransit;
  return kPingGeneralFailure;
}

std::unique_ptr<Network> NewPosixNetwork() { return std::make_unique<PosixNetwork>(); }

}  // namespace platform
