/*
 * Builds and takes apart the text keys that identify sale documents, and runs the database work
 * that hangs on them: status checks, counter rows and renumbering. ClaveDocumento and
 * PartesClaveDocumento are the two directions of one layout, and the status functions compose
 * their key through the former. The barcode does not use the key; it is made from type, series and
 * number directly. Renumbering runs in a transaction of its own, while the counter rows are
 * inserted one by one.
 */
#include "salesrules/claves_documento.h"

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/consultas.h"
#include "platform/cp1252.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/textos_venta.h"

namespace {

// Whether the stored command finds a row for the key; its record set is
// left closed.
bool HayCabecera(Programa& p, const ComandoAlmacenado& comando, const std::string& clave) {
  platform::Recordset& rs = DE(p).Rs(comando.Nombre);
  // The record set belongs to the data environment and is found by name, so one still open from an
  // earlier use has to be closed before the command runs.
  CierraSiAbierto(rs);
  DE(p).Ejecuta(comando, {clave});
  const bool hay = rs.State() == 1 && rs.RecordCount() > 0;
  CierraSiAbierto(rs);
  return hay;
}

// A header or a line of the open day, or a header closed by a Z, has the
// key.
bool ClaveEnUso(Programa& p, const std::string& clave) {
  // Lines are searched as well as headers, so a key with lines of the open day but no header still
  // counts as taken.
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT Documento FROM VentasSinZeta WHERE Documento = ? UNION ALL "
      "SELECT Documento FROM LineasVentasSinZeta WHERE Documento = ? UNION ALL "
      "SELECT Documento FROM Ventas WHERE Documento = ?",
      {clave, clave, clave});
  return rs.State() == 1 && rs.RecordCount() > 0;
}

// For any other type the null character tests false in GeneraCodigoBarrasDocumento, which then
// adds no type digit.
char DigitoTipo(const std::string& tipo) {
  if (tipo == "T") return '0';
  if (tipo == "F") return '1';
  if (tipo == "A") return '2';
  return '\0';
}

// The EAN-13 check digit of the first 12 digits: odd positions weigh 1,
// even ones 3.
char DigitoControl(const std::string& codigo) {
  if (codigo.size() < 12) {
    throw platform::Error(platform::kTypeMismatch, "Type mismatch");
  }
  int suma = 0;
  for (size_t i = 0; i < 12; ++i) {
    const char c = codigo[i];
    if (c < '0' || c > '9') throw platform::Error(platform::kTypeMismatch, "Type mismatch");
    // The index starts at 0, so an even i is an odd position. For T, series A and number 123 the
    // digits are 065000000123 and the sum is 18 + 5 + 3 + 2 + 9 = 37, which makes the check digit
    // 3.
    suma += (c - '0') * (i % 2 == 0 ? 1 : 3);
  }
  const int resto = suma % 10;
  // A remainder of 0 needs its own case, since 10 - 0 is not a single digit.
  return static_cast<char>('0' + (resto == 0 ? 0 : 10 - resto));
}

}  // namespace

std::string SerieRectificativa(const std::string& serie) { return serie + "R"; }

bool EsSerieRectificativa(const std::string& serie) { return serie.size() == 2 && serie[1] == 'R'; }

std::string SerieDeCaja(const std::string& serie) {
  return EsSerieRectificativa(serie) ? serie.substr(0, 1) : serie;
}

std::string ClaveDocumento(const std::string& tipo, const std::string& serie,
                           const std::string& numero) {
  const std::string numero13 = RellenaCeros13(numero);
  // The character dropped for the "R" is the first of the 13, a padding zero as long as the number
  // has at most 12 digits.
  return tipo + serie + (EsSerieRectificativa(serie) ? numero13.substr(1) : numero13);
}

PartesDocumento PartesClaveDocumento(const std::string& clave) {
  PartesDocumento partes;
  if (clave.empty()) return partes;
  partes.tipo = clave.substr(0, 1);
  const std::string resto = clave.substr(1);
  const bool digito = !resto.empty() && resto[0] >= '0' && resto[0] <= '9';
  // No number holds an "R": after the series character it marks a
  // rectifying series.
  const bool rectificativa = resto.size() > 2 && resto[1] == 'R' &&
                             resto.find_first_not_of("0123456789", 2) == std::string::npos;
  // A leading digit is a series only when 14 characters follow the type letter, one for the series
  // and 13 for the number: T10000000000123 has series 1, T123 has none.
  const bool con_serie = !resto.empty() && (!digito || resto.size() == 14);
  const size_t largo_serie = rectificativa ? 2 : con_serie ? 1 : 0;
  partes.serie = resto.substr(0, largo_serie);
  partes.numero = resto.substr(largo_serie);
  partes.valido =
      !partes.numero.empty() && partes.numero.find_first_not_of("0123456789") == std::string::npos;
  return partes;
}

