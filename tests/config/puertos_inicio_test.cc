/*
 * Checks what the start does with the ports named in the settings: it presets the printers' serial
 * ports, greets the customer display, and reduces the ports of the two readers to bare numbers.
 * Serial ports are replaced by ones that record what is done to them, and the display writes to a
 * pseudo terminal, so no hardware is needed. Trouble can show in two places that the tests keep
 * apart: errors given to the handler are counted, while messages for the user land in the list of
 * the main window.
 */
#include "config/puertos_inicio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/puerto_com.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/frm_inicio.h"
#include "platform/pseudo_terminal.h"
#include "platform/serial_port_recording.h"

namespace {

// The four steps on a program whose serial ports only record, under a
// handler that notes every error it is given.
class PuertosInicioTest : public ::testing::Test {
 protected:
  PuertosInicioTest() {
    // The lambda takes its own copy of the shared pointer, so the recording lives as long as the
    // factory does and the factory does not depend on the test object.
    auto puertos = puertos_;
    p().Parte<PuertosSerie>().Nuevo = [puertos] {
      return platform::NewRecordingSerialPort(puertos);
    };
  }

  Programa& p() { return prueba_.p(); }
  AjustesImpresion& impresion() { return p().Parte<AjustesImpresion>(); }
  AjustesDispositivos& dispositivos() { return p().Parte<AjustesDispositivos>(); }
  // No main window means that nothing has been reported, so it reads as an empty list.
  std::vector<std::string> Lista() {
    std::vector<std::string> entradas;
    if (!p().Parte<VentanaPrincipal>().Existe()) return entradas;
    const platform::ListBox& lista = p().Parte<VentanaPrincipal>().Frm().List1;
    for (int32_t i = 0; i < lista.ListCount(); ++i) entradas.push_back(lista.List(i));
    return entradas;
  }

  ProgramaPrueba prueba_;
  std::shared_ptr<platform::SerialRecording> puertos_ =
      std::make_shared<platform::SerialRecording>();
  int errores_ = 0;
  // Answers kSigue so that a step carries on after an error; the count then shows whether there
  // was one at all.
  PasoInicio paso_{[this](const std::exception&) {
    ++errores_;
    return PasoInicio::kSigue;
  }};
};

// A printer's port must match a listed name exactly, up to the limit passed in, and 0 means no
// serial port. COM11 is therefore 11 for receipts and 0 for invoices. A reader has no upper limit
// and ignores what follows the number, so "COM3:" gives 3. Lower case, a leading space and a
// leading zero are refused by both.
TEST(NumeroPuertoTest, PrintersNameTheirListedPortsAndReadersAnyPort) {
  struct Caso {
    const char* nombre;
    int16_t ticket;
    int16_t factura;
    const char* lector;
  };
  const Caso casos[] = {
      {"COM1", 1, 1, "1"},  {"COM9", 9, 9, "9"}, {"COM11", 11, 0, "11"}, {"COM12", 0, 0, "12"},
      {"COM", 0, 0, ""},    {"com3", 0, 0, ""},  {"EPSON", 0, 0, ""},    {"LPT1", 0, 0, ""},
      {"COM3:", 0, 0, "3"}, {"COMX", 0, 0, ""},  {" COM3", 0, 0, ""},    {"COM03", 0, 0, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(NumeroPuertoImpresora(c.nombre, 11), c.ticket);
    EXPECT_EQ(NumeroPuertoImpresora(c.nombre, 9), c.factura);
    EXPECT_EQ(NumeroPuertoLector(c.nombre), c.lector);
  }
}

TEST_F(PuertosInicioTest, APrinterOnASerialPortIsPresetOnceAndLeftClosed) {
  impresion().PuertoTicket = "COM3";
  impresion().ImpresoraFactura = "EPSON";
  PreajustaPuertosImpresoras(p(), paso_);
  // COM3 is the device ttyS2, as the device numbers start from 0. Opening with the line settings
  // and closing again is the whole preset, and the invoice printer adds nothing because its name
  // is not a port.
  EXPECT_EQ(puertos_->Described(),
            (std::vector<std::string>{"open /dev/ttyS2 9600,N,8,1 1", "close /dev/ttyS2"}));
  EXPECT_FALSE(p().Parte<FormularioInicio>().Frm().PuertoCom.PortOpen());
  EXPECT_EQ(errores_, 0);
}

TEST_F(PuertosInicioTest, EachPrinterGetsItsOwnPortWithinItsNames) {
  struct Caso {
    const char* ticket;
    const char* factura;
    std::vector<std::string> abiertos;
  };
  // In the second case both printers name COM11, but it is opened once: the invoice list ends at
  // COM9. In the third, COM12 is past the receipt list and only ttyS8 is opened.
  const Caso casos[] = {
      {"COM1", "COM2", {"/dev/ttyS0", "/dev/ttyS1"}},
      {"COM11", "COM11", {"/dev/ttyS10"}},
      {"COM12", "COM9", {"/dev/ttyS8"}},
      {"EPSON", "LPT1", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.ticket) + " " + c.factura);
    // The recording runs on through all the cases, so only the operations after this mark belong
    // to the current one.
    const size_t antes = puertos_->operations().size();
    impresion().PuertoTicket = c.ticket;
    impresion().ImpresoraFactura = c.factura;
    PreajustaPuertosImpresoras(p(), paso_);
    std::vector<std::string> abiertos;
    const auto& operaciones = puertos_->operations();
    for (size_t i = antes; i < operaciones.size(); ++i) {
      if (operaciones[i].kind == platform::SerialOperation::Kind::kOpen) {
        abiertos.push_back(operaciones[i].device);
      }
    }
    EXPECT_EQ(abiertos, c.abiertos);
  }
}

// The absent port leaves no trace in the recording, the error count or the list, and the invoice
// printer on COM4 is still preset after it.
TEST_F(PuertosInicioTest, AMissingPortIsSkippedWithoutAWord) {
  puertos_->SetMissing("/dev/ttyS2");
  impresion().PuertoTicket = "COM3";
  impresion().ImpresoraFactura = "COM4";
  PreajustaPuertosImpresoras(p(), paso_);
  EXPECT_EQ(puertos_->Described(),
            (std::vector<std::string>{"open /dev/ttyS3 9600,N,8,1 1", "close /dev/ttyS3"}));
  EXPECT_EQ(errores_, 0);
  EXPECT_EQ(Lista(), std::vector<std::string>{});
}

TEST_F(PuertosInicioTest, TheDisplayIsGreetedOnlyWhenPresent) {
  platform::PseudoTerminal pty;
  // Maps COM6 to the pseudo terminal. It must be saved before the greeting, which opens the port
  // by that name.
  p().Ajustes().Save("ZupRestaurantes", "Puertos", "COM6", pty.device());
  AjustesVisor& visor = p().Parte<AjustesVisor>();
  visor.Visor = "COM6";
  visor.VisorTipo = "0";
  visor.VisorActivo = true;
  SaludaVisor(p(), paso_);
  // 40 spaces and 41 characters of text make the 81 that are read.
  EXPECT_EQ(pty.ReadSent(81), std::string(40, ' ') + "*****   ESTRIX  ********** Software *****");
  EXPECT_TRUE(visor.VisorActivo);

  // Silence cannot be read from a terminal, so the test writes "!" once the display is on again.
  // Had the greeting gone out while it was off, its first character would arrive ahead of the "!".
  visor.VisorActivo = false;
  SaludaVisor(p(), paso_);
  EscribeVisor(p(), "");
  visor.VisorActivo = true;
  EscribeVisor(p(), "!");
  EXPECT_EQ(pty.ReadSent(1), "!") << "nothing was written while the display was off";
  EXPECT_EQ(errores_, 0);
}

TEST_F(PuertosInicioTest, ReaderPortsBecomeBarePortNumbers) {
  struct Caso {
    const char* puerto;
    const char* esperado;
  };
  // A name that is not a COM port is emptied, while one made only of spaces is left as it is. None
  // of these cases puts a message in the list.
  const Caso casos[] = {{"COM1", "1"}, {"COM12", "12"}, {"COM", ""},
                        {"LPT2", ""},  {"X", ""},       {"   ", "   "}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.puerto);
    dispositivos().PuertoScaner = c.puerto;
    dispositivos().PuertoPulseraOper = c.puerto;
    AjustaPuertoScaner(p(), paso_);
    AjustaPuertoPulsera(p(), paso_);
    EXPECT_EQ(dispositivos().PuertoScaner, c.esperado);
    EXPECT_EQ(dispositivos().PuertoPulseraOper, c.esperado);
  }
  EXPECT_EQ(Lista(), std::vector<std::string>{});
}

