// The master-data steps of one start, in the start-up loader's order, on an
// old installation: the first start adds the rows and columns the program
// needs, the next one changes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/parametros_locales_anadidos.h"
#include "core/familias.h"
#include "core/programa.h"
#include "masterdata/articulos_memoria.h"
#include "masterdata/claves_acceso.h"
#include "masterdata/combinados.h"
#include "masterdata/contadores_documento.h"
#include "masterdata/esquema_articulos_mesas.h"
#include "masterdata/familias_articulos.h"
#include "masterdata/formas_pago.h"
#include "masterdata/horarios.h"
#include "masterdata/impresoras_cocina.h"
#include "masterdata/maestros_prueba.h"
#include "masterdata/ofertas.h"
#include "masterdata/tipos_iva.h"
#include "masterdata/tipos_mov_caja.h"

namespace {

class ArranqueMaestrosTest : public ::testing::Test {
 protected:
  ArranqueMaestrosTest() {
    // The local store starts with the printer table in its old shape, two columns; the test
    // expects eight after the steps.
    base_.CreaAlmacenLocal(
        {"CREATE TABLE ParametrosLocales (Codigo TEXT(50), Descripcion TEXT(100), Valor TEXT(100))",
         "CREATE TABLE ImpresorasCocina (Codigo TEXT(100), Impresora TEXT(100))",
         "INSERT INTO ImpresorasCocina (Codigo, Impresora) VALUES ('COCINA', 'LPT1')"});
    // The columns not named here stay null, which is what makes CargaFamiliasArticulos write its
    // one log line.
    base_.Ejecuta(
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, "
        "TipoArticulo) VALUES ('0006', 'RON', '', 'X')");
    base_.Ejecuta("INSERT INTO DefMesas (nMesa, Descripcion) VALUES (1, 'MESA 1')");
    base_.Ejecuta("INSERT INTO FormasPago VALUES ('EFE', 'EFECTIVO', 'T', 1)");
    // The rows down to the C_CAJON key are the installation's own data: the steps must add beside
    // them and keep their values, such as the counter at 1532.
    base_.Ejecuta("INSERT INTO ContadorDocumentos VALUES ('TX', '1532')");
    base_.Ejecuta("INSERT INTO Claves VALUES ('C_CAJON', '1111', 'propia')");
    base_.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
    base_.p().Parte<AjustesDispositivosGlobales>().CajonTipo = "2";
  }

  // The master-data steps in the order the start-up runs them.
  void Arranca() {
    Programa& p = base_.p();
    ComprobarContadorDocumento(p);
    // Here the caller does the asking: the step that adds the parameter is called when the row is
    // not there, so the second start skips it.
    if (base_.ConsultaLocal("select * from ParametrosLocales where Codigo = 'CARPETA_EMAIL'")
            .empty()) {
      AñadeParametroCarpetaEmail(p);
    }
    CargaClaves(p);
    CargaTiposIva(p);
    CargaCombinados(p);
    CargaHorariosDescuento(p);
    CargaFormasPago(p);
    CompruebaTiposMovCaja(p);
    CargaOfertasInicio(p);
    ActualizarImpresorasCocina(p);
    CargaHorarioRapidos(p);
    CargaFestivos(p);
    ActualizarEsquemaArticulosMesas(p);
    CargaFamiliasArticulos(p, progreso_);
  }

  // Every table the steps touch, with its column names as first row.
  Filas Estado() {
    // Each block is headed by a row with the table's name, so rows cannot pass from one table to
    // the next unnoticed. The column names make an added column count as a change, and the order
    // by 1 keeps the order of the rows steady between the two calls.
    Filas estado;
    auto vuelca = [&](Filas filas) { estado.insert(estado.end(), filas.begin(), filas.end()); };
    for (const char* tabla : {"ContadorDocumentos", "FormasPago", "TiposIva", "TiposMovCaja",
                              "Claves", "MaestroArticulos", "DefMesas"}) {
      estado.push_back({tabla});
      vuelca(base_.Consulta(std::string("select * from ") + tabla + " order by 1"));
    }
    for (const char* tabla : {"ParametrosLocales", "ImpresorasCocina"}) {
      estado.push_back({tabla});
      vuelca(base_.ConsultaLocal(std::string("select * from ") + tabla + " order by 1"));
    }
    return estado;
  }

