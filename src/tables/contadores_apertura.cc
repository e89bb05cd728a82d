#include "tables/contadores_apertura.h"

#include "core/errores.h"
#include "core/programa.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "data/sesion_venta.h"
#include "platform/regional.h"
#include "tables/comandos_mesa.h"
#include "tables/operador.h"

void PonerContadoresDeMesaAbierta(Programa& p) {
  ConRegistro(p, "PonerContadoresDeMesaAbierta", [&p] {
    const platform::DateTime fecha = p.Reloj().Now();
    const platform::DateTime hora = p.Reloj().Now();
    DE(p).Ejecuta(kContadoresDeMesa, {ValorColumna(p, "0", TipoColumna::kBit),
                                      platform::Variant(platform::FormatDate(fecha, "DD/MM/YY")),
                                      platform::Variant(platform::FormatDate(hora, "HH:MM")),
                                      ValorColumna(p, AdaptarSql(p, "-1"), TipoColumna::kBit),
                                      platform::Variant("SinHora"),
                                      platform::Variant(p.Parte<SesionVenta>().MesaActual())});
  });
  // The table opens under the waiter chosen at the screen, so that it is
  // still theirs when it is read again.
  const SesionVenta& s = p.Parte<SesionVenta>();
  if (s.OperadorElegido().empty()) return;
  ConRegistro(p, "PonerContadoresDeMesaAbierta", [&p, &s] {
    DE(p).Ejecuta(kModificaOperadorMesas,
                  {platform::Variant(s.OperadorMesa()), platform::Variant(s.MesaActual())});
  });
}

std::string CalculaLaHoraProducto(const std::string& texto) {
  return platform::Trim(texto.substr(0, texto.find('-')));
}
