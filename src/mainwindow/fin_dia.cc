/*
 * Does two separate jobs: it tells the data-transfer program when to run, and it sets this
 * computer's clock from a server. The first writes one row through Connection5 and a few settings,
 * under a single error trap. The second runs as a chain in which the folder text becomes a server
 * name, the server's answer becomes a HoraServidor, and only a record that passes EsHoraValida
 * reaches the system clock. The time stays in UTC until the clock is set.
 */
#include "mainwindow/fin_dia.h"

#include <cstdint>

#include "config/ajustes_globales.h"
#include "core/ajustes_instalacion.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/servicios_inicio.h"
#include "platform/regional_dates.h"

namespace {

using platform::DateTime;

// The 16-bit truth of the message window's flags.
constexpr int16_t kVerdadero = -1;

void CierraSiAbierta(platform::Connection& c) {
  if (c.State() == 1) c.Close();
}

// The transfer time: now cut to hours and minutes, plus one minute, as a
// time of day (23:59 gives 0:00, not the next day's 0:00).
DateTime HoraTransferencia(const DateTime& ahora) {
  // At 14:07:45 this is 14 * 60 + 7 + 1 = 848, so 14:08, only 15 seconds ahead, since the seconds
  // are dropped.
  const int minutos = (ahora.Hour() * 60 + ahora.Minute() + 1) % (24 * 60);
  // 30 December 1899 is day zero of Automation dates, so the value is a bare time of day.
  return DateTime::FromCivil(1899, 12, 30, minutos / 60, minutos % 60, 0);
}

bool EsBisiesto(int anio) { return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0; }

// Whether the record is a date and time the system takes for its clock
// (years 1601 and on, as SetSystemTime; an all-zero record is none).
bool EsHoraValida(const HoraServidor& h) {
  static constexpr int kDiasMes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be checked before it indexes kDiasMes below.
  if (h.Anio < 1601 || h.Anio > 9999 || h.Mes < 1 || h.Mes > 12) return false;
  const int dias = kDiasMes[h.Mes - 1] + (h.Mes == 2 && EsBisiesto(h.Anio) ? 1 : 0);
  return h.Dia >= 1 && h.Dia <= dias && h.Horas >= 0 && h.Horas < 24 && h.Minutos >= 0 &&
         h.Minutos < 60 && h.Segundos >= 0 && h.Segundos < 60;
}

}  // namespace

void ProgramaEnvioDatos(Programa& p) {
  const std::string fichero = RutaAplicacion(p) + "\\" + kFicheroListaBases;
  if (p.Parte<EstadoEmergencia>().ModoEmergencia || ExisteFichero(p, fichero).empty()) return;
  ConRegistro(p, "Fallo a la hora de conectarLista bases", [&] {
    DataEnvironment1& de = DE(p);
    platform::Connection& lista = de.Connection5();
    // An open ADO connection refuses a new connection string, and a run that failed midway leaves
    // this one open.
    CierraSiAbierta(lista);
    std::string& cadena = p.Parte<EstadoFinDia>().CadenaListaBases;
    cadena = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + fichero + ";";
    lista.SetConnectionString("");
    lista.SetConnectionString(cadena);
    lista.Open();
    const std::string hora = platform::GeneralDate(HoraTransferencia(p.Reloj().Now()));
    if (!p.Parte<AjustesCierreDia>().ZApagadoRapido) {
      p.Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, "NUEVOSDATOS", "TURBOAUTO");
    }
    {
      // The block ends `una` before the update, so its options cover this one message.
      OpcionesDeUnMensaje una(p);
      una.tiempo.MasTiempo = kVerdadero;
      p.Nucleo().TextoMensaje = "En breve se iniciara la trasferencia\r** NO APAGUE EL EQUIPO **";
      AnotaMensaje(p);
    }
    // The values follow the order of the marks in the SQL: valor first, then codigo.
    de.Ejecuta(kCambiaHoraTrasferencia, {hora, "TRASF_ENVIOHORA"});
    p.Ajustes().Save(kAplicacionTransferencia, kSeccionValoresDefecto, "DiaUltimoEnvio",
                     "01/01/2000");
    CierraSiAbierta(lista);
  });
}

std::string NombreServidorDeRuta(const std::string& texto) {
  int barras = 0;
  for (size_t i = 0; i < texto.size(); ++i) {
    // The two leading backslashes count, so in "\\SRV\datos" the third is at index 5.
    if (texto[i] == '\\' && ++barras == 3) return texto.substr(0, i);
  }
  return texto;
}

HoraServidor LeeHoraServidor(Programa& p, const std::string& texto) {
  std::string servidor;
  if (!texto.empty()) {
    servidor = NombreServidorDeRuta(texto);
    // A bare "SRV" becomes "\\SRV"; an empty text skips this and stays empty, which means this
    // computer.
    if (servidor.rfind("\\\\", 0) != 0) servidor = "\\\\" + servidor;
  }
  HoraServidor hora;
  if (const auto utc = p.Sistema().TimeOfDayUtc(servidor)) {
    hora = {utc->Year(), utc->Month(), utc->Day(), utc->Hour(), utc->Minute(), utc->Second()};
  }
  return hora;
}

std::optional<DateTime> SincronizaHoraServidor(Programa& p, const std::string& texto) {
  if (AjusteInstalacion(p, kAjusteSincronizaHora, "N") != "S") {
    EscribeLog(p,
               "Hora del equipo sin sincronizar con " + texto + ": no activada en la instalacion");
    return std::nullopt;
  }
  const HoraServidor h = LeeHoraServidor(p, texto);
  if (!EsHoraValida(h)) return std::nullopt;
  const DateTime utc = DateTime::FromCivil(h.Anio, h.Mes, h.Dia, h.Horas, h.Minutos, h.Segundos);
  // Read after the clock is set, the time returned below already reflects the change.
  if (!p.Sistema().SetClockUtc(utc)) return std::nullopt;
  return p.Reloj().Now();
}
