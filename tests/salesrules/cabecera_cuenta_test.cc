/*
 * Checks how RellenaCuentaMesa fills the header and lines of a table's bill from the sale session,
 * the clock and the settings. Each case builds a fresh database, loads a table into the session,
 * leaves old values in the print document and then makes the one call. The checks show which old
 * values are replaced, which are cleared and which may stay.
 */
#include "salesrules/cabecera_cuenta.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "masterdata/maestros_prueba.h"
#include "platform/regional_dates.h"
#include "salesrules/documento_impresion.h"

namespace {

using platform::DateTime;

LineaPedido Linea(const std::string& codigo, const std::string& familia, double precio) {
  LineaPedido l;
  l.Codigo = codigo;
  l.Descripcion = "Art " + codigo;
  l.CodigoFamilia = familia;
  l.Cantidad = 1;
  l.Precio = l.Punitario = precio;
  // Not part of the print copy.
  l.Nlinea = "9";
  return l;
}

// The bill's header from the current table, as both bill roads fill it:
// dated now, the table's opening on a line of its own or none, with or
// without the document's code, the lines in table order or by family.
TEST(CabeceraCuentaTest, TheBillTakesTheTablesOperatorDinersDiscountAndLines) {
  struct Caso {
    bool apertura;
    std::optional<std::string> codigo;
    bool por_familia;
    std::string apertura_impresa, codigo_final, primera;
  };
  // No code at all leaves the document's earlier one, ANTERIOR, in place, while an empty code
  // overwrites it with nothing.
  const std::vector<Caso> casos = {
      {false, "TA0000000000007", false, "", "TA0000000000007", "20"},
      {true, std::nullopt, false, "13/12/26 13:05", "ANTERIOR", "20"},
      {false, "", true, "", "", "10"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.apertura_impresa + " " + c.codigo_final);
    BaseMaestros b;
    b.Ejecuta("INSERT INTO Operadores (Codigo, Nombre, Activo, Reparto) VALUES (3, 'Ana', 1, 0)");
    b.prueba().reloj().SetNow(DateTime::FromCivil(2026, 12, 15, 21, 47, 33));
    Programa& p = b.p();
    p.Parte<AjustesAspectoVentas>().OrdenaFamilias = c.por_familia;
    SesionVenta& s = p.Parte<SesionVenta>();
    s.HazMesaActual("12");
    s.CargaOperadorActual("3");
    s.CargaComensales("4");
    s.ClienteElegido("8");
    s.CargaDescuento(10);
    s.DescuentoCalculado(1.5);
    // The hour and the day come as two values; 30 December 1899 is day zero of an OLE date, so the
    // first carries only a time. Together they print as 13/12/26 13:05, without the 59 seconds.
    s.CargaApertura(DateTime::FromCivil(1899, 12, 30, 13, 5, 59),
                    DateTime::FromCivil(2026, 12, 13, 0, 0, 0));
    // Position 0 holds a blank line and the real ones start at 1, hence three lines in the copy.
    // By family, article 10 of family 1 passes ahead of article 20 of family 2.
    s.LineasMesa.Carga({LineaPedido{}, Linea("20", "2", 5), Linea("10", "1", 10)});
    DocumentoImpresion& doc = p.Parte<DocumentoImpresion>();
    doc.TipoDocumentoVenta = "T";
    // Leftovers of an earlier document, there to be cleared or replaced.
    doc.CodigoDocumento = "ANTERIOR";
    doc.FormaPagoDocumento = "CONTADO";
    doc.ImporteEntregado = "20";
    doc.ImporteDevolucion = "5";
    doc.AperturaDocumento = "01/01/26 10:00";

    RellenaCuentaMesa(p, s, doc, "7", c.codigo, c.apertura);

    EXPECT_EQ(doc.NombreOperadorDocumento, "Ana");
    EXPECT_EQ(doc.OperadorDocumento, "3");
    EXPECT_EQ(doc.ComensalesDocumento, "4");
    EXPECT_EQ(s.ClienteDocumento(), "8");
    EXPECT_EQ(doc.MesaDocumento, "12");
    // The bill is dated when it prints, whenever the table opened.
    EXPECT_EQ(doc.FechaDocumento, "15/12/26");
    // The clock stood at 21:47:33; the bill keeps the minute and drops the seconds.
    EXPECT_EQ(platform::FormatDate(doc.HoraDocumento, "hh:mm:ss"), "21:47:00");
    EXPECT_EQ(doc.AperturaDocumento, c.apertura_impresa);
    EXPECT_EQ(doc.TipoDocumento, "T");
    EXPECT_EQ(doc.NumeroDocumento, "7");
    EXPECT_EQ(doc.CodigoDocumento, c.codigo_final);
    EXPECT_EQ(doc.FormaPagoDocumento, "");
    EXPECT_EQ(doc.ImporteEntregado, "");
    EXPECT_EQ(doc.ImporteDevolucion, "");
    EXPECT_EQ(doc.DescuentoDocumento, 10);
    EXPECT_EQ(doc.ImporteDescuentoDocumento, 1.5);
    ASSERT_EQ(doc.LineasImpresion.size(), 3U);
    EXPECT_EQ(doc.LineasImpresion[1].Codigo, c.primera);
    EXPECT_EQ(doc.LineasImpresion[1].Nlinea, "");
  }
}

}  // namespace
