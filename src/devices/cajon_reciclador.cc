/*
 * Works an automatic cash drawer through files: a request goes into one folder under a letter and
 * a document or request number, and the reply is a file of the same name ending in .OK or .KO. A
 * sale takes two steps: PreparaVentaCajon stores the request, then EntregaVentaCajon hands it over
 * and notes the document, or DescartaVentaCajon drops it. EntregaVentasCajonPreparadas settles the
 * requests that were prepared but not handed over. The money query and the refund write their
 * request at once and wait for the reply in a loop that keeps events running.
 */
#include "devices/cajon_reciclador.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/ejecucion.h"
#include "core/errores.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "devices/carpetas_dispositivos.h"
#include "devices/documentos_tratados.h"
#include "devices/estado_dispositivos.h"
#include "devices/frm_xml.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/durable_file.h"
#include "platform/error.h"
#include "platform/event_loop.h"
#include "platform/regional.h"
#include "platform/screen.h"

namespace {

constexpr char kBloqueo[] = "bloqueo_cg.blc";
constexpr int64_t kPreguntaConsultaMs = 3 * 60 * 1000;
constexpr int64_t kPreguntaDevolucionMs = 60 * 1000;
constexpr char kTardando[] = "El cajón esta tardando mucho en responder";

const std::string& Tipo(Programa& p) { return p.Parte<AjustesDispositivosGlobales>().CajonTipo; }
// These types get the lock file around a delivery, and their replies carry the number between "#"
// signs; for other types both steps are skipped.
bool UsaBloqueo(Programa& p) {
  const std::string& t = Tipo(p);
  return t == "3" || t == "4" || t == "5" || t == "6";
}
bool Activo(Programa& p) { return p.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo; }
const std::string& CarpetaPeticiones(Programa& p) {
  return p.Parte<AjustesDispositivos>().CajonRuta;
}

// The request files carry cents: 12.5 becomes "1250".
std::string Centimos(double importe) { return platform::CStr(importe * 100); }

// Marks the replies of a wait for the sweep for as long as it lives, and
// holds the print station's poll off meanwhile.
class EsperaMarcada {
 public:
  EsperaMarcada(Programa& p, const std::string& ok, const std::string& ko)
      : espera_(p.Parte<EsperaRespuestaCajon>()), en_curso_(p.Parte<Ejecucion>()) {
    espera_.ok = ok;
    espera_.ko = ko;
  }
  // Runs on every way out of the wait, an exception included, so the names of a finished wait do
  // not stay marked.
  ~EsperaMarcada() {
    espera_.ok.clear();
    espera_.ko.clear();
  }
  EsperaMarcada(const EsperaMarcada&) = delete;
  EsperaMarcada& operator=(const EsperaMarcada&) = delete;

 private:
  EsperaRespuestaCajon& espera_;
  ImpresionEnCurso en_curso_;
};

void PausaCajonEventos(Programa& p) {
  int32_t pausa = p.Parte<AjustesFijadosAlLeer>().PausaCajon;
  // A pause that is not set or is negative must not turn the waiting loops into a busy spin.
  if (pausa <= 0) pausa = 250;
  p.Reloj().Sleep(pausa);
  // Other handlers of the program can run here, in the middle of a wait.
  p.Bucle().DoEvents();
}

bool Hay(Programa& p, const std::string& nombre) {
  return !NombreEnCarpeta(p, CarpetaRespuestasCajon(p), nombre).empty();
}

}  // namespace

std::string CarpetaRespuestasCajon(Programa& p) {
  const AjustesDispositivos& a = p.Parte<AjustesDispositivos>();
  // Without a reply folder of its own, the drawer's replies are looked for in the request folder.
  return a.CajonRutaResult.empty() ? a.CajonRuta : a.CajonRutaResult;
}

void BloqueTemporalCajon(Programa& p, bool activo) {
  if (!UsaBloqueo(p)) return;
  const std::string ruta = RutaEn(CarpetaPeticiones(p), kBloqueo);
  try {
    if (activo) {
      // A lock that is already there is kept as it is. A failed write is raised only to reach the
      // handler below, so it ends as a log line and the caller goes on.
      if (ExisteFichero(p, ruta).empty() && !AnadeLineaFichero(p, "1", ruta))
        platform::Raise(platform::kPathNotFound);
    } else {
      BorraFichero(p, ruta);
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "Error al crear BloqueTemporalCajon " + DescripcionError(e));
  }
}

