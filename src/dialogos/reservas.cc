#include "dialogos/reservas.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/errores.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "data/consultas.h"
#include "dialogos/letra.h"
#include "platform/database.h"
#include "platform/regional_dates.h"
#include "platform/variant.h"

namespace {

constexpr char kRegistroReservas[] = "FrmReservas ";
constexpr int32_t kFondoReservas = 0x404040;
constexpr int32_t kBlancoReservas = 0xFFFFFF;

}  // namespace

FrmReservas::FrmReservas(Programa& p) : platform::Form(p.Pantalla(), "FrmReservas"), p_(p) {
  // Room below the list for the title bar a viewer draws.
  Move(0, 0, 6000, 7200);
  SetCaption("Reservas");
  SetBackColor(kFondoReservas);
  LblTitulo.Move(240, 240, 5520, 495);
  LblTitulo.SetCaption("Reservas de hoy sin avisar");
  LblTitulo.SetBackColor(kFondoReservas);
  LblTitulo.SetForeColor(kBlancoReservas);
  LetraNegrita(LblTitulo, 14);
  LstReservas.Move(240, 840, 5520, 4440);
  LetraNegrita(LstReservas, 14);
  LblAviso.Move(240, 5400, 5520, 495);
  LblAviso.SetBackColor(kFondoReservas);
  LblAviso.SetForeColor(kBlancoReservas);
  LetraNegrita(LblAviso, 12);
  CmdCerrar.Move(3360, 5880, 2400, 840);
  CmdCerrar.SetCaption("Cerrar");
  LetraNegrita(CmdCerrar, 14);
  CmdCerrar.Click = [this] { Unload(); };
}

void FrmReservas::Form_Load() {
  RedondeaFormulario(*this, 25);
  LstReservas.Clear();
  LblAviso.SetCaption("");
  if (!ConRegistro(p_, kRegistroReservas, [this] { LeeReservas(); })) {
    LstReservas.Clear();
    LblAviso.SetCaption("No se pueden leer las reservas");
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
  std::stable_sort(reservas.begin(), reservas.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [hora, numero] : reservas) LstReservas.AddItem(hora + "  Reserva " + numero);
}
