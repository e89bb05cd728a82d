#ifndef ZOV_DATA_SESION_VENTA_H_
#define ZOV_DATA_SESION_VENTA_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/mesa_en_curso.h"

class Programa;

// The sales session, p.Parte<SesionVenta>(), in three parts: the table on
// the screen (a MesaEnCurso: its header and lines), the line being entered
// and the window's sales state. Every sales road of the screen reads and
// writes it; the print station's orders work on tables of their own
// (data/mesa_en_curso.h) and never on it. It lives for the whole run; the
// main window's load resets the current table.

// The line being entered: what the article entry takes for it, turned into
// one LineaPedido by the line writer together with the entry boxes' texts.
// Anyone reads it; only the operations below write it, each named for the
// change it makes.
class LineaEnCurso {
 public:
  // The modifier codes, entries 1 to 5 (entry 0 is unused); 0 for none.
  using Calificadores = std::array<int16_t, 6>;

  // --- Reading -----------------------------------------------------------
  const std::string& TipoArticuloActual() const { return tipo_articulo_; }
  // "#"-separated preparation place codes; "0" for none.
  const std::string& LugarPreparacionActual() const { return lugar_preparacion_; }
  const std::string& FamiliaActual() const { return familia_; }
  const std::string& DescripcionTactilActual() const { return descripcion_tactil_; }
  int32_t PuntosActual() const { return puntos_; }
  double IvaArticuloActual() const { return iva_articulo_; }
  // The modifier codes waiting for the line.
  const Calificadores& CalificadoresPendientes() const { return pendientes_; }
  // The modifier codes handed back by the modifiers dialog and the line
  // editor, and filled before the line editor opens.
  const Calificadores& CalificadoresElegidos() const { return elegidos_; }
  // The waiter of the line, when it is not the table's (OperadorMesa): an
  // article entered for several operators writes one line for each of
  // them. The entry for several operators sets it for each line and takes
  // it away at its end; the table's waiter is never changed for it.
  const std::optional<std::string>& OperadorLineaActual() const { return operador_linea_; }

  // --- Writing -----------------------------------------------------------
  // An article taken into the line: its type and VAT rate.
  void ArticuloTomado(const std::string& tipo, double iva) {
    tipo_articulo_ = tipo;
    iva_articulo_ = iva;
  }
  // The line takes a type of its own: a combination's component's, a
  // menu's ("W", "P"), a clicked line's for the line editor.
  void TipoDeLinea(const std::string& tipo) { tipo_articulo_ = tipo; }
  // The points the line earns.
  void PuntosDeLinea(int32_t puntos) { puntos_ = puntos; }
  // The line's touch description.
  void DescripcionDeLinea(const std::string& descripcion) { descripcion_tactil_ = descripcion; }
  // Where the line is prepared ("" for none becomes "0") and its family.
  void PreparacionYFamilia(const std::string& lugar, const std::string& familia) {
    lugar_preparacion_ = lugar.empty() ? "0" : lugar;
    familia_ = familia;
  }
  // The modifiers chosen, codes 1 to 5 in order ({} for none).
  void EligeCalificadores(const std::array<int16_t, 5>& codigos) {
    for (size_t i = 0; i < codigos.size(); ++i) elegidos_[i + 1] = codigos[i];
  }
  // The modifiers chosen wait for the line.
  void EsperanCalificadoresElegidos() { pendientes_ = elegidos_; }
  // The line written or its entry cleared: no modifier waits.
  void SinCalificadoresPendientes() { pendientes_.fill(0); }
  // The line is another waiter's than the table's, or the table's again.
  void OperadorDeLinea(const std::string& operador) { operador_linea_ = operador; }
  void SinOperadorDeLinea() { operador_linea_.reset(); }

 private:
  std::string tipo_articulo_;
  std::string lugar_preparacion_;
  std::string familia_;
  std::string descripcion_tactil_;
  Calificadores pendientes_{};
  int32_t puntos_ = 0;
  double iva_articulo_ = 0;
  Calificadores elegidos_{};
  std::optional<std::string> operador_linea_;
};

// A course group: its code, description and colour (a colour number as
// decimal text).
struct GrupoPlatos {
  std::string Codigo;
  std::string Descripcion;
  std::string Color;
};

