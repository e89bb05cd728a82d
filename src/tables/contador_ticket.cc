/*
 * Runs the stored command UltimoNumero on the shared DataEnvironment1 and then reads its record
 * set by the command's name, so the two steps stay in order.
 */
#include "tables/contador_ticket.h"

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "tables/comandos_mesa.h"
#include "tables/trampa_mesa.h"

std::string DameUltimoNumero(Programa& p, const std::string& tipo) {
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kUltimoNumero, {platform::Variant(tipo)});
  const std::string maximo = TextoColumna(de.Rs(kUltimoNumero.Nombre), "Maximo");
  return maximo.empty() ? "0" : maximo;
}

void inicializacontadorticket(Programa& /*p*/, const std::string& /*serie*/) {}