  BaseMaestros base_;
  ProgresoGrabado progreso_;
};

TEST_F(ArranqueMaestrosTest, FirstStartCompletesTheOldDatabaseAndTheSecondChangesNothing) {
  Arranca();
  EXPECT_TRUE(base_.Mensajes().empty());
  // Only the article left incomplete on purpose is noted.
  const std::vector<std::string> log = base_.Log();
  ASSERT_EQ(log.size(), 1u);
  // rfind from position 0 finds a match at the very start or nothing, which makes it a test for a
  // prefix.
  EXPECT_EQ(log[0].rfind("CargaFamiliasArticulos: articulo 0006 con nulos en PararCantidad,", 0),
            0u)
      << log[0];

  EXPECT_EQ(base_.Consulta("select Codigo, Numero from ContadorDocumentos where Numero <> '0'"),
            (Filas{{"TX", "1532"}}));
  // The one old counter plus twelve added ones, which start at 0 as the query above finds no other
  // number.
  EXPECT_EQ(base_.Consulta("select count(*) from ContadorDocumentos"), (Filas{{"13"}}));
  EXPECT_EQ(base_.Tabla("FormasPago", "Orden"),
            (Filas{{"EFE", "EFECTIVO", "T", "1"}, {"PED", "PEDIDO", "N", "100"}}));
  EXPECT_EQ(base_.Consulta("select CodigoIva, Descripcion from TiposIva"),
            (Filas{{"10", "IVA RESTAURACION"}}));
  EXPECT_EQ(base_.Consulta("select Codigo from TiposMovCaja order by Codigo"),
            (Filas{{"BOTE"},
                   {"COMISION"},
                   {"DESCUADRE_CAJON"},
                   {"INICIACAJA"},
                   {"MENU_CASHLOGIC"},
                   {"ZETA_CASHLOGIC"}}));
  EXPECT_EQ(base_.Consulta("select Codigo, Valor from Claves order by Codigo"),
            (Filas{{"C_CAJON", "1111"}, {"C_CAJON_2", "9137"}, {"C_CAJON_3", "6047"}}));
  // The new remote printer text takes the value of Descripcion; DescripcionTactil is empty for
  // this article.
  EXPECT_EQ(base_.Consulta("select TextoImpresoraRemota from MaestroArticulos"), (Filas{{"RON"}}));
  EXPECT_EQ(base_.Consulta("select Reserva, ObservaParking from DefMesas"), (Filas{{"", ""}}));
  EXPECT_EQ(base_.ConsultaLocal("select Codigo from ParametrosLocales"),
            (Filas{{"CARPETA_EMAIL"}}));
  // The two old values stay and the six added columns hold defaults, not nulls.
  EXPECT_EQ(base_.ConsultaLocal("select * from ImpresorasCocina"),
            (Filas{{"COCINA", "LPT1", "0", "0", "False", "-", "-", "False"}}));

  // The caches of the same start.
  EXPECT_EQ(base_.p().Parte<FormasPagoMemoria>().TablaFormasPago.size(), 3u);
  // Three keys in the table give four elements, and the first article is at index 1: these caches
  // leave element 0 without a row, so loops and sizes have to allow for one more.
  EXPECT_EQ(base_.p().Parte<ClavesAccesoPrograma>().ClavesAcceso.size(), 4u);
  EXPECT_EQ(base_.p().Parte<CombinadosMemoria>().CategoriasCombinados.size(), 2u);
  EXPECT_EQ(base_.p().Parte<ArticulosMemoria>().ArticulosEnMemoria[1].Codigo, "0006");
  EXPECT_EQ(base_.p().Parte<HorariosMemoria>().HorariosRapidos[1].Codigo, "T");
  EXPECT_EQ(base_.p().Parte<FamiliasMemoria>().FamiliasTactil.size(), 1u);

  const Filas despues = Estado();
  // Called for its side effect: handing out the statements recorded so far also empties the
  // record. Left out, the writes of the first start would be reported as the second's.
  base_.Sentencias();
  Arranca();
  for (const std::string& s : base_.Sentencias()) {
    EXPECT_TRUE(EsConsulta(s)) << "the second start ran " << s;
  }
  EXPECT_EQ(Estado(), despues);
}

}  // namespace
