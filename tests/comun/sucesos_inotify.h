#ifndef ZOV_TESTS_COMUN_SUCESOS_INOTIFY_H_
#define ZOV_TESTS_COMUN_SUCESOS_INOTIFY_H_

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <functional>

// Hands `cada` every event waiting on the non-blocking inotify
// descriptor `fd`, in order.
inline void LeeSucesosInotify(int fd, const std::function<void(const inotify_event&)>& cada) {
  alignas(inotify_event) char bloque[8192];
  for (ssize_t n; (n = ::read(fd, bloque, sizeof bloque)) > 0;) {
    for (ssize_t i = 0; i < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(bloque + i);
      cada(*e);
      i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
}

// Reads `fd`'s events through `cada` as they come until `hecho` holds
// (true) or `plazo` is up (false).
inline bool EsperaSucesosInotify(int fd, const std::function<bool()>& hecho,
                                 std::chrono::milliseconds plazo,
                                 const std::function<void(const inotify_event&)>& cada) {
  const auto limite = std::chrono::steady_clock::now() + plazo;
  for (;;) {
    if (hecho()) return true;
    const auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(
                           limite - std::chrono::steady_clock::now())
                           .count();
    if (falta < 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(falta) + 1) > 0) LeeSucesosInotify(fd, cada);
  }
}

#endif  // ZOV_TESTS_COMUN_SUCESOS_INOTIFY_H_
