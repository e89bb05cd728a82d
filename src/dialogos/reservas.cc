/*
 * Fills a list with today's pending reservations when the window loads. Form_Load runs LeeReservas
 * inside ConRegistro and uses LblAviso to tell a failed read from an empty day. LeeReservas
 * gathers and sorts the rows before it touches the list.
 */
#include "dialogos/reservas.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/disposicion_tactil.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "data/consultas.h"
#include "platform/database.h"
#include "platform/regional_dates.h"
#include "platform/variant.h"

namespace t = teclas_tactiles;

namespace {

constexpr char kRegistroReservas[] = "FrmReservas ";

}  // namespace

FrmReservas::FrmReservas(Programa& p) : platform::Form(p.Pantalla(), "FrmReservas"), p_(p) {
  // Room below the list for the title bar a viewer draws.
  t::Formulario(*this, 6000, 7200, "Reservas");
  LblTitulo.Move(240, 240, 5520, 495);
  LblTitulo.SetCaption("Reservas de hoy sin avisar");
  t::Rotulo(LblTitulo, 14);
  LstReservas.Move(240, 840, 5520, 4440);
  t::Letra(LstReservas, 14);
  LblAviso.Move(240, 5400, 5520, 495);
  t::Rotulo(LblAviso, 12);
  // The right edge, 3360 + 2400 = 5760, lines up with that of the list, 240 + 5520.
  CmdCerrar.Move(3360, 5880, 2400, 840);
  CmdCerrar.SetCaption("Cerrar");
  t::Letra(CmdCerrar, 14);
  CmdCerrar.Click = [this] { Unload(); };
}

void FrmReservas::Form_Load() {
  RedondeaFormulario(*this, 25);
  LstReservas.Clear();
  LblAviso.SetCaption("");
  if (!ConRegistro(p_, kRegistroReservas, [this] { LeeReservas(); })) {
    LstReservas.Clear();
    LblAviso.SetCaption("No se pueden leer las reservas");
    // Returns here so that the empty list is not also reported as "No hay reservas".
    return;
  }
  if (LstReservas.ListCount() == 0) LblAviso.SetCaption("No hay reservas");
}

void FrmReservas::LeeReservas() {
  platform::Recordset rs = ReservasDeHoy(p_);
  std::vector<std::pair<std::string, std::string>> reservas;
  for (; !rs.Eof(); rs.MoveNext()) {
    const platform::Variant& hora = rs["hora"];
    const platform::Variant& numero = rs["NRESERVA"];
    reservas.emplace_back(hora.IsNull() ? "" : platform::FormatDate(hora.AsDateTime(), "hh:mm"),
                          numero.IsNull() ? "" : numero.AsText());
  }
  // Times compare as text, which works because hours and minutes have two digits: "09:30" sorts
  // before "13:00". A null time is "" and comes first; the stable sort keeps equal times in the
  // order they were read.
  std::stable_sort(reservas.begin(), reservas.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [hora, numero] : reservas) LstReservas.AddItem(hora + "  Reserva " + numero);
}
