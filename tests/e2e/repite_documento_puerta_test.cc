// The options pop-up's repeat key on the real program through the web
// door, with the print station cycling: the till's last recorded sale
// prints again, by the demo's raw-spooler ticket printer and by a port,
// with its own table, discount and customer while the bar's table on the
// screen holds another discount and another customer, and that table is
// left as it was.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/ajustes_instalacion.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/settings_store.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

void Parametro(InstalacionReal& inst, const std::string& codigo, const std::string& valor) {
  const std::string local = inst.carpeta() + "/ParametrosLocales.mdb";
  inst.Sql("DELETE FROM ParametrosLocales WHERE Codigo = '" + codigo + "'", local);
  inst.Sql("INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('" + codigo +
               "', '', '" + valor + "')",
           local);
}

// Till 1's sales of the open day: an older one, and its last, ticket
// TA 8 of the terrace's table 14 with a 5 % discount and the demo's
// customer 0001, paid half cash, half card.
void Ventas(InstalacionReal& inst) {
  inst.Sql(
      "INSERT INTO VentasSinZeta (Año, Base, Cliente, Documento, Fecha, FormaPago, Hora, Importe, "
      "IVA, Mesa, nComensales, Numero, Operador, Serie, Tipo, Z, Caja, CodImpresion, NumImpresion, "
      "Descuento, ImporteDescuento, DocumentoAnula, FormaPago1, FormaPago2, Importe1, Importe2, "
      "Devido) VALUES "
      "(2026, 3, '0', 'TA0000000000007', '2026-12-15', 'CON', '12:00:00', 3, 0, '16', 1, 7, 1, "
      "'A', 'T', 0, 1, '0', 0, 0, 0, '0', '', '', 0, 0, 0), "
      "(2026, 19, '0001', 'TA0000000000008', '2026-12-15', 'XXX', '12:30:00', 19, 0, '14', 2, 8, "
      "1, 'A', 'T', 0, 1, '0', 0, 5, 1, '0', 'CON', 'TAR', 10, 9, 0)");
  inst.Sql(
      "INSERT INTO LineasVentasSinZeta (Cantidad, codigoarticulo, CodigoFamilia, DESCRIPCION, "
      "Documento, Linea, Numerico, Operador, PUnitario, TipoArticulo, IvaArticulo, Caja, Recargo, "
      "RecargoImporte) VALUES "
      "(1, '401', '04', 'Caña', 'TA0000000000007', 1, 3, 1, 3, 'N', 10, 1, 0, 0), "
      "(2, '101', '01', 'Ensalada', 'TA0000000000008', 1, 15.2, 1, 8, 'N', 10, 1, 0, 0), "
      "(1, '900', '01', 'Pan de la casa', 'TA0000000000008', 2, 3.8, 1, 4, 'N', 10, 1, 0, 0)");
}

// The bar's table 16 with a customer and a 20 % discount of its own,
// before the program starts.
void BarConClienteYDescuento(InstalacionReal& inst) {
  inst.Sql("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('0002', 'Otra Persona')");
  inst.Sql("UPDATE DefMesas SET Cliente = '0002', Descuento = 20 WHERE nMesa = 16");
}

// The repeat key of the options pop-up; the state after it.
Json Repite(PuertaWeb& web) {
  CicloEstacion(web);
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdOpciones");
  EXPECT_EQ(codigo, 200) << tras.dump();
  EXPECT_FALSE(PuertaWeb::Forma(tras, "frmopciones").is_null()) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa("frmopciones", "CmdRepite");
  EXPECT_EQ(codigo, 200) << tras.dump();
  return tras;
}

std::string TablaDelBar(InstalacionReal& inst) {
  return inst.Sql("SELECT Cliente, Descuento FROM DefMesas WHERE nMesa = 16") +
         inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '16'");
}

