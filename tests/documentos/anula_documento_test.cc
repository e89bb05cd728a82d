// The cancellation of a recorded document: the cancelling document
// numbered without a gap and recorded negated in one transaction, its
// ticket on the port, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "documentos/anulacion.h"
#include "documentos/ticket_prueba.h"
#include "documentos/venta_grabada_prueba.h"
#include "masterdata/formas_pago.h"

namespace {

class AnulaDocumentoTest : public ::testing::Test {
 protected:
  AnulaDocumentoTest() {
    p().Parte<AjustesPedidos>().CajaDefecto = "1";
    p().Parte<AjustesVenta>().Serie = "A";
    p().Parte<AjustesImpresion>().PuertoAnulacion = "COM3";
    p().Parte<FormasPagoMemoria>().TablaFormasPago = {{}, {"CON", "CONTADO", "F"}};
    p().Parte<SesionVenta>().CargaOperadorMesa("3");
    Graba(b(), VentaGrabada{});
    VentaGrabada otra;
    otra.documento = "TA0000000000043";
    otra.numero = "43";
    Graba(b(), otra);
    b().Ejecuta("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', '43')");
  }
  Programa& p() { return t_.p(); }
  BaseMaestros& b() { return t_.base(); }
  Filas Contador() {
    return b().Consulta("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'");
  }
  bool EnMensajes(const std::string& texto) {
    const std::vector<std::string> m = b().Mensajes();
    return std::any_of(m.begin(), m.end(),
                       [&](const std::string& l) { return l.find(texto) != std::string::npos; });
  }

  TicketPrueba t_;
};

TEST_F(AnulaDocumentoTest, EachCancellationTakesTheNextNumberAndRecordsTheSaleNegated) {
  EXPECT_EQ(AnulaDocumento(p(), "TA0000000000042"), "TA0000000000044");
  EXPECT_EQ(Contador(), (Filas{{"44"}}));
  EXPECT_EQ(b().Consulta("SELECT Importe, DocumentoAnula, Numero, Serie, Caja FROM VentasSinZeta "
                         "WHERE Documento = 'TA0000000000044'"),
            (Filas{{"-19", "TA0000000000042", "44", "A", "1"}}));
  EXPECT_EQ(b().Consulta("SELECT Linea, Cantidad, Numerico FROM LineasVentasSinZeta WHERE "
                         "Documento = 'TA0000000000044' ORDER BY Linea"),
            (Filas{{"1", "-2", "-3"}, {"2", "-1", "-12"}, {"3", "-0.5", "-4"}}));
  EXPECT_EQ(b().Consulta("SELECT Pvp FROM Anulaciones WHERE nMesa = '*** ANULA DOC'"),
            (Filas{{"19"}}));
  const std::string ticket = t_.Bytes();
  EXPECT_NE(ticket.find(RellenaDerecha(" Ticket:44", 27) + " 15/12/26"), std::string::npos);
  EXPECT_NE(ticket.find("Anulaci\xa2n Doc.42"), std::string::npos);
  EXPECT_NE(ticket.find("-19,00"), std::string::npos);

  // The next one follows on, with no number left out.
  EXPECT_EQ(AnulaDocumento(p(), "TA43"), "TA0000000000045");
  EXPECT_EQ(Contador(), (Filas{{"45"}}));
  EXPECT_EQ(b().Consulta("SELECT Numero FROM VentasSinZeta ORDER BY Numero"),
            (Filas{{"42"}, {"43"}, {"44"}, {"45"}}));
  EXPECT_TRUE(b().Mensajes().empty());
}

// Without a port of its own the cancellation ticket is not lost: the
// cancelling document's paper is owed with its record, for the owed-print
// pass to print on the printer of its type; with the port it prints there
// and nothing is owed.
TEST_F(AnulaDocumentoTest, WithoutAPortOfItsOwnTheCancellingDocumentsPaperIsOwed) {
  struct Caso {
    const char* puerto;
    const char* venta;
    const char* nueva;
    bool en_puerto;
    Filas debidas;
  };
  for (const Caso& c : {Caso{"COM3", "TA42", "TA0000000000044", true, {}},
                        Caso{"TICKET1", "TA43", "TA0000000000045", false, {{"TA0000000000045"}}}}) {
    SCOPED_TRACE(c.puerto);
    p().Parte<AjustesImpresion>().PuertoAnulacion = c.puerto;
    b().Ejecuta("DELETE FROM ImpresionesPendientes");
    EXPECT_EQ(AnulaDocumento(p(), c.venta), c.nueva);
    EXPECT_EQ(t_.Bytes().empty(), !c.en_puerto);
    EXPECT_EQ(b().Consulta("SELECT Documento FROM ImpresionesPendientes"), c.debidas);
  }
}

TEST_F(AnulaDocumentoTest, ATillWithoutASeriesCancelsItsDocumentsInTheEmptySeries) {
  p().Parte<AjustesVenta>().Serie = "";
  VentaGrabada sin_serie;
  sin_serie.documento = "T0000000000007";
  sin_serie.numero = "7";
  Graba(b(), sin_serie);
  b().Ejecuta("UPDATE VentasSinZeta SET Serie = '' WHERE Documento = 'T0000000000007'");
  b().Ejecuta("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('T', '7')");
  EXPECT_EQ(AnulaDocumento(p(), "T7"), "T0000000000008");
  EXPECT_EQ(b().Consulta("SELECT Importe, DocumentoAnula, Numero, Serie FROM VentasSinZeta "
                         "WHERE Documento = 'T0000000000008'"),
            (Filas{{"-19", "T0000000000007", "8", ""}}));
  EXPECT_EQ(b().Consulta("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'T'"),
            (Filas{{"8"}}));
  EXPECT_EQ(Contador(), (Filas{{"43"}}));
  const std::string ticket = t_.Bytes();
  EXPECT_NE(ticket.find(RellenaDerecha(" Ticket:8", 27) + " 15/12/26"), std::string::npos)
      << ticket;
  EXPECT_NE(ticket.find("Anulaci\xa2n Doc.7"), std::string::npos) << ticket;
  // By its key, the cancelling document is one already.
  EXPECT_EQ(AnulaDocumento(p(), "T0000000000008"), "");
  EXPECT_TRUE(EnMensajes("El documento T0000000000008 es una anulación"));
}

TEST_F(AnulaDocumentoTest, ARefusedCancellationRecordsNothingAndSaysWhy) {
  ASSERT_EQ(AnulaDocumento(p(), "TA42"), "TA0000000000044");
  t_.Bytes();
  struct Caso {
    std::string codigo, mensaje;
  };
  for (const Caso& k :
       {Caso{"TA42", "ya está anulado por TA0000000000044"}, Caso{"TA44", "es una anulación"},
        Caso{"TA99", "No existe el Ticket nº 99."}, Caso{"T", "No existe el Ticket"}}) {
    EXPECT_EQ(AnulaDocumento(p(), k.codigo), "") << k.codigo;
    EXPECT_TRUE(EnMensajes(k.mensaje)) << k.codigo;
  }
  EXPECT_EQ(Contador(), (Filas{{"44"}}));
  EXPECT_EQ(b().Consulta("SELECT COUNT(*) FROM VentasSinZeta"), (Filas{{"3"}}));
  EXPECT_EQ(t_.Bytes(), "");
}

// A cancellation the database fails midway records nothing and tells the
// waiter so in plain words; the daily log keeps the driver's own text.
TEST_F(AnulaDocumentoTest, AFailedCancellationSaysWhyInPlainWordsAndLogsTheError) {
  // The store refuses the cancelling document's lines.
  b().FallaSi([](const std::string& sql) {
    return sql.rfind("INSERT", 0) == 0 && sql.find("LineasVentasSinZeta") != std::string::npos;
  });
  EXPECT_EQ(AnulaDocumento(p(), "TA42"), "");
  EXPECT_EQ(Contador(), (Filas{{"43"}}));
  EXPECT_EQ(b().Consulta("SELECT COUNT(*) FROM VentasSinZeta"), (Filas{{"2"}}));
  const std::vector<std::string> mensajes = b().Mensajes();
  ASSERT_FALSE(mensajes.empty());
  EXPECT_EQ(mensajes.back(), "Fallo al anular TA42 ,error en la base de datos");
  const std::vector<std::string> log = b().Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("Anula doc Fallo al anular TA42 ,", 0), 0u) << log.back();
  EXPECT_NE(log.back().find("Refused by the test"), std::string::npos) << log.back();
}

