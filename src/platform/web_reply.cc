/*
 * Builds the door's answers, queues them on a libmicrohttpd connection and reads a few facts about
 * a request. Send turns a Reply into a server response: it copies the body, adds the fixed
 * headers, then the reply's own, and last the defaults that depend on them.
 */
#include "platform/web_reply.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>

#include <cctype>
#include <nlohmann/json.hpp>

namespace platform {

// The replace handler keeps dump from throwing when why holds bytes that are not UTF-8.
std::string ErrorJson(const std::string& why) {
  return nlohmann::json{{"error", why}}.dump(-1, ' ', false,
                                             nlohmann::json::error_handler_t::replace);
}

Reply JsonError(int status, const std::string& why) {
  Reply r;
  r.status = status;
  r.body = ErrorJson(why);
  return r;
}

std::string Header(MHD_Connection* c, const char* name) {
  const char* v = MHD_lookup_connection_value(c, MHD_HEADER_KIND, name);
  return v == nullptr ? std::string() : std::string(v);
}

std::string ClientAddress(MHD_Connection* c) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (info == nullptr || info->client_addr == nullptr) return "";
  // Starts zeroed, so an address that is neither IPv4 nor IPv6 comes back as "".
  char text[INET6_ADDRSTRLEN] = {};
  const sockaddr* a = info->client_addr;
  if (a->sa_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
  } else if (a->sa_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, text, sizeof text);
  }
  return text;
}

std::string MediaType(std::string type) {
  // Without a semicolon, find gives npos and the whole text is kept. "Text/HTML ; charset=utf-8"
  // becomes "text/html".
  type = type.substr(0, type.find(';'));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type;
}

namespace {

// Asks the daemon's own flags whether it speaks TLS, so nothing the client sends affects the
// answer.
bool OverTls(MHD_Connection* c) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_DAEMON);
  if (info == nullptr || info->daemon == nullptr) return false;
  const MHD_DaemonInfo* flags = MHD_get_daemon_info(info->daemon, MHD_DAEMON_INFO_FLAGS);
  return flags != nullptr && (flags->flags & MHD_USE_TLS) != 0;
}

}  // namespace

void AddDoorHeaders(MHD_Connection* c, MHD_Response* r) {
  MHD_add_response_header(r, "X-Frame-Options", "DENY");
  MHD_add_response_header(r, "Content-Security-Policy", "frame-ancestors 'none'");
  if (OverTls(c)) MHD_add_response_header(r, "Strict-Transport-Security", "max-age=31536000");
}

MHD_Result Send(MHD_Connection* c, const Reply& reply, bool close) {
  // The response takes its own copy of the body, because the server may still be sending after
  // Send returns and the Reply is gone.
  MHD_Response* r = MHD_create_response_from_buffer(
      reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
  if (r == nullptr) return MHD_NO;
  MHD_add_response_header(r, "Content-Type", reply.type.c_str());
  MHD_add_response_header(r, "X-Content-Type-Options", "nosniff");
  AddDoorHeaders(c, r);
  bool cache = false;
  for (const auto& [name, value] : reply.headers) {
    MHD_add_response_header(r, name.c_str(), value.c_str());
    // Header names are compared without regard to case, so "cache-control" also holds back the
    // default below.
    cache = cache || ::strcasecmp(name.c_str(), "Cache-Control") == 0;
  }
  if (!cache && MediaType(reply.type) == "application/json") {
    MHD_add_response_header(r, "Cache-Control", "no-store");
  }
  if (close) MHD_add_response_header(r, "Connection", "close");
  const MHD_Result queued = MHD_queue_response(c, static_cast<unsigned int>(reply.status), r);
  // Gives up this function's reference only; a queued response keeps its own until it is sent. It
  // is needed when queuing fails too.
  MHD_destroy_response(r);
  return queued;
}

}  // namespace platform