TEST(RepiteDocumentoPuerta, TheRepeatKeyPrintsTheLastSaleOnTheSpoolerWithItsOwnValues) {
  InstalacionReal inst;
  BarConClienteYDescuento(inst);
  Ventas(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  MesaConCana(web);
  const std::string antes = TablaDelBar(inst);

  const Json tras = Repite(web);
  EXPECT_EQ(PuertaWeb::Leyenda(tras, "frmopciones", "LblAviso"),
            "Documento repetido TA0000000000008")
      << tras.dump();
  ASSERT_TRUE([&] {
    for (int i = 0; i < 100 && TrabajosTicket(inst).empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return TrabajosTicket(inst).size() == 1;
  }()) << ::testing::PrintToString(inst.Log());
  const std::string ticket = TrabajosTicket(inst)[0];
  EXPECT_NE(ticket.find("Ensalada"), std::string::npos) << ticket;
  EXPECT_NE(ticket.find("Pan de la casa"), std::string::npos) << ticket;
  EXPECT_NE(ticket.find("19,00"), std::string::npos) << ticket;
  EXPECT_EQ(ticket.find("Ca\xA4"
                        "a"),
            std::string::npos)
      << ticket;
  EXPECT_EQ(ticket.find("Otra Persona"), std::string::npos) << ticket;
  EXPECT_NE(ticket.find("Cliente habitual"), std::string::npos) << ticket;
  EXPECT_NE(ticket.find("Mesa 14"), std::string::npos) << ticket;
  EXPECT_EQ(ticket.find("20%"), std::string::npos) << ticket;
  EXPECT_EQ(inst.Sql("SELECT Documento FROM VentasSinZeta WHERE Marcado <> 0"),
            "TA0000000000008\n");

  // The bar's table is as it was, on the screen and in the database.
  auto [codigo, estado] = web.Pulsa("frmopciones", "CmdSalir");
  ASSERT_EQ(codigo, 200) << estado.dump();
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Caña") << estado.dump();
  EXPECT_EQ(TablaDelBar(inst), antes);
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "2\n");
  TerminaPrograma(web);
}

TEST(RepiteDocumentoPuerta, OnAPortTheCopyShowsTheDocumentsTableDiscountCustomerAndPayments) {
  InstalacionReal inst;
  BarConClienteYDescuento(inst);
  Ventas(inst);
  Parametro(inst, "PUERTOTICKET", "COM1");
  const std::string puerto = inst.carpeta() + "/com1.bin";
  EscribirTodo(puerto, "");
  {
    auto ajustes = platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini");
    ajustes->Save(kAplicacionAjustes, "Puertos", "COM1", puerto);
  }
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  MesaConCana(web);
  const std::string antes = TablaDelBar(inst);
  EscribirTodo(puerto, "");

  const Json tras = Repite(web);
  EXPECT_EQ(PuertaWeb::Leyenda(tras, "frmopciones", "LblAviso"),
            "Documento repetido TA0000000000008")
      << tras.dump();
  const std::string bytes = LeerTodo(puerto);
  EXPECT_NE(bytes.find(" Ticket:8 "), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Mesa 14"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Cliente habitual"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("Otra Persona"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Dto 5% -1,00"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("  2 Ensalada"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("16,00"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("19,00"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\x1bi"));
  EXPECT_TRUE(TrabajosTicket(inst).empty());

  auto [codigo, estado] = web.Pulsa("frmopciones", "CmdSalir");
  ASSERT_EQ(codigo, 200) << estado.dump();
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Caña") << estado.dump();
  EXPECT_EQ(TablaDelBar(inst), antes);
  TerminaPrograma(web);
}

// The till's last sale a share of a table split without VAT whose
// recorded VAT is a cent above the rule on its line: the copy prints the
// VAT and the total recorded.
TEST(RepiteDocumentoPuerta, ASplitShareWithoutVatPrintsTheVatItRecorded) {
  InstalacionReal inst;
  Ventas(inst);
  inst.Sql(
      "INSERT INTO VentasSinZeta (Año, Base, Cliente, Documento, Fecha, FormaPago, Hora, Importe, "
      "IVA, Mesa, nComensales, Numero, Operador, Serie, Tipo, Z, Caja, CodImpresion, NumImpresion, "
      "Descuento, ImporteDescuento, DocumentoAnula, FormaPago1, FormaPago2, Importe1, Importe2, "
      "Devido) VALUES "
      "(2026, 6.33, '0', 'TA0000000000009', '2026-12-15', 'CON', '13:00:00', 6.97, 0.64, '16', 1, "
      "9, 1, 'A', 'T', 0, 1, '0', 0, 0, 0, '0', '', '', 0, 0, 0)");
  inst.Sql(
      "INSERT INTO LineasVentasSinZeta (Cantidad, codigoarticulo, CodigoFamilia, DESCRIPCION, "
      "Documento, Linea, Numerico, Operador, PUnitario, TipoArticulo, IvaArticulo, Caja, Recargo, "
      "RecargoImporte) VALUES "
      "(1, '101', '01', 'Ensalada', 'TA0000000000009', 1, 6.33, 1, 6.33, 'N', 10, 1, 0, 0)");
  Parametro(inst, "PUERTOTICKET", "COM1");
  const std::string puerto = inst.carpeta() + "/com1.bin";
  EscribirTodo(puerto, "");
  {
    auto ajustes = platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini");
    ajustes->Save(kAplicacionAjustes, "Puertos", "COM1", puerto);
  }
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const Json tras = Repite(web);
  EXPECT_EQ(PuertaWeb::Leyenda(tras, "frmopciones", "LblAviso"),
            "Documento repetido TA0000000000009")
      << tras.dump();
  const std::string bytes = LeerTodo(puerto);
  EXPECT_NE(bytes.find("Base            6,33"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("IVA 10 %         0,64"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("0,63"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("6,97"), std::string::npos) << bytes;
  TerminaPrograma(web);
}

}  // namespace
