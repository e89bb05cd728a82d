/*
 * Assembles the start form: its handlers are attached first, and loading the form then fires
 * OnLoad, which runs the whole start inside CargadorInicio. Events of the keypad and buttons pass
 * through one wrapper that logs their errors.
 */
#include "startup/inicio.h"

#include <memory>

#include "core/errores.h"
#include "core/programa.h"
#include "startup/inicio_acceso.h"
#include "startup/inicio_botones.h"

void ProgresoInicio::MuestraEstado(const std::string& texto) {
  frm_.Label1.SetCaption(texto);
  frm_.Label1.Refresh();
}

CargadorInicio::CargadorInicio(Programa& p, frmInicio& frm, TecladoInicio& teclado)
    : p_(p), frm_(frm), teclado_(teclado) {
  frm_.OnLoad = [this] { Form_Load(); };
}

void CargadorInicio::Form_Resize() {
  platform::Frame& centrado = frm_.FrameCentrado;
  // A form 12000 wide with a frame of 9000 gives a Left of 1500; a wider frame gives a negative
  // one.
  centrado.SetLeft(static_cast<int32_t>((frm_.ScaleWidth() - centrado.Width()) / 2));
  centrado.SetTop(static_cast<int32_t>((frm_.ScaleHeight() - centrado.Height()) / 2));
}

void AcoplaInicio(Programa& p, frmInicio& frm) {
  frm.Attach(std::make_unique<ProgresoInicio>(frm));
  // Attached before the loader, which keeps a reference to it.
  TecladoInicio& teclado = frm.Attach(std::make_unique<TecladoInicio>(p, frm));
  frm.Attach(std::make_unique<BotonesInicio>(p, frm));
  frm.Attach(std::make_unique<CargadorInicio>(p, frm, teclado));
}

void AtiendeInicio(Programa& p, const char* control, const std::function<void()>& manejador) {
  ConRegistro(p, std::string("frmInicio ") + control + ": ", manejador);
}

void ArrancaPrograma(Programa& p) { p.Parte<FormularioInicio>().Frm(); }
