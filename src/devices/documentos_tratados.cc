/*
 * Keeps track of the documents handed to a payment device and files away the devices' replies. A
 * handed-over code goes into a shared in-memory list and into the day file, from which
 * CargaDocumentosTratados fills the list again after a restart. Reply files are copied to an
 * archive folder under the program folder and then deleted from the folder they came in. A
 * recycler's confirmation also leaves a database row, which EstadoDocumentoCajon looks up later.
 * The last functions store or read a sale's amounts, and those that read them let database errors
 * reach the caller.
 */
#include "devices/documentos_tratados.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/sesion_venta.h"
#include "devices/carpetas_dispositivos.h"
#include "devices/estado_dispositivos.h"
#include "devices/registro_tarjeta.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/ascii_text.h"
#include "platform/cp1252.h"
#include "platform/database.h"
#include "platform/durable_file.h"
#include "platform/regional.h"
#include "salesrules/claves_documento.h"

namespace {

// Gives a reference to the run's one list, not a copy, so a change made through it is seen by the
// other functions here.
std::vector<std::string>& Lista(Programa& p) {
  return p.Parte<EstadoCajonAutomatico>().DocumentosTratados;
}

// The day comes before the month in the name: the 7th of March gives "0703" followed by the
// four-digit year.
std::string FicheroDelDia(Programa& p, const platform::DateTime& dia) {
  return RutaAplicacion(p) + "\\log_tarjetas_tratadas_Central_" +
         platform::FormatDate(dia, "ddmmyyyy") + ".dat";
}

// A day file's lines; none when it is missing.
std::vector<std::string> LeeFicheroDia(Programa& p, const std::string& fichero) {
  if (ExisteFichero(p, fichero).empty()) return {};
  return LeeLineasFichero(p, fichero);
}

// The day file holding the codes, one a line, whole and on the disk when
// it returns: a power cut finds the list before or after, never none.
// Raises the disk's errors.
void ReescribeFicheroDia(Programa& p, const std::string& fichero,
                         const std::vector<std::string>& codigos) {
  // The whole content is built before the disk is touched. No codes give an empty file, not a
  // missing one.
  std::string bytes;
  for (const std::string& d : codigos) bytes += platform::ToCp1252(d + "\r\n");
  platform::ReplaceDurably(p.Rutas().ToHost(fichero), bytes);
}

bool EsEsperada(Programa& p, const std::string& nombre) {
  const EsperaRespuestaCajon& espera = p.Parte<EsperaRespuestaCajon>();
  const std::string n = platform::AsciiLower(nombre);
  // An empty expected name means that no wait is polling for it, so it must match nothing. Case is
  // ignored, so a reply written as "vta12.ok" still counts as the awaited "VTA12.OK".
  return (!espera.ok.empty() && n == platform::AsciiLower(espera.ok)) ||
         (!espera.ko.empty() && n == platform::AsciiLower(espera.ko));
}

void AnotaVentaConfirmadaCajon(Programa& p, const std::string& nombre) {
  // The length test must come first: with fewer than four characters the subtractions below could
  // wrap around, as sizes are unsigned.
  if (nombre.size() < 4 || nombre.front() != 'V' ||
      nombre.compare(nombre.size() - 3, 3, ".OK") != 0)
    return;
  // Drops the "V" and the three characters of ".OK": "VTA123.OK" has 9 characters, so 5 are taken
  // from position 1, giving "TA123".
  const std::string documento = nombre.substr(1, nombre.size() - 4);
  IgnoraError([&] {
    DE(p).Connection1().Execute("INSERT INTO ControlTicketsCajon (doc, Fecha) VALUES (?, ?)",
                                {documento, p.Reloj().Now()});
  });
}

void Archiva(Programa& p, const std::string& nombre, const std::string& carpeta,
             const std::string& archivo) {
  const std::string destino = RutaAplicacion(p) + "\\" + archivo;
  AseguraCarpeta(p, destino);
  const std::string origen = RutaEn(carpeta, nombre);
  // A reply that could not be kept stays where it is for the next sweep.
  if (CopiaFichero(p, origen, RutaEn(destino, nombre))) BorraFichero(p, origen);
}

// The result file's bytes with the card number of its first line (reply
// field 11) masked; the other bytes as they are.
std::string ResultadoSinTarjeta(const std::string& bytes) {
  // Without a line break `fin` is npos, and the substr below then takes the whole content as the
  // first line.
  const size_t fin = bytes.find_first_of("\r\n");
  const std::string linea = bytes.substr(0, fin);
  std::vector<std::string> campos = PartesAlmohadilla(linea);
  // Index 11 needs at least twelve pieces; a shorter first line comes back unchanged.
  if (campos.size() <= 11) return bytes;
  campos[11] = MascaraTarjeta(campos[11]);
  std::string enmascarada;
  // Puts back the "#" separators that the split removed, with none before the first piece, so the
  // other fields keep their positions.
  for (size_t i = 0; i < campos.size(); ++i) enmascarada += (i == 0 ? "" : "#") + campos[i];
  return enmascarada + (fin == std::string::npos ? "" : bytes.substr(fin));
}

std::string TextoCampo(const platform::Variant& v) {
  return v.IsNull() || v.IsEmpty() ? std::string() : v.AsText();
}

// A stored amount as the pay-out reads it back, in the local number format
// ("25,6"): the column's own text may carry a decimal point, which the
// local format takes for a thousands separator.
std::string ImporteLocal(const platform::Variant& v) {
  return v.IsNull() || v.IsEmpty() ? std::string("0") : platform::CStr(v.AsDouble());
}

}  // namespace

