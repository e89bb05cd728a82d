#ifndef ZOV_STATION_AVISOS_COCINA_H_
#define ZOV_STATION_AVISOS_COCINA_H_

#include <functional>

#include "platform/database.h"
#include "station/lectura_aviso.h"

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

// What the intake of notices reads and fills, looked up once by the cycle.
struct IngresoAvisos {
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
// (its clock gives now): the rewrites TraduceCambiosMesa then
// ResuelveAvisosSinLugar (only when a pending row of the last
// day has no place: they take no other), then the pending notices (Impreso
// 0, or Null or empty: never printed, stored back as 0 before the row is
// handed on, so that its marking finds it) with a
// place, in id order: those of the last day (FechaHora read by the row
// reader's date rule, so a text that is no date counts as now) and, once a
// row has been
// taken, also those whose id is above UltimoIdAviso lowered by 200 (stored
// back lowered); then CargaAvisosEnLotes. Label11 shows UltimoIdAviso
// before and after. Every statement is attempted even when an earlier one
// failed; a failing query takes nothing. Raises nothing.
void LeeAvisosCocina(Programa& p, const IngresoAvisos& ingreso);

// Takes the rows of a query on avisococina, those `toma` accepts (every
// row when it is empty): when there is one, refreshes
// CocinaPerfil (LeerPerfilCocina) and Label19; then, for each row of a
// served table, read by LeeFilaAvisoCocina, appends "Consulta n " + Id to
// the panel's log unless the last read took it too (it waits: logged once),
// raises UltimoIdAviso to its Id and hands the row to
// RepartirLineaImpresoras (Grupo "0" while TextoMenuSinMen). A row of an
// unserved zone is skipped silently and stays pending. A row whose
// handling fails goes on with its next step. Raises nothing.
void CargaAvisosEnLotes(Programa& p, const IngresoAvisos& ingreso, platform::Recordset& rs,
                        const std::function<bool(const FilaAvisoCocina&)>& toma = {});

#endif  // ZOV_STATION_AVISOS_COCINA_H_