std::string CodigoCortoDocumento(const std::string& clave) {
  const PartesDocumento partes = PartesClaveDocumento(clave);
  return partes.tipo + partes.serie + platform::FormatNumber(platform::Val(partes.numero), "0");
}

std::string GeneraCodigoBarrasDocumento(Programa& p, const std::string& tipo,
                                        const std::string& serie, std::string& numero) {
  // The caller's text is rewritten before the series is checked, so it has already changed when an
  // empty series raises.
  numero = platform::Trim(platform::CStr(platform::Val(numero)));
  const std::string inicial = platform::Left(platform::Trim(serie), 1);
  if (inicial.empty()) {
    throw platform::Error(platform::kInvalidProcedureCall, "Invalid procedure call or argument");
  }
  const std::string ansi = platform::ToCp1252(inicial);
  // The cast keeps characters above 127 positive: Ñ gives 209, a code of three digits.
  const std::string codigo_serie = std::to_string(static_cast<unsigned char>(ansi[0]));

  if (numero.size() > 9) {
    p.Nucleo().TipoMensaje = 1;
    p.Nucleo().TextoMensaje = "No se pueden generar los codigo de barras\rponer contadores de " +
                              p.Parte<AjustesDocumentos>().TextoDocT + " a 0";
    AgregaMensajeLista(p);
  }
  std::string codigo;
  if (const char digito = DigitoTipo(tipo)) codigo += digito;
  codigo += codigo_serie;
  if (numero.size() < 9) codigo += std::string(9 - numero.size(), '0');
  codigo += numero;
  return codigo + DigitoControl(codigo);
}

std::string DameEstadoZetaDocumento(Programa& p, const std::string& tipo, const std::string& serie,
                                    const std::string& numero) {
  const std::string clave = ClaveDocumento(tipo, serie, numero);
  if (HayCabecera(p, kDevuelveCabecera, clave)) return "SINZETA";
  return HayCabecera(p, kDevuelveCabeceraZeta, clave) ? "ZETA" : "NO";
}

std::string DameEstadoCobroDocumento(Programa& p, const std::string& tipo, const std::string& serie,
                                     const std::string& numero) {
  // Asked before Cobros is read, so its database errors reach the caller even when the answer
  // would be HAYCOBRO.
  const std::string estado = DameEstadoZetaDocumento(p, tipo, serie, numero);
  platform::Recordset cobros = DE(p).Connection1().Execute(
      "SELECT * FROM Cobros WHERE NDocumento = ?", {ClaveDocumento(tipo, serie, numero)});
  return cobros.State() == 1 && cobros.RecordCount() > 0 ? "HAYCOBRO" : estado;
}

void CreaContadoresSerie(Programa& p, const std::string& serie) {
  for (const char* tipo : {"T", "F", "A"}) {
    const std::string codigo = tipo + serie;
    DE(p).Ejecuta(kCreaContadorSiFalta, {codigo, codigo});
  }
}

void CreaContadoresSeries(Programa& p) {
  CreaContadoresSerie(p, p.Parte<AjustesVenta>().Serie);
  std::vector<std::string> series;
  {
    // The series are gathered first and the record set goes out of scope before the inserts start
    // on the connection.
    platform::Recordset rs = DE(p).Connection1().Execute("SELECT Serie FROM LugaresServicios");
    for (; rs.State() == 1 && !rs.Eof(); rs.MoveNext()) {
      if (!rs["Serie"].IsNull()) series.push_back(rs["Serie"].AsText());
    }
  }
  // A series shared by several places, or equal to the station's, does no harm: the later inserts
  // find the rows and add none.
  for (const std::string& serie : series) CreaContadoresSerie(p, serie);
}

bool RenumeraDocumentoAbierto(Programa& p, const std::string& clave_vieja,
                              const std::string& clave_nueva, const std::string& serie,
                              const std::string& numero_nuevo) {
  platform::Connection& conexion = DE(p).Connection1();
  bool abierta = false;
  try {
    conexion.BeginTrans();
    // Set once BeginTrans has returned, so a failure to begin does not lead to a rollback in the
    // handler.
    abierta = true;
    // Checked inside the transaction, before any update. Passing the document's present key as the
    // new one is refused too, because its own rows match.
    if (ClaveEnUso(p, clave_nueva)) {
      conexion.RollbackTrans();
      EscribeLog(p, "RenumeraDocumentoAbierto " + clave_nueva + " en uso");
      return false;
    }
    DE(p).Ejecuta(kRemplazaLinDoc, {clave_nueva, clave_vieja});
    DE(p).Ejecuta(kRemplazaDoc, {clave_nueva, serie, numero_nuevo, clave_vieja});
    conexion.CommitTrans();
    return true;
  } catch (const std::exception&) {
    // The rollback can fail in its turn, so it runs inside IgnoraError and the answer remains
    // false.
    if (abierta) IgnoraError([&] { conexion.RollbackTrans(); });
    return false;
  }
}
