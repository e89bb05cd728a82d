/*
 * Keeps each series' chain of fiscal documents and the lock on it in one table,
 * FCertificadaConcatena, so tills share both through the database and not through memory. A
 * document's row is inserted with the lock state its series has at that moment, the lock is taken
 * and freed by single updates over the series' rows, and ascending Id gives the order for signing.
 * Whether a row still waits is worked out from two of its columns: no refusal in Rechazo and no
 * readable text in SignatureValue. The row has to exist before the lock is taken, since a series
 * without rows has nowhere to hold it.
 */
#include "fiscal/concatena_serie.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/ticketbai_utiles.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/claves_documento.h"

namespace {

// The readings of one turn.
constexpr int kReintentosTurno = 11;

// The program's executable, whose name is part of the identity.
constexpr char kNombreEjecutable[] = "zovedadoz";

platform::Connection& C1(Programa& p) { return DE(p).Connection1(); }

// An empty series is a series of its own: only a series not given at all
// is this computer's.
std::string SerieOEquipo(Programa& p, const std::optional<std::string>& serie) {
  return serie ? *serie : p.Parte<AjustesVenta>().Serie;
}

}  // namespace

std::string SerieDocumento(const std::string& documento) {
  return SerieDeCaja(PartesClaveDocumento(documento).serie);
}

std::string IdentidadBloqueo(Programa& p, const std::string& parte) {
  // The whole text is compared, so two program folders on one computer, or two values of `parte`,
  // are different holders. DesbloqueaConcatena builds it with an empty `parte` and matches a
  // holding taken with an empty one.
  return DameNombreOrdenador(p) + "-" + RutaAplicacion(p) + "-" + kNombreEjecutable + "-" + parte;
}

EstadoBloqueoSerie LeeBloqueoSerie(Programa& p, const std::string& serie) {
  // The locked row with the lowest Id speaks for the whole series, as a take or a release writes
  // all its rows alike.
  platform::Recordset rs = C1(p).Execute(
      "SELECT QuienBloquea FROM FCertificadaConcatena WHERE Serie = ? AND Bloqueado = 1 "
      "ORDER BY Id",
      {serie});
  EstadoBloqueoSerie estado;
  if (rs.RecordCount() == 0) return estado;
  estado.bloqueada = true;
  estado.quien = rs["QuienBloquea"].IsNull() ? "" : rs["QuienBloquea"].AsText();
  return estado;
}

bool TomaBloqueoSerie(Programa& p, const std::string& serie, const std::string& identidad,
                      bool forzado) {
  if (forzado) {
    C1(p).Execute(
        "UPDATE FCertificadaConcatena SET Bloqueado = 1, QuienBloquea = ? WHERE Serie = ?",
        {identidad, serie});
  } else {
    // Test and write are one statement, so no separate reading can go stale in between. The
    // subquery looks at the whole series: a single row claimed by another identity leaves every
    // row unchanged, while a Null or empty holder does not count as a claim.
    C1(p).Execute(
        "UPDATE FCertificadaConcatena SET Bloqueado = 1, QuienBloquea = ? WHERE Serie = ? "
        "AND NOT EXISTS (SELECT Id FROM FCertificadaConcatena WHERE Serie = ? AND Bloqueado = 1 "
        "AND COALESCE(QuienBloquea, '') <> '' AND QuienBloquea <> ?)",
        {identidad, serie, serie, identidad});
  }
  // The result is read back and not taken from the number of rows changed, because zero rows can
  // mean a lost take or a series that has no rows yet, and the latter counts as taken.
  const EstadoBloqueoSerie leido = LeeBloqueoSerie(p, serie);
  return !leido.bloqueada || leido.quien == identidad;
}

