#include "fiscal/datos_fiscales.h"

#include <gtest/gtest.h>

#include <string>

#include "fiscal/cierre_fiscal.h"
#include "fiscal/concatena_serie.h"
#include "fiscal/fiscal_prueba.h"
#include "platform/cp1252.h"
#include "platform/error.h"

namespace {

// A sale to a customer whose data the fiscal document carries as text when
// it can, and whose data it cannot carry is refused before the sale is
// chained: no chain row, no lock, the reason logged and raised.
TEST(DatosFiscalesTest, DataTheDocumentCannotCarryIsRefusedBeforeTheSaleIsChained) {
  struct Caso {
    const char* nombre;
    std::string dni;
    std::string cliente;
    std::string direccion;
    std::string postal;
    std::string linea;
    // "" when accepted.
    std::string rechazo;
  };
  const std::string fin =
      " caracteres que el documento fiscal no admite: corrija su ficha y "
      "cobre de nuevo";
  const Caso casos[] = {
      {"markup", "12345678Z</NIF><X/>", "Bar \"Ana\" & <Co>", "C/ O'Neill <3>", "20<0>01",
       "Caña & <tapa>", ""},
      {"control in the name", "12345678Z", "Ana\x01", "Calle", "20001", "Caña",
       "El cliente 9001 tiene en el nombre" + fin},
      {"broken UTF-8 in the NIF", "1234\xC3Z", "Ana", "Calle", "20001", "Caña",
       "El cliente 9001 tiene en el NIF" + fin},
      {"escape in the address", "12345678Z", "Ana", "Calle\x1B", "20001", "Caña",
       "El cliente 9001 tiene en la dirección" + fin},
      {"control in the postcode", "12345678Z", "Ana", "Calle",
       "20\x0B"
       "01",
       "Caña", "El cliente 9001 tiene en el código postal" + fin},
      {"control in a line", "12345678Z", "Ana", "Calle", "20001", "Caña\x02",
       "La línea 1 tiene en la descripción caracteres que el documento fiscal no admite: "
       "corrija el artículo y cobre de nuevo"},
      // Without a NIF the document names no recipient.
      {"no NIF", "", "Ana\x01", "Calle", "20001", "Caña", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    FiscalPrueba base;
    const std::string id = "TA0000000000001";
    base.Venta(id);
    base.Ejecuta("UPDATE VentasSinZeta SET Cliente = '9001'");
    base.Ejecuta("UPDATE LineasVentasSinZeta SET DESCRIPCION = ?", {c.linea});
    base.Ejecuta(
        "INSERT INTO Clientes (CodInterno, Dni, Nombre, Direccion, CodigoPostal) VALUES "
        "('9001', ?, ?, ?, ?)",
        {c.dni, c.cliente, c.direccion, c.postal});
    if (c.rechazo.empty()) {
      EXPECT_TRUE(RegistraCierreFiscal(base.p(), id));
      EXPECT_EQ(base.Documentos(), std::vector<std::string>{id});
      continue;
    }
    try {
      RegistraCierreFiscal(base.p(), id);
      ADD_FAILURE() << "not refused";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kApplicationDefined);
      EXPECT_EQ(e.description(), c.rechazo);
    }
    EXPECT_TRUE(base.Documentos().empty());
    EXPECT_FALSE(LeeBloqueoSerie(base.p(), "A").bloqueada);
    EXPECT_EQ(base.VecesLog(platform::ToCp1252("Documento " + id + " rechazado: " + c.rechazo)), 1)
        << base.prueba().TextoLog();
  }
}

}  // namespace
