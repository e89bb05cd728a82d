#ifndef ZOV_STATION_LOTES_H_
#define ZOV_STATION_LOTES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/variant.h"

// The records of the in-memory kitchen batches: one PedidoLote per order
// and kitchen printer, one LineaLote per kitchen notice stored in it. The
// batches hang from the printers of ImpresorasLotes (impresoras_lotes.h);
// the intake fills them, the printing step and the kitchen slip read them.
//
// Arrays hold only real entries: there is no empty slot 0; the first order
// and the first line are at index 0. Flags are plain bools.

// One kitchen notice (an avisococina row) stored in one order of one
// printer. "Update" means a notice whose TIPOORDEN is "1"; the ...Anterior
// fields then hold the line as it was before the change, else they are
// empty.
struct LineaLote {
  double Cantidad = 0;
  // The kitchen text: Devuelvetactil of the notice's article and text, or
  // " " when the notice's Descripcion is Null.
  std::string Descripcion;
  std::string Calificador1;
  std::string Calificador2;
  std::string Calificador3;
  std::string Calificador4;
  std::string Calificador5;
  // The notice's course code ("0" or "" for none).
  std::string Grupo;
  std::string CantidadAnterior;
  std::string Calificador1Anterior;
  std::string Calificador2Anterior;
  std::string Calificador3Anterior;
  std::string Calificador4Anterior;
  std::string Calificador5Anterior;
  std::string GrupoAnterior;
  // The state the slip goes by (lectura_aviso.h): 0 normal, 2 cancelled
  // line.
  int64_t Estado = 0;
  // The Estado as stored: the marking of the row only applies while the
  // row still holds this value.
  platform::Variant EstadoGuardado = 0;
  platform::DateTime FechaHora;
  // Never filled; copied along with the line.
  std::string TextoAuxiliar;
  // Extras: parts joined by "#", each sign, portion and name.
  std::string ArticulosPonerExtras;
  // For an update, the Id of the earlier notice of the same line.
  int64_t NLineaActualizar = 0;
  // The notice's TIPOORDEN as text: "0", "1", "5", "6", "7" ...
  std::string TIPOORDEN;
  // True once this printer printed the line.
  bool Impreso = false;
  // The avisococina row of the notice.
  int64_t Id = 0;
  std::string ArticulosPonerExtrasAnterior;
  // "I" an information line, "P" a dish of a menu.
  std::string TipoArticulo;
  std::string DescripcionMesaAnterior;
  std::string DescripcionLugarAnterior;
  // Set together with Impreso when the whole order is marked printed.
  bool ImpresoPedido = false;
  // Empty in the batch; the slip's grouping fills it in its own copy with
  // the Ids of the lines it merged, joined by "#".
  std::string IdsAgrupados;
};

// One order in one printer's batch. The key within the printer is
// NumeroPedido alone; the header fields are those of the latest notice
// stored in it.
struct PedidoLote {
  // 0 for notices whose order number is Null.
  double NumeroPedido = 0;
  double Comensales = 0;
  // The FechaHora of the latest notice stored in the order.
  platform::DateTime FechaHora;
  // Never set; always 0.
  int16_t Reservado = 0;
  bool ParaLlevar = false;
  // The table number as text.
  std::string NMesa;
  std::string DescripcionMesa;
  std::string DescripcionLugar;
  std::string EnviadoDesde;
  // The waiter; "-" when the notice's Operador is Null.
  std::string Operador;
  // Never filled; always empty.
  std::string HoraPreparacionPedido;
  // The order's lines in the order they were stored.
  std::vector<LineaLote> Lineas;
};

#endif  // ZOV_STATION_LOTES_H_
