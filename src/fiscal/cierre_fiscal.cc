#include "fiscal/cierre_fiscal.h"

#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/ejecucion.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "fiscal/concatena_serie.h"
#include "fiscal/datos_fiscales.h"
#include "fiscal/documento_ticketbai.h"
#include "fiscal/escritor_ticketbai.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/firmador.h"
#include "fiscal/qr_ticketbai.h"
#include "fiscal/ticketbai_utiles.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

bool SeEncadena(Programa& p, const std::string& documento) {
  if (!p.Parte<EstadoFacturacionCertificada>().FacturacionCertificada) return false;
  const std::string letra = platform::Left(documento, 1);
  return letra == "T" || letra == "F";
}

void AvisaSinIdentificador(Programa& p, const std::string& documento) {
  const std::string texto = "Documento " + documento +
                            " sin identificador fiscal: se imprime sin él y se enviará de nuevo";
  EscribeLog(p, texto);
  IgnoraError([&] {
    p.Nucleo().TipoMensaje = 1;
    p.Nucleo().TextoMensaje = texto;
    AnotaMensaje(p);
  });
}

void AvisaFirmaIlegible(Programa& p, const std::string& documento) {
  if (!p.Parte<FirmasIlegiblesDichas>().documentos.insert(documento).second) return;
  // The panel's line is short: a station's cycle copies its panel into
  // the log, where the whole reason stands once.
  EscribeLog(p, "Documento " + documento +
                    " firmado sin firma legible: se envía de nuevo al programa de firma");
  IgnoraError([&] {
    p.Nucleo().TipoMensaje = 1;
    p.Nucleo().TextoMensaje = "Documento " + documento + " firmado sin firma legible";
    AnotaMensaje(p);
  });
}

// The refusal of `id` read from the signer's answer: kept in its chain row
// and, the first time, said in the daily log and kept for the screen
// (MuestraRechazosFirma); then the answer's files are archived, so it is
// read once. A database error leaves the files for the next reading.
void AtiendeRechazo(Programa& p, const std::string& id, const std::string& motivo) {
  if (AnotaRechazoDocumento(p, id, motivo)) {
    const std::string texto = TextoRechazoFirma(id, RechazoDocumento(p, id));
    EscribeLog(p, texto);
    p.Parte<RespuestasFirmador>().por_mostrar.push_back(texto);
  }
  ArchivaRechazoFirmador(p, id);
}

// Every refusal waiting in the signer's folder.
void AtiendeRechazosPendientes(Programa& p) {
  for (const std::string& id : RechazosFirmadorPendientes(p)) {
    AtiendeRechazo(p, id, LeeRechazoFirmador(p, id).value_or(""));
  }
}

// The series' lock for this till: taken at once when free or its own,
// else after the wait before numbering, which ends by taking it over.
void AseguraBloqueoSerie(Programa& p, const std::string& serie) {
  const std::string identidad = IdentidadBloqueo(p, "");
  const EstadoBloqueoSerie estado = LeeBloqueoSerie(p, serie);
  if (estado.bloqueada && estado.quien == identidad) return;
  if (!estado.bloqueada && TomaBloqueoSerie(p, serie, identidad, false)) return;
  InsertaDocumentoConcatenaBloqueoPrevio(p, "", serie);
}

// A document the signing program has its row for was signed and is never
// handed over again. Its chain row lacks the signature only when the
// signer did not write it there: it is taken from the signer's row, so the
// next document can chain to it. True when the chain row is signed now.
bool FirmaDeclarada(Programa& p, const std::string& id) {
  EscribeLog(p, "Documento ya firmado " + id);
  platform::Connection& c = DE(p).Connection1();
  platform::Recordset rs =
      c.Execute("SELECT Firma FROM FCertificadaDocumento WHERE Doc = ? ORDER BY Id", {id});
  std::string firma;
  for (; !rs.Eof() && !FirmaLegible(firma); rs.MoveNext()) {
    firma = rs["Firma"].IsNull() ? "" : rs["Firma"].AsText();
  }
  if (FirmaLegible(firma)) {
    c.Execute(
        "UPDATE FCertificadaConcatena SET SignatureValue = ? WHERE Documento = ? AND "
        "(SignatureValue IS NULL OR LTRIM(RTRIM(SignatureValue)) = '')",
        {firma, id});
  }
  return DocumentoFirmado(p, id);
}

}  // namespace

