/*
 * Hands out one stored access code per call; the deletion is the claim on a row, so two tills that
 * read the same one cannot both give it.
 */
#include "documentos/codigo_internet.h"

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "mainwindow/puerto_comunicaciones.h"
#include "platform/database.h"
#include "platform/regional.h"

std::string DameCodigoInternet(Programa& p) {
  platform::Connection& con = DE(p).Connection1();
  bool rellenado = false;
  for (;;) {
    platform::Recordset rs = con.Execute("SELECT Id, Codigo FROM pincode ORDER BY Id", {});
    if (rs.Eof()) {
      if (rellenado) return "";
      rs.Close();
      p.Parte<PuertoComunicaciones>().RellenaCodigosInternet();
      rellenado = true;
      continue;
    }
    const platform::Variant id = rs["Id"];
    const std::string codigo = rs["Codigo"].IsNull() ? "" : rs["Codigo"].AsText();
    rs.Close();
    platform::Recordset borrado = con.Execute("DELETE FROM pincode WHERE Id = ?", {id});
    // No row deleted means another till was faster, so the loop reads again; the refill still
    // happens once at most.
    if (borrado.RecordsAffected() == 0) continue;
    return "Usuario:" + platform::Left(codigo, 5) + " Contraseña:" + platform::Mid(codigo, 6);
  }
}
