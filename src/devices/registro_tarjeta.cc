/*
 * Turns the "#"-separated request and reply lines of a card operation into database rows, log
 * lines and a receipt. RegistraResultadoTarjeta and RetieneResultadoTarjeta split the lines into
 * EstadoTarjeta, which the row writer and the receipt then read, so the split comes first and the
 * row before the receipt. A held approval lives in the MasDatos column of its row: it is written
 * as held, found by table and amount, and then marked once as taken or refunded.
 * ResultadoTarjetaRegistrado looks for an operation's row by the values the insert wrote.
 */
#include "devices/registro_tarjeta.h"

#include <exception>
#include <string>
#include <vector>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "devices/estado_dispositivos.h"
#include "devices/recibo_tarjeta.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/claves_documento.h"

namespace {

// Raises on a missing field, so a short line ends in an error the caller can catch instead of a
// read past the end.
const std::string& Campo(const std::vector<std::string>& campos, size_t i) {
  if (i >= campos.size()) platform::Raise(platform::kSubscriptOutOfRange);
  return campos[i];
}

// Blank text counts as 0 and never reaches CDbl.
double NumeroTexto(const std::string& texto) {
  const std::string limpio = platform::Trim(texto);
  if (limpio.empty()) return 0;
  return platform::CDbl(limpio);
}

}  // namespace

// Empty fields are kept, so positions stay fixed: "a##b" gives "a", "" and "b", and a closing "#"
// adds an empty last field.
std::vector<std::string> PartesAlmohadilla(const std::string& texto) {
  std::vector<std::string> partes;
  size_t desde = 0;
  for (;;) {
    const size_t a = texto.find('#', desde);
    partes.push_back(texto.substr(desde, a == std::string::npos ? std::string::npos : a - desde));
    if (a == std::string::npos) return partes;
    desde = a + 1;
  }
}

std::string MascaraTarjeta(const std::string& numero) {
  // Numbers of up to four characters stay whole, which also keeps size() - 4 from wrapping around;
  // "1234567890" becomes "******7890".
  if (numero.size() <= 4) return numero;
  return std::string(numero.size() - 4, '*') + numero.substr(numero.size() - 4);
}

std::string CodigoResultadoTarjeta(Programa& p) {
  const std::vector<std::string>& r = p.Parte<EstadoTarjeta>().RespuestaTarjeta;
  return r.empty() ? std::string() : r[0].substr(0, 3);
}

std::string TextoFalloTarjeta(Programa& p) {
  const std::vector<std::string>& r = p.Parte<EstadoTarjeta>().RespuestaTarjeta;
  const std::string campo = r.empty() ? std::string() : r[0];
  const std::string codigo = campo.substr(0, 3);
  if (codigo == "001" || codigo == "002" || codigo == "003")
    return "Codigo resultado " + codigo + " " + (campo.size() > 2 ? campo.substr(2) : "");
  return " Error en lectura " + platform::Trim(campo);
}

std::string ClaveDocumentoTarjeta(const std::string& documento) {
  const PartesDocumento partes = PartesClaveDocumento(documento);
  return ClaveDocumento(partes.tipo, partes.serie, partes.numero);
}

