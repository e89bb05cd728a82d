#ifndef ZOV_TESTS_COMUN_SESION_QUE_CEDE_H_
#define ZOV_TESTS_COMUN_SESION_QUE_CEDE_H_

#include <functional>
#include <memory>
#include <utility>

#include "platform/database.h"

// A session that lets `antes` run once right before it opens its next
// transaction: what another till does meanwhile, between this till's
// reading of a row and its use of it.
class SesionQueCede final : public platform::DatabaseSessionWrapper {
 public:
  SesionQueCede(std::unique_ptr<platform::DatabaseSession> real, std::function<void()>& antes)
      : platform::DatabaseSessionWrapper(std::move(real)), antes_(antes) {}
  void BeginTransaction() override {
    if (antes_) {
      std::function<void()> ahora = std::move(antes_);
      antes_ = nullptr;
      ahora();
    }
    platform::DatabaseSessionWrapper::BeginTransaction();
  }

 private:
  std::function<void()>& antes_;
};

#endif  // ZOV_TESTS_COMUN_SESION_QUE_CEDE_H_
