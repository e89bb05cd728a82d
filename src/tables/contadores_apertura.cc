#include "tables/contadores_apertura.h"

#include "core/errores.h"
#include "core/programa.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "data/sesion_venta.h"
#include "platform/regional.h"
#include "tables/comandos_mesa.h"

void PonerContadoresDeMesaAbierta(Programa& p) {
  ConRegistro(p, "PonerContadoresDeMesaAbierta", [&p] {
    const platform::DateTime fecha = p.Reloj().Now();
    const platform::DateTime hora = p.Reloj().Now();
    DE(p).Ejecuta(kContadoresDeMesa, {ValorColumna(p, "0", TipoColumna::kBit),
                                      platform::Variant(platform::FormatDate(fecha, "DD/MM/YY")),
                                      platform::Variant(platform::FormatDate(hora, "HH:MM")),
                                      ValorColumna(p, AdaptarSql(p, "-1"), TipoColumna::kBit),
                                      platform::Variant("SinHora"),
                                      platform::Variant(p.Parte<SesionVenta>().MesaActual)});
  });
}

std::string CalculaLaHoraProducto(const std::string& texto) {
  return platform::Trim(texto.substr(0, texto.find('-')));
}