bool RegistraCierreFiscal(Programa& p, const std::string& documento) {
  if (!SeEncadena(p, documento)) return true;
  std::string rechazo;
  try {
    rechazo = DatosFiscalesNoAdmitidos(p, documento);
  } catch (const std::exception& e) {
    EscribeLog(p, "RegistraCierreFiscal " + DescripcionError(e));
    return false;
  }
  if (!rechazo.empty()) {
    EscribeLog(p, "Documento " + documento + " rechazado: " + rechazo);
    throw platform::Error(platform::kApplicationDefined, rechazo);
  }
  try {
    InsertaFilaConcatena(p, documento);
    const std::string serie = SerieDocumento(documento);
    const std::string identidad = IdentidadBloqueo(p, "");
    const EstadoBloqueoSerie estado = LeeBloqueoSerie(p, serie);
    if (!estado.bloqueada || estado.quien.empty() || estado.quien == identidad) {
      TomaBloqueoSerie(p, serie, identidad, false);
    }
    return true;
  } catch (const std::exception& e) {
    EscribeLog(p, "RegistraCierreFiscal " + DescripcionError(e));
    return false;
  }
}

bool EnviaDocumentosSerie(Programa& p, const std::string& serie, const std::string& documento) {
  ArchivaFirmadosPendientes(p);
  AtiendeRechazosPendientes(p);
  std::map<std::string, std::string>& retenidas = p.Parte<RespuestasFirmador>().retenidas;
  retenidas.erase(serie);
  for (const std::string& id : DocumentosSinFirmarSerie(p, serie)) {
    if (!ExisteDocumentoAFirmar(p, id)) continue;
    if (DocumentoDeclarado(p, id)) {
      if (!FirmaDeclarada(p, id)) return false;
      continue;
    }
    if (FirmaIlegibleDeclarada(p, id)) AvisaFirmaIlegible(p, id);
    if (id != documento) EscribeLog(p, "Hay un Doc sin firmar, lo intento firmar " + id);
    try {
      GeneraXmlTicketBai(p, id);
    } catch (const std::exception& e) {
      EscribeLog(p, "No se pudo generar " + id + " " + DescripcionError(e));
      return false;
    }
    EsperaFirmaDocumento(p, id);
    if (DocumentoFirmado(p, id)) continue;
    // A refusal is an answer: the document is out of the chain, and the
    // next one goes on, chained to the last one signed.
    if (const std::optional<std::string> motivo = LeeRechazoFirmador(p, id)) {
      AtiendeRechazo(p, id, *motivo);
      continue;
    }
    if (FirmaIlegibleDeclarada(p, id)) {
      // An empty signature is no signature: the document goes again at
      // the next hand-over, and the chain waits for it.
      AvisaFirmaIlegible(p, id);
    } else {
      // No answer yet: the rest of the series waits for it.
      retenidas[serie] = id;
    }
    return false;
  }
  return true;
}

void DeclaraCierreFiscal(Programa& p, const std::string& documento) {
  if (!SeEncadena(p, documento)) return;
  const std::string serie = SerieDocumento(documento);
  try {
    AseguraBloqueoSerie(p, serie);
    EnviaDocumentosSerie(p, serie, documento);
    auto& qr = p.Parte<EstadoQrTicketBai>();
    qr.HuellaTicketBai.clear();
    qr.UrlTicketBai.clear();
    // Read from the signer's row: once a later document of the series is
    // signed, the chain row of this one may be gone.
    const std::string texto = DameHuellaUrlDocumento(p, documento);
    const size_t almohadilla = texto.find('#');
    qr.UrlTicketBai = texto.substr(0, almohadilla);
    if (almohadilla != std::string::npos) qr.HuellaTicketBai = texto.substr(almohadilla + 1);
    // A refused one was said as such: it is not sent again.
    if (qr.HuellaTicketBai.empty() && RechazoDocumento(p, documento).empty()) {
      AvisaSinIdentificador(p, documento);
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "DeclaraCierreFiscal " + DescripcionError(e));
    AvisaSinIdentificador(p, documento);
  }
  DesbloqueaConcatena(p, serie);
}

