/*
 * Stores sale headers, sale lines, document marks and collected debts through stored commands, and
 * builds the header that cancels a sale. Headers, lines and debts have two forms: the one taking
 * the program hands its data environment and dialect to the other, which does the work and can
 * also serve another environment. CabeceraAnulacion writes nothing; its result has to go through
 * GrabarCabeceraVenta to be stored. Values meet columns by position, so a column list, its
 * question marks and its parameter list change together.
 */
#include "data/registros_venta.h"

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/registros_valores.h"

namespace {

using enum ConversionSql;

// The twenty-nine columns stand in the order in which GrabarCabeceraVenta lists the fields. Two
// neighbours swapped in one list alone, such as Importe1 and Importe2, would be stored in each
// other's column without an error.
ComandoAlmacenado CabeceraVentasSin() {
  return {"CabeceraVentasSin",
          "INSERT INTO VentasSinZeta (Año, Base, Cliente, Documento, Fecha, FormaPago, Hora, "
          "Importe, IVA, Mesa, nComensales, Numero, Operador, Serie, Tipo, Z, Caja, CodImpresion, "
          "NumImpresion, Descuento, ImporteDescuento, DocumentoAnula, FormaPago1, FormaPago2, "
          "Importe1, Importe2, HoraInicio, DiaInicio, Devido) VALUES "
          "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
          1};
}

ComandoAlmacenado LineasVentasSin() {
  return {"LineasVentasSin",
          "INSERT INTO LineasVentasSinZeta (Cantidad, codigoarticulo, CodigoFamilia, DESCRIPCION, "
          "Documento, Linea, Numerico, Operador, PUnitario, TipoArticulo, IvaArticulo, Caja, "
          "Recargo, RecargoImporte) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
          1};
}

ComandoAlmacenado MarcarDocumento() {
  // The mark comes first because the parameters follow the question marks, not the names. Document
  // and till together pick the row; a pair that matches none changes nothing and is no SQL error.
  return {"MarcarDocumento", "UPDATE VentasSinZeta SET Marcado = ? WHERE documento=? AND caja=?",
          1};
}

ComandoAlmacenado AñadeCobroDebido() {
  return {"AñadeCobroDebido",
          "INSERT INTO Cobros (Año, FormaCobro, ImporteCobrado, ImporteDebido, NDocumento, Ncaja, "
          "Observaciones, Serie, Z) VALUES (?,?,?,?,?,?,?,?,?)",
          1};
}

}  // namespace

void GrabarCabeceraVenta(Programa& p, const CabeceraVenta& c) {
  GrabarCabeceraVenta(DE(p), p.Nucleo().EsSqlServer, c);
}

void GrabarCabeceraVenta(DataEnvironment1& de, bool sql_server, const CabeceraVenta& c) {
  // A field left Empty is bound as "" under Texto, but on SQL Server Numero and Entero16 read it
  // as 0. A Null raises during the conversion, before the command runs, so a header copied from a
  // stored row has to be rid of its Nulls first, as CabeceraAnulacion does.
  de.Ejecuta(CabeceraVentasSin(), ParametrosRegistro(sql_server, {{c.Año},
                                                                  {c.Base, Numero},
                                                                  {c.Cliente},
                                                                  {c.Documento},
                                                                  {c.Fecha},
                                                                  {c.FormaPago},
                                                                  {c.Hora},
                                                                  {c.Importe, Numero},
                                                                  {c.IVA, Numero},
                                                                  {c.Mesa},
                                                                  {c.nComensales, Entero16},
                                                                  {c.Numero},
                                                                  {c.Operador},
                                                                  {c.Serie},
                                                                  {c.Tipo},
                                                                  {c.Z},
                                                                  {c.Caja},
                                                                  {c.CodImpresion},
                                                                  {c.NumImpresion},
                                                                  {c.Descuento, Numero},
                                                                  {c.ImporteDescuento, Numero},
                                                                  {c.DocumentoAnula},
                                                                  {c.FormaPago1},
                                                                  {c.FormaPago2},
                                                                  {c.Importe1, Numero},
                                                                  {c.Importe2, Numero},
                                                                  {c.HoraInicio},
                                                                  {c.DiaInicio},
                                                                  {c.Devido, Numero}}));
}

void GrabarLineaVenta(Programa& p, const LineaVenta& l) {
  GrabarLineaVenta(DE(p), p.Nucleo().EsSqlServer, l);
}

void GrabarLineaVenta(DataEnvironment1& de, bool sql_server, const LineaVenta& l) {
  // Operador is converted as a number here, while the header binds it as plain text. On SQL Server
  // a line's operator therefore goes through NumeroSql, and an Empty one is read as 0.
  de.Ejecuta(LineasVentasSin(), ParametrosRegistro(sql_server, {{l.Cantidad, Numero},
                                                                {l.codigoarticulo},
                                                                {l.CodigoFamilia},
                                                                {l.DESCRIPCION},
                                                                {l.Documento},
                                                                {l.Linea, Numero},
                                                                {l.Numerico, Numero},
                                                                {l.Operador, Numero},
                                                                {l.PUnitario, Numero},
                                                                {l.TipoArticulo},
                                                                {l.IvaArticulo},
                                                                {l.Caja},
                                                                {l.Recargo, Numero},
                                                                {l.RecargoImporte, Numero}}));
}

void MarcarDocumentoVenta(Programa& p, const platform::Variant& marcado,
                          const platform::Variant& documento, const platform::Variant& caja) {
  // Same order as the question marks of MarcarDocumento: the new mark, then the two values that
  // find the row.
  DE(p).Ejecuta(MarcarDocumento(),
                ParametrosRegistro(p, {{marcado, Booleano}, {documento}, {caja}}));
}

