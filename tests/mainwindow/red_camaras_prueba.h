#ifndef ZOV_TESTS_MAINWINDOW_RED_CAMARAS_PRUEBA_H_
#define ZOV_TESTS_MAINWINDOW_RED_CAMARAS_PRUEBA_H_

#include <memory>
#include <string>
#include <utility>

#include "platform/net.h"

// A network whose every TCP link is the CCTV recorder: what the till sends
// over any link lands in `recibido`, in order.
class RedCamaras final : public platform::Network {
 public:
  std::shared_ptr<std::string> recibido = std::make_shared<std::string>();

  bool Startup() override { return true; }
  void Cleanup() override {}
  std::string ResolveIPv4(const std::string& host) override { return host; }
  platform::PingReply Ping(const std::string&, const std::string&, int) override {
    return platform::PingReply{};
  }
  std::unique_ptr<platform::TcpStream> Connect(const std::string&, int, int) override {
    return std::make_unique<Enlace>(recibido);
  }

 private:
  class Enlace final : public platform::TcpStream {
   public:
    explicit Enlace(std::shared_ptr<std::string> destino) : destino_(std::move(destino)) {}
    void Send(const std::string& bytes) override { *destino_ += bytes; }

   private:
    std::shared_ptr<std::string> destino_;
  };
};

#endif  // ZOV_TESTS_MAINWINDOW_RED_CAMARAS_PRUEBA_H_