namespace {

std::string PeticionVentaCajon(Programa& p, const std::string& documento) {
  return RutaEn(CarpetaPeticiones(p), "V" + documento + ".txt");
}

// The request's lines: the cents and CajonBackground for each amount but 0.
std::vector<std::string> LineasVentaCajon(Programa& p, const std::vector<std::string>& importes) {
  std::vector<std::string> lineas;
  for (const std::string& importe : importes) {
    const double valor = platform::CDbl(importe);
    // Amounts "12.5", "0" and "3" give four lines: "1250", CajonBackground, "300",
    // CajonBackground.
    if (valor == 0) continue;
    lineas.push_back(Centimos(valor));
    lineas.push_back(p.Parte<AjustesDispositivos>().CajonBackground);
  }
  return lineas;
}

}  // namespace

void PreparaVentaCajon(Programa& p, const std::vector<std::string>& importes,
                       const std::string& documento) {
  if (!Activo(p)) return;
  const std::vector<std::string> lineas = LineasVentaCajon(p, importes);
  // With nothing to collect no request is stored; EntregaVentaCajon makes the same test for 0 and
  // then does not look for one.
  if (lineas.empty()) return;
  AseguraCarpeta(p, CarpetaPeticiones(p));
  // A failure here is raised, not returned, so a caller of this step has to expect an exception;
  // CobraVentaCajon turns it into false.
  if (!PreparaPeticion(p, PeticionVentaCajon(p, documento), lineas)) {
    EscribeLog(p, "PreparaVentaCajon " + PeticionVentaCajon(p, documento));
    throw ErrorLlano(platform::kPathFileAccessError,
                     "No se puede preparar el cobro del cajon del Doc " + documento);
  }
}

bool EntregaVentaCajon(Programa& p, const std::vector<std::string>& importes,
                       const std::string& documento) {
  if (!Activo(p)) return false;
  try {
    bool pide = false;
    for (const std::string& importe : importes) {
      const double valor = platform::CDbl(importe);
      // One amount other than 0 is enough to expect a prepared request. A negative amount is
      // logged but does not stop the delivery.
      pide |= valor != 0;
      if (valor < 0) {
        EscribeLog(p, "Cobramos nagativo al cajon . Raro raro");
        EscribeLog(p, documento);
      }
    }
    if (pide) {
      // The lock has to be up before the request is handed over and is lifted whether or not that
      // worked; the handler below lifts it when an exception comes in between.
      BloqueTemporalCajon(p, true);
      const bool entregada = EntregaPeticionPreparada(p, PeticionVentaCajon(p, documento));
      BloqueTemporalCajon(p, false);
      if (!entregada) {
        EscribeLog(p, "CobraVentaCajon no entregado " + PeticionVentaCajon(p, documento));
        return false;
      }
    }
    // Reached only when the request was handed over or none was needed, so a failed delivery
    // leaves the document unnoted.
    AnotaDocumentoTratado(p, documento);
    return true;
  } catch (const std::exception& e) {
    BloqueTemporalCajon(p, false);
    EscribeLog(p, "CobraVentaCajon " + DescripcionError(e));
    return false;
  }
}

void DescartaVentaCajon(Programa& p, const std::string& documento) {
  DescartaPeticionPreparada(p, PeticionVentaCajon(p, documento));
}

bool CobraVentaCajon(Programa& p, const std::string& importe, const std::string& documento) {
  if (!Activo(p)) return false;
  try {
    PreparaVentaCajon(p, {importe}, documento);
  } catch (const std::exception& e) {
    EscribeLog(p, "CobraVentaCajon " + DescripcionError(e));
    return false;
  }
  // The amount is passed again because the delivery decides from it whether a request was
  // prepared.
  return EntregaVentaCajon(p, {importe}, documento);
}

