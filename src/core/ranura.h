#ifndef ZOV_CORE_RANURA_H_
#define ZOV_CORE_RANURA_H_

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A door through which an earlier folder calls a subsystem built after it.
// The slot is built with the answer of an installation without that
// subsystem, written once beside its declaration, so a caller never asks
// whether it is filled. The subsystem's install function fills it once,
// under its folder's name; a second fill is a fault of the wiring. Only a
// test replaces a filled slot, through the call that says so.
class RanuraBase {
 public:
  RanuraBase(const char* nombre, const char* pendiente) : nombre_(nombre), pendiente_(pendiente) {}
  RanuraBase(const RanuraBase&) = delete;
  RanuraBase& operator=(const RanuraBase&) = delete;

  // The slot's name, as the callers know the service.
  const char* Nombre() const { return nombre_; }
  // The subsystem that fills it, while it is not built.
  const char* Pendiente() const { return pendiente_; }
  bool Llenada() const { return !llenada_por_.empty(); }
  // The folder that filled it; empty while it is not filled.
  const std::string& LlenadaPor() const { return llenada_por_; }

 protected:
  void Marca(const std::string& carpeta) {
    if (carpeta.empty())
      throw std::logic_error(std::string("slot ") + nombre_ + ": no folder named");
    if (Llenada()) {
      throw std::logic_error(std::string("slot ") + nombre_ + " filled by " + llenada_por_ +
                             ", then by " + carpeta);
    }
    llenada_por_ = carpeta;
  }

 private:
  const char* nombre_;
  const char* pendiente_;
  std::string llenada_por_;
};

template <class F>
class Ranura;

template <class R, class... A>
class Ranura<R(A...)> : public RanuraBase {
 public:
  using Servicio = std::function<R(A...)>;

  // `sin_servicio` answers while the slot is empty.
  Ranura(const char* nombre, const char* pendiente, Servicio sin_servicio)
      : RanuraBase(nombre, pendiente), sin_servicio_(std::move(sin_servicio)) {
    if (!sin_servicio_) throw std::logic_error(std::string("slot ") + nombre + ": no answer");
  }

  // The subsystem's service, once, by the folder that implements it.
  void Llena(const std::string& carpeta, Servicio servicio) {
    if (!servicio) throw std::logic_error(std::string("slot ") + Nombre() + ": empty service");
    Marca(carpeta);
    servicio_ = std::move(servicio);
  }

  // A test's own service in place of whatever the slot holds; an empty one
  // makes the slot answer as without the service.
  void ReemplazaEnPrueba(Servicio servicio) { servicio_ = std::move(servicio); }

  // A service answers, the filled one or a test's: a caller that must not
  // start what only the service can finish asks this first.
  bool HayServicio() const { return static_cast<bool>(servicio_); }

  R operator()(A... argumentos) const {
    const Servicio& s = servicio_ ? servicio_ : sin_servicio_;
    return s(std::forward<A>(argumentos)...);
  }

 private:
  Servicio sin_servicio_;
  Servicio servicio_;
};

// The answer of a slot whose empty form does nothing.
struct NadaQueHacer {
  template <class... T>
  void operator()(T&&...) const {}
};

// Runs a plain std::function slot with its arguments when it is filled.
template <class F, class... A>
void SiHay(const F& servicio, A&&... argumentos) {
  if (servicio) servicio(std::forward<A>(argumentos)...);
}

// The slots of a port, for the installation's check that every slot is
// filled or waits for a subsystem still to come.
using RanurasPuerto = std::vector<const RanuraBase*>;

#endif  // ZOV_CORE_RANURA_H_
