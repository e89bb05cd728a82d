#ifndef ZOV_STATION_AVISOS_COCINA_H_
#define ZOV_STATION_AVISOS_COCINA_H_

#include <functional>

#include "platform/database.h"
#include "platform/variant.h"

class Programa;
struct AjustesCocinaEstacion;
struct AjustesDocumentos;
struct AjustesImpresion;
struct EstadoEstacion;
struct ImpresorasLotes;
struct PerfilesAvisoDatos;
struct VariablesArranque;

namespace platform {
class ListBox;
}  // namespace platform

// One avisococina row, one kitchen notice, with each value as read (a
// Variant that may be Null), in the order the station passes a row on.
struct FilaAvisoCocina {
  platform::Variant Id;
  platform::Variant Nlinea;
  platform::Variant NMesa;
  platform::Variant Descripcion;
  platform::Variant Cantidad;
  platform::Variant Grupo;
  platform::Variant LugarPreparacion;
  platform::Variant Operador;
  platform::Variant FechaHora;
  platform::Variant Calificador1;
  platform::Variant Calificador2;
  platform::Variant Calificador3;
  platform::Variant Calificador4;
  platform::Variant Calificador5;
  platform::Variant TipoArticulo;
  platform::Variant EnviadoDesde;
  platform::Variant DescripcionMesa;
  platform::Variant DescripcionLugar;
  platform::Variant TIPOORDEN;
  platform::Variant NLineaActualizar;
  platform::Variant CantidadOriginal;
  platform::Variant NumeroPedido;
  platform::Variant Estado;
  platform::Variant UltimaModificacion;
  platform::Variant Comensales;
  platform::Variant ParaLlevar;
  platform::Variant ArticulosPonerExtras;
  platform::Variant Codigo;
  platform::Variant Impreso;
};

// The current row of a record set of avisococina (all columns). A column
// the set lacks reads as Null.
FilaAvisoCocina LeeFilaAvisoCocina(const platform::Recordset& rs);

// The rewrites of table-change and place-less notices that run before the
// intake reads the queue; each slot left empty is skipped.
struct ReescriturasAvisos {
  explicit ReescriturasAvisos(Programa&) {}
  std::function<void()> TraduceCambiosMesa;
  std::function<void()> ResuelveAvisosSinLugar;
};

// What the intake of notices reads and fills, looked up once by the cycle.
struct IngresoAvisos {
  const ReescriturasAvisos& reescrituras;
  // UltimoIdAviso, the served zones and the two captions.
  EstadoEstacion& estado;
  // CocinaPerfil, refreshed at every read that finds rows.
  AjustesCocinaEstacion& cocina;
  // TextoMenuSinMen.
  const AjustesDocumentos& documentos;
  // Where the profile rows are kept for one read.
  PerfilesAvisoDatos& perfiles;
  // The ticket and invoice printers the profile choice sets.
  AjustesImpresion& impresion;
  const VariablesArranque& arranque;
  // The kitchen printers whose batches take the notices.
  ImpresorasLotes& impresoras;
  // The panel's log (List1).
  platform::ListBox& panel;
};

// The first step of a station cycle, with the main connection of `p` open
// (its clock gives now): the rewrites, then the pending notices with a
// place, in id order: those of the last day and, once a row has been
// taken, also those whose id is above UltimoIdAviso lowered by 200 (stored
// back lowered); then CargaAvisosEnLotes. Label11 shows UltimoIdAviso
// before and after. Every statement is attempted even when an earlier one
// failed; a failing query takes nothing. Raises nothing.
void LeeAvisosCocina(Programa& p, const IngresoAvisos& ingreso);

// Takes the rows of a query on avisococina: when there is one, refreshes
// CocinaPerfil (LeerPerfilCocina) and Label19; then, for each row of a
// served table, appends "Consulta n " + Id to the panel's log, raises
// UltimoIdAviso to its Id and hands the row to RepartirLineaImpresoras (a
// Null Operador as "-", Grupo 0 while TextoMenuSinMen). A row of an
// unserved zone is skipped silently and stays pending. A row whose
// handling fails goes on with its next step. Raises nothing.
void CargaAvisosEnLotes(Programa& p, const IngresoAvisos& ingreso, platform::Recordset& rs);

#endif  // ZOV_STATION_AVISOS_COCINA_H_