void EntregaVentasCajonPreparadas(Programa& p) {
  if (!Activo(p)) return;
  // Failing to clear old temporary files must not keep the pending requests from being settled.
  IgnoraError([&] { platform::RemoveStaleTemporaries(p.Rutas().ToHost(CarpetaPeticiones(p))); });
  for (const std::string& nombre : PeticionesPreparadas(p, CarpetaPeticiones(p))) {
    const std::string ruta = RutaEn(CarpetaPeticiones(p), nombre);
    const size_t punto = nombre.rfind('.');
    // In "V123.txt" the last dot is at 4, so the document is the 3 characters from position 1,
    // "123". A dot before position 2, as in "V.txt", leaves no document number and the file is
    // passed over.
    if (nombre[0] != 'V' || punto == std::string::npos || punto < 2) continue;
    const std::string documento = nombre.substr(1, punto - 1);
    // The cash a collection hands may be more than the document's cash
    // part (its parts' change): a recorded cash part, still standing, is
    // the sale's.
    bool de_su_venta = false;
    IgnoraError([&] { de_su_venta = !PartesVentaVigente(p, documento, EsPagoContado).empty(); });
    if (!de_su_venta) {
      EscribeLog(p, "Cobro del cajon del Doc " + documento + " sin venta grabada: no se envia");
      DescartaPeticionPreparada(p, ruta);
      continue;
    }
    BloqueTemporalCajon(p, true);
    const bool entregada = EntregaPeticionPreparada(p, ruta);
    BloqueTemporalCajon(p, false);
    // The document may have been noted before, and is then not noted a second time.
    if (entregada && !EstaDocumentoTratado(p, documento)) AnotaDocumentoTratado(p, documento);
    EscribeLog(p, "Cobro del cajon del Doc " + documento +
                      (entregada ? " enviado al arrancar" : " no entregado al arrancar"));
  }
}

double ConsultaDineroCajon(Programa& p, const std::string& peticion) {
  try {
    AseguraCarpeta(p, CarpetaPeticiones(p));
    AseguraCarpeta(p, CarpetaRespuestasCajon(p));
    const std::string peticion_ruta = RutaEn(CarpetaPeticiones(p), "I" + peticion + ".txt");
    if (!EscribePeticionEntera(p, peticion_ruta, {"0"})) return -1;
    const std::string ok = "I" + peticion + ".OK";
    const std::string ko = "I" + peticion + ".KO";
    EsperaMarcada marcada(p, ok, ko);
    const int64_t inicio = p.Reloj().MonotonicMs();
    bool registrado = false;
    for (;;) {
      // Looked for before the .KO, so if both files are there the .OK counts.
      const std::string ok_en_disco = NombreEnCarpeta(p, CarpetaRespuestasCajon(p), ok);
      if (!ok_en_disco.empty()) return LeeRespuestaCajon(p, ok_en_disco);
      if (Hay(p, ko)) return -1;
      PausaCajonEventos(p);
      if (p.Reloj().MonotonicMs() - inicio >= kPreguntaConsultaMs) {
        // Logged once for the whole wait, however often the question is put.
        if (!registrado) EscribeLog(p, "El cajon esta tardando mucho en responder");
        registrado = true;
        if (!PreguntaSiNo(p, std::string(kTardando) + "\r¿desea seguir esperando?")) {
          // Withdraws the request, so that it does not stay in the folder with nobody waiting for
          // its reply.
          BorraFichero(p, peticion_ruta);
          return -1;
        }
      }
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "ConsultaDineroCajon " + DescripcionError(e));
    return -1;
  }
}

// True only when the .OK reply was seen. An amount of 0, an inactive drawer, a .KO reply, an error
// or a wait given up gives false, and an importe that cannot be converted ends in the handler
// below.
bool PagaDevolucionCajon(Programa& p, const std::string& importe, const std::string& peticion) {
  try {
    const double valor = platform::CDbl(importe);
    if (valor == 0 || !Activo(p)) return false;
    AseguraCarpeta(p, CarpetaPeticiones(p));
    AseguraCarpeta(p, CarpetaRespuestasCajon(p));
    const std::string ruta = RutaEn(CarpetaPeticiones(p), "P" + peticion + ".txt");
    // The sign is dropped, so "-12.5" and "12.5" both ask for "1250"; the "P" of the file name is
    // what tells a refund from a sale.
    if (!EscribePeticionEntera(p, ruta, {Centimos(std::fabs(valor)), "1"})) return false;
    const std::string ok = "P" + peticion + ".OK";
    const std::string ko = "P" + peticion + ".KO";
    EsperaMarcada marcada(p, ok, ko);
    int64_t inicio = p.Reloj().MonotonicMs();
    for (;;) {
      if (Hay(p, ok)) return true;
      if (Hay(p, ko)) return false;
      PausaCajonEventos(p);
      if (p.Reloj().MonotonicMs() - inicio >= kPreguntaDevolucionMs) {
        if (!PreguntaSiNo(p, std::string(kTardando) + "\r¿desea seguir esperando?")) {
          // The reply may have come while the question was on screen. Without this second look a
          // refund the drawer has already paid would be reported as unpaid.
          if (Hay(p, ok)) return true;
          BorraFichero(p, ruta);
          return false;
        }
        // Restarts the count, so a yes gives another full minute before the next question.
        inicio = p.Reloj().MonotonicMs();
      }
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "PagaDevolucionCajon " + DescripcionError(e));
    return false;
  }
}

