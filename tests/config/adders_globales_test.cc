/*
 * Checks the functions that add missing rows to the Parametros table and set the matching program
 * settings. One table-driven test runs each adder on an empty table and compares both the rows and
 * the settings. The others cover what differs when the main connection is closed or a row with the
 * same code already exists. The fixture gives each test its own program and installation, and
 * several tests first set switches to the opposite of the expected value, so that a match proves
 * the adder wrote them.
 */
#include "config/adders_globales.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"

namespace {

class AddersGlobalesTest : public ::testing::Test {
 protected:
  void SetUp() override { CreaInstalacionPrueba(prueba_); }

  Programa& p() { return prueba_.p(); }
  AjustesGlobalesAnadidos& ajustes() { return p().Parte<AjustesGlobalesAnadidos>(); }
  // The rows of Parametros as "CODE=value|description", in code order.
  std::vector<std::string> Filas() {
    // Sorting by code fixes the order, so the expected lists must be written in code order too,
    // whatever order the adder inserts in.
    platform::Recordset rs =
        EjecutaEnCatalogo(prueba_, "ZUPBASE", "select * from Parametros order by Codigo");
    std::vector<std::string> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
      filas.push_back(rs["Codigo"].AsText() + "=" + rs["Valor"].AsText() + "|" +
                      rs["Descripcion"].AsText());
    }
    return filas;
  }
  // A row already there, so that inserting its code fails on the key.
  void Ocupa(const std::string& codigo) {
    // The value X and the text "antes" differ from what the adders write, so a kept row can be
    // told from a rewritten one.
    EjecutaEnCatalogo(prueba_, "ZUPBASE",
                      "insert into Parametros (Codigo, Descripcion, Valor) values ('" + codigo +
                          "', 'antes', 'X')");
  }

  ProgramaPrueba prueba_;
};

TEST_F(AddersGlobalesTest, EachAdderInsertsItsRowsAndSetsItsSettings) {
  // One adder with the rows it must leave, in code order, and a check of the settings it must
  // leave. The check is a function because the settings are of different types, some text and some
  // bool.
  struct Caso {
    const char* nombre;
    void (*adder)(Programa&);
    std::vector<std::string> filas;
    std::function<void(AjustesGlobalesAnadidos&)> comprueba;
  };
  const std::vector<Caso> casos = {
      {"AnadeOrdermanArtBloque",
       &AnadeOrdermanArtBloque,
       {"MENU_LINEA_PVP10=N|Pvp para platos del menu con incremento",
        "ORDERMAN_ART_BLOQUE=N|Art.en bloques no lista"},
       [](AjustesGlobalesAnadidos& a) {
         EXPECT_EQ(a.MenuLineaPvp10, "N");
         EXPECT_EQ(a.OrdermanArtBloque, "N");
       }},
      {"AnadeEnvioCajas",
       &AnadeEnvioCajas,
       {"ENVIO_HORARIO_CAJAS=07:00-01:00|Horario envio cajas.Ej 07:00-01:00",
        "ENVIO_TIEMPO_CAJAS=3|Cada cuantas horas e envia mail."},
       [](AjustesGlobalesAnadidos& a) {
         EXPECT_EQ(a.EnvioHorarioCajas, "07:00-01:00");
         EXPECT_EQ(a.EnvioTiempoCajas, "3");
       }},
      {"AnadeClavesMovCaja",
       &AnadeClavesMovCaja,
       {"CLAVE_ENTRADA$=N|en movimientos de caja pedir clave",
        "CLAVE_SALIDA$=S|en movimientos de caja pedir clave"},
       [](AjustesGlobalesAnadidos& a) {
         // The rows hold N and S as text, while these settings are bool: N must give false and S
         // true.
         EXPECT_FALSE(a.ClaveEntrada);
         EXPECT_TRUE(a.ClaveSalida);
       }},
      {"AnadeDetalleMovimientos",
       &AnadeDetalleMovimientos,
       {"MAIL_DTALL_MOV=N|En mail listar detalles movimientos",
        "Z_IMP_DTALL_MOV=N|En zeta listar detalles movimientos"},
       [](AjustesGlobalesAnadidos& a) {
         EXPECT_FALSE(a.ZImpDtallMov);
         EXPECT_FALSE(a.MailDtallMov);
       }},
      {"AnadeTipoMoneda",
       &AnadeTipoMoneda,
       {"TIPO_MONEDA=EURO|tipo moneda a poner"},
       [](AjustesGlobalesAnadidos& a) { EXPECT_EQ(a.TipoMoneda, "EURO"); }},
      {"AnadeTraspasoMesaPvp",
       &AnadeTraspasoMesaPvp,
       {"TRASPASO_MESA_PVP=S|Modifica Precio al traspasar"},
       [](AjustesGlobalesAnadidos& a) { EXPECT_EQ(a.TraspasoMesaPvp, "S"); }},
      {"AnadeCajaLugar",
       &AnadeCajaLugar,
       {"CAJA_LUGAR=N|Mostrar las familias como si fuese otra caja"},
       [](AjustesGlobalesAnadidos& a) { EXPECT_FALSE(a.CajaLugar); }},
  };
  for (const Caso& c : casos) {
    // Names the adder in a failure message, as all cases share the same expectation lines.
    SCOPED_TRACE(c.nombre);
    // Empties the table so that Filas() shows only what this adder inserts.
    EjecutaEnCatalogo(prueba_, "ZUPBASE", "delete from Parametros");
    // Starts from fresh settings, so that nothing a previous adder set can satisfy this case's
    // check.
    ajustes() = AjustesGlobalesAnadidos(p());
    // These switches are expected to end false, so they start true; an adder that left them alone
    // would fail. ClaveSalida is expected true and is therefore not preset.
    ajustes().ZImpDtallMov = ajustes().MailDtallMov = ajustes().CajaLugar = true;
    ajustes().ClaveEntrada = true;
    c.adder(p());
    EXPECT_EQ(Filas(), c.filas);
    c.comprueba(ajustes());
  }
}

