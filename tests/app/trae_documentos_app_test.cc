// The quotation brought into a table by the whole program: its lines go
// through the real line writer of the article keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/lineas_prueba.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "platform/database_text.h"
#include "tables/mesa_actual.h"
#include "tables/trae_documentos.h"

namespace {

TEST(TraeDocumentosAppTest, AQuotationEntersThroughTheLineWriterRefusingArticlesNoLongerSold) {
  InstalacionLineas inst(Dialecto::kSqlServer);
  std::vector<std::filesystem::path> ficheros;
  for (const auto& e : std::filesystem::directory_iterator(ZOV_DIR_DB "/demo")) {
    if (e.path().extension() == ".sql") ficheros.push_back(e.path());
  }
  std::sort(ficheros.begin(), ficheros.end());
  for (const auto& f : ficheros) {
    for (const std::string& s : platform::SqlScriptStatements(LeerTodo(f.string()))) inst.Sql(s);
  }
  Programa& p = inst.p();
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  p.Parte<AjustesVenta>().Serie = "A";
  inst.Sql("INSERT INTO Presupuesto (npre, dnicliente, Iva) VALUES ('15', '44', 0)");
  inst.Sql(
      "INSERT INTO LineasPresupuesto (npre, linea, Codigo, Producto, Cantidad, "
      "DescuentoLinea, Punitario, Precio, Ivaproducto) VALUES "
      "('15', 1, '999', 'Plato retirado', 1, 0, 4, 4, 10), "
      "('15', 2, '201', 'Paella', 2, 0, 12, 24, 10)");
  cambiomesa(p, "5");
  const int32_t antes = frm.List1.ListCount();

  ASSERT_TRUE(TraePresupuesto(p, "15"));
  TraeLineasMarcadas(p);

  platform::Recordset lineas = inst.Lineas("5");
  ASSERT_EQ(inst.CuentaLineas("5"), 1);
  EXPECT_EQ(lineas["Codigo"].AsText(), "201");
  EXPECT_EQ(lineas["Cantidad"].AsDouble(), 2);
  EXPECT_EQ(lineas["Punitario"].AsDouble(), 12);
  const SesionVenta& s = p.Parte<SesionVenta>();
  ASSERT_EQ(s.LineasMesa.size(), 2u);
  EXPECT_EQ(s.LineasMesa[1].Codigo, "201");
  ASSERT_GT(frm.List1.ListCount(), antes);
  EXPECT_EQ(frm.List1.List(antes), kProductoNoExiste);
}

}  // namespace
