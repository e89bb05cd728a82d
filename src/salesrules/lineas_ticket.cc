/*
 * Answers questions about a document's lines, sorts them, deletes parked orders from the database
 * and totals print groups. The line scans get their bound from UltimoIndiceTicket, so they start
 * at index 1 and share one answer to an array without entries. HayLineasLugarNoListado asks
 * EstaEnListaLugares about the lines' places until one is not listed. LimpiaTotalesGrupos and
 * SumaTotalGrupoFamilia work on the same group array, the first zeroing the totals that the second
 * adds to.
 */
#include "salesrules/lineas_ticket.h"

#include <cstddef>
#include <exception>
#include <utility>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "platform/error.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "platform/variant.h"
#include "salesrules/busquedas_codigo.h"

namespace {

// The last index of a 1-based array; an array never dimensioned has none.
template <class T>
size_t UltimoIndiceTicket(const std::vector<T>& filas) {
  // Without this check, size() - 1 would wrap round to a huge index.
  if (filas.empty()) platform::Raise(platform::kSubscriptOutOfRange);
  return filas.size() - 1;
}

bool HayLineaDeTipo(const std::vector<LineaPedido>& lineas, const char* tipo) {
  const size_t ultima = UltimoIndiceTicket(lineas);
  for (size_t i = 1; i <= ultima; ++i) {
    if (lineas[i].TipoArticulo == tipo) return true;
  }
  return false;
}

// A print copy holding such a line keeps the order it was rung up in.
bool ImpideOrdenar(const LineaPedido& l) {
  // A "W" line priced at 0 does not stop the sort.
  return l.Codigo == "0098" || (l.TipoArticulo == "W" && l.Precio != 0);
}

}  // namespace

void OrdenaLineasPorFamilia(std::vector<LineaPedido>& lineas) {
  const size_t ultima = UltimoIndiceTicket(lineas);
  // All lines are checked before the first swap, so the array is either sorted in full or left
  // untouched.
  for (size_t i = 1; i <= ultima; ++i) {
    if (ImpideOrdenar(lineas[i])) return;
  }
  for (size_t i = 1; i <= ultima; ++i) {
    for (size_t j = i + 1; j <= ultima; ++j) {
      // Val compares numbers, so family "9" goes before "10". Swaps can reverse equal families:
      // 2a, 2b, 1 exchanges the first and third lines and ends as 1, 2b, 2a.
      if (platform::Val(lineas[j].CodigoFamilia) < platform::Val(lineas[i].CodigoFamilia)) {
        std::swap(lineas[i], lineas[j]);
      }
    }
  }
}

bool HayLineaTipoDJ(const std::vector<LineaPedido>& lineas) {
  return HayLineaDeTipo(lineas, "D") || HayLineaDeTipo(lineas, "J");
}

bool HayLineaTipoD(const std::vector<LineaPedido>& lineas) { return HayLineaDeTipo(lineas, "D"); }

bool HayLineaTipoG(const std::vector<LineaPedido>& lineas) { return HayLineaDeTipo(lineas, "G"); }

bool HayLineaTicketRegalo(Programa& p, const std::vector<LineaPedido>& lineas) {
  const std::string regalo =
      platform::UCase(p.Parte<AjustesParametrosGlobales>().TextoTicketRegalo);
  const size_t ultima = UltimoIndiceTicket(lineas);
  for (size_t i = 1; i <= ultima; ++i) {
    if (platform::UCase(lineas[i].Descripcion) == regalo) return true;
  }
  return false;
}

bool EstaEnListaLugares(Programa& p, const std::string& lugar) {
  const std::string& lista = p.Parte<AjustesImpresion>().PuertoOfficeExclu;
  // With an empty list no place is listed, so HayLineasLugarNoListado is true for a line with any
  // place but "0".
  if (lista.empty() || lugar == "0") return false;
  return platform::UCase(lista).find(platform::UCase(lugar)) != std::string::npos;
}

bool HayLineasLugarNoListado(Programa& p, const std::vector<LineaPedido>& lineas) {
  const size_t ultima = UltimoIndiceTicket(lineas);
  for (size_t i = 1; i <= ultima; ++i) {
    const std::string& lugar = lineas[i].LugarPreparacion;
    // "0" is tested here too, because EstaEnListaLugares answers false for it and the line would
    // otherwise count as not listed.
    if (lugar != "0" && !EstaEnListaLugares(p, lugar)) return true;
  }
  return false;
}

void BorraAparcadosPedidos(Programa& p, const std::string& lista) {
  std::string numero;
  auto borra = [&] {
    // Doubled or trailing commas leave an empty number and run no statement: "12,,15," deletes 12
    // and 15 only.
    if (!numero.empty()) {
      DE(p).Connection1().Execute("DELETE FROM aparcadospedidos WHERE aparcado = ?",
                                  {platform::Variant(numero)});
    }
    numero.clear();
  };
  for (char c : lista) {
    if (c == ',') {
      borra();
    } else {
      numero += c;
    }
  }
  // The last item has no comma after it, so it is deleted here.
  borra();
}

void LimpiaTotalesGrupos(std::vector<LineaPedido>& grupos) {
  try {
    // at() checks the index, which [] does not; its exception is what ends the work on a short
    // array.
    for (size_t i = 1; i <= 5; ++i) grupos.at(i).Cantidad = 0;
    for (size_t i = 1; i <= 5; ++i) grupos.at(i).Precio = 0;
  } catch (const std::exception&) {
    // A group array shorter than five keeps what is past its end: nothing.
  }
}

void SumaTotalGrupoFamilia(Programa& p, std::vector<LineaPedido>& grupos, double cantidad,
                           const std::string& familia, double importe) {
  const std::string tactil = DameDTactilFamilia(p, familia);
  const size_t marca = tactil.find('#');
  // The second test covers a "#" that is the last character, with no group number after it.
  if (marca == std::string::npos || marca + 1 >= tactil.size()) return;
  const char grupo = tactil[marca + 1];
  if (grupo < '1' || grupo > '5') return;
  const size_t n = static_cast<size_t>(grupo - '0');
  // Checked before either sum, so a missing group never gets one total without the other.
  if (n >= grupos.size()) platform::Raise(platform::kSubscriptOutOfRange);
  grupos[n].Precio += importe;
  grupos[n].Cantidad += cantidad;
}
