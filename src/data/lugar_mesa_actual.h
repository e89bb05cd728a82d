#ifndef ZOV_DATA_LUGAR_MESA_ACTUAL_H_
#define ZOV_DATA_LUGAR_MESA_ACTUAL_H_

#include <cstdint>
#include <string>
#include <utility>

// The service place of a table as its row gives it: the zone, the table's
// description, the place's tariffs and the document kinds of its keys.
struct LugarMesa {
  // The service place (zone): its code, its name; the table's description.
  std::string LugarServicioMesa;
  std::string LugarServicio;
  std::string DefinicionMesaActual;
  // The place's tariffs: normal, night, weekend, holiday.
  std::string TarifaMesa;
  std::string TarifaNocturnaMesa;
  std::string TarifaFinsemanaMesa;
  std::string TarifaFestivoMesa;
  // The document kind of the F1, F8 and F12 keys at this place: 0 invoice,
  // 1 ticket, 2 delivery note.
  int32_t TipoDocumentoF1 = 1;
  int32_t TipoDocumentoF8 = 1;
  int32_t TipoDocumentoF12 = 1;
  // The series the place's documents take (its row's, while
  // SeriePorLugares is on); "" when the place gives none.
  std::string SerieLugar;
};

// The service place of a table's header (CabeceraMesa, and so SesionVenta
// for the current table). Anyone reads it; only the operations below write
// it, one for each road that changes it.
class LugarMesaActual {
 public:
  // --- Reading -----------------------------------------------------------
  const LugarMesa& Lugar() const { return lugar_; }
  const std::string& LugarServicioMesa() const { return lugar_.LugarServicioMesa; }
  const std::string& LugarServicio() const { return lugar_.LugarServicio; }
  const std::string& DefinicionMesaActual() const { return lugar_.DefinicionMesaActual; }
  const std::string& TarifaMesa() const { return lugar_.TarifaMesa; }
  const std::string& TarifaNocturnaMesa() const { return lugar_.TarifaNocturnaMesa; }
  const std::string& TarifaFinsemanaMesa() const { return lugar_.TarifaFinsemanaMesa; }
  const std::string& TarifaFestivoMesa() const { return lugar_.TarifaFestivoMesa; }
  int32_t TipoDocumentoF1() const { return lugar_.TipoDocumentoF1; }
  int32_t TipoDocumentoF8() const { return lugar_.TipoDocumentoF8; }
  int32_t TipoDocumentoF12() const { return lugar_.TipoDocumentoF12; }
  // The series the table's documents take: its place's while the place
  // gives one, otherwise the till's (`serie_caja`, the Serie setting). The
  // screen's table wrote its place's series into the setting when it was
  // made current, so for it both read the same.
  const std::string& SerieDocumentos(const std::string& serie_caja) const {
    return lugar_.SerieLugar.empty() ? serie_caja : lugar_.SerieLugar;
  }

  // --- Writing -----------------------------------------------------------
  // The table's load: the place of its row, whole.
  void CargaLugar(LugarMesa lugar) { lugar_ = std::move(lugar); }
  // The tariff chosen by hand at the tariff key.
  void TarifaElegidaAMano(const std::string& tarifa) { lugar_.TarifaMesa = tarifa; }
  // The reprinted document's table: its zone and description.
  void LugarDeDocumento(const std::string& lugar, const std::string& descripcion) {
    lugar_.LugarServicioMesa = lugar;
    lugar_.DefinicionMesaActual = descripcion;
  }

 private:
  LugarMesa lugar_;
};

#endif  // ZOV_DATA_LUGAR_MESA_ACTUAL_H_
