#include "data/frm_inicio.h"

#include <string>

#include "core/programa.h"

namespace {

// The keys of the code entry, in twips inside Frame1.
constexpr int32_t kLado = 735;
constexpr int32_t kColumnas[] = {3480, 4320, 5160, 6000};
constexpr int32_t kFilas[] = {120, 960, 1800, 2640};

struct PosicionTecla {
  int16_t digito;
  int32_t fila;
  int32_t columna;
};
constexpr PosicionTecla kDigitos[] = {{7, 0, 0}, {8, 0, 1}, {9, 0, 2}, {4, 1, 0}, {5, 1, 1},
                                      {6, 1, 2}, {1, 2, 0}, {2, 2, 1}, {3, 2, 2}, {0, 3, 0}};

}  // namespace

frmInicio::frmInicio(Programa& p)
    : platform::Form(p.Pantalla(), "frmInicio"), PuertoCom(p, this, "PuertoCom") {
  Label2.SetCaption("Espere un momento ...");
  Label6.SetCaption("Modulo impresión");
  LblTitulo.SetCaption("Contraseña");
  fpBtn1.SetCaption("Cashlogic");
  fpEmer.SetCaption("Pulsar para entrar en Emergencias");
  Move(0, 0, p.Pantalla().Width(), p.Pantalla().Height());
  FrameCentrado.Move(0, 0, 9600, 7200);
  Frame1.SetContainer(&FrameCentrado);
  Frame1.Move(600, 3600, 7000, 3500);
  ColocaTeclado();
}

void frmInicio::ColocaTeclado() {
  LblTitulo.SetContainer(&Frame1);
  LblTitulo.Move(120, 120, 3000, 495);
  txtCantidad.SetContainer(&Frame1);
  txtCantidad.Move(120, 735, 3000, 495);
  for (const PosicionTecla& t : kDigitos) {
    platform::CommandButton& tecla = Numeros[t.digito];
    tecla.SetContainer(&Frame1);
    tecla.SetCaption(std::to_string(t.digito));
    tecla.Move(kColumnas[t.columna], kFilas[t.fila], kLado, kLado);
  }
  const struct {
    int16_t indice;
    const char* texto;
    int32_t fila;
    int32_t columna;
    int32_t alto;
  } mandos[] = {{0, "OK", 2, 3, 1575},
                {1, "<", 1, 3, kLado},
                {2, "Salir", 0, 3, kLado},
                {3, "-", 3, 1, kLado}};
  for (const auto& m : mandos) {
    platform::CommandButton& tecla = Aceptarr[m.indice];
    tecla.SetContainer(&Frame1);
    tecla.SetCaption(m.texto);
    tecla.Move(kColumnas[m.columna], kFilas[m.fila], kLado, m.alto);
  }
}

frmInicio& FormularioInicio::Frm() {
  if (!frm_) {
    frm_ = std::make_unique<frmInicio>(p_);
    for (const auto& acopla : acopladores) acopla(p_, *frm_);
    frm_->Load();
  }
  return *frm_;
}