TEST_F(AddersGlobalesTest, WithoutTheMainDatabaseTheTransferPriceSwitchIsOffForTheRun) {
  // With the main connection closed the row cannot be inserted, and the setting must become "N"
  // instead of the usual "S".
  DE(p()).Connection1().Close();
  AnadeTraspasoMesaPvp(p());
  EXPECT_EQ(ajustes().TraspasoMesaPvp, "N");
  // A later start adds the row.
  DE(p()).Connection1().Open();
  // The same call now inserts the row and turns the setting to "S", which shows that the earlier
  // "N" does not block a later attempt.
  AnadeTraspasoMesaPvp(p());
  EXPECT_EQ(ajustes().TraspasoMesaPvp, "S");
  EXPECT_EQ(Filas(), std::vector<std::string>{"TRASPASO_MESA_PVP=S|Modifica Precio al traspasar"});
}

// A row another till has just added is no failure: it keeps its value and
// the adder goes on with its other rows.
TEST_F(AddersGlobalesTest, ARowAlreadyThereIsKeptAndTheAdderGoesOn) {
  // Each adder of two rows finds one code taken and the other free, so the test sees both that the
  // taken row is kept and that the free one is still added. The last two codes belong to adders
  // with a single row.
  Ocupa("ORDERMAN_ART_BLOQUE");
  Ocupa("Z_IMP_DTALL_MOV");
  Ocupa("CLAVE_ENTRADA$");
  Ocupa("CAJA_LUGAR");
  Ocupa("TIPO_MONEDA");
  ajustes().ZImpDtallMov = ajustes().MailDtallMov = ajustes().CajaLugar = true;
  ajustes().ClaveEntrada = true;

  AnadeOrdermanArtBloque(p());
  AnadeDetalleMovimientos(p());
  AnadeClavesMovCaja(p());
  AnadeCajaLugar(p());
  AnadeTipoMoneda(p());

  EXPECT_EQ(Filas(),
            (std::vector<std::string>{"CAJA_LUGAR=X|antes", "CLAVE_ENTRADA$=X|antes",
                                      "CLAVE_SALIDA$=S|en movimientos de caja pedir clave",
                                      "MAIL_DTALL_MOV=N|En mail listar detalles movimientos",
                                      "MENU_LINEA_PVP10=N|Pvp para platos del menu con incremento",
                                      "ORDERMAN_ART_BLOQUE=X|antes", "TIPO_MONEDA=X|antes",
                                      "Z_IMP_DTALL_MOV=X|antes"}));
  // The settings take the adder's own values, not those of the rows found: ORDERMAN_ART_BLOQUE
  // holds X in the table and the setting is still "N".
  EXPECT_EQ(ajustes().MenuLineaPvp10, "N");
  EXPECT_EQ(ajustes().OrdermanArtBloque, "N");
  EXPECT_FALSE(ajustes().ZImpDtallMov);
  EXPECT_FALSE(ajustes().MailDtallMov);
  EXPECT_FALSE(ajustes().ClaveEntrada);
  EXPECT_TRUE(ajustes().ClaveSalida);
  EXPECT_FALSE(ajustes().CajaLugar);
  EXPECT_EQ(ajustes().TipoMoneda, "EURO");
}

// A failed insert (the main database gone) still stops an adder at its
// first row.
TEST_F(AddersGlobalesTest, AFailedInsertStopsTheAdder) {
  ajustes().ZImpDtallMov = ajustes().MailDtallMov = ajustes().CajaLugar = true;
  DE(p()).Connection1().Close();
  AnadeDetalleMovimientos(p());
  AnadeCajaLugar(p());
  // Still true, so neither adder got as far as setting its switches, unlike AnadeTraspasoMesaPvp,
  // which does set its own when the connection is closed.
  EXPECT_TRUE(ajustes().ZImpDtallMov);
  EXPECT_TRUE(ajustes().MailDtallMov);
  EXPECT_TRUE(ajustes().CajaLugar);
}

TEST_F(AddersGlobalesTest, CreaLugarPedidosMakesTheOrdersPlaceAndEndsSilentlyWithoutADatabase) {
  p().Parte<AjustesPedidos>().PedidosMesa = "999";
  CreaLugarPedidos(p());
  EXPECT_EQ(
      EjecutaEnCatalogo(prueba_, "ZUPBASE", "select * from LugaresServicios where Codigo = '000'")
          .RecordCount(),
      1);
  DE(p()).Connection1().Close();
  // The place exists from the first call, but with the connection closed the function cannot look
  // it up or add it; it must return without an exception.
  EXPECT_NO_THROW(CreaLugarPedidos(p()));
}

}  // namespace