void GrabarCobroDebido(Programa& p, const platform::Variant& año,
                       const platform::Variant& forma_cobro,
                       const platform::Variant& importe_cobrado,
                       const platform::Variant& importe_debido, const platform::Variant& ndocumento,
                       const platform::Variant& ncaja, const platform::Variant& observaciones,
                       const platform::Variant& serie, const platform::Variant& z) {
  // Seven of these arguments share one type with their neighbours and the compiler cannot tell
  // them apart, so the order has to be kept by hand through both forms and the command.
  GrabarCobroDebido(DE(p), p.Nucleo().EsSqlServer, año, forma_cobro, importe_cobrado,
                    importe_debido, ndocumento, ncaja, observaciones, serie, z);
}

void GrabarCobroDebido(DataEnvironment1& de, bool sql_server, const platform::Variant& año,
                       const platform::Variant& forma_cobro,
                       const platform::Variant& importe_cobrado,
                       const platform::Variant& importe_debido, const platform::Variant& ndocumento,
                       const platform::Variant& ncaja, const platform::Variant& observaciones,
                       const platform::Variant& serie, const platform::Variant& z) {
  // Both amounts take the number conversion, so a collected 12.5 is the text "12,5" on Access and
  // NumeroSql's form on SQL Server. The other seven values are bound as their plain text.
  de.Ejecuta(AñadeCobroDebido(), ParametrosRegistro(sql_server, {{año},
                                                                 {forma_cobro},
                                                                 {importe_cobrado, Numero},
                                                                 {importe_debido, Numero},
                                                                 {ndocumento},
                                                                 {ncaja},
                                                                 {observaciones},
                                                                 {serie},
                                                                 {z}}));
}

namespace {

// Gives Empty for a Null column, because TextoArgumento raises on Null and would stop the whole
// header; Empty is written as "".
platform::Variant ValorVenta(const platform::Variant& v) {
  return v.IsNull() ? platform::Variant() : v;
}
// Turns the sign: 12.5 gives -12.5, and -12.5 gives 12.5. Null and Empty are caught before
// AsDouble, which raises on Null, and both come back as Empty, so a missing amount stays missing
// here.
platform::Variant NegadoVenta(const platform::Variant& v) {
  return v.IsNull() || v.IsEmpty() ? platform::Variant() : platform::Variant(-v.AsDouble());
}

}  // namespace

// Copies the stored sale on which `venta` stands, with its amounts turned, so that the two
// documents add up to nothing: a Base of 100, IVA of 10 and Importe of 110 become -100, -10 and
// -110. The code, number and moment are the new document's own.
CabeceraVenta CabeceraAnulacion(const platform::Recordset& venta, const std::string& anula,
                                const std::string& nueva, double numero,
                                const platform::DateTime& ahora) {
  CabeceraVenta c;
  c.Año = ahora.Year();
  c.Base = NegadoVenta(venta["Base"]);
  c.Cliente = ValorVenta(venta["Cliente"]);
  c.Documento = nueva;
  // Year, day and time come from the one `ahora`, so they agree even around midnight. The time
  // below is put on 30 December 1899, day zero of OLE dates, which makes it a bare time.
  c.Fecha = ahora.DateOnly();
  c.FormaPago = ValorVenta(venta["FormaPago"]);
  // To the minute, as every sale header: the till's documents are ordered
  // by their time and then their code, and a time with seconds would put
  // this one after the sales recorded later in the same minute.
  c.Hora = platform::DateTime::FromCivil(1899, 12, 30, ahora.Hour(), ahora.Minute(), 0);
  c.Importe = NegadoVenta(venta["Importe"]);
  c.IVA = NegadoVenta(venta["IVA"]);
  c.Mesa = ValorVenta(venta["Mesa"]);
  c.nComensales = ValorVenta(venta["nComensales"]);
  c.Numero = numero;
  // The operator remains the one of the sale, whoever cancels it.
  c.Operador = ValorVenta(venta["Operador"]);
  c.Serie = ValorVenta(venta["Serie"]);
  c.Tipo = ValorVenta(venta["Tipo"]);
  // Taken from the sale as well, so both documents carry the same Z value.
  c.Z = ValorVenta(venta["Z"]);
  c.Caja = ValorVenta(venta["Caja"]);
  c.CodImpresion = ValorVenta(venta["CodImpresion"]);
  c.NumImpresion = ValorVenta(venta["NumImpresion"]);
  c.Descuento = ValorVenta(venta["Descuento"]);
  c.ImporteDescuento = NegadoVenta(venta["ImporteDescuento"]);
  // The link back to the cancelled document: `anula` is its code, while `nueva` went into
  // Documento above. Swapping the two would record the new document under the old one's code.
  c.DocumentoAnula = anula;
  c.FormaPago1 = ValorVenta(venta["FormaPago1"]);
  c.FormaPago2 = ValorVenta(venta["FormaPago2"]);
  // The two part payments are turned like the total: 60 and 50 become -60 and -50, which still add
  // up to an Importe of -110.
  c.Importe1 = NegadoVenta(venta["Importe1"]);
  c.Importe2 = NegadoVenta(venta["Importe2"]);
  c.HoraInicio = ValorVenta(venta["HoraInicio"]);
  c.DiaInicio = ValorVenta(venta["DiaInicio"]);
  // A sale without this amount leaves Empty here, which GrabarCabeceraVenta converts as 0 on SQL
  // Server and as "" on Access.
  c.Devido = NegadoVenta(venta["Devido"]);
  return c;
}