std::string FicheroDocumentosTratados(Programa& p) { return FicheroDelDia(p, p.Reloj().Now()); }

// Only the list in memory.
void ListaDocumento(Programa& p, const std::string& documento) {
  std::vector<std::string>& lista = Lista(p);
  // The code goes into the last slot, which needs one to exist. From {""}, adding TA123 gives
  // {"TA123", ""}, so the list ends with an empty slot again.
  if (lista.empty()) lista.emplace_back();
  lista.back() = documento;
  lista.emplace_back();
}

// Memory is updated before the disk, so the document counts as handed over in this run even when
// the append fails.
void AnotaDocumentoTratado(Programa& p, const std::string& documento) {
  ListaDocumento(p, documento);
  IgnoraError([&] {
    platform::AppendDurably(p.Rutas().ToHost(FicheroDocumentosTratados(p)),
                            platform::ToCp1252(documento + "\r\n"));
  });
}

bool EstaDocumentoTratado(Programa& p, const std::string& documento) {
  // The comparison includes the empty last slot, so an empty code is reported as listed.
  for (const std::string& d : Lista(p)) {
    if (d == documento) return true;
  }
  return false;
}

void eliminarDocEnListado(Programa& p, const std::string& documento) {
  try {
    std::vector<std::string> quedan;
    for (const std::string& d : Lista(p)) {
      // Empty entries are dropped too, so the file gets no blank lines. Removing TA1 from {"TA1",
      // "TA2", ""} leaves {"TA2"} for the file, and the list gets its empty slot back below.
      if (!d.empty() && d != documento) quedan.push_back(d);
    }
    // The list changes before the file is written: if the rewrite fails, the code is gone for this
    // run but may still be read from the file after a restart.
    Lista(p) = quedan;
    Lista(p).emplace_back();
    ReescribeFicheroDia(p, FicheroDocumentosTratados(p), quedan);
  } catch (const std::exception& e) {
    EscribeLog(p, "error al eliminarDocEnListado." + DescripcionError(e));
  }
}