void GrabaVentaTarjeta(Programa& p, const std::string& referencia, const std::string& documento,
                       const std::string& mas_datos) {
  EstadoTarjeta& t = p.Parte<EstadoTarjeta>();
  // Taken by reference because the coded field 17 must stay in EstadoTarjeta: the receipt prints
  // its PIN line only when it finds "0" there, not the terminal's "P".
  std::vector<std::string>& r = t.RespuestaTarjeta;
  const std::vector<std::string>& c = t.CamposTarjeta;
  // The highest positions read below are 21 in the reply and 8 in the request, hence 22 and 9
  // fields.
  if (r.size() < 22 || c.size() < 9) {
    EscribeLog(p, "Error al añadir mo tarjeta");
    platform::Raise(platform::kSubscriptOutOfRange);
  }
  // A numeric mode such as "3" passes through all the branches and is stored as it came.
  const std::string firma = platform::Trim(r[17]);
  if (firma == "P") {
    r[17] = "0";
  } else if (firma == "F") {
    r[17] = "1";
  } else if (firma.empty() || firma == "*" || !platform::IsNumeric(firma)) {
    // A mode the terminal names otherwise still is an accepted card: it is
    // kept as "no verification noted" rather than losing the record.
    if (!firma.empty() && firma != "*")
      EscribeLog(p, "Verificacion de tarjeta desconocida " + firma);
    r[17] = "2";
  }
  // The row and the log lines use this masked copy; field 11 itself stays whole in
  // RespuestaTarjeta.
  const std::string tarjeta = MascaraTarjeta(r[11]);
  // The order is that of the INSERT's columns, one value for each of its 23 marks; a new column
  // must be added at the same place in both.
  const std::vector<std::string> textos = {
      documento, r[4],  r[5],    r[1],  c[7], c[8],  r[2],      r[15], r[18], r[19], r[20], r[8],
      r[9],      r[10], tarjeta, r[21], "0",  r[17], mas_datos, " ",   " ",   " ",   " "};
  try {
    // Positions 13, 16 and 17 (importe, numeroCopias, Firma) are bound as numbers instead of text.
    // The amount stays in cents: "2560" is bound as 2560.
    std::vector<platform::Variant> valores(textos.begin(), textos.end());
    valores[13] = NumeroTexto(r[10]);
    valores[16] = 0;
    if (!platform::IsNumeric(platform::Trim(r[17]))) platform::Raise(platform::kTypeMismatch);
    valores[17] = static_cast<int>(platform::CDbl(r[17]));
    DE(p).Connection1().Execute(
        "INSERT INTO TARJETA_VENTAS (doc, Fecha, Hora, Tipo, NombreComercio, PoblacionComercio, "
        "FUC, "
        "ARC, HCP, IdAplicacion, NombreAplicacion, Nautorizacion, NoperacionPAYTEF, importe, "
        "NTarjeta, TipoTarjeta, numeroCopias, Firma, MasDatos, MasDatos2, MasDatos3, DCC, DCC2) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        valores);
    std::string linea = "Pago Tarjeta " + referencia + ",";
    const std::vector<std::string> registro = {r[4], r[5],  r[1],  c[7],    c[8],
                                               r[2], r[15], r[18], r[19],   r[20],
                                               r[8], r[9],  r[10], tarjeta, r[21]};
    for (size_t i = 0; i < registro.size(); ++i) linea += (i == 0 ? "" : ", ") + registro[i];
    EscribeLog(p, linea + ", 0, " + r[17]);
  } catch (const std::exception&) {
    // The failure ends here, so a caller that must know whether the row exists has to ask the
    // table, as RetieneResultadoTarjeta does.
    EscribeLog(p, "Error al añadir mo tarjeta");
    std::string valores;
    for (size_t i = 0; i < textos.size(); ++i) valores += (i == 0 ? "" : ",") + textos[i];
    EscribeLog(p, valores);
  }
}

void GrabaMovimientoTarjeta(Programa& p, const std::string& cliente, const std::string& descripcion,
                            double importe, const std::string& nombre,
                            const std::string& documento) {
  // One reading of the clock serves both date and time, so they cannot fall on different sides of
  // midnight.
  const platform::DateTime ahora = p.Reloj().Now();
  DE(p).Connection1().Execute(
      "INSERT INTO movimiento (CodigoCliente, Descripcion, Fecha, Hora, importe, NombreCliente, "
      "numerodocumento) VALUES (?, ?, ?, ?, ?, ?, ?)",
      {cliente, descripcion, platform::FormatDate(ahora, "dd/mm/yy"),
       platform::FormatDate(ahora, "hh:mm"), importe, nombre, documento});
}

std::string RegistraResultadoTarjeta(Programa& p, const std::string& linea1,
                                     const std::string& linea2) {
  EstadoTarjeta& t = p.Parte<EstadoTarjeta>();
  // Both lists are set before the result code is tested, because the code, the row and either
  // receipt are read from them.
  t.CamposTarjeta = PartesAlmohadilla(linea2);
  t.RespuestaTarjeta = PartesAlmohadilla(linea1);
  if (CodigoResultadoTarjeta(p) != "000") {
    ImprimeFalloTarjeta(p);
    return "FALLO";
  }
  const std::string referencia = Campo(t.CamposTarjeta, 5);
  GrabaVentaTarjeta(p, referencia, ClaveDocumentoTarjeta(referencia));
  GrabaMovimientoTarjeta(p, "0", "VENTA PAY", NumeroTexto(Campo(t.CamposTarjeta, 4)), " ", "");
  ImprimeReciboTarjeta(p);
  return "OK";
}

// The result code is not looked at here, so the caller must pass only accepted replies.
bool RetieneResultadoTarjeta(Programa& p, const std::string& linea1, const std::string& linea2) {
  EstadoTarjeta& t = p.Parte<EstadoTarjeta>();
  t.CamposTarjeta = PartesAlmohadilla(linea2);
  t.RespuestaTarjeta = PartesAlmohadilla(linea1);
  const std::string referencia = Campo(t.CamposTarjeta, 5);
  GrabaVentaTarjeta(p, referencia, ClaveDocumentoTarjeta(referencia), kAprobacionRetenida);
  // GrabaVentaTarjeta logs a failed insert and goes on: the row itself
  // says whether the approval is kept.
  if (!ResultadoTarjetaRegistrado(p, linea1, linea2)) return false;
  GrabaMovimientoTarjeta(p, "0", "VENTA PAY", NumeroTexto(Campo(t.CamposTarjeta, 4)), " ", "");
  ImprimeReciboTarjeta(p);
  return true;
}

std::vector<AprobacionRetenida> AprobacionesRetenidas(Programa& p, const std::string& mesa,
                                                      const std::string& centimos) {
  std::vector<AprobacionRetenida> retenidas;
  // Without a table the answer is empty and no query is run.
  if (platform::Trim(mesa).empty()) return retenidas;
  // The amount goes through NumeroTexto as it did in the insert, so both sides compare as numbers
  // of cents. The join leaves out approvals whose sale has no row in VentasSinZeta.
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT t.nlinea AS nlinea, t.doc AS doc FROM TARJETA_VENTAS t INNER JOIN VentasSinZeta v "
      "ON v.Documento = t.doc WHERE t.MasDatos = ? AND t.importe = ? AND v.Mesa = ? ORDER BY "
      "t.nlinea",
      {kAprobacionRetenida, NumeroTexto(centimos), mesa});
  for (; !rs.Eof(); rs.MoveNext()) {
    retenidas.push_back({rs["nlinea"], CodigoCortoDocumento(rs["doc"].AsText()), centimos});
  }
  return retenidas;
}

