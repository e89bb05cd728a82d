/*
 * Gathers a job's writes in memory until Close passes them on whole.
 */
#include "platform/raw_spooler.h"

#include <stdexcept>

namespace platform {

void BufferedRawJob::Write(std::string_view bytes) {
  if (closed_) throw std::logic_error("raw job written after its close");
  bytes_.append(bytes);
}

int32_t BufferedRawJob::Close() {
  if (closed_) throw std::logic_error("raw job closed twice");
  // Set first, so a failed Send cannot be repeated.
  closed_ = true;
  return Send(bytes_);
}

}  // namespace platform