// With the automatic drawer a cancellation waits while the recycler is
// busy and needs its confirmation of the sale; once cancelled, the cash
// part is asked of it, and a refund it does not make is said while the
// cancellation stands.
TEST_F(AnulaDocumentoTest, TheDrawerHoldsBackASaleItIsBusyWithOrHasNotConfirmed) {
  p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  p().Parte<AjustesDispositivos>().CajonRuta = "C:\\cash";
  const std::string carpeta = p().Rutas().ToHost("C:\\cash");
  std::filesystem::create_directories(carpeta);
  EscribirTodo(carpeta + "/zovcajon.blc", "1");
  EXPECT_EQ(AnulaDocumento(p(), "TA43"), "");
  EXPECT_TRUE(EnMensajes("El cajon esta procesando otra operación"));
  std::filesystem::remove(carpeta + "/zovcajon.blc");
  EXPECT_EQ(AnulaDocumento(p(), "TA43"), "");
  EXPECT_TRUE(EnMensajes("El cajon no ha validado el documento TA43"));
  EXPECT_EQ(b().Consulta("SELECT Descripcion FROM Anulaciones"),
            (Filas{{"*** Intento anulacion sin validar cajon TA43"}}));
  EXPECT_EQ(Contador(), (Filas{{"43"}}));

  b().Ejecuta("INSERT INTO ControlTicketsCajon (doc, Fecha) VALUES ('TA43', '2026-12-15')");
  // Nobody's driver answers the refund: asked whether to wait on, the
  // person says no.
  int preguntas = 0;
  p().Pantalla().user().Whenever("FrmMensaje", [&](platform::Form& f) {
    ++preguntas;
    static_cast<FrmMensaje&>(f).Command2.Click();
  });
  EXPECT_EQ(AnulaDocumento(p(), "TA43"), "TA0000000000044");
  EXPECT_TRUE(EnMensajes("El cajon no ha devuelto 19")) << ::testing::PrintToString(b().Mensajes());
  EXPECT_EQ(preguntas, 1);
  EXPECT_EQ(Contador(), (Filas{{"44"}}));
}

}  // namespace
