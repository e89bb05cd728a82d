/*
 * Loads the installation-wide parameters into the settings parts in a fixed order: fetch and copy
 * the rows, put the starting values, apply each row over them, then run the follow-up steps.
 * CodigosLeidos records which known codes were met, so that those steps and ParametroGlobalLeido
 * can tell a missing row from a present one. TextoPaso names the row in hand, for the log and for
 * the caller's handler.
 */
#include "config/parametros_globales.h"

#include <string>
#include <vector>

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/parametros_globales_pasos.h"
#include "config/parametros_globales_reglas.h"
#include "config/tabla_parametros_globales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/servicios_inicio.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

// The public address the internet check asks.
constexpr char kIpInternet[] = "8.8.8.8";

struct FilaLeida {
  platform::Variant Codigo, Valor;
};

// The rows of the table, copied so that the record set is closed before
// any row is applied.
std::vector<FilaLeida> CopiaFilas(Programa& p) {
  DataEnvironment1& de = DE(p);
  platform::Recordset& rs = de.Rs(kParametrosGenerales.Nombre);
  // The record set belongs to the data environment and outlives this call, so one left open is
  // closed before the command is run again.
  if (rs.State() == 1) rs.Close();
  de.Ejecuta(kParametrosGenerales, {});
  std::vector<FilaLeida> filas;
  const int64_t cuantas = rs.RecordCount();
  for (int64_t i = 1; i <= cuantas; ++i) {
    filas.push_back({rs["Codigo"], rs["Valor"]});
    rs.MoveNext();
  }
  rs.Close();
  return filas;
}

// Tells a failure of the connection from a bad value. The first ends the whole reading, since the
// remaining rows would fare no better; the second costs one row.
bool EsConexionPerdida(int32_t numero) {
  return numero == platform::kEFail || numero == platform::kErr80040200 ||
         numero == platform::kBadFileNameOrNumber;
}

std::string Texto(const platform::Variant& v) { return v.IsNull() ? "" : v.AsText(); }

// One row: shown, named in TextoPaso and applied. A value its rule cannot
// take costs that row alone; the log line never holds the value.
void LeeFila(Programa& p, const FilaLeida& fila) {
  const std::string codigo = Texto(fila.Codigo);
  const CodigoGlobal* entrada = BuscaCodigoGlobal(platform::UCase(codigo));
  const bool secreto = entrada != nullptr && entrada->Secreto;
  MuestraEstadoInicio(p, codigo + " = " + (secreto ? "" : Texto(fila.Valor)));
  std::string& contexto = p.Parte<VariablesInicio>().TextoPaso;
  contexto = "Posible error en Parametros Globales en " + codigo;
  // An unknown code has been shown by now but is not added to CodigosLeidos.
  if (entrada == nullptr) return;
  // Noted before the value is applied, so a row with an unusable value still counts as met and is
  // not taken for a missing one.
  p.Parte<AjustesParametrosGlobales>().CodigosLeidos.emplace(entrada->Codigo);
  try {
    AplicaParametroGlobal(p, *entrada, fila.Valor);
  } catch (const platform::Error& e) {
    // TextoPaso is left as it is on this way out, so the caller can still see which row was being
    // applied.
    if (EsConexionPerdida(e.number())) throw;
    EscribeLog(p, "Fallo al iniciar parametros Locales.\r" + contexto +
                      "\rSE RECOMIENDA Apagar y Encender EL ORDENADOR.\r\r" + e.description());
  }
}

// Forgets the previous reading as well as resetting the settings, so a code whose row has since
// gone no longer counts as read.
void PonValoresAntes(Programa& p) {
  auto& globales = p.Parte<AjustesParametrosGlobales>();
  globales.CodigosLeidos.clear();
  p.Parte<VariablesInicio>().TextoPaso.clear();
  PonValoresAntesGlobales(p);
  globales.TextoTicketRegalo = "Ticket Regalo";
  globales.TarjetaEmpresaActiva = false;
  globales.EsperaMs = 11;
  globales.IpInternet = kIpInternet;
}

}  // namespace

void LeerparametrosGlobales(Programa& p) {
  p.Parte<AjustesGlobalesAnadidos>().MenuLineaPvp10.clear();
  p.Parte<AjustesCierreDia>().GrabaShadow = true;

  // Fetched before the starting values are put, so a failed query does not wipe the settings
  // already in force.
  const std::vector<FilaLeida> filas = CopiaFilas(p);
  PonValoresAntes(p);
  for (const FilaLeida& fila : filas) LeeFila(p, fila);
  // Emptied so that an error in the follow-up steps is not blamed on the last row.
  p.Parte<VariablesInicio>().TextoPaso.clear();

  PasosTrasLaLectura(p);
}

// The search is exact: "combi_ver_pvp" is not found even when COMBI_VER_PVP was read. The answer
// holds until the next reading clears the set.
bool ParametroGlobalLeido(Programa& p, std::string_view codigo) {
  const auto& leidos = p.Parte<AjustesParametrosGlobales>().CodigosLeidos;
  return leidos.find(codigo) != leidos.end();
}
