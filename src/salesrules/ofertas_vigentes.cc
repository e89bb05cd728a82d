/*
 * Decides which offers hold at the present moment and builds offer lists from that verdict.
 * OfertaVigenteAhora is the single test of validity, used both to list the open offers as text and
 * to filter a customer's. PartirListaAsteriscos makes the slots that FiltraOfertasCliente reads,
 * and OfertasCopia is only read, so the working lists can be rebuilt from it.
 */
#include "salesrules/ofertas_vigentes.h"

#include "core/programa.h"
#include "masterdata/vigencia.h"
#include "platform/error.h"

namespace {

constexpr size_t kHuecosLista = 31;

}  // namespace

bool OfertaVigenteAhora(Programa& p, const Oferta& oferta) {
  if (oferta.DiasFijos != "NO" &&
      EstaEnFechasYHoras(p, oferta.DiasFijos, oferta.HoraInicio, oferta.HoraFin)) {
    return true;
  }
  return EstaEnDiasYHoras(p, oferta.Dias, oferta.HoraInicio, oferta.HoraFin);
}

void PartirListaAsteriscos(const std::string& lista, std::vector<std::string>& numeros) {
  // One element more than the slots, since element 0 is unused. "3*7*12" fills slots 1 to 3, and
  // the "0" left in slot 4 ends the scan in FiltraOfertasCliente.
  numeros.assign(kHuecosLista + 1, "0");
  numeros[0].clear();
  size_t hueco = 1;
  auto Guarda = [&](const std::string& item) {
    if (hueco > kHuecosLista) platform::Raise(platform::kSubscriptOutOfRange);
    numeros[hueco++] = item;
  };
  std::string item;
  for (char c : lista) {
    if (c == '*') {
      Guarda(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty()) Guarda(item);
}

std::string DameOfertasVigentes(Programa& p) {
  const std::vector<Oferta>& copia = p.Parte<OfertasMemoria>().OfertasCopia;
  std::string lista;
  bool primera = true;
  for (size_t i = 1; i < copia.size(); ++i) {
    if (copia[i].SoloClientes || !OfertaVigenteAhora(p, copia[i])) continue;
    if (!primera) lista += "*";
    lista += copia[i].Norden;
    primera = false;
  }
  return lista;
}

void FiltraOfertasCliente(Programa& p, const std::vector<std::string>& numeros) {
  OfertasMemoria& ofertas = p.Parte<OfertasMemoria>();
  ofertas.OfertasEnMemoria = ofertas.OfertasCopia;
  // Entry 0 alone: the list holds no offer.
  ofertas.OfertasCliente.assign(1, Oferta{});
  for (size_t i = 1; i < ofertas.OfertasEnMemoria.size(); ++i) {
    const Oferta& oferta = ofertas.OfertasEnMemoria[i];
    for (size_t k = 1; k < numeros.size() && numeros[k] != "0"; ++k) {
      if (numeros[k] != oferta.Norden) continue;
      if (OfertaVigenteAhora(p, oferta)) ofertas.OfertasCliente.push_back(oferta);
      // Stops at the first matching slot, so a number listed twice adds its offer once.
      break;
    }
  }
}