// The window's sales state, kept across tables. Anyone reads it; only the
// operations below write it, each named for the change it makes.
struct EstadoVentas {
  // --- Reading -----------------------------------------------------------
  // Course-group entry is on for new lines; cleared when a table is opened.
  bool GrupoPlatosActivo() const { return grupo_activo_; }
  // The course group new lines take while it is on.
  const GrupoPlatos& Grupo() const { return grupo_; }
  const std::string& GrupoActual() const { return grupo_.Codigo; }
  const std::string& DescripcionGrupoActual() const { return grupo_.Descripcion; }
  const std::string& ColorGrupoActual() const { return grupo_.Color; }
  // The table-plan key is on.
  bool TeclaPlanoActiva() const { return tecla_plano_; }
  // Ticks of the main window's housekeeping timer Timer1.
  int32_t ContadorCiclosTimer1() const { return ciclos_timer1_; }
  // The tariff number chosen by hand; 1 at start.
  uint8_t TarifaElegida() const { return tarifa_; }
  // The sales VAT rate in percent, copied from IvaVenta by the load.
  double PorcentajeIvaVenta() const { return iva_venta_; }
  // The code box and the new-article road: the family whose article keys
  // are shown ("" when none is); the code came from the new-article key,
  // so the new-article form is wanted; the trimmed code handed to that
  // form; the form is open from the code box.
  const std::string& FamiliaSeleccionada() const { return familia_mostrada_; }
  bool NuevoArticuloPulsado() const { return nuevo_pulsado_; }
  const std::string& UltimoCodigoTecleado() const { return codigo_tecleado_; }
  bool CreandoArticuloNuevo() const { return creando_articulo_; }
  // The touch keyboard: the family key (0 to 29) pressed last, pressed
  // again after an article was edited from its key; several operators were
  // chosen, so the next article key is entered once for each of them.
  int16_t FamiliaPulsada() const { return familia_pulsada_; }
  bool VariosOperadores() const { return varios_operadores_; }
  // Deletions granted by an accepted drawer code, until the next operator
  // or table change.
  bool BorradoConcedido() const { return borrado_concedido_; }

  // --- Writing -----------------------------------------------------------
  // Course-group entry switched on or off.
  void ActivaGrupoPlatos(bool activo) { grupo_activo_ = activo; }
  // The course group new lines take ({} for none).
  void EligeGrupo(const GrupoPlatos& grupo) { grupo_ = grupo; }
  // A line handed to the line editor: its group's code, the description
  // and colour kept.
  void GrupoDeLinea(const std::string& codigo) { grupo_.Codigo = codigo; }
  // The table-plan key switched on or off.
  void ActivaTeclaPlano(bool activa) { tecla_plano_ = activa; }
  // A tick of Timer1; the count started again.
  void CuentaCicloTimer1() { ++ciclos_timer1_; }
  void ReiniciaCiclosTimer1() { ciclos_timer1_ = 0; }
  // A tariff chosen.
  void EligeTarifa(uint8_t tarifa) { tarifa_ = tarifa; }
  // The sales VAT rate taken from the settings.
  void IvaDeVenta(double porcentaje) { iva_venta_ = porcentaje; }
  // The family whose article keys are shown ("" for none); the family key
  // pressed.
  void MuestraFamilia(const std::string& codigo) { familia_mostrada_ = codigo; }
  void PulsaFamilia(int16_t tecla) { familia_pulsada_ = tecla; }
  // The new-article key's press begun or ended.
  void PulsaNuevoArticulo(bool pulsado) { nuevo_pulsado_ = pulsado; }
  // The code typed for the new-article form; the form opened from the code
  // box with that code, and closed.
  void CodigoTecleado(const std::string& codigo) { codigo_tecleado_ = codigo; }
  void EmpiezaArticuloNuevo(const std::string& codigo) {
    creando_articulo_ = true;
    codigo_tecleado_ = codigo;
  }
  void AcabaArticuloNuevo() { creando_articulo_ = false; }
  // Several operators chosen for the next article key, or no longer.
  void EligeVariosOperadores(bool varios) { varios_operadores_ = varios; }
  // A drawer code's deletions granted, or ended by an operator or table
  // change.
  void ConcedeBorrado() { borrado_concedido_ = true; }
  void RetiraBorrado() { borrado_concedido_ = false; }

 private:
  bool grupo_activo_ = false;
  GrupoPlatos grupo_;
  bool tecla_plano_ = false;
  int32_t ciclos_timer1_ = 0;
  uint8_t tarifa_ = 1;
  double iva_venta_ = 0;
  std::string familia_mostrada_;
  bool nuevo_pulsado_ = false;
  std::string codigo_tecleado_;
  bool creando_articulo_ = false;
  int16_t familia_pulsada_ = 0;
  bool varios_operadores_ = false;
  bool borrado_concedido_ = false;
};

struct SesionVenta : MesaEnCurso, LineaEnCurso, EstadoVentas {
  explicit SesionVenta(Programa&) {}
  SesionVenta(const SesionVenta&) = delete;
  SesionVenta& operator=(const SesionVenta&) = delete;
};

// QuitaLineasTipoI (data/mesa_en_curso.h) of the screen's table.
bool QuitaLineasTipoI(Programa& p);

// Whether `m` is the screen's table (its session's), which its window
// shows: a road of another table at work leaves the window alone.
bool EsMesaDePantalla(Programa& p, const MesaEnCurso& m);

#endif  // ZOV_DATA_SESION_VENTA_H_
