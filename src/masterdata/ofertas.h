#ifndef ZOV_MASTERDATA_OFERTAS_H_
#define ZOV_MASTERDATA_OFERTAS_H_

#include <cstdint>
#include <string>
#include <vector>

class Programa;
namespace platform {
class Recordset;
}

// One row of Ofertas as the offers engine applies it to ticket lines.
struct Oferta {
  std::string Norden;
  std::string Descripcion;
  std::string Familia;
  // "XXX", "XXXX" and "N PVP" have special meanings for the engine.
  std::string Articulo;
  std::string Tipo;
  // The offer applies to the family instead of the article.
  bool DtoFamilia = false;
  // The daily window: "HH:MM", or "NO" as start for the whole day.
  std::string HoraInicio;
  std::string HoraFin;
  // Weekday letters (L M X J V S D).
  std::string Dias;
  // Discount percent; the price level for "N PVP".
  double DTo = 0;
  // Fixed dates "dd/mm" joined by "*", or "NO".
  std::string DiasFijos;
  bool SinLimiteHora = false;
  // Only for the customers who have it.
  bool SoloClientes = false;
};

// The three offer arrays of the offers engine. Each holds its entries from
// index 1; index 0 is the runtime array's unused first entry. An array with
// no entry at all (not even 0) holds nothing yet.
struct OfertasMemoria {
  explicit OfertasMemoria(Programa&) {}

  // Every row of Ofertas, in query order.
  std::vector<Oferta> OfertasEnMemoria;
  // The offers valid now for any customer, in the order of OfertasEnMemoria.
  std::vector<Oferta> OfertasCliente;
  // An untouched copy of OfertasEnMemoria, from which the engine restores it.
  std::vector<Oferta> OfertasCopia;
};

// Fills the three arrays from "Select * from ofertas" at the moment of the
// call. An offer for customers only is never valid for any customer; one
// with DiasFijos "NO" is valid when EstaEnDiasYHoras(Dias, HoraInicio,
// HoraFin) holds, any other when EstaEnFechasYHoras(DiasFijos, ...) or else
// EstaEnDiasYHoras holds.
//
// A row with Null fields is loaded with the empty values for them and
// logged ("CargaOfertasInicio: oferta <Norden> con nulos en <columns>"); an
// offer whose window cannot be read (a limit that is no time) is logged
// ("CargaOfertasInicio: oferta <Norden> sin horario valido") and left out
// of OfertasCliente; neither stops the load. A failed query raises to the
// loader and leaves the arrays as they were.
void CargaOfertasInicio(Programa& p);

// One row of the offers table as an offer, its columns read by name; a Null
// column leaves its field empty and is noted in the daily log under
// `procedimiento`.
Oferta LeeOferta(Programa& p, const platform::Recordset& rs, const std::string& procedimiento);

#endif  // ZOV_MASTERDATA_OFERTAS_H_