void InsertaDocumentoConcatenaBloqueoPrevio(Programa& p, const std::string& parte,
                                            const std::optional<std::string>& serie_pedida) {
  try {
    const std::string identidad = IdentidadBloqueo(p, parte);
    const std::string serie = SerieOEquipo(p, serie_pedida);
    int turno = 0;
    int reintentos = 0;
    bool forzado = false;
    // With another holder that never lets go, readings 1 to 11 use up the first turn's retries,
    // the 12th starts the second turn, 13 to 23 use up its retries, the 24th sets `forzado` and
    // the 25th takes the lock over.
    for (;;) {
      const EstadoBloqueoSerie estado = LeeBloqueoSerie(p, serie);
      bool pasa = !estado.bloqueada;
      if (estado.bloqueada && estado.quien.empty()) {
        EscribeLog(p, "Fcertificada sin bloqueo puedo pasar");
        pasa = true;
      } else if (estado.bloqueada && estado.quien == identidad) {
        EscribeLog(p, "Fcertificada bloqueada por mi. Puedo pasar");
        pasa = true;
      }
      if (pasa || forzado) {
        // `forzado` is not reset, so a forced take that reads back another holder is tried again
        // without a pause; an ordinary one that lost meets the new holder at the next reading and
        // waits there.
        if (TomaBloqueoSerie(p, serie, identidad, forzado)) return;
        // Another till took it between the reading and the take.
        continue;
      }
      EscribeLog(p, "Fcertifica bloqueado por " + estado.quien);
      p.Reloj().Sleep(p.Parte<EstadoFacturacionCertificada>().PausaBloqueoSerieMs);
      if (reintentos < kReintentosTurno) {
        EscribeLog(p, "Esperando que termine " + estado.quien);
        p.Reloj().Sleep(p.Parte<EstadoFacturacionCertificada>().PausaEsperaSerieMs);
        ++reintentos;
      } else if (turno == 0) {
        EscribeLog(p, "10 segundo y siguie bloqueado");
        turno = 1;
        reintentos = 0;
      } else {
        EscribeLog(p, "20 segundos y nadie desbloque el equipo");
        forzado = true;
      }
    }
  } catch (const std::exception& e) {
    // Nothing is returned, so a caller learns of a failed wait only through these log lines.
    EscribeLog(p, "Error en InsertaDocumentoConcatenaBloqueoPrevio");
    EscribeLog(p, DescripcionError(e));
  }
}

std::string TextoExpedicion(const platform::DateTime& instante) {
  char texto[32];
  // The zero padding to a fixed width is what lets MAX and the text comparison in
  // InsertaFilaConcatena find the later instant: "09:07:02" sorts before "10:00:00", which "9:7:2"
  // would not.
  std::snprintf(texto, sizeof texto, "%04d-%02d-%02d %02d:%02d:%02d", instante.Year(),
                instante.Month(), instante.Day(), instante.Hour(), instante.Minute(),
                instante.Second());
  return texto;
}

bool LeeExpedicion(const std::string& expedicion, std::string& fecha, std::string& hora) {
  int a = 0, m = 0, d = 0, h = 0, n = 0, s = 0;
  char resto = 0;
  // The closing %c catches anything after the seconds: "2024-03-05 09:07:02" converts 6 values and
  // is accepted, the same text with ".5" behind it converts 7 and is refused.
  if (std::sscanf(expedicion.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &a, &m, &d, &h, &n, &s,
                  &resto) != 6) {
    return false;
  }
  char f[16];
  char t[16];
  std::snprintf(f, sizeof f, "%02d-%02d-%04d", d, m, a);
  std::snprintf(t, sizeof t, "%02d:%02d:%02d", h, n, s);
  fecha = f;
  hora = t;
  return true;
}

void InsertaFilaConcatena(Programa& p, const std::string& documento,
                          const std::optional<platform::DateTime>& expedicion) {
  const std::string serie = SerieDocumento(documento);
  // The new row copies the holder so that it agrees with the rows already there; the lock is not
  // taken here.
  const EstadoBloqueoSerie bloqueo = LeeBloqueoSerie(p, serie);
  const platform::DateTime instante = expedicion.value_or(p.Reloj().Now());
  std::string texto = TextoExpedicion(instante);
  // An aggregate without GROUP BY returns one row even for a series without rows, so the column
  // can be read without testing Eof; it is Null then.
  platform::Recordset ultima = C1(p).Execute(
      "SELECT MAX(Expedicion) AS Expedicion FROM FCertificadaConcatena WHERE Serie = ?", {serie});
  // If the last row says 10:00:05 and this clock says 10:00:03, the new row also gets 10:00:05, so
  // a clock that runs behind cannot turn the chain's times backwards.
  if (!ultima["Expedicion"].IsNull() && ultima["Expedicion"].AsText() > texto) {
    texto = ultima["Expedicion"].AsText();
  }
  // This date stands only if `texto` cannot be read. Otherwise LeeExpedicion replaces it, so Fecha
  // follows the instant stored, even when that came from the previous row and belongs to another
  // day.
  std::string fecha = platform::FormatDate(instante, "dd-mm-yyyy");
  std::string hora;
  LeeExpedicion(texto, fecha, hora);
  // The till is the sale's own (a close order's sale is the ordering
  // till's), this one's for a document not recorded yet.
  C1(p).Execute(
      "INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue, "
      "Bloqueado, QuienBloquea, Expedicion) SELECT COALESCE((SELECT CAST(MAX(Caja) AS "
      "nvarchar(2)) FROM VentasSinZeta WHERE Documento = ?), ?), ?, ?, ?, '', ?, ?, ? WHERE NOT "
      "EXISTS (SELECT Id FROM FCertificadaConcatena WHERE Documento = ?)",
      {documento, p.Parte<AjustesPedidos>().CajaDefecto, documento, serie, fecha,
       bloqueo.bloqueada ? 1 : 0, bloqueo.quien, texto, documento});
}

