/*
 * Runs a bound one-row query on Clientes and fetches its recordset by the command's own name.
 */
#include "cobro/recibo_digital.h"

#include <exception>

#include "core/programa.h"
#include "data/entorno_datos.h"

namespace {

inline const ComandoAlmacenado kFandolCliente{
    "FandolCliente", "SELECT fandolqr FROM Clientes WHERE codinterno = ?", 1};

}  // namespace

std::string DameFandolQrCliente(Programa& p, const std::string& cliente) {
  try {
    DataEnvironment1& de = DE(p);
    de.Ejecuta(kFandolCliente, {platform::Variant(cliente)});
    platform::Recordset& rs = de.Rs(kFandolCliente.Nombre);
    std::string qr = cliente;
    if (!rs.Eof()) qr = rs.Field("fandolqr").IsNull() ? "" : rs.Field("fandolqr").AsText();
    rs.Close();
    return qr;
  } catch (const std::exception&) {
    // CabeceraDeMesa takes empty as no digital receipt, so a failed lookup skips the receipt
    // instead of aborting the sale.
    return "";
  }
}
