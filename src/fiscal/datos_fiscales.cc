/*
 * Checks whether a sale can be declared as a fiscal document, and answers with an empty text when
 * it can or with the Spanish message that says what to correct. DocumentoNoAdmitido works from a
 * type, an amount and a client code, DatosFiscalesNoAdmitidos from the rows already written for a
 * document; both pass through ClienteFiscalNoAdmitido. Checks stop at the first objection, and the
 * database is only read.
 */
#include "fiscal/datos_fiscales.h"

#include <cstddef>
#include <string>

#include "core/dinero.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/ticketbai_utiles.h"
#include "platform/regional.h"

namespace {

std::string TextoDatoFiscal(const platform::Variant& v) { return v.IsNull() ? "" : v.AsText(); }

std::string CorrijaFicha(const std::string& codigo, const std::string& falta) {
  return "El cliente " + codigo + " " + falta + ": corrija su ficha y cobre de nuevo";
}

}  // namespace

// `factura` matters only while the client or the NIF is missing: an invoice is refused and a
// ticket passes without its name or address being looked at. Once there is a NIF, both go through
// the same checks.
std::string ClienteFiscalNoAdmitido(Programa& p, const std::string& cliente, bool factura) {
  const std::string codigo = platform::Trim(cliente);
  // "0" and "000" count as no client, like a blank code. IsNumeric comes first so that a code with
  // letters is not converted.
  if (codigo.empty() || (platform::IsNumeric(codigo) && platform::CDbl(codigo) == 0)) {
    return factura ? "La factura no tiene cliente: elija el cliente con su NIF y cobre de nuevo"
                   : "";
  }
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT Dni, Nombre, Direccion, CodigoPostal FROM Clientes WHERE CodInterno = ?", {codigo});
  // A code that is not in Clientes is answered like a client without NIF.
  if (rs.Eof() || TextoDatoFiscal(rs["Dni"]).empty()) {
    return factura ? CorrijaFicha(codigo, "no tiene NIF, que la factura necesita") : "";
  }
  const struct {
    const char* columna;
    const char* nombre;
    size_t largo;  // the schema's most characters; 0 where another rule holds
  } campos[] = {{"Dni", "el NIF", 0},
                {"Nombre", "el nombre", 120},
                {"Direccion", "la dirección", 250},
                {"CodigoPostal", "el código postal", 20}};
  for (const auto& campo : campos) {
    const std::string texto = TextoDatoFiscal(rs[campo.columna]);
    if (!CabeEnTextoXml(texto)) {
      return CorrijaFicha(codigo, std::string("tiene en ") + campo.nombre +
                                      " caracteres que el documento fiscal no admite");
    }
    // The limit itself is allowed: a name of 120 characters passes and one of 121 is refused.
    if (campo.largo > 0 && CaracteresTexto(texto) > campo.largo) {
      return CorrijaFicha(codigo, std::string("tiene en ") + campo.nombre + " más de " +
                                      std::to_string(campo.largo) +
                                      " caracteres, que el documento fiscal no admite");
    }
  }
  const IdFiscalTicketBai id = IdFiscalDeclarado(TextoDatoFiscal(rs["Dni"]));
  if (!id.admitido) {
    return CorrijaFicha(codigo, "tiene en el NIF un número que el documento fiscal no admite");
  }
  // The control character is tested only for identifiers marked as NIF; others need only be
  // admitted.
  if (id.nif && !ControlNifCorrecto(id.id)) {
    return CorrijaFicha(codigo, "tiene en el NIF " + id.id +
                                    (EsNifEntidad(id.id) ? " un carácter" : " una letra") +
                                    " de control que no corresponde a su número");
  }
  return "";
}

std::string DocumentoNoAdmitido(Programa& p, const std::string& tipo, double importe,
                                const std::string& codigo) {
  if (!p.Parte<EstadoFacturacionCertificada>().FacturacionCertificada) return "";
  if (tipo != "T" && tipo != "F") return "";
  // Limits are compared in whole cents: -1 is refused, 0 passes, and a ticket of exactly
  // kTopeTicketCentimos still passes.
  const Centimos centimos = ACentimos(importe);
  if (centimos < 0) {
    return "El documento suma " + FormatoImporte(AEuros(centimos)) +
           " y no rectifica ningún documento: corrija las líneas o anule el documento que corrige";
  }
  if (tipo == "T" && centimos > kTopeTicketCentimos) {
    return "Un ticket no puede pasar de " + FormatoImporte(AEuros(kTopeTicketCentimos)) +
           " euros (este suma " + FormatoImporte(AEuros(centimos)) +
           "): cobre con Factura a un cliente";
  }
  return ClienteFiscalNoAdmitido(p, codigo, tipo == "F");
}

std::string DatosFiscalesNoAdmitidos(Programa& p, const std::string& documento) {
  platform::Connection& c = DE(p).Connection1();
  platform::Recordset cabecera =
      c.Execute("SELECT Cliente, Tipo FROM VentasSinZeta WHERE Documento = ?", {documento});
  // Without a header row the client check is skipped, but the lines are still examined.
  if (!cabecera.Eof()) {
    const std::string cliente = ClienteFiscalNoAdmitido(p, TextoDatoFiscal(cabecera["Cliente"]),
                                                        TextoDatoFiscal(cabecera["Tipo"]) == "F");
    if (!cliente.empty()) return cliente;
  }
  platform::Recordset lineas =
      c.Execute("SELECT DESCRIPCION FROM LineasVentasSinZeta WHERE Documento = ?", {documento});
  for (int n = 1; !lineas.Eof(); lineas.MoveNext(), ++n) {
    const std::string descripcion = TextoDatoFiscal(lineas["DESCRIPCION"]);
    // A Null description was turned into an empty text above, so it is checked like any other.
    if (!CabeEnTextoXml(descripcion)) {
      return "La línea " + std::to_string(n) +
             " tiene en la descripción caracteres que el documento fiscal no admite: corrija el "
             "artículo y cobre de nuevo";
    }
  }
  return "";
}