void CargaDocumentosTratados(Programa& p) {
  IgnoraError([&] {
    // The clock is read once, so that today's and yesterday's names come from the same instant
    // even if midnight passes meanwhile.
    const platform::DateTime hoy = p.Reloj().Now();
    const std::string fichero = FicheroDelDia(p, hoy);
    std::vector<std::string> lineas = LeeFicheroDia(p, fichero);
    // Documents handed over before midnight are still awaited after it.
    std::string ayer;
    if (lineas.empty()) {
      ayer = FicheroDelDia(p, hoy.AddDays(-1));
      lineas = LeeFicheroDia(p, ayer);
      // A non-empty `ayer` means from here on that the codes came from yesterday's file, which
      // must then be removed at the end.
      if (lineas.empty()) ayer.clear();
    }
    std::vector<std::string> codigos;
    for (const std::string& linea : lineas) {
      if (linea.find('#') == std::string::npos) {
        codigos.push_back(linea);
        continue;
      }
      size_t desde = 0;
      for (;;) {
        const size_t almohadilla = linea.find('#', desde);
        // For the last piece `almohadilla` is npos, and the oversized count is cut at the end of
        // the line. "TA1#TA2" gives TA1 and TA2.
        codigos.push_back(linea.substr(desde, almohadilla - desde));
        if (almohadilla == std::string::npos) break;
        desde = almohadilla + 1;
      }
    }
    // Adds to whatever the list already holds, without clearing it. It runs before the rewrite, so
    // a disk error there still leaves the codes in memory.
    for (const std::string& codigo : codigos) ListaDocumento(p, codigo);
    // Written anew in place, never deleted first: a power cut meanwhile
    // leaves the file as it was. Yesterday's goes once today's holds its
    // documents.
    if (lineas.empty()) return;
    // If this raises, the deletion below is skipped and yesterday's file remains as the source for
    // the next start.
    ReescribeFicheroDia(p, fichero, codigos);
    if (!ayer.empty()) BorraFichero(p, ayer);
  });
}

void ArchivaRespuestasCajon(Programa& p, const std::string& carpeta) {
  AseguraCarpeta(p, RutaAplicacion(p) + "\\seg_CAJON");
  std::vector<std::string> nombres;
  try {
    // The names are gathered before any file is moved, so the archiving below does not disturb the
    // listing.
    nombres = FicherosCarpeta(p, carpeta);
  } catch (const std::exception&) {
    AseguraCarpeta(p, carpeta);
    return;
  }
  for (const std::string& nombre : nombres) {
    if (!EsEsperada(p, nombre)) ArchivaFicheroRespuesta(p, nombre, carpeta);
  }
}

// The row is written before the file is moved. A file that could not be copied passes here again
// at the next sweep and its row is tried again; EstadoDocumentoCajon asks only whether a row
// exists, so a repeated one does not change its answer.
void ArchivaFicheroRespuesta(Programa& p, const std::string& nombre, const std::string& carpeta) {
  AnotaVentaConfirmadaCajon(p, nombre);
  Archiva(p, nombre, carpeta, "seg_CAJON");
}

bool GuardaResultadoTarjeta(Programa& p, const std::string& nombre, const std::string& carpeta) {
  const std::string destino = RutaAplicacion(p) + "\\seg_tarjetas";
  AseguraCarpeta(p, destino);
  std::ifstream origen(p.Rutas().ToHost(RutaEn(carpeta, nombre)), std::ios::binary);
  if (!origen) return false;
  // Read in binary, and written so below, to keep line ends and bytes outside ASCII exactly as the
  // terminal left them.
  const std::string bytes((std::istreambuf_iterator<char>(origen)),
                          std::istreambuf_iterator<char>());
  std::ofstream copia(p.Rutas().ToHost(RutaEn(destino, nombre)),
                      std::ios::binary | std::ios::trunc);
  copia << ResultadoSinTarjeta(bytes);
  // Closing flushes what is still buffered, so a late write error shows in the stream's state,
  // which is the value returned.
  copia.close();
  return static_cast<bool>(copia);
}

