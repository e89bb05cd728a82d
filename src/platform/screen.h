#ifndef ZOV_PLATFORM_SCREEN_H_
#define ZOV_PLATFORM_SCREEN_H_

#include "platform/event_loop.h"

namespace platform {

// The forms host: loaded forms, the active form, the mouse pointer, modal
// show. (Being filled in.)
class Screen {
 public:
  explicit Screen(EventLoop& loop) : loop_(loop) {}
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  EventLoop& loop() { return loop_; }

 private:
  EventLoop& loop_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_SCREEN_H_
