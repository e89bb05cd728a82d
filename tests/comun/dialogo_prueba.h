#ifndef ZOV_TESTS_COMUN_DIALOGO_PRUEBA_H_
#define ZOV_TESTS_COMUN_DIALOGO_PRUEBA_H_

#include <functional>
#include <memory>
#include <string>

#include "core/dialogos.h"
#include "core/programa.h"
#include "platform/form.h"
#include "platform/screen.h"

// A dialog of another program of the suite, stood in for by a test.
class DialogoPrueba final : public platform::Form {
 public:
  DialogoPrueba(Programa& q, const std::string& nombre) : platform::Form(q.Pantalla(), nombre) {}
};

// Registers the stand-in under `nombre` with the dialog host; each time it
// is shown, the scripted user runs `hace` and closes it.
inline void GuionDialogo(Programa& p, const std::string& nombre, std::function<void()> hace) {
  p.Parte<AnfitrionDialogos>().Sustituye(
      nombre, [nombre](Programa& q) { return std::make_unique<DialogoPrueba>(q, nombre); });
  p.Pantalla().user().Whenever(nombre, [hace](platform::Form& f) {
    hace();
    f.Unload();
  });
}

#endif  // ZOV_TESTS_COMUN_DIALOGO_PRUEBA_H_
