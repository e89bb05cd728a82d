// The demo restaurant's designed layouts load whole in both dialects.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "core/programa.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_disenado_prueba.h"

namespace {

class DisenoFormatosDemoTest : public ::testing::TestWithParam<Dialecto> {};

TEST_P(DisenoFormatosDemoTest, TheInvoiceTheEmailedInvoiceAndTheTicketSizedInvoiceLoad) {
  MesaEnPantalla mesa(GetParam());
  Programa& p = mesa.p();
  // As the demo station's local parameters give them.
  CargaFormatosDemo(p);
  CargaFormatoMenu(p);
  EXPECT_EQ(mesa.Mensajes(), std::vector<std::string>{});

  const FormatosDocumento& f = p.Parte<FormatosDocumento>();
  struct Caso {
    const char* nombre;
    const ConjuntoFormato& conjunto;
    double ancho;
    std::string ultimo_pie;
  };
  for (const Caso& c : {Caso{"invoice", f.FormatoFactura, 21, "Gracias por su visita"},
                        Caso{"e-mail", f.FormatoFacturaEmail, 21,
                             "Factura enviada por correo electrónico. Gracias por su visita"},
                        Caso{"ticket", f.FormatoFacturaTicket, 8, "Gracias por su visita"}}) {
    SCOPED_TRACE(c.nombre);
    EXPECT_DOUBLE_EQ(c.conjunto.Dimensiones.AnchoPapel, c.ancho);
    EXPECT_GT(c.conjunto.CamposCabecera.UltimoIndice(), 5);
    EXPECT_GE(c.conjunto.CamposCuerpo.UltimoIndice(), 3);
    ASSERT_GT(c.conjunto.CamposPie.UltimoIndice(), 5);
    EXPECT_EQ(c.conjunto.CamposPie.Elementos().back().Texto, c.ultimo_pie);
    // A discounted document's discount has its row, above the total.
    const auto pie = c.conjunto.CamposPie.Elementos();
    const auto dto = std::find_if(pie.begin(), pie.end(),
                                  [](const CampoFormato& e) { return e.TipoDato == "DESCUENTO"; });
    const auto total = std::find_if(pie.begin(), pie.end(),
                                    [](const CampoFormato& e) { return e.TipoDato == "TOTAL"; });
    ASSERT_NE(dto, pie.end());
    ASSERT_NE(total, pie.end());
    EXPECT_LT(dto->Fila, total->Fila);
    for (const CampoFormato& e : c.conjunto.CamposCuerpo.Elementos()) {
      // The carried total is printed at its own place.
      if (e.TipoDato != "SUMAYSIGUE") {
        EXPECT_EQ(e.Fila, 0);
      }
    }
  }
  // The Z report takes the invoice's layout; the menu has none.
  EXPECT_DOUBLE_EQ(f.FormatoZeta.Dimensiones.CuerpoAlto, 15);
  EXPECT_FALSE(f.FormatoMenu.CamposCuerpo.Cargada());
  EXPECT_DOUBLE_EQ(p.Parte<AjustesImpresion>().PieAltoFactura, 4);
}

INSTANTIATE_TEST_SUITE_P(Dialectos, DisenoFormatosDemoTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess));

}  // namespace