namespace {

// The one change of a held approval's row: only a row still held changes.
bool CambiaAprobacionRetenida(Programa& p, const AprobacionRetenida& a, const std::string& marca) {
  // Test and change are one statement: if two tills go for the same row, the later one finds
  // another mark, changes 0 rows and gets false.
  platform::Recordset cambio = DE(p).Connection1().Execute(
      "UPDATE TARJETA_VENTAS SET MasDatos = ? WHERE nlinea = ? AND MasDatos = ?",
      {marca, a.linea, kAprobacionRetenida});
  return cambio.RecordsAffected() == 1;
}

}  // namespace

bool TomaAprobacionRetenida(Programa& p, const std::string& documento,
                            const AprobacionRetenida& a) {
  // The mark names the sale that is paid: for TA123 it reads "Cobra TA0000000000123".
  return CambiaAprobacionRetenida(p, a, kAprobacionTomada + ClaveDocumentoTarjeta(documento));
}

bool DevuelveAprobacionRetenida(Programa& p, const AprobacionRetenida& a) {
  // Neither this mark nor the taken one equals kAprobacionRetenida, so a row that left the held
  // state cannot be changed here again.
  return CambiaAprobacionRetenida(p, a, kAprobacionDevuelta);
}

bool ResultadoTarjetaRegistrado(Programa& p, const std::string& linea1, const std::string& linea2) {
  // Split into local lists, so asking does not disturb the operation held in EstadoTarjeta.
  const std::vector<std::string> r = PartesAlmohadilla(linea1);
  const std::vector<std::string> c = PartesAlmohadilla(linea2);
  if (r.size() < 22 || c.size() < 9) return false;
  const std::string importe = platform::Trim(r[10]);
  // An amount that is no number answers false before NumeroTexto would have to convert it.
  if (!importe.empty() && !platform::IsNumeric(importe)) return false;
  // MasDatos is not compared, so a held, taken or refunded approval counts as recorded too.
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT count(*) AS n FROM TARJETA_VENTAS WHERE doc = ? AND Fecha = ? AND Hora = ? AND "
      "Nautorizacion = ? AND NoperacionPAYTEF = ? AND importe = ?",
      {ClaveDocumentoTarjeta(c[5]), r[4], r[5], r[8], r[9], NumeroTexto(r[10])});
  return !rs.Eof() && rs["n"].AsDouble() > 0;
}

std::string DameTarjetaDocumento(Programa& p, const std::string& documento) {
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT NTarjeta, NombreAplicacion FROM TARJETA_VENTAS WHERE doc = ?",
      {ClaveDocumentoTarjeta(documento)});
  if (rs.Eof()) return " Tarjeta mal registrada";
  // A column without a value gives empty text, and the joining blank stays: a missing name gives
  // "******7890 ".
  const auto texto = [](const platform::Variant& v) {
    return v.IsNull() || v.IsEmpty() ? std::string() : platform::Trim(v.AsText());
  };
  return texto(rs["NTarjeta"]) + " " + texto(rs["NombreAplicacion"]);
}