void DeclaraPendientesArranque(Programa& p) {
  if (!p.Parte<EstadoFacturacionCertificada>().FacturacionCertificada) return;
  try {
    platform::Connection& c = DE(p).Connection1();
    // A signed document's chain row goes once a later one is signed; the
    // signer's own row stays, and tells it from one never declared.
    platform::Recordset rs = c.Execute(
        "SELECT Documento, Fecha, Hora FROM VentasSinZeta WHERE Tipo IN ('T', 'F') AND NOT EXISTS "
        "(SELECT Id FROM FCertificadaConcatena WHERE FCertificadaConcatena.Documento = "
        "VentasSinZeta.Documento) AND NOT EXISTS (SELECT Id FROM FCertificadaDocumento WHERE "
        "FCertificadaDocumento.Doc = VentasSinZeta.Documento) ORDER BY Serie, Numero");
    // Issued when its sale was recorded, unless its header holds its
    // table's opening instead.
    const bool apertura = p.Parte<AjustesDocumentos>().ImprimeHoraAper;
    std::vector<std::pair<std::string, std::optional<platform::DateTime>>> sin_fila;
    for (; !rs.Eof(); rs.MoveNext()) {
      std::optional<platform::DateTime> expedicion;
      IgnoraError([&] {
        if (apertura || rs["Fecha"].IsNull() || rs["Hora"].IsNull()) return;
        expedicion = InstanteTicketBai(rs["Fecha"], rs["Hora"]);
      });
      sin_fila.emplace_back(rs["Documento"].AsText(), expedicion);
    }
    for (const auto& [id, expedicion] : sin_fila) {
      EscribeLog(p, "Documento sin registrar en la cadena " + id);
      InsertaFilaConcatena(p, id, expedicion);
    }
    platform::Recordset series = c.Execute(
        "SELECT DISTINCT Serie FROM FCertificadaConcatena WHERE (SignatureValue IS NULL "
        "OR LTRIM(RTRIM(SignatureValue)) = '') AND (Rechazo IS NULL OR Rechazo = '')");
    std::set<std::string> pendientes;
    for (; !series.Eof(); series.MoveNext()) pendientes.insert(series["Serie"].AsText());
    for (const std::string& serie : pendientes) {
      AseguraBloqueoSerie(p, serie);
      EnviaDocumentosSerie(p, serie, "");
      DesbloqueaConcatena(p, serie);
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "Documentos pendientes " + DescripcionError(e));
  }
}

std::string TextoRechazoFirma(const std::string& documento, const std::string& motivo) {
  return "Documento " + documento + " rechazado por el programa de firma: " + motivo;
}

namespace {

// Whether the document a series waits for has its answer now: signed
// (its chain row or the signer's own row), or refused. Nothing when its
// chain row is gone: nothing waits for it any more.
std::optional<bool> RespondidoDocumento(Programa& p, const std::string& id) {
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT Id FROM FCertificadaConcatena WHERE Documento = ?", {id});
  if (rs.Eof()) return std::nullopt;
  return DocumentoFirmado(p, id) || !RechazoDocumento(p, id).empty() || DocumentoDeclarado(p, id);
}

}  // namespace

void AtiendeRespuestasFirmador(Programa& p) {
  if (!p.Parte<EstadoFacturacionCertificada>().FacturacionCertificada) return;
  ArchivaFirmadosPendientes(p);
  try {
    AtiendeRechazosPendientes(p);
    // A road of this screen is under way (a question inside it let the
    // cycle run): the hand-overs wait for the next pass.
    if (p.Parte<Ejecucion>().ImpresionesEnCurso > 0) return;
    std::map<std::string, std::string>& retenidas = p.Parte<RespuestasFirmador>().retenidas;
    const std::map<std::string, std::string> esperando = retenidas;
    const std::string identidad = IdentidadBloqueo(p, "");
    for (const auto& [serie, id] : esperando) {
      const std::optional<bool> respondido = RespondidoDocumento(p, id);
      if (!respondido) {
        retenidas.erase(serie);
        continue;
      }
      if (!*respondido) continue;
      // Another till's hand-over of the series is under way: it takes
      // what waited.
      const EstadoBloqueoSerie estado = LeeBloqueoSerie(p, serie);
      if (estado.bloqueada && !estado.quien.empty() && estado.quien != identidad) continue;
      if (!TomaBloqueoSerie(p, serie, identidad, false)) continue;
      EscribeLog(p, "Respuesta del programa de firma a " + id + ": se envia lo que esperaba");
      try {
        EnviaDocumentosSerie(p, serie, "");
      } catch (...) {
        DesbloqueaConcatena(p, serie);
        throw;
      }
      DesbloqueaConcatena(p, serie);
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "Respuestas del programa de firma " + DescripcionError(e));
  }
}

void MuestraRechazosFirma(Programa& p) {
  if (p.Parte<Ejecucion>().ImpresionesEnCurso > 0) return;
  // The message dialog asks something now (its question let the cycle
  // run): the refusal waits for it to close.
  if (p.Parte<DialogosMensaje>().frmMensaje->IsModal()) return;
  std::vector<std::string>& por_mostrar = p.Parte<RespuestasFirmador>().por_mostrar;
  while (!por_mostrar.empty()) {
    const std::string texto = por_mostrar.front();
    por_mostrar.erase(por_mostrar.begin());
    try {
      MuestraAviso(p, texto);
    } catch (const std::exception& e) {
      EscribeLog(p, "MuestraRechazosFirma " + DescripcionError(e));
    }
  }
}
