/*
 * Tests name lookup, ping and TCP sending against the local machine only. A small listener plays
 * the far end: the test connects, sends and closes, and only then accepts the connection and reads
 * what arrived. Ping results depend on what the system allows, so that test first tries to open an
 * ICMP socket itself.
 */
#include "platform/net.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace platform {
namespace {

// A TCP listener on 127.0.0.1 at a port the system chose. Connections wait
// in its backlog, so one thread both connects and reads.
class LoopbackListener {
 public:
  LoopbackListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
    // then tells which it gave.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Once the socket listens, the system completes connections by itself, so Connect can return
    // before accept is called.
    EXPECT_EQ(::listen(fd_, 4), 0);
    socklen_t size = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackListener() { ::close(fd_); }
  int port() const { return port_; }

  // Everything the next connection sends until it closes, or what came in
  // one second.
  std::string ReadNextConnection() {
    const int peer = ::accept(fd_, nullptr, nullptr);
    std::string received;
    for (;;) {
      pollfd wait{peer, POLLIN, 0};
      // The limit of 1000 ms starts anew for each read, and keeps a sender that never closes from
      // blocking the test.
      if (::poll(&wait, 1, 1000) <= 0) break;
      char buffer[512];
      const ssize_t n = ::read(peer, buffer, sizeof buffer);
      // Zero means that the sender closed the connection, a negative number that the read failed.
      if (n <= 0) break;
      received.append(buffer, static_cast<size_t>(n));
    }
    ::close(peer);
    return received;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Whether this computer hands the test's group an ICMP datagram socket.
bool IcmpSocketsAllowed() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

TEST(PingStatusOfIcmpErrorTest, NamesTheUnreachablesAndTheExpiredTtl) {
  // Type 3 is destination unreachable and 11 time exceeded, where only code 0 is a TTL that ran
  // out on the way. Other pairs, such as 3/13 or 12/0, fall to the general failure.
  const struct {
    int type;
    int code;
    int32_t status;
  } cases[] = {
      {3, 0, kPingDestNetUnreachable},      {3, 1, kPingDestHostUnreachable},
      {3, 2, kPingDestProtocolUnreachable}, {3, 3, kPingDestPortUnreachable},
      {3, 13, kPingGeneralFailure},         {11, 0, kPingTtlExpiredTransit},
      {11, 1, kPingGeneralFailure},         {12, 0, kPingGeneralFailure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.code));
    EXPECT_EQ(PingStatusOfIcmpError(c.type, c.code), c.status);
  }
}

TEST(NetworkTest, ResolvesLoopbackNamesToDottedAddresses) {
  auto network = NewPosixNetwork();
  EXPECT_TRUE(network->Startup());
  EXPECT_EQ(network->ResolveIPv4("127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(network->ResolveIPv4("localhost"), "127.0.0.1");
  // An empty name gives an empty address, not an error.
  EXPECT_EQ(network->ResolveIPv4(""), "");
}

TEST(NetworkTest, PingOfLoopbackAnswersWhereTheSystemGivesAnIcmpSocket) {
  auto network = NewPosixNetwork();
  const PingReply reply = network->Ping("127.0.0.1", "hello", 1000);
  if (IcmpSocketsAllowed()) {
    EXPECT_EQ(reply.status, kPingSuccess);
    EXPECT_GE(reply.round_trip_ms, 0);
    EXPECT_LT(reply.round_trip_ms, 1000);
  } else {
    EXPECT_EQ(reply.status, kPingNoSocket);
    EXPECT_EQ(reply.round_trip_ms, 0);
  }
}

TEST(NetworkTest, PingOfWhatIsNoDottedAddressHasNoSocket) {
  auto network = NewPosixNetwork();
  // Ping looks up no names: "localhost" is refused here although ResolveIPv4 knows it. The others
  // have a part above 255 or only three parts.
  for (const char* address : {"", "localhost", "256.0.0.1", "127.0.0"}) {
    SCOPED_TRACE(address);
    EXPECT_EQ(network->Ping(address, "hello", 1000).status, kPingNoSocket);
  }
}

TEST(NetworkTest, ConnectionDeliversTheBytesAsSent) {
  LoopbackListener listener;
  auto network = NewPosixNetwork();
  {
    // The stream lives only in this block. Its end closes the connection, which lets the reader
    // below stop without waiting out its limit.
    std::unique_ptr<TcpStream> stream = network->Connect("127.0.0.1", listener.port(), 1000);
    stream->Send("Ticket:T1123\r\n");
    // The single byte 0xE9 followed by a space is not valid UTF-8, so any recoding on the way
    // would show.
    stream->Send(std::string("Caf\xe9 1,50\r\n"));
  }
  EXPECT_EQ(listener.ReadNextConnection(), "Ticket:T1123\r\nCaf\xe9 1,50\r\n");
}

TEST(NetworkTest, ConnectionThatCannotBeMadeRaisesWithItsReason) {
  int closed_port = 0;
  {
    // Opened and closed again just to learn a port on which nothing listens any more.
    LoopbackListener gone;
    closed_port = gone.port();
  }
  auto network = NewPosixNetwork();
  const struct {
    std::string host;
    // Besides the closed port, the cases are an empty host and the ports 0 and 70000, which lie
    // outside 1 to 65535.
    int port;
  } cases[] = {{"127.0.0.1", closed_port}, {"", 6045}, {"127.0.0.1", 0}, {"127.0.0.1", 70000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host + ":" + std::to_string(c.port));
    try {
      network->Connect(c.host, c.port, 1000);
      ADD_FAILURE() << "connected";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kEFail);
      EXPECT_NE(std::string(e.what()), "");
    }
  }
}

}  // namespace
}  // namespace platform
