/*
 * Records till movements, tips and session rows by pairing a stored command with converted
 * parameters and running it through the data environment. A movement is first compared with the
 * newest one of the open day, so the same entry made twice in a row is stored once. Values meet
 * their columns by position alone, so a command's column list and its parameter list have to
 * change together.
 */
#include "data/registros_caja.h"

#include <string>

#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/registros_valores.h"

namespace {

using enum ConversionSql;

ComandoAlmacenado AñadeMovCaja() {
  return {"AñadeMovCaja",
          "INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Fecha, Hora, Responsable) "
          "VALUES (?, ?, ?, ?, ?, ?, ?,?)",
          1};
}

ComandoAlmacenado AñadeBote() {
  return {"AñadeBote",
          "INSERT INTO Bote (Fecha, FormaPago, Hora, Importe, NCaja, Responsable, Z) VALUES "
          "(?,?,?,?,?,?,?)",
          1};
}

ComandoAlmacenado CrearSesion() {
  return {"CrearSesion",
          "INSERT INTO EstadoSesion (Estado, FechaCierre, FechaInicio, Ncaja, UltimaApertura) "
          "VALUES (?,?,?,?,?)",
          1};
}

}  // namespace

bool EsMovimientoRepetido(Programa& p, const platform::Variant& z, const platform::Variant& tmovimi,
                          const platform::Variant& ncaja, const platform::Variant& importe,
                          const platform::Variant& entrada, const platform::Variant& fecha,
                          const platform::Variant& hora, const platform::Variant& responsable) {
  // Newest first, since just the first row is compared: after movements of 20 and then 5, another
  // 20 is not a repeat. `z`, `entrada`, `fecha` and `hora` take no part in the comparison and
  // serve the log text.
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT Concepto, Importe FROM MovCaja WHERE Z = 0 AND NCaja = ? AND Responsable = ? "
      "ORDER BY Fecha DESC, Hora DESC",
      {TextoArgumento(ncaja), TextoArgumento(responsable)});
  if (rs.RecordCount() == 0) return false;
  const platform::Variant& concepto = rs["Concepto"];
  const platform::Variant& importe_guardado = rs["Importe"];
  // Tested before the conversions below, which raise on Null. A stored row with either value
  // missing counts as different, so the new movement is written.
  if (concepto.IsNull() || importe_guardado.IsNull()) return false;
  if (TextoArgumento(concepto) != TextoArgumento(tmovimi)) return false;
  // Compared as numbers because the two sides may be held differently: a stored 12.5 equals the
  // text "12,50", though their texts differ.
  if (NumeroArgumento(importe_guardado) != NumeroArgumento(importe)) return false;
  EscribeLog(p, "Movimiento repetido ");
  std::string valores;
  for (const platform::Variant* v :
       {&z, &tmovimi, &ncaja, &importe, &entrada, &fecha, &hora, &responsable}) {
    if (!valores.empty()) valores += " ";
    valores += TextoArgumento(*v);
  }
  EscribeLog(p, valores);
  return true;
}

void GrabarMovimientoCaja(Programa& p, const platform::Variant& z, const platform::Variant& tmovimi,
                          const platform::Variant& ncaja, const platform::Variant& importe,
                          const platform::Variant& entrada, const platform::Variant& fecha,
                          const platform::Variant& hora, const platform::Variant& responsable) {
  // A repeat ends here without an error or a result, so the caller cannot tell it from a movement
  // that was stored.
  if (EsMovimientoRepetido(p, z, tmovimi, ncaja, importe, entrada, fecha, hora, responsable)) {
    return;
  }
  DE(p).Ejecuta(AñadeMovCaja(), ParametrosRegistro(p, {{z},
                                                       {tmovimi},
                                                       {ncaja},
                                                       {importe, Numero},
                                                       {entrada, Booleano},
                                                       {fecha},
                                                       {hora},
                                                       {responsable}}));
}

void GrabarBote(Programa& p, const platform::Variant& fecha, const platform::Variant& forma_pago,
                const platform::Variant& hora, const platform::Variant& importe,
                const platform::Variant& ncaja, const platform::Variant& responsable,
                const platform::Variant& z) {
  // The order is the one of AñadeBote, with Fecha first and Z last, unlike AñadeMovCaja, which
  // starts with Z.
  DE(p).Ejecuta(
      AñadeBote(),
      ParametrosRegistro(
          p, {{fecha}, {forma_pago}, {hora}, {importe, Numero}, {ncaja}, {responsable}, {z}}));
}

void CrearEstadoSesion(Programa& p, const platform::Variant& estado,
                       const platform::Variant& fecha_cierre, const platform::Variant& fecha_inicio,
                       const platform::Variant& ncaja, const platform::Variant& ultima_apertura) {
  // `estado` is a flag: true becomes the text "-1", which Access gets as it is and SQL Server gets
  // through AdaptarSql.
  DE(p).Ejecuta(
      CrearSesion(),
      ParametrosRegistro(
          p, {{estado, Booleano}, {fecha_cierre}, {fecha_inicio}, {ncaja}, {ultima_apertura}}));
}
