/*
 * Reads the offers table into a local array, picks from it the offers valid now for any customer,
 * and then replaces the full array and its copy. LeeOferta turns a row into an Oferta, and
 * VigenteAhora applies the clock tests of vigencia. The cached arrays are touched only after the
 * whole query has been read, so a failure there leaves them alone.
 */
#include "masterdata/ofertas.h"

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "masterdata/lectura_campos.h"
#include "masterdata/vigencia.h"

namespace {

constexpr char kProcedimiento[] = "CargaOfertasInicio";

}  // namespace

Oferta LeeOferta(Programa& p, const platform::Recordset& rs, const std::string& procedimiento) {
  LectorFila fila(rs);
  Oferta o;
  o.Norden = fila.Texto("Norden");
  o.Descripcion = fila.Texto("Descripcion");
  o.Familia = fila.Texto("Familia");
  o.Articulo = fila.Texto("Articulo");
  o.Tipo = fila.Texto("Tipo");
  o.DtoFamilia = fila.Bandera("DtoFamilia");
  o.HoraInicio = fila.Texto("HoraInicio");
  o.HoraFin = fila.Texto("HoraFin");
  o.Dias = fila.Texto("Dias");
  o.DTo = fila.Doble("DTo");
  o.DiasFijos = fila.Texto("DiasFijos");
  o.SinLimiteHora = fila.Bandera("SinLimiteHora");
  o.SoloClientes = fila.Bandera("SoloClientes");
  AnotaFilaConNulos(p, procedimiento, "oferta", o.Norden, fila);
  return o;
}

namespace {

bool VigenteAhora(Programa& p, const Oferta& o) {
  if (o.SoloClientes) return false;
  // Fixed dates that do not match are no refusal: the weekday test below still gets its turn.
  if (o.DiasFijos != "NO" && EstaEnFechasYHoras(p, o.DiasFijos, o.HoraInicio, o.HoraFin)) {
    return true;
  }
  return EstaEnDiasYHoras(p, o.Dias, o.HoraInicio, o.HoraFin);
}

}  // namespace

void CargaOfertasInicio(Programa& p) {
  platform::Recordset rs = DE(p).Connection1().Execute("Select * from ofertas");
  // One entry more than there are rows, as filling starts at 1: three rows give size 4.
  std::vector<Oferta> todas(static_cast<size_t>(rs.RecordCount()) + 1);
  for (size_t i = 1; !rs.Eof(); ++i, rs.MoveNext()) todas[i] = LeeOferta(p, rs, kProcedimiento);
  rs.Close();

  OfertasMemoria& ofertas = p.Parte<OfertasMemoria>();
  ofertas.OfertasCliente.clear();
  for (size_t k = 1; k < todas.size(); ++k) {
    bool vigente = false;
    try {
      vigente = VigenteAhora(p, todas[k]);
    } catch (const std::exception&) {
      EscribeLog(
          p, std::string(kProcedimiento) + ": oferta " + todas[k].Norden + " sin horario valido");
    }
    if (!vigente) continue;
    // Entry 0 is added only along with the first valid offer, so without one the array stays
    // wholly empty.
    if (ofertas.OfertasCliente.empty()) ofertas.OfertasCliente.emplace_back();
    ofertas.OfertasCliente.push_back(todas[k]);
  }
  // The move gives up the contents of todas, so it has to follow the loop that copies from it.
  ofertas.OfertasEnMemoria = std::move(todas);
  ofertas.OfertasCopia = ofertas.OfertasEnMemoria;
}
