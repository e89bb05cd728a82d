/*
 * Loads the time bands and the public holidays into HorariosMemoria, rows starting at index 1. The
 * three loaders are independent and treat failure differently: CargaHorariosDescuento reports it
 * in the message list, CargaFestivos falls back to empty texts, and CargaHorarioRapidos lets it
 * reach the caller.
 */
#include "masterdata/horarios.h"

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "data/consultas.h"
#include "data/dialecto_sql.h"
#include "platform/regional.h"

namespace {

// 30 December 1899 is day zero of OLE Automation dates, so the result stands for a bare time of
// day.
platform::DateTime HoraDelDia(int hora, int minuto) {
  return platform::DateTime::FromCivil(1899, 12, 30, hora, minuto);
}

platform::DateTime LeeHora(Programa& p, const platform::Variant& valor,
                           platform::DateTime si_nulo) {
  if (valor.IsNull()) return si_nulo;
  // Going through "HH:MM" text and back reduces the stored value to hours and minutes, comparable
  // with HoraDelDia.
  return platform::Variant(FormatoHoraSql(p, valor, "HH:MM")).AsDateTime();
}

}  // namespace

void CargaHorariosDescuento(Programa& p) {
  HorariosMemoria& h = p.Parte<HorariosMemoria>();
  try {
    CierraSiAbierto(DE(p).Rs(kHorarioDes.Nombre));
    DE(p).Ejecuta(kHorarioDes, {});
    platform::Recordset& des = DE(p).Rs(kHorarioDes.Nombre);
    if (des.RecordCount() == 0) {
      // Only the flag changes; the vector keeps what it held, so the flag must be tested before
      // the list is used.
      h.HayHorarioDescuentos = false;
    } else {
      h.HorarioDescuentos.assign(static_cast<size_t>(des.RecordCount()) + 1, FranjaDescuento{});
      for (size_t i = 1; !des.Eof(); ++i, des.MoveNext()) {
        FranjaDescuento& f = h.HorarioDescuentos[i];
        f.HoraIni = des["HoraIni"].AsDateTime();
        f.HoraFin = des["HoraFin"].AsDateTime();
        f.importe = des["importe"].AsDouble();
        f.Dia = platform::CInt(des["Dia"].AsDouble());
      }
      h.HayHorarioDescuentos = true;
    }

    // Cleared before the query, so an error from here on leaves it off.
    h.HayHorarioReutiliza = false;
    CierraSiAbierto(DE(p).Rs(kReutiliza.Nombre));
    DE(p).Ejecuta(kReutiliza, {});
    platform::Recordset& reu = DE(p).Rs(kReutiliza.Nombre);
    if (reu.RecordCount() > 0) {
      h.HorarioReutilizaCaja.assign(static_cast<size_t>(reu.RecordCount()) + 1, FranjaReutiliza{});
      for (size_t i = 1; !reu.Eof(); ++i, reu.MoveNext()) {
        FranjaReutiliza& f = h.HorarioReutilizaCaja[i];
        f.HoraIni = reu["HoraIni"].AsDateTime();
        f.HoraFin = reu["HoraFin"].AsDateTime();
        f.Caja = reu["Caja"].AsText();
      }
      h.HayHorarioReutiliza = true;
    }
  } catch (const std::exception&) {
    // One handler covers both lists: a failure in the second also switches off discount bands that
    // had loaded in full.
    h.HayHorarioDescuentos = false;
    p.Nucleo().TipoMensaje = 1;
    p.Nucleo().TextoMensaje =
        "La base de datos necesita ser actualizada desde el backoffice\rHORARIO DES\rsi el error "
        "persiste avise a su distribuidor";
    AgregaMensajeLista(p);
  }
}

void CargaHorarioRapidos(Programa& p) {
  std::vector<FranjaRapidos>& rapidos = p.Parte<HorariosMemoria>().HorariosRapidos;
  platform::Recordset rs = DE(p).Connection1().Execute("select * from rapidoshorario");
  if (rs.RecordCount() > 0) {
    rapidos.assign(static_cast<size_t>(rs.RecordCount()) + 1, FranjaRapidos{});
    for (size_t i = 1; !rs.Eof(); ++i, rs.MoveNext()) {
      // A row without a code still uses up its index: with a Null in row 2 of 3, entry 2 stays at
      // its defaults and row 3 goes to entry 3.
      if (rs["Codigo"].IsNull()) continue;
      FranjaRapidos& f = rapidos[i];
      f.Codigo = rs["Codigo"].AsText();
      f.HoraIni = LeeHora(p, rs["HoraIni"], HoraDelDia(0, 0));
      f.HoraFin = LeeHora(p, rs["HoraFin"], HoraDelDia(23, 59));
    }
  } else {
    // Without rows, a single band with code "T" covers 00:00 to 23:59.
    rapidos.assign(2, FranjaRapidos{});
    rapidos[1] = FranjaRapidos{HoraDelDia(0, 0), HoraDelDia(23, 59), "T"};
  }
  rs.Close();
}

void CargaFestivos(Programa& p) {
  std::vector<std::string>& festivas = p.Parte<HorariosMemoria>().FechasFestivas;
  try {
    platform::Recordset rs = DE(p).Connection1().Execute("select * from festivos ");
    if (rs.RecordCount() > 0) {
      festivas.assign(static_cast<size_t>(rs.RecordCount()) + 1, std::string());
      for (size_t i = 1; !rs.Eof(); ++i, rs.MoveNext()) {
        const platform::Variant& fecha = rs["Fecha"];
        // The list holds text, so a real date is formatted first; a column of another type is
        // taken as it reads.
        festivas[i] = fecha.type() == platform::VariantType::kDate
                          ? platform::GeneralDate(fecha.AsDateTime())
                          : fecha.AsText();
      }
    } else {
      // An empty table still gives an entry 1, as the failure path does.
      festivas = {std::string(), "1/1/1973"};
    }
  } catch (const std::exception&) {
    festivas = {std::string(), std::string()};
  }
}
