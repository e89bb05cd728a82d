#ifndef ZOV_PLATFORM_WEB_REPLY_H_
#define ZOV_PLATFORM_WEB_REPLY_H_

#include <microhttpd.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {

// The web door's answers and what it reads of a request, over the HTTP
// server's connection.

// An answer made in full.
struct Reply {
  int status = 200;
  std::string body;
  std::string type = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
};

// {"error": why} as one line of JSON.
std::string ErrorJson(const std::string& why);
// An answer of that status with {"error": why}.
Reply JsonError(int status, const std::string& why);
// Queues the answer on the connection (closing it after, when close). A
// JSON answer that names no Cache-Control of its own is "no-store": it
// holds the till's state, which no cache is to keep.
MHD_Result Send(MHD_Connection* c, const Reply& reply, bool close);

// What every answer of the door carries: no other page may frame it
// (X-Frame-Options and the policy's frame-ancestors: a framed till could be
// pressed from a page of another site), and over TLS,
// Strict-Transport-Security, so a browser that reached the door once over
// HTTPS never sends its cookie in clear to that name.
void AddDoorHeaders(MHD_Connection* c, MHD_Response* r);

// A request header's value; "" when absent.
std::string Header(MHD_Connection* c, const char* name);
// The client's address as text ("127.0.0.1", "::1").
std::string ClientAddress(MHD_Connection* c);
// The media type of a Content-Type header, lower case, without parameters.
std::string MediaType(std::string type);

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_REPLY_H_
