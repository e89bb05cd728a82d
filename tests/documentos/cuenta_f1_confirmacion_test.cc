// The F1 bill whose numbering the database refuses to commit: another till
// reads the main database's file (an Access layout, whose file takes no
// commit while a reader holds it), so the commit fails for real, after the
// counter, the lock and the table's row were written in the transaction.
#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/sesion_venta.h"
#include "documentos/cuenta_f1.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/numeracion_documentos.h"
#include "masterdata/tipos_iva.h"
#include "platform/database.h"
#include "platform/database_sqlite.h"
#include "salesrules/documento_impresion.h"
#include "startup/inicio_estado.h"
#include "tables/mesa_actual.h"
#include "tables/preticket_pedidos.h"
#include "tables/total_mesa.h"

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Another till in the middle of a read of the file: its transaction keeps
// the file's shared lock until it ends.
class LecturaDeOtraCaja {
 public:
  explicit LecturaDeOtraCaja(const std::string& fichero) {
    EXPECT_EQ(sqlite3_open_v2(fichero.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN; SELECT COUNT(*) FROM DefMesas;", nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  ~LecturaDeOtraCaja() {
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  LecturaDeOtraCaja(const LecturaDeOtraCaja&) = delete;
  LecturaDeOtraCaja& operator=(const LecturaDeOtraCaja&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

// The installation's driver, waiting a tenth of a second for another
// process's lock instead of five.
class DriverEsperaBreve final : public platform::DatabaseDriver {
 public:
  explicit DriverEsperaBreve(const platform::DatabaseEnvironment& entorno) : entorno_(entorno) {
    entorno_.busy_timeout_ms = 100;
    real_ = platform::NewSqliteDatabaseDriver(entorno_);
  }
  std::unique_ptr<platform::DatabaseSession> Open(const std::string& cadena) override {
    return real_->Open(cadena);
  }

 private:
  platform::DatabaseEnvironment entorno_;
  std::unique_ptr<platform::DatabaseDriver> real_;
};

class CuentaF1ConfirmacionTest : public ::testing::Test {
 protected:
  CuentaF1ConfirmacionTest() : m_(Dialecto::kAccess) {
    // A file in the rollback journal, which a reader keeps from taking a
    // commit; the program opened again on the brief driver.
    p().Parte<EntornoDatos>().Libera();
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(m_.inst().Fichero().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    p().FabricaBasesDatos() = [](const platform::DatabaseEnvironment& entorno) {
      return std::make_unique<DriverEsperaBreve>(entorno);
    };
    ConectarBaseDatos(p(), CadenaJetPrueba(m_.inst().Fichero()));
    m_.Sql("DELETE FROM ContadorDocumentos");
    m_.Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('BL', '0'), ('TA', '6')");
    puerto_ = m_.inst().prueba().Fichero("com3.bin");
    EscribirTodo(puerto_, "");
    p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM3", puerto_);
    AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
    impresion.PuertoTicket = "COM3";
    impresion.ImpresoraTicket = "EPSON";
    impresion.NFacturasEmitirF1 = 1;
    p().Parte<AjustesVenta>().Serie = "A";
    CargaTiposIva(p());
    // Take three, pay two: the offers split the line of three units.
    p().Parte<AjustesOfertasBonos>().UsarOfertas = true;
    m_.Sql("DELETE FROM Ofertas");
    m_.Sql(
        "INSERT INTO Ofertas (Norden, Descripcion, Familia, Articulo, Tipo, DtoFamilia, "
        "HoraInicio, HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes) "
        "VALUES (1, '3X2', '04', '401', '3X2', 0, 'NO', '', 'LMXJVSD', 0, 'NO', 0, 0)");
    CargaTodasOfertas(p());
    // A bill that ends well sets the numbering mode to the certified one.
    p().Parte<EstadoFacturacionCertificada>().NumerarAlCobrar = false;
    p().Parte<VariablesArranque>().ModoDocumentoCertificado = true;
    m_.Linea("12", "401", "3", "2,5");
    cambiomesa(p(), "12");
    s().CargaOperadorActual("1");
    p().Parte<VentanaPrincipal>().Frm().LblTotal.SetCaption(FormatoImporte(DameTotalMesa(p())));
    m_.ComoLaDejaLaEstacion();
  }

  Programa& p() { return m_.p(); }
  SesionVenta& s() { return m_.s(); }
  std::string Valor(const std::string& sql) { return m_.Valor(sql); }
  std::string Puerto() {
    const std::string b = LeerTodo(puerto_);
    EscribirTodo(puerto_, "");
    return b;
  }

  MesaEnPantalla m_;
  std::string puerto_;
};

TEST_F(CuentaF1ConfirmacionTest, ARefusedCommitLeavesEverythingAsItWasAndPrintsNothing) {
  EstadoFacturacionCertificada& cert = p().Parte<EstadoFacturacionCertificada>();
  {
    LecturaDeOtraCaja otra(m_.inst().Fichero());
    CmdF1_Click(p());
  }
  EXPECT_EQ(Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'"), "6");
  EXPECT_EQ(Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'BL'"), "0");
  EXPECT_EQ(p().Parte<EstadoNumeracionDocumentos>().Testigo, "");
  EXPECT_EQ(Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM [12] WHERE Impreso <> 0"), "0");
  EXPECT_EQ(Puerto(), "");
  // The table's own line, not the three the offer made of it.
  ASSERT_EQ(s().LineasMesa.size(), 2u);
  EXPECT_EQ(s().LineasMesa[1].Cantidad, 3);
  EXPECT_TRUE(p().Parte<VentanaPrincipal>().Frm().TmrTarifa.Enabled());
  EXPECT_FALSE(cert.NumerarAlCobrar);
  EXPECT_FALSE(p().Parte<EstadoNumeracionDocumentos>().TransaccionTicketBaiAbierta);
  const std::vector<std::string> log = m_.Log();
  EXPECT_THAT(log, Contains(AllOf(HasSubstr("Err Preimp "), HasSubstr("locked"))));
  EXPECT_THAT(log, Contains(HasSubstr("Transaccion ko")));
  EXPECT_THAT(log, Not(Contains(HasSubstr("Transaccion ok"))));

  // Once the other till has read, the bill takes the number it could not.
  m_.ComoLaDejaLaEstacion();
  CmdF1_Click(p());
  EXPECT_EQ(Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'"), "7");
  EXPECT_EQ(Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'BL'"), "0");
  EXPECT_EQ(Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), "TA0000000000007");
  EXPECT_THAT(Puerto(), HasSubstr(RellenaDerecha(" Ticket:7", 27)));
  EXPECT_TRUE(cert.NumerarAlCobrar);
}

}  // namespace
