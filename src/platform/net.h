#ifndef ZOV_PLATFORM_NET_H_
#define ZOV_PLATFORM_NET_H_

#include <cstdint>
#include <memory>
#include <string>

#include "platform/error.h"

namespace platform {

// The statuses of one ICMP echo, numbered as the Windows IP helper numbers
// them, since the program reports them by those numbers.
inline constexpr int32_t kPingSuccess = 0;
// The address is not a dotted IPv4 address, or the system gives no ICMP
// socket (Linux hands ICMP datagram sockets only to the groups of
// net.ipv4.ping_group_range).
inline constexpr int32_t kPingNoSocket = -1;
inline constexpr int32_t kPingDestNetUnreachable = 11002;
inline constexpr int32_t kPingDestHostUnreachable = 11003;
inline constexpr int32_t kPingDestProtocolUnreachable = 11004;
inline constexpr int32_t kPingDestPortUnreachable = 11005;
inline constexpr int32_t kPingTimedOut = 11010;
inline constexpr int32_t kPingTtlExpiredTransit = 11013;
inline constexpr int32_t kPingGeneralFailure = 11050;

// What one ICMP echo came back with.
struct PingReply {
  int32_t status = kPingNoSocket;
  // From sending to the reply, in whole milliseconds; 0 without a reply.
  int32_t round_trip_ms = 0;
};

// The status of an ICMP error report (type and code of the message a
// router or the local stack sent back): destination unreachable (type 3)
// by its code for net, host, protocol and port, time exceeded in transit
// (type 11, code 0); kPingGeneralFailure for any other.
int32_t PingStatusOfIcmpError(int type, int code);

// One open TCP connection to a peer, closed when destroyed.
class TcpStream {
 public:
  virtual ~TcpStream() = default;
  // Writes all the bytes, blocking until the system took them. Raises
  // Error(kEFail) with the system's reason when the peer is gone; the
  // stream is then of no further use.
  virtual void Send(const std::string& bytes) = 0;
};

// The network in place of the Windows sockets library: name lookup, the
// ICMP echo and outgoing TCP connections. Lookup and ping report failures
// as results (an empty address, a status); Connect raises.
class Network {
 public:
  virtual ~Network() = default;

  // In place of starting and releasing the sockets library: Linux needs
  // neither, so the real network always starts.
  virtual bool Startup() = 0;
  virtual void Cleanup() = 0;

  // The first IPv4 address of the host, dotted ("localhost" gives
  // "127.0.0.1", a dotted address itself); "" when it has none or the name
  // is empty. Blocks while the system's resolver answers.
  virtual std::string ResolveIPv4(const std::string& host) = 0;

  // Sends one ICMP echo with the payload to the dotted IPv4 address and
  // waits at most timeout_ms for its reply. Never raises: every outcome is
  // a status (kPingTimedOut when no reply came, an unreachable status when
  // a router or the local stack said so).
  virtual PingReply Ping(const std::string& address, const std::string& payload,
                         int timeout_ms) = 0;

  // Opens a TCP connection to host (a name or a dotted IPv4 address) and
  // port, waiting at most timeout_ms. Raises Error(kEFail) with the reason
  // when the host has no address, refuses, or does not answer in time.
  virtual std::unique_ptr<TcpStream> Connect(const std::string& host, int port, int timeout_ms) = 0;
};

// The computer's network: getaddrinfo, ICMP datagram sockets, TCP sockets.
std::unique_ptr<Network> NewPosixNetwork();

}  // namespace platform

#endif  // ZOV_PLATFORM_NET_H_