void ArchivaResultadoTarjeta(Programa& p, const std::string& nombre, const std::string& carpeta) {
  // The result is recorded by now: left in the folder it would be swept
  // again, so it goes even when its copy cannot be kept.
  bool guardado = false;
  // The flag stays false when the copy raises, so an exception and a plain false both end in the
  // log line below.
  IgnoraError([&] { guardado = GuardaResultadoTarjeta(p, nombre, carpeta); });
  if (!guardado) EscribeLog(p, "No se pudo guardar la copia del resultado de tarjeta " + nombre);
  IgnoraError([&] { BorraFichero(p, RutaEn(carpeta, nombre)); });
}

void ApartaRespuestaIlegible(Programa& p, const std::string& nombre, const std::string& carpeta,
                             const std::string& archivo, const std::string& motivo) {
  const std::string origen = RutaEn(carpeta, nombre);
  IgnoraError([&] {
    EscribeLog(p, "Respuesta ilegible apartada " + origen + ": " + motivo);
    const std::string destino = RutaAplicacion(p) + "\\" + archivo + "\\ilegibles";
    AseguraCarpeta(p, destino);
    std::ifstream f(p.Rutas().ToHost(origen), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::ofstream copia(p.Rutas().ToHost(RutaEn(destino, nombre)),
                        std::ios::binary | std::ios::trunc);
    copia << ResultadoSinTarjeta(bytes);
  });
  // A separate guard from the copy's, so an error while logging or copying cannot prevent the
  // deletion. The copy's stream has been closed by then, at the end of the block above.
  IgnoraError([&] { BorraFichero(p, origen); });
}

int16_t EstadoDocumentoCajon(Programa& p, const std::string& documento) {
  // Starts as not confirmed, so a failed query gives 2 just as a missing row does; the caller
  // cannot tell them apart.
  int16_t estado = 2;
  IgnoraError([&] {
    platform::Recordset rs = DE(p).Connection1().Execute(
        "SELECT doc FROM ControlTicketsCajon WHERE doc = ?", {documento});
    if (!rs.Eof()) estado = 1;
  });
  return estado;
}

void GrabaCobroManualDocumento(Programa& p, const std::string& documento,
                               const std::string& cobrado, const std::string& devolucion,
                               bool manual, double importe_manual, int16_t tarjetas,
                               const std::string& mas_datos) {
  try {
    // The text amounts are converted inside the try, so one that CDbl rejects by raising is logged
    // like a database error.
    DE(p).Connection1().Execute(
        "INSERT INTO ControlTicketsCajonCobrosManuales (doc, cobrado, devolucion, Operadoractual, "
        "ImporteManual, CobroManual, fecha, Tarjetas, MasDatos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {documento, platform::CDbl(cobrado), platform::CDbl(devolucion),
         p.Parte<SesionVenta>().NombreOperadorActual(), manual, importe_manual,
         p.Reloj().Now().DateOnly(), static_cast<int>(tarjetas), mas_datos});
  } catch (const std::exception& e) {
    EscribeLog(p, "No puedo añadir ControlTicketsCajonCobrosManuales ");
    EscribeLog(p, DescripcionError(e));
    IgnoraError([&] {
      // The table is looked for only after a failed insert; a failure for another reason leaves an
      // existing table untouched.
      if (ExisteTabla(p, "ControlTicketsCajonCobrosManuales")) return;
      DE(p).Connection1().Execute(
          "CREATE TABLE ControlTicketsCajonCobrosManuales (nlinea int IDENTITY(1,1) PRIMARY KEY, "
          "cobromanual float, importemanual bit, cobrado float, devolucion float, "
          "Operadoractual nvarchar(250), doc nvarchar(50), fecha datetime, Tarjetas int DEFAULT "
          "0, MasDatos nvarchar(4000) DEFAULT '')");
    });
  }
}

