/*
 * Decides which tables a station serves by matching each table's zone against a comma-separated
 * list. Text1 and Text2 are the source, and ZonasServidas and LugaresSinSiguientes are derived
 * from them. ZonaEnLista reads only the derived list, so code that changes a text must run
 * CargaListasZonas before the next lookup, as the load and the save here do.
 */
#include "station/zonas_estacion.h"

#include <string>
#include <vector>

#include "core/programa.h"
#include "core/registro.h"
#include "platform/regional_text.h"
#include "salesrules/mesas_camareros.h"
#include "station/conversiones.h"
#include "station/estado_estacion.h"

std::string RutaFicheroEstacion(Programa& p) { return RutaAplicacion(p) + "\\Brevindo.dat"; }

void LeeFicheroEstacion(Programa& p) {
  EstadoEstacion& estado = p.Parte<EstadoEstacion>();
  const std::string linea = LeeFichero(p, RutaFicheroEstacion(p));
  const std::vector<std::string> partes = Parte(linea, '#');
  // "Bar,Terraza#Patio" gives "Bar,Terraza" and "Patio"; a piece after a second "#" is dropped,
  // and the next save loses it.
  estado.Text1 = partes[0];
  estado.Text2 = partes.size() > 1 ? partes[1] : "";
  // The lists come first because the warning below looks zones up in them.
  CargaListasZonas(estado);
  AvisaZonasDesconocidas(p, estado, linea);
}

void AvisaZonasDesconocidas(Programa& p, const EstadoEstacion& estado, const std::string& linea) {
  if (estado.Text1.empty()) return;
  const std::vector<RegistroMesa>& mesas = p.Parte<MesasMemoria>().MesasPorNumero;
  if (mesas.empty()) return;
  for (const RegistroMesa& m : mesas) {
    if (!m.NombreLugar.empty() && ZonaEnLista(estado, m.NombreLugar)) return;
  }
  // What the file held, as printable text of a bounded length: the file
  // may be anything.
  std::string visto;
  for (char c : linea.substr(0, 120)) {
    // Where char is signed, bytes from 0x80 up would be negative; unsigned, they fall outside the
    // printable range and become "?".
    const unsigned char u = static_cast<unsigned char>(c);
    visto += u >= 0x20 && u < 0x7F ? c : '?';
  }
  EscribeLog(p, "Brevindo.dat no nombra ninguna zona conocida (\"" + visto +
                    "\"): la estacion no sirve ninguna mesa");
}

void CargaListasZonas(EstadoEstacion& estado) {
  estado.ZonasServidas = Parte(estado.Text1, ',');
  estado.LugaresSinSiguientes = Parte(estado.Text2, ',');
}

bool MesaEnZonasServidas(Programa& p, const EstadoEstacion& estado, int16_t mesa) {
  // The text is tested because an empty one still leaves one empty entry in ZonasServidas.
  if (estado.Text1.empty()) return true;
  const RegistroMesa* r = MesaEnCache(p, mesa);
  return r ? ZonaEnLista(estado, r->NombreLugar) : true;
}

bool ZonaEnLista(const EstadoEstacion& estado, const std::string& zona) {
  const std::string buscada = platform::UCase(zona);
  for (const std::string& servida : estado.ZonasServidas) {
    if (platform::UCase(servida) == buscada) return true;
  }
  return false;
}

void GuardaListasZonas(Programa& p) {
  EstadoEstacion& estado = p.Parte<EstadoEstacion>();
  EscribeFichero(p, RutaFicheroEstacion(p), estado.Text1 + "#" + estado.Text2);
  CargaListasZonas(estado);
}
