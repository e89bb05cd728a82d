#include "fiscal/datos_fiscales.h"

#include <string>

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "fiscal/ticketbai_utiles.h"
#include "platform/regional.h"

namespace {

std::string TextoDatoFiscal(const platform::Variant& v) { return v.IsNull() ? "" : v.AsText(); }

// The customer's fields as the recipient writes them, in that order.
std::string ClienteNoAdmitido(Programa& p, const platform::Variant& cliente) {
  const std::string codigo = platform::Trim(TextoDatoFiscal(cliente));
  if (codigo.empty() || (platform::IsNumeric(codigo) && platform::CDbl(codigo) == 0)) return "";
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT Dni, Nombre, Direccion, CodigoPostal FROM Clientes WHERE CodInterno = ?", {codigo});
  if (rs.Eof() || TextoDatoFiscal(rs["Dni"]).empty()) return "";
  const struct {
    const char* columna;
    const char* nombre;
  } campos[] = {{"Dni", "el NIF"},
                {"Nombre", "el nombre"},
                {"Direccion", "la dirección"},
                {"CodigoPostal", "el código postal"}};
  for (const auto& campo : campos) {
    if (!CabeEnTextoXml(TextoDatoFiscal(rs[campo.columna]))) {
      return "El cliente " + codigo + " tiene en " + campo.nombre +
             " caracteres que el documento fiscal no admite: corrija su ficha y cobre de nuevo";
    }
  }
  return "";
}

}  // namespace

std::string DatosFiscalesNoAdmitidos(Programa& p, const std::string& documento) {
  platform::Connection& c = DE(p).Connection1();
  platform::Recordset cabecera =
      c.Execute("SELECT Cliente FROM VentasSinZeta WHERE Documento = ?", {documento});
  if (!cabecera.Eof()) {
    const std::string cliente = ClienteNoAdmitido(p, cabecera["Cliente"]);
    if (!cliente.empty()) return cliente;
  }
  platform::Recordset lineas =
      c.Execute("SELECT DESCRIPCION FROM LineasVentasSinZeta WHERE Documento = ?", {documento});
  for (int n = 1; !lineas.Eof(); lineas.MoveNext(), ++n) {
    const std::string descripcion = TextoDatoFiscal(lineas["DESCRIPCION"]);
    if (!CabeEnTextoXml(descripcion)) {
      return "La línea " + std::to_string(n) +
             " tiene en la descripción caracteres que el documento fiscal no admite: corrija el "
             "artículo y cobre de nuevo";
    }
  }
  return "";
}
