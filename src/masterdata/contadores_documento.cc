/*
 * Checks the standard document counters one code at a time and inserts a zero row where the query
 * finds none.
 */
#include "masterdata/contadores_documento.h"

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "data/consultas.h"

void ComprobarContadorDocumento(Programa& p) {
  try {
    // Taken once: each Ejecuta of this command refills the same recordset, so it must be closed
    // before the next code.
    platform::Recordset& rs = DE(p).Rs(kSiguienteCodigo.Nombre);
    CierraSiAbierto(rs);
    for (const char* codigo : kContadoresEstandar) {
      DE(p).Ejecuta(kSiguienteCodigo, {codigo});
      if (rs.RecordCount() == 0) DE(p).Ejecuta(kCreaContador, {codigo, "0", codigo});
      CierraSiAbierto(rs);
    }
    CierraSiAbierto(rs);
  } catch (const std::exception& e) {
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
    p.Nucleo().TipoMensaje = 1;
    // The log gets DescripcionError, the message list the MotivoLlano wording.
    EscribeLog(p, "Error al realizar comprobacion de contadores " + DescripcionError(e));
    p.Nucleo().TextoMensaje = "Error al realizar comprobacion de contadores \r" + MotivoLlano(e);
    AgregaMensajeLista(p);
  }
}
