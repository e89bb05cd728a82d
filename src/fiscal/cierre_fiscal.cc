#include "fiscal/cierre_fiscal.h"

#include <exception>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/errores.h"
#include "core/mensajes.h"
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
    if (!DocumentoFirmado(p, id)) {
      // An empty signature is no signature: the document goes again at
      // the next hand-over, and the chain waits for it.
      if (FirmaIlegibleDeclarada(p, id)) AvisaFirmaIlegible(p, id);
      return false;
    }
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
    if (qr.HuellaTicketBai.empty()) AvisaSinIdentificador(p, documento);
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
        "SELECT DISTINCT Serie FROM FCertificadaConcatena WHERE SignatureValue IS NULL "
        "OR LTRIM(RTRIM(SignatureValue)) = ''");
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