bool RegistraDocumentoConcatena(Programa& p, const std::string& documento,
                                const std::string& parte) {
  const std::string letra = platform::Left(documento, 1);
  if (letra != "T" && letra != "F") return false;
  try {
    const std::string identidad = IdentidadBloqueo(p, parte);
    const std::string serie = SerieDocumento(documento);
    // The count is tested after the pause, so it runs from 0 to 11: twelve readings and twelve
    // pauses before giving up.
    for (int reintentos = 0;; ++reintentos) {
      const EstadoBloqueoSerie estado = LeeBloqueoSerie(p, serie);
      if (!estado.bloqueada) break;
      if (platform::UCase(estado.quien) == platform::UCase(identidad)) {
        EscribeLog(p, "Fcertificada bloqueada por mi. Puedo pasar");
        break;
      }
      EscribeLog(p, "Fcertifica bloqueado por " + estado.quien);
      p.Reloj().Sleep(p.Parte<EstadoFacturacionCertificada>().PausaBloqueoSerieMs);
      if (reintentos >= kReintentosTurno) {
        EscribeLog(p, "10 segundo y sigue bloqueado");
        break;
      }
    }
    // The insert comes before the take because the lock lives in the rows: for the first document
    // of a series there would be nothing to mark. The take is forced, so it also replaces a holder
    // that outlasted the wait.
    InsertaFilaConcatena(p, documento);
    TomaBloqueoSerie(p, serie, identidad, true);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void CorrigeSerieCadenaSinSerie(Programa& p) {
  std::vector<int64_t> filas;
  {
    // The Ids are gathered first and the recordset's scope ends before the updates, which change
    // the very column this query filters on. Corrected rows no longer match it, so a second run
    // finds nothing to do.
    platform::Recordset rs =
        C1(p).Execute("SELECT Id, Documento FROM FCertificadaConcatena WHERE Serie <> ''");
    for (; !rs.Eof(); rs.MoveNext()) {
      const PartesDocumento partes = PartesClaveDocumento(rs["Documento"].AsText());
      // An empty series counts only in a key that could be taken apart; rows with an invalid key
      // keep what they have.
      if (partes.valido && partes.serie.empty()) filas.push_back(rs["Id"].AsInt());
    }
  }
  for (const int64_t id : filas) {
    C1(p).Execute("UPDATE FCertificadaConcatena SET Serie = '' WHERE Id = ?", {id});
  }
  if (!filas.empty()) EscribeLog(p, "Cadena sin serie " + std::to_string(filas.size()));
}

void DesbloqueaConcatena(Programa& p, const std::optional<std::string>& serie) {
  IgnoraError([&] {
    // The guard is the one TomaBloqueoSerie uses: one row claimed by another identity stops the
    // release of the whole series, so the rows are not left half free.
    C1(p).Execute(
        "UPDATE FCertificadaConcatena SET Bloqueado = 0, QuienBloquea = '' WHERE Serie = ? "
        "AND NOT EXISTS (SELECT Id FROM FCertificadaConcatena WHERE Serie = ? AND Bloqueado = 1 "
        "AND COALESCE(QuienBloquea, '') <> '' AND QuienBloquea <> ?)",
        {SerieOEquipo(p, serie), SerieOEquipo(p, serie), IdentidadBloqueo(p, "")});
  });
}

namespace {

// A chain row the signing program did not refuse.
constexpr char kSinRechazo[] = "(Rechazo IS NULL OR Rechazo = '')";

// Legibility is decided by FirmaLegible and not in SQL, which is why the lists below fetch signed
// rows too and drop them here.
bool SinFirma(const platform::Variant& firma) {
  return firma.IsNull() || !FirmaLegible(firma.AsText());
}

}  // namespace

std::string DameDocumentosSinFirmar(Programa& p, const std::string& documento) {
  platform::Recordset rs = C1(p).Execute(
      "SELECT Documento, SignatureValue FROM FCertificadaConcatena WHERE Serie = ? "
      "AND Documento <> ? AND " +
          std::string(kSinRechazo) + " ORDER BY Id DESC",
      {SerieDocumento(documento), documento});
  std::string lista;
  for (; !rs.Eof(); rs.MoveNext()) {
    if (!SinFirma(rs["SignatureValue"])) continue;
    if (!lista.empty()) lista += "#";
    lista += rs["Documento"].AsText();
  }
  return lista;
}

std::vector<std::string> DocumentosSinFirmarSerie(Programa& p, const std::string& serie) {
  platform::Recordset rs = C1(p).Execute(
      "SELECT Documento, SignatureValue FROM "
      "FCertificadaConcatena WHERE Serie = ? AND " +
          std::string(kSinRechazo) + " ORDER BY Id",
      {serie});
  std::vector<std::string> documentos;
  for (; !rs.Eof(); rs.MoveNext()) {
    if (SinFirma(rs["SignatureValue"])) documentos.push_back(rs["Documento"].AsText());
  }
  return documentos;
}

bool ExisteDocumentoAFirmar(Programa& p, const std::string& documento) {
  if (!C1(p)
           .Execute("SELECT Documento FROM VentasSinZeta WHERE Documento = ?", {documento})
           .Eof()) {
    return true;
  }
  // Logged before Ventas is consulted, so the line also appears for a sale of a closed day that is
  // then found.
  EscribeLog(p, "No existe el documento que queremos firmar " + documento);
  if (!C1(p).Execute("SELECT Documento FROM Ventas WHERE Documento = ?", {documento}).Eof()) {
    return true;
  }
  // Reached only when both lookups came back empty; deleting after the first alone would cut the
  // closed days' sales out of the chain.
  C1(p).Execute("DELETE FROM FCertificadaConcatena WHERE Documento = ?", {documento});
  return false;
}

bool DocumentoFirmado(Programa& p, const std::string& documento) {
  platform::Recordset rs = C1(p).Execute(
      "SELECT SignatureValue FROM FCertificadaConcatena WHERE Documento = ? ORDER BY Id DESC",
      {documento});
  // The newest row decides if there were several, and a document without a row counts as unsigned.
  return !rs.Eof() && !SinFirma(rs["SignatureValue"]);
}

std::string RechazoDocumento(Programa& p, const std::string& documento) {
  platform::Recordset rs =
      C1(p).Execute("SELECT Rechazo FROM FCertificadaConcatena WHERE Documento = ? AND NOT " +
                        std::string(kSinRechazo) + " ORDER BY Id DESC",
                    {documento});
  return rs.Eof() ? "" : rs["Rechazo"].AsText();
}

bool AnotaRechazoDocumento(Programa& p, const std::string& documento, const std::string& motivo) {
  // A reason is never empty: an empty one would read as no refusal.
  const std::string texto = motivo.empty() ? "sin motivo" : motivo;
  // Not over a signature the signer wrote meanwhile.
  return C1(p)
             .Execute("UPDATE FCertificadaConcatena SET Rechazo = ? WHERE Documento = ? AND " +
                          std::string(kSinRechazo) +
                          " AND (SignatureValue IS NULL OR LTRIM(RTRIM(SignatureValue)) = '')",
                      {texto, documento})
             .RecordsAffected() > 0;
}

std::vector<std::string> DocumentosRechazadosDia(Programa& p) {
  // The subquery drops refusals whose sale has left VentasSinZeta, though their chain rows remain.
  platform::Recordset rs = C1(p).Execute(
      "SELECT Documento FROM FCertificadaConcatena WHERE NOT " + std::string(kSinRechazo) +
      " AND Documento IN (SELECT Documento FROM VentasSinZeta) ORDER BY Id");
  std::vector<std::string> documentos;
  for (; !rs.Eof(); rs.MoveNext()) documentos.push_back(rs["Documento"].AsText());
  return documentos;
}