bool CajonOcupado(Programa& p) {
  AseguraCarpeta(p, CarpetaPeticiones(p));
  AseguraCarpeta(p, CarpetaRespuestasCajon(p));
  for (const std::string& nombre : FicherosCarpeta(p, CarpetaRespuestasCajon(p))) {
    // The length is tested first because size() - 4 would wrap around on a shorter name and make
    // substr throw. When requests and replies share one folder, the lock of BloqueTemporalCajon
    // makes the drawer count as busy too.
    if (nombre.size() >= 4 && platform::LCase(nombre.substr(nombre.size() - 4)) == ".blc")
      return true;
  }
  return false;
}

namespace {

// The number of the reply's first line (its second "#" field for the
// models with the lock); false when the line is no number.
bool NumeroRespuestaCajon(Programa& p, const std::string& ruta, double& numero) {
  std::string linea = LeeFichero(p, ruta);
  if (UsaBloqueo(p)) {
    const size_t a = linea.find('#');
    if (a != std::string::npos) {
      const size_t b = linea.find('#', a + 1);
      // For "0#1250#1" a is 1 and b is 6, so the 4 characters from position 2 are taken: "1250".
      // Without a second "#" the rest of the line is taken, and without any the whole line.
      linea = linea.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    }
  }
  const std::string limpio = platform::Trim(linea);
  // Leaves numero untouched, so callers must go by the result and not by the number.
  if (limpio.empty() || !platform::IsNumeric(limpio)) return false;
  numero = platform::CDbl(limpio);
  return true;
}

}  // namespace

double LeeImporteRespuestaCajon(Programa& p, const std::string& ruta) {
  double numero = 0;
  // An unreadable reply gives 0, the same as a real 0, and the number is not divided by 100 as
  // LeeRespuestaCajon does.
  return NumeroRespuestaCajon(p, ruta, numero) ? numero : 0;
}

double LeeRespuestaCajon(Programa& p, const std::string& nombre) {
  EstadoCajonAutomatico& estado = p.Parte<EstadoCajonAutomatico>();
  const std::string carpeta = CarpetaRespuestasCajon(p);
  // Path and query are set before the reply is read because the kFrmXml dialog is shown without
  // arguments; this shared state also carries the amount back.
  estado.CajonXmlFichero = RutaEn(carpeta, nombre);
  estado.CajonXmlConsulta = "NIVELES";
  std::string ilegible;
  if (Tipo(p) == "1") {
    p.Parte<AnfitrionDialogos>().MuestraModal(kFrmXml);
    // For type 1 the amount is whatever the dialog left in CajonXmlImporte, with -1 standing for a
    // reply it could not read.
    if (estado.CajonXmlImporte == -1) ilegible = "no se puede leer";
  } else {
    double centimos = 0;
    if (NumeroRespuestaCajon(p, estado.CajonXmlFichero, centimos)) {
      // The reply is in cents and the state in euros: 1250 becomes 12.5.
      estado.CajonXmlImporte = centimos / 100;
    } else {
      ilegible = "sin importe";
    }
  }
  // An earlier failure skips this test, since CajonXmlImporte may then still hold the amount of a
  // previous reply. The range is written as a negation so that a NaN, which fails both
  // comparisons, is refused as well.
  if (ilegible.empty() &&
      !(estado.CajonXmlImporte >= 0 && estado.CajonXmlImporte <= kMaximoCajaEuros))
    ilegible = "importe fuera de lo que cabe en una caja";
  if (!ilegible.empty()) {
    ApartaRespuestaIlegible(p, nombre, carpeta, "seg_CAJON", ilegible);
    // Replaces any amount left in the state, so the caller gets the failure value and not an old
    // or impossible sum.
    estado.CajonXmlImporte = -1;
  } else if (Tipo(p) != "1") {
    ArchivaFicheroRespuesta(p, nombre, carpeta);
  }
  return estado.CajonXmlImporte;
}
