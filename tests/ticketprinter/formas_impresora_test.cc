/*
 * Checks the exact bytes that cuts, buzzer pulses, logos and text lines leave on a printer,
 * through a serial port and through a raw queue. An operation gets its printer model or setting
 * first, then runs as a document of its own whose output is read back and compared with golden
 * bytes. The two routes differ in framing: a command on the queue is followed by CR LF, while on
 * the port it stands bare. Text lines end in CR LF on both.
 */
#include "ticketprinter/formas_impresora.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ticketprinter/impresora_prueba.h"
#include "ticketprinter/rutas_impresora.h"

namespace {

// One operation in both forms, and the bytes each must leave on the
// printer, for every model.
struct Golden {
  const char* modelo;
  std::string puerto;
  std::string spooler;
};

class PrinterFormsTest : public ::testing::Test {
 protected:
  std::string EnPuerto(const std::function<void(TrabajoPuerto&)>& operacion) {
    // A device keeps no length: each document starts on an empty file.
    EscribirTodo(impresora_.puerto(), "");
    {
      TrabajoPuerto puerto(impresora_.p(), "COM3");
      operacion(puerto);
      puerto.Cerrar();
    }
    return LeerTodo(impresora_.puerto());
  }
  // The queue's folder keeps the jobs of earlier cases, so the newest is taken as the last by file
  // name. At least one job must be there for back(), even when the operation sends no bytes.
  std::string EnSpooler(const std::function<void(EstadoSpooler&)>& operacion) {
    TrabajoSpooler trabajo(impresora_.p(), "TICKET1");
    operacion(trabajo.Estado());
    trabajo.Cerrar();
    return impresora_.Trabajos().back();
  }
  // The model is set before either route runs, since both read it from the same program settings.
  void Comprueba(const std::vector<Golden>& casos,
                 const std::function<void(TrabajoPuerto&)>& puerto,
                 const std::function<void(EstadoSpooler&)>& spooler) {
    for (const Golden& c : casos) {
      SCOPED_TRACE(c.modelo);
      impresora_.Modelo(c.modelo);
      EXPECT_EQ(EnPuerto(puerto), c.puerto);
      EXPECT_EQ(EnSpooler(spooler), c.spooler);
    }
  }

  ImpresoraPrueba impresora_;
};

// SINCORTE expects nothing at all, not even the CR LF on the queue. The name is matched exactly:
// "TMT70 " with a trailing space gets the EPSON bytes, not those of TMT70.
TEST_F(PrinterFormsTest, CutByModel) {
  Comprueba(
      {
          {"SINCORTE", "", ""},
          {"SINCORTEPARCIAL", B({27, 105}), B({29, 105}) + kFin},
          {"TMT70", B({29, 86, 0}), B({29, 86, 0}) + kFin},
          {"SEIKO", B({29, 86, 0}), B({29, 86, 0}) + kFin},
          {"EPSON", B({27, 105}), B({27, 105}) + kFin},
          {"TMT70 ", B({27, 105}), B({27, 105}) + kFin},
      },
      CortarPapelPuerto, CortarPapelHibrido);
}

TEST_F(PrinterFormsTest, PartialCutOnAPortByModel) {
  const struct {
    const char* modelo;
    std::string bytes;
  } casos[] = {
      {"SINCORTE", ""},
      {"SINCORTEPARCIAL", B({27, 105})},
      {"SEIKO", B({29, 86, 0})},
      {"TOSHIBA", B({27, 109})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modelo);
    impresora_.Modelo(c.modelo);
    EXPECT_EQ(EnPuerto(CortarPapelParcialPuerto), c.bytes);
  }
}

// SINCORTE, which suppresses cuts, must still let the pulse through.
TEST_F(PrinterFormsTest, PulseByBuzzerTypeWhateverTheModel) {
  const struct {
    const char* tipo;
    std::string bytes;
  } casos[] = {
      {"1", B({27, 112, 0, 60, 240})},
      {"2", B({27, 112, 1, 100, 200})},
      {"", B({27, 109, 27, 112, 1, 60, 240})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    impresora_.p().Parte<AjustesCocinaEstacion>().CocinaAvisadorTipo = c.tipo;
    impresora_.Modelo("SINCORTE");
    EXPECT_EQ(EnPuerto(ActivarAvisadorPuerto), c.bytes);
    EXPECT_EQ(EnSpooler(ActivarAvisadorHibrido), c.bytes + kFin);
  }
}

// Document type "F" takes its logo number from LogoFacturas, so the 2 set here is the third byte
// of the 28, 112 command. The CUSTON and TMT70 sequences are the same on both routes.
TEST_F(PrinterFormsTest, LogoByModel) {
  impresora_.p().Parte<AjustesImpresion>().LogoFacturas = 2;
  const std::string custon = B({27, 250, 1, 1, 1, 0, 250});
  const std::string tmt70 = B({29, 40, 76, 6, 0, 48, 69, 32, 32, 1, 1});
  const std::string fs = B({28, 112, 2, 0});
  Comprueba(
      {
          {"CUSTON", custon, custon + kFin},
          {"TOSHIBA", fs, B({31, 48, 3, 1}) + kFin},
          {"TMT88V", fs, B({28, 112, 2, 0}) + kFin},
          {"TMT70", tmt70, tmt70 + kFin},
          {"TMT20", fs, B({29, 40, 76, 6, 0, 48, 69, 40, 32, 1, 1}) + kFin},
          {"SEIKO", fs, fs + kFin},
          {"EPSON", fs, fs + kFin},
      },
      [](TrabajoPuerto& t) { ImprimirLogoPuerto(t, "F"); },
      [](EstadoSpooler& s) { ImprimirLogoHibrido(s, "F"); });
}

// The euro is printed by switching to code table 19, sending byte 213 and returning to table 0;
// without the return, later letters would be read in the wrong table. The ñ needs no switch, being
// 164 in table 0.
TEST_F(PrinterFormsTest, TextLinesTakeTheEuroBytesOfTheirRoute) {
  impresora_.p().Parte<AjustesImpresion>().PaginaCodigoEuro = "1";
  const std::string euro = B({27, 116, 19, 213, 27, 116, 0});
  const TextoTicket linea = TextoTicket::Control(std::string(kEstiloNegrita)) +
                            TextoTicket::Acentos("Año 3,50€") +
                            TextoTicket::Control(std::string(kFinEstilo));
  const std::string bytes = std::string(kEstiloNegrita) + "A" + B({164}) + "o 3,50" + euro +
                            std::string(kFinEstilo) + kFin;
  EXPECT_EQ(EnPuerto([&](TrabajoPuerto& t) { t.EscribeLinea(linea); }), bytes);
  EXPECT_EQ(EnSpooler([&](EstadoSpooler& s) { EscribirLineaHibrido(s, linea); }), bytes);
}

// The logo and the style add no line end, so they run straight into "MESA 4"; the empty line
// accounts for the second CR LF.
TEST_F(PrinterFormsTest, AWholeDocumentOnAPortIsWrittenAtItsClose) {
  impresora_.Modelo("EPSON");
  EXPECT_EQ(
      EnPuerto([](TrabajoPuerto& t) {
        ImprimirLogoPuerto(t, "T");
        t.Escribe(TextoTicket::Control(std::string(kEstiloExpandido)));
        t.EscribeLinea(TextoTicket::Texto("MESA 4"));
        t.EscribeLinea(TextoTicket());
        CortarPapelPuerto(t);
      }),
      B({28, 112, 1, 0}) + std::string(kEstiloExpandido) + "MESA 4" + kFin + kFin + B({27, 105}));
}

}  // namespace