// The names are compared as text with the ports of the receipt printer, the drawer, the display
// and the invoice printer. "com2" is thus no conflict although the drawer is on COM2.
TEST_F(PuertosInicioTest, AReaderOnAnotherDevicesPortIsSwitchedOffWithAMessage) {
  impresion().PuertoTicket = "COM1";
  dispositivos().PuertoCajon = "COM2";
  p().Parte<AjustesVisor>().Visor = "COM5";
  impresion().ImpresoraFactura = "COM7";
  struct Caso {
    const char* puerto;
    bool conflicto;
  };
  const Caso casos[] = {{"COM1", true}, {"COM2", true},  {"COM5", true},
                        {"COM7", true}, {"COM3", false}, {"com2", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.puerto);
    // Emptied for each case, so that a message from the case before is not taken for one of this
    // case.
    p().Parte<VentanaPrincipal>().Frm().List1.Clear();
    dispositivos().PuertoScaner = c.puerto;
    dispositivos().PuertoPulseraOper = "COM4";
    AjustaPuertoScaner(p(), paso_);
    AjustaPuertoPulsera(p(), paso_);
    if (c.conflicto) {
      EXPECT_EQ(dispositivos().PuertoScaner, "");
      EXPECT_EQ(Lista(), std::vector<std::string>{
                             "Revise la configuracion del puerto del scaner, esta en conflicto "
                             "con dispositivo\rScaner no activado"});
    } else {
      EXPECT_EQ(Lista(), std::vector<std::string>{});
    }
    EXPECT_EQ(dispositivos().PuertoPulseraOper, "4") << "the wristband reader on its own";
  }
  // With the scanner out of the way, the clash on COM2 can only be between the wristband reader
  // and the drawer.
  dispositivos().PuertoScaner.clear();
  dispositivos().PuertoPulseraOper = "COM2";
  AjustaPuertoPulsera(p(), paso_);
  EXPECT_EQ(dispositivos().PuertoPulseraOper, "");
  EXPECT_EQ(Lista().back(),
            "Revise la configuracion del puerto del Pulsera, esta en conflicto con "
            "dispositivo\rPulsera Operador no activada");
  // A conflict is told to the user through the list and is not an error for the handler.
  EXPECT_EQ(errores_, 0);
}

}  // namespace
