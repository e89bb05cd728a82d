/*
 * Sends plain-text mail through libcurl. A send splits the addressees, builds the whole message in
 * memory and hands it to libcurl through a read callback, while a trace callback keeps the
 * server's last reply. Whether the message has a login decides how strictly TLS is demanded and
 * whether credentials are set at all. Failures come back as a result text, and the one built from
 * libcurl's and the server's words has the password masked first.
 */
#include "platform/smtp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Three bytes become four digits of six bits; a rest of one or two bytes is padded with "=". "Hi"
// is 0x48 0x69, which gives the digits 18, 6 and 36, so "SGk=".
std::string Base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// A header value on one line: a CR or LF inside would start a header of
// its own.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

std::string TrimReply(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The addressees of a setting that may list several, split at ";" or ",".
std::vector<std::string> Addresses(const std::string& to) {
  std::vector<std::string> out;
  size_t start = 0;
  // Empty pieces are dropped, so "a; ;b," gives "a" and "b". A separator at the end leaves start
  // equal to the size, which substr still accepts.
  while (start <= to.size()) {
    const size_t end = to.find_first_of(";,", start);
    const std::string one = TrimReply(to.substr(start, end - start));
    if (!one.empty()) out.push_back(one);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// An address that already starts with "<" is left alone, so the brackets are not doubled.
std::string Angled(const std::string& address) {
  if (!address.empty() && address.front() == '<') return address;
  return "<" + address + ">";
}

std::string RfcDate() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // The time is taken in UTC to agree with the fixed "+0000" in the format.
  gmtime_r(&now, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &utc);
  return text;
}

struct Upload {
  std::string data;
  size_t sent = 0;
};

// libcurl calls this until it returns 0, which ends the message; sent remembers the position
// between calls. size * count is the room in the buffer, and min keeps the copy within both the
// buffer and the data.
size_t ReadPayload(char* buffer, size_t size, size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  const size_t n = std::min(size * count, upload->data.size() - upload->sent);
  std::memcpy(buffer, upload->data.data() + upload->sent, n);
  upload->sent += n;
  return n;
}

// The server's last reply line, kept from libcurl's trace so that a
// refusal reads as the server wrote it.
int KeepLastReply(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  // Only what the server sends is kept. The trace also carries the commands sent to it, and those
  // must not end up in the error text.
  if (type != CURLINFO_HEADER_IN) return 0;
  std::string line(data, size);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (!line.empty()) *static_cast<std::string*>(user) = line;
  return 0;
}

// libcurl's global set-up must not run twice at once in older releases; call_once makes concurrent
// first sends wait for it.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class CurlSmtpSender final : public SmtpSender {
 public:
  explicit CurlSmtpSender(std::string ca_file) : ca_file_(std::move(ca_file)) {}

  SmtpResult Send(const SmtpMessage& message) override {
    InitCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return {false, "no se puede iniciar el envio de correo"};
    const std::vector<std::string> to = Addresses(message.to);
    // Checked before any connection is made; a setting of only separators and blanks ends here
    // too.
    if (to.empty()) return {false, "el correo no tiene destinatario"};

    Upload upload{SmtpPayload(message, RfcDate()), 0};
    curl_slist* recipients = nullptr;
    for (const std::string& one : to)
      recipients = curl_slist_append(recipients, Angled(one).c_str());
    // Frees the list on every return. libcurl does not copy it, so it must live until the transfer
    // is over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> keep(recipients,
                                                                     &curl_slist_free_all);
    char detail[CURL_ERROR_SIZE] = "";
    const std::string url = SmtpUrl(message.server);
    const std::string from = Angled(message.from);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &ReadPayload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // Credentials never cross the network in the clear: with a login the
    // server must take the connection to TLS first.
    const bool login = message.auth != SmtpAuth::kNone && !message.user.empty();
    // The option is read as a long from a variable argument list, hence the cast. CURLUSESSL_ALL
    // makes the transfer fail without TLS; CURLUSESSL_TRY goes on without it.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     static_cast<long>(login ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!ca_file_.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca_file_.c_str());
    std::string reply;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &KeepLastReply);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &reply);
    // libcurl calls the debug function only in verbose mode; without this line reply would stay
    // empty.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    // Keeps libcurl from using signals for its time-outs, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    if (login) {
      curl_easy_setopt(c, CURLOPT_USERNAME, message.user.c_str());
      curl_easy_setopt(c, CURLOPT_PASSWORD, message.password.c_str());
      // With kAny neither option is set and libcurl picks among the methods the server offers.
      if (message.auth == SmtpAuth::kLogin)
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
      if (message.auth == SmtpAuth::kPlain)
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=PLAIN");
    }
    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) return {true, ""};
    if (code == CURLE_USE_SSL_FAILED) return {false, kSmtpNoTls};
    std::string error = curl_easy_strerror(code);
    // The detail buffer may be empty or repeat the general text, so it is added only when it says
    // more.
    if (detail[0] != '\0' && error != detail) error += ": " + std::string(detail);
    if (!reply.empty()) error += " (" + reply + ")";
    return {false, HideSecret(error, message.password)};
  }

 private:
  const std::string ca_file_;
};

}  // namespace

std::unique_ptr<SmtpSender> MakeCurlSmtpSender(const std::string& ca_file) {
  return std::make_unique<CurlSmtpSender>(ca_file);
}

std::string SmtpPayload(const SmtpMessage& message, const std::string& date) {
  const std::string subject = OneLine(message.subject);
  std::string out = "Date: " + date + "\r\n";
  out += "From: " + OneLine(message.from) + "\r\n";
  out += "To: " + OneLine(message.to) + "\r\n";
  // Header lines are meant to be ASCII, so a subject with other bytes goes as a Base64 encoded
  // word; the body needs no encoding because it is declared 8bit.
  out +=
      "Subject: " + (IsAscii(subject) ? subject : "=?UTF-8?B?" + Base64(subject) + "?=") + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\n";
  out += "Content-Transfer-Encoding: 8bit\r\n";
  out += "\r\n";
  // A line break inside a body entry becomes a blank, so one entry stays one line on the wire.
  for (const std::string& line : message.body) out += OneLine(line) + "\r\n";
  return out;
}

std::string SmtpUrl(const std::string& server) {
  const std::string host = TrimReply(server);
  if (host.rfind("smtp://", 0) == 0 || host.rfind("smtps://", 0) == 0) return host;
  // A bare IPv6 address has colons of its own and takes the default port.
  const bool has_port = host.find(':') != std::string::npos && host.find(':') == host.rfind(':');
  return "smtp://" + host + (has_port ? "" : ":25");
}

std::string HideSecret(std::string text, const std::string& secret) {
  // An empty secret is found at every position, so it has to be left out of the search.
  if (secret.empty()) return text;
  // The search resumes after the four asterisks, so a secret that itself contains "*" cannot match
  // its own replacement and loop for ever.
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 4)) {
    text.replace(at, secret.size(), "****");
  }
  return text;
}

}  // namespace platform
