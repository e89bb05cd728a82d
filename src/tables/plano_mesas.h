#ifndef ZOV_TABLES_PLANO_MESAS_H_
#define ZOV_TABLES_PLANO_MESAS_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;

// Back to the table plan: the key CmdPlaning leaves the current table for
// the plan, where the operator picks the next one.

// The three table plans, which belong to other programs of the suite: by
// table number (PlaningNumero), graphic (PlaningGrafico) or the list.
// Given the current table's code in ValorIntroducido, each is expected to
// leave the chosen code there and Cancelado off, or Cancelado on when the
// choice was abandoned.
inline constexpr char kPlanoNumero[] = "FrmPlaningNumero";
inline constexpr char kPlanoGrafico[] = "FrmPlaningGrafico";
inline constexpr char kPlanoLista[] = "FrmPlaningLista";

// The plan the settings choose: by number with PlaningNumero, else the
// graphic one with PlaningGrafico, else the list.
const char* PlanoMesasElegido(Programa& p);

// What the plan key logs an error with.
inline constexpr char kRegistroPlaning[] = "Error pulsar planing ";

// Shows the plan the settings choose, modally, after the mouse pointer
// became the hourglass (it is left so), with ValorIntroducido preset to
// `mesa` and Cancelado on, so a plan that answers nothing has chosen
// nothing. True when the plan chose: `mesa` then holds the chosen code.
// False when it was abandoned or could not be shown (logged as `registro`
// and the description): `mesa` is left alone.
bool EligeMesaPlano(Programa& p, std::string& mesa, const std::string& registro = kRegistroPlaning);

// The plan key's click; nothing when the main window has no PlanoMesas.
// Also the slot PuertoMesas::CmdPlaning.
void CmdPlaning_Click(Programa& p);

// The plan key's handler: connects the Click of CmdPlaning and keeps the
// window's alternate-table mode of hospital and hairdresser installations.
class PlanoMesas final : public platform::FormHandler {
 public:
  static constexpr char kPideClave[] =
      "Introduzca la clave de Administrador o usuario Avanzado para ABRIR MESAS";
  // The key buffer that, after a table was chosen, asks for the operator.
  static constexpr char kSecuenciaOperador[] = "hokdpo yte rdkyj";
  // The plan key's text colour in hairdresser mode on the alternate table,
  // and off it.
  static constexpr int32_t kColorAlterna = -20;
  static constexpr int32_t kColorNormal = 0;

  PlanoMesas(Programa& p, FrmVentasTactilSuper& frm);

  // In order: the customer-orders table (PedidosActivos, MesaActual the
  // PedidosMesa) sent to the kitchen (CmdCocina_Click); Autococina; an
  // empty table (TavaciaMesa) closed; the re-identification check, which
  // ends the click when it fires. With ClaveAbrirMesa on, an advanced
  // user's code is asked (FrmClave), emptied from ValorIntroducido once
  // checked; a cancelled entry or a code of no advanced user ends the click
  // there. Then the printed and changed table marked modified, and the
  // next table: in hospital or hairdresser mode (EsHospital, EsPeluqueria)
  // the other of the tables "1" and "0" (the first click after the window
  // was made gives "1"), the hairdresser's key coloured kColorAlterna on
  // "1" and kColorNormal on "0"; otherwise the one chosen on the plan
  // (EligeMesaPlano). A choice becomes MesaCambio and current (cambiomesa),
  // after the operator change with parking (CambiaOperadorAparcando) when
  // Salvapantallas is below 30 and the till has been idle over 4 ticks;
  // with kSecuenciaOperador in the key buffer, the buffer is emptied and
  // the operator asked. A chosen or abandoned plan enables TmrTarifa. Every
  // way out but the fired check puts the mouse pointer back to the default.
  // An error ends the click, logged as kRegistroPlaning and its
  // description, the table and pointer as they were then.
  void CmdPlaning_Click();

 private:
  void Planing();

  Programa& p_;
  FrmVentasTactilSuper& frm_;
  // Each hospital or hairdresser click turns it; off when the window is
  // made.
  bool ModoMesaAlterna = false;
};

#endif  // ZOV_TABLES_PLANO_MESAS_H_