void LeeCobroManualDocumento(Programa& p, const std::string& documento) {
  EstadoCajonAutomatico& estado = p.Parte<EstadoCajonAutomatico>();
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT cobrado, devolucion FROM ControlTicketsCajonCobrosManuales WHERE doc = ?",
      {documento});
  if (rs.Eof()) {
    // Both are cleared so that the amounts of a document read earlier are not taken for this
    // one's.
    estado.ImporteTarjetaCobrado.clear();
    estado.ImporteTarjetaDevuelto.clear();
    return;
  }
  estado.ImporteTarjetaCobrado = platform::CStr(rs["cobrado"].AsDouble());
  estado.ImporteTarjetaDevuelto = platform::CStr(rs["devolucion"].AsDouble());
}

std::string DameEfectivoDocumento(Programa& p, const std::string& tipo, const std::string& serie,
                                  const std::string& numero) {
  const std::string clave = ClaveDocumento(tipo, serie, numero);
  DataEnvironment1& de = DE(p);
  for (const ComandoAlmacenado* comando : {&kDevuelveCabecera, &kDevuelveCabeceraZeta}) {
    de.Ejecuta(*comando, {clave});
    platform::Recordset& rs = de.Rs(comando->Nombre);
    // Only a missing sale leads on to the closed days. A sale found without a cash part ends the
    // search with "0".
    if (rs.Eof()) continue;
    const std::string forma = platform::UCase(TextoCampo(rs["Formapago"]));
    std::string efectivo = "0";
    if (EsPagoContado(forma)) {
      efectivo = ImporteLocal(rs["importe"]);
    } else if (EsPagoMixto(forma)) {
      // A split sale with 10 in cash as its first part and 15.6 by card as its second gives "10";
      // the whole amount is not used.
      if (EsPagoContado(platform::UCase(TextoCampo(rs["FormaPago1"]))))
        efectivo = ImporteLocal(rs["Importe1"]);
      if (EsPagoContado(platform::UCase(TextoCampo(rs["FormaPago2"]))))
        efectivo = ImporteLocal(rs["iMPORTE2"]);
    }
    return efectivo;
  }
  return "0";
}

std::vector<double> PartesVentaVigente(Programa& p, const std::string& documento,
                                       bool (*es_forma)(std::string_view codigo)) {
  const std::string clave = ClaveDocumentoTarjeta(documento);
  platform::Connection& c = DE(p).Connection1();
  // Asked before reading the sale, so a cancelled one gives the same empty result as one that does
  // not exist.
  if (!c.Execute("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?", {clave}).Eof())
    return {};
  std::vector<double> partes;
  platform::Recordset rs = c.Execute(
      "SELECT FormaPago, Importe, FormaPago1, Importe1, FormaPago2, Importe2 FROM VentasSinZeta "
      "WHERE Documento = ?",
      {clave});
  for (; !rs.Eof(); rs.MoveNext()) {
    const auto forma = [&](const char* columna) {
      return platform::UCase(platform::Trim(TextoCampo(rs[columna])));
    };
    const auto parte = [&](const char* columna, const char* importe) {
      // The code arrives trimmed and in capitals, as a view of a temporary string: `es_forma` must
      // not keep it after returning.
      if (!es_forma(forma(columna))) return;
      const platform::Variant v = rs[importe];
      // A missing amount still adds an entry, as 0, so the number of entries equals the number of
      // matching parts. Two matching parts of 20 and 5 give {20, 5}, not their sum.
      partes.push_back(v.IsNull() || v.IsEmpty() ? 0.0 : v.AsDouble());
    };
    // The parts' columns hold cash by default: they count only for a
    // split payment.
    if (EsPagoMixto(forma("FormaPago"))) {
      parte("FormaPago1", "Importe1");
      parte("FormaPago2", "Importe2");
    } else {
      parte("FormaPago", "Importe");
    }
  }
  return partes;
}
