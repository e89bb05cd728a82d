#include "tables/serie_x.h"

#include <cstdint>
#include <exception>
#include <string>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "fiscal/numeracion_documentos.h"
#include "masterdata/horarios.h"
#include "platform/datetime.h"
#include "salesrules/textos_venta.h"

namespace {

constexpr int64_t kMsDia = 86'400'000;

int64_t MsDelDia(const platform::DateTime& t) {
  return ((t.milliseconds() % kMsDia) + kMsDia) % kMsDia;
}

// The counter letter of a document type: a ticket or an invoice keeps its
// own, any other letter counts with the delivery notes.
std::string LetraContador(const std::string& tipo) {
  return tipo == "T" || tipo == "F" ? tipo : "A";
}

}  // namespace

bool EstaEnFranjaHorariaCaja(Programa& p) {
  return EstaEnFranjaHorariaCaja(p, p.Parte<AjustesPedidos>().CajaDefecto);
}

bool EstaEnFranjaHorariaCaja(Programa& p, const std::string& caja) {
  const platform::DateTime ahora = p.Reloj().Now();
  // The comparison is at minute resolution, as the time "HH:MM" reads.
  const int64_t minuto = (ahora.Hour() * 60 + ahora.Minute()) * int64_t{60'000};
  const auto& franjas = p.Parte<HorariosMemoria>().HorarioReutilizaCaja;
  for (size_t i = 1; i < franjas.size(); ++i) {
    const FranjaReutiliza& f = franjas[i];
    if (f.Caja == caja && minuto >= MsDelDia(f.HoraIni) && minuto <= MsDelDia(f.HoraFin)) {
      return true;
    }
  }
  return false;
}

bool TocaSerieX(Programa& p) { return TocaSerieX(p, p.Parte<AjustesPedidos>().CajaDefecto); }

bool TocaSerieX(Programa& p, const std::string& caja) {
  return TocaSerieX(p, caja, p.Parte<SesionVenta>().MesaActual());
}

bool TocaSerieX(Programa& p, const std::string& caja, const std::string& mesa) {
  return p.Parte<HorariosMemoria>().HayHorarioReutiliza && EstaEnFranjaHorariaCaja(p, caja) &&
         mesa != p.Parte<AjustesPedidos>().PedidosMesa;
}

std::string TomaNumeroDocumento(Programa& p, const std::string& tipo, const std::string& serie) {
  std::string numero;
  try {
    numero = SiguienteNumeroDocumento(p, serie, tipo);
  } catch (const std::exception&) {
    // The number was not given: a lock this till took must not keep the
    // other tills waiting; another till's lock is not ours to free.
    const std::string caja = p.Parte<AjustesPedidos>().CajaDefecto;
    IgnoraError([&] { DE(p).Ejecuta(kLiberaBloqueoCaducado, {caja}); });
    throw;
  }
  GrabaSiguienteCodigo(p, numero, tipo + serie);
  return numero;
}

bool PasaASerieX(Programa& p, const std::string& TipoDocumento, std::string& Serie,
                 std::string& Numero, std::string& Documento) {
  try {
    if (!TocaSerieX(p)) return false;
    const std::string numero = TomaNumeroDocumento(p, LetraContador(TipoDocumento), "X");
    Serie = "X";
    Numero = numero;
    Documento = TipoDocumento + "X" + RellenaCeros13(numero);
    return true;
  } catch (const std::exception& e) {
    EscribeLog(p, "PasaASerieX" + DescripcionError(e));
    return false;
  }
}
