#include "cobro/hotel.h"

#include <exception>
#include <vector>

#include "cobro/datos_cobro.h"
#include "cobro/transaccion_cobro.h"
#include "config/ajustes_locales.h"
#include "config/hotel_inicio.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/sesion_venta.h"
#include "platform/regional.h"

namespace {

using platform::Variant;

inline const ComandoAlmacenado kApuntaCargoPendiente{
    "ApuntaCargoPendiente",
    "INSERT INTO CargosHabitacionPendientes (DOCUMENTO, FECHA, NUMHAB, DEPARTAMENTO, "
    "BASEIMPONIBE, TIVA, POSICION) VALUES (?, ?, ?, ?, ?, ?, ?)",
    1};
inline const ComandoAlmacenado kOlvidaCargoPendiente{
    "OlvidaCargoPendiente", "DELETE FROM CargosHabitacionPendientes WHERE DOCUMENTO = ?", 1};

// Closes the hotel connection on every way out.
class EnlaceHotel {
 public:
  EnlaceHotel(Programa& p, const std::string& ruta) : p_(p) { ConectaBaseHotel(p_, ruta); }
  ~EnlaceHotel() {
    try {
      DesconectaBaseHotel(p_);
    } catch (const std::exception&) {
    }
  }
  EnlaceHotel(const EnlaceHotel&) = delete;
  EnlaceHotel& operator=(const EnlaceHotel&) = delete;
  platform::Connection& Conexion() { return DE(p_).Connection3(); }

 private:
  Programa& p_;
};

std::string Texto(const Variant& v) { return v.IsNull() ? std::string() : v.AsText(); }

// The settings' hotel file: the default place for RutaHotel "LOCAL".
std::string FicheroHotel(Programa& p) {
  const AjustesSistema& a = p.Parte<AjustesSistema>();
  return a.RutaHotel == "LOCAL" ? RutaHotelPorDefecto(p) : a.RutaHotel + a.NombreHotel;
}

}  // namespace

std::string DameHuespedHabitacion(Programa& p, int16_t habitacion, int16_t huesped) {
  EnlaceHotel hotel(p, FicheroHotel(p));
  platform::Recordset rs = hotel.Conexion().Execute(
      "SELECT nombre1, nombre2 FROM habitaciones WHERE numhab = ?", {Variant(habitacion)});
  if (rs.State() != 1 || rs.Eof()) return "";
  return platform::UCase(Texto(rs.Field(huesped == 1 ? "nombre1" : "nombre2")));
}

void ApuntaCargoHabitacion(const DatosCobro& d, TransaccionCobro& t, const std::string& documento,
                           double base) {
  const CargoHabitacion& c = d.cargo;
  if (c.HabitacionCargo.empty()) return;
  const platform::DateTime ahora = d.reloj.Now();
  d.de.Ejecuta(kApuntaCargoPendiente,
               {Variant(documento), Variant(platform::FormatDate(ahora, "dd/mm/yyyy hh:mm")),
                Variant(platform::Val(c.HabitacionCargo)), Variant(c.DepartamentoCargo),
                Variant(platform::CStr(base)), Variant(d.iva_venta),
                Variant(platform::Val(c.PosicionCargo))});
  t.DespuesConPrograma([](Programa& p) { EnviaCargosHabitacion(p); });
}

int EnviaCargosHabitacion(Programa& p) {
  int enviados = 0;
  std::vector<std::vector<Variant>> pendientes;
  try {
    platform::Recordset rs = DE(p).Connection1().Execute(
        "SELECT DOCUMENTO, FECHA, NUMHAB, DEPARTAMENTO, BASEIMPONIBE, TIVA, POSICION FROM "
        "CargosHabitacionPendientes ORDER BY DOCUMENTO",
        {});
    for (; rs.State() == 1 && !rs.Eof(); rs.MoveNext()) {
      std::vector<Variant> fila;
      for (int i = 0; i < 7; ++i) fila.push_back(rs.Field(i));
      pendientes.push_back(std::move(fila));
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "EnviaCargosHabitacion " + DescripcionError(e));
    return 0;
  }
  if (pendientes.empty()) return 0;
  // The hotel file this run opened first; before any, the settings' one.
  std::string ruta = p.Parte<EstadoEsquema>().RutaBaseHotel;
  if (ruta.empty()) ruta = FicheroHotel(p);
  EstadoCargosHabitacion& estado = p.Parte<EstadoCargosHabitacion>();
  platform::Connection& principal = DE(p).Connection1();
  for (const std::vector<Variant>& fila : pendientes) {
    const std::string documento = Texto(fila[0]);
    try {
      // The charge is forgotten before it is sent, in a transaction of the
      // main database held open until the hotel took it: of two stations
      // sending the same kept charge, the second waits and finds it gone
      // (each station may write to a hotel file of its own); a failure or
      // a kill before the commit keeps it.
      principal.BeginTrans();
      try {
        if (principal.Execute(kOlvidaCargoPendiente.CommandText, {fila[0]}).RecordsAffected() !=
            1) {
          principal.RollbackTrans();
          continue;
        }
        EnlaceHotel hotel(p, ruta);
        platform::Connection& h = hotel.Conexion();
        // The look and the charge in one writing transaction of the hotel's
        // database: a charge the hotel holds already (sent before a kill
        // cut off its forgetting) is not charged twice.
        h.BeginTrans();
        try {
          platform::Recordset ya =
              h.Execute("SELECT COUNT(*) AS Cuantos FROM CARGOS WHERE DOCUMENTO = ?", {fila[0]});
          if (ya.State() != 1 || ya.Eof() || ya.Field("Cuantos").AsDouble() == 0) {
            h.Execute(
                "INSERT INTO CARGOS (DOCUMENTO, FECHA, NUMHAB, DEPARTAMENTO, BASEIMPONIBE, TIVA, "
                "POSICION) VALUES (?, ?, ?, ?, ?, ?, ?)",
                fila);
          }
          h.CommitTrans();
        } catch (...) {
          IgnoraError([&] { h.RollbackTrans(); });
          throw;
        }
        principal.CommitTrans();
      } catch (...) {
        IgnoraError([&] { principal.RollbackTrans(); });
        throw;
      }
      ++enviados;
      if (estado.Avisados.erase(documento) > 0) {
        EscribeLog(p, "Cargo a habitación enviado " + documento);
      }
    } catch (const std::exception& e) {
      // Said once a run for each charge, however many times it is tried.
      if (!estado.Avisados.insert(documento).second) continue;
      const std::string aviso = "Cargo a habitación pendiente " + documento + ": ";
      EscribeLog(p, aviso + DescripcionError(e));
      p.Nucleo().TipoMensaje = 1;
      p.Nucleo().TextoMensaje = aviso + MotivoLlano(e);
      AnotaMensaje(p);
    }
  }
  return enviados;
}
