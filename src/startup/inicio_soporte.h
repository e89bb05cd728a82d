#ifndef ZOV_STARTUP_INICIO_SOPORTE_H_
#define ZOV_STARTUP_INICIO_SOPORTE_H_

#include <functional>
#include <memory>

#include "platform/forms.h"

class Programa;

// The remote-support launcher as the start form knows it: a window shown
// modally. The communications subsystem derives the real launcher from it
// and installs its factory; until then it is an empty window that the user
// closes.
class Form1 : public platform::Form {
 public:
  explicit Form1(Programa& p);

 protected:
  Programa& p_;
};

// The launcher of one program, created on first reference.
struct VentanaSoporte {
  explicit VentanaSoporte(Programa& p) : p_(p) {}

  Form1& Frm();
  // Makes the real launcher; set by the communications subsystem.
  std::function<std::unique_ptr<Form1>(Programa&)> fabrica;

 private:
  Programa& p_;
  std::unique_ptr<Form1> frm_;
};

#endif  // ZOV_STARTUP_INICIO_SOPORTE_H_
