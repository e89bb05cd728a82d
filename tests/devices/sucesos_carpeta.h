#ifndef ZOV_TESTS_DEVICES_SUCESOS_CARPETA_H_
#define ZOV_TESTS_DEVICES_SUCESOS_CARPETA_H_

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "comun/sucesos_inotify.h"

// What each file name of the folder `carpeta` went through while `accion`
// ran, in order: created, modified, closed after writing, moved into
// place (inotify's masks), as a device program watching it would see it.
inline std::map<std::string, std::vector<uint32_t>> SucesosCarpeta(
    const std::string& carpeta, const std::function<void()>& accion) {
  std::map<std::string, std::vector<uint32_t>> sucesos;
  const int vigia = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(vigia, 0);
  if (vigia < 0) return sucesos;
  EXPECT_GE(::inotify_add_watch(vigia, carpeta.c_str(),
                                IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO),
            0);
  accion();
  LeeSucesosInotify(vigia, [&sucesos](const inotify_event& e) {
    if (e.len > 0) sucesos[e.name].push_back(e.mask & ~IN_ISDIR);
  });
  ::close(vigia);
  return sucesos;
}

#endif  // ZOV_TESTS_DEVICES_SUCESOS_CARPETA_H_
