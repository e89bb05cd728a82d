/*
 * Prints the closing half of a customer document (payment form, totals by VAT rate, notes, footer,
 * entrance tickets, barcode, QR picture and cut) and compares the result byte for byte with
 * expected texts. Each fixture test changes settings in the program's parts, then calls Raw, which
 * prints through a spooler job and takes the bytes from the queue folder, or Opos, which reads the
 * element lines from the job file handed to the agent's folder. Those parts keep their values
 * between two prints of one test, so the order of changes and prints matters. The last test builds
 * its own program, because it needs a real child process and the computer's clock.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comun/lugar_mesa_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/hotel_inicio.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/servicios_inicio.h"
#include "data/sesion_venta.h"
#include "masterdata/maestros_prueba.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/page_printer_recording.h"
#include "platform/process.h"
#include "startup/servicios_apagado.h"
#include "ticketprinter/documento_fin_prueba.h"
#include "ticketprinter/documento_prueba.h"
#include "ticketprinter/documento_ticket_secciones.h"
#include "ticketprinter/qr_documento.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/servicios_prueba.h"

namespace {

namespace fs = std::filesystem;

// Four feed lines and the generic printer's cut.
const std::string kFinDocumento = "\r\n\r\n\r\n\r\n\x1bi\r\n";

// A large field with the euro sign at its end.
std::string GrandeEuro(const std::string& campo) {
  // The lengths are given because the closing sequence ends in a zero byte, which a plain C string
  // would drop. With 14 blanks and "24,75" the field takes 19 columns and the euro sign the 20th,
  // although kEuro itself is seven bytes.
  return std::string("\x1b\x21\x14", 3) + campo + kEuro + std::string("\x1b\x21\x00", 3);
}
// 40 is the width of a row, and the centred texts below are padded to it. Where the blanks are odd
// in number, the expected left half is rounded to the even number: "FIRMA" leaves 35 and gets 18 +
// 17, while "V A L I D O" leaves 29 and gets 14 + 15.
std::string Regla40() { return Ln(std::string(40, '-')); }
std::string Cr(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\r\n";
  return s;
}

// The totals of the fixture's ticket: VAT included, two rates, 10 %
// discount.
const std::string kTotales = Negrita(Blancos(27) + "Dto 10% -2,75") + "\r\n" +
                             Negrita("  Total IVA incluido") + GrandeEuro(Blancos(14) + "24,75") +
                             "\r\n\r\n" + Ln("Base           13,91") + Ln("IVA 10%         1,39") +
                             Ln("Base            7,81") + Ln("IVA 21%         1,64") + "\r\n";

// The second half of the document printed on its own, on the fixture's
// state as the first half hands it over.
class DocumentoFinTest : public ::testing::Test {
 protected:
  // Gives every test the same document to start from. base_ is already built when the
  // constructor's body runs, so its program and folder can be used here. The amounts of kTotales
  // agree with each other: 13,91 + 1,39 + 7,81 + 1,64 = 24,75, which is 27,50 less the discount of
  // 2,75.
  DocumentoFinTest() { PreparaDocumentoFin(p(), base_.prueba().carpeta()); }

  // Parte gives a reference to the part that the printing code reads, so a value assigned through
  // these accessors stays in force for each later print of the same test until it is set again.
  Programa& p() { return base_.p(); }
  DocumentoImpresion& doc() { return p().Parte<DocumentoImpresion>(); }
  SesionVenta& mesa() { return p().Parte<SesionVenta>(); }
  TextosTicket& textos() { return p().Parte<TextosTicket>(); }
  std::string Fichero(const std::string& nombre) { return base_.prueba().Fichero(nombre); }

  // The per-document state of the first half.
  void Estado(ImpresionDocumento& d) {
    // Copied into each new document just before it is printed, so a test changes the fixture's
    // members first and calls Raw or Opos afterwards.
    d.etiqueta_descuento = etiqueta;
    d.cliente = cliente;
    d.puntos = puntos;
    d.vale_opos = vale_opos;
  }

  // The raw job that the end of the document closed on TICKET1.
  std::string Raw(bool iva_incluido = true, bool pre = false) {
    // The job is opened by the test and passed by pointer, while the code under test has to close
    // it. The job must outlive the document that points to it.
    TrabajoSpooler trabajo(p(), "TICKET1");
    ImpresionDocumento d = impresion_.Documento(iva_incluido, pre, "TICKET1", &trabajo);
    Estado(d);
    ImprimeFinDocumento(d);
    // An open job here would mean that the end of the document never handed its bytes to the
    // queue, and the text read next would not be this document's.
    EXPECT_FALSE(trabajo.Estado().HayTrabajo());
    return Trabajo();
  }
  // The last job of TICKET1, taken out of the queue ("" when none).
  std::string Trabajo() {
    // The files are removed as they are read, so the next Raw finds its own job alone. The queue
    // folder has to exist, as the iterator throws otherwise; an empty folder gives "".
    std::string bytes;
    for (const auto& f : fs::directory_iterator(Fichero("colas/TICKET1"))) {
      bytes = LeerTodo(f.path().string());
      fs::remove(f.path());
    }
    return bytes;
  }
  // The lines of the OPOS job handed over to the agent's folder.
  std::vector<std::string> Opos(bool iva_incluido = true, bool pre = false) {
    // The OPOS road takes no spooler job, hence the null pointer. It writes to fichero_opos
    // instead, which must therefore be set before the print.
    ImpresionDocumento d = impresion_.Documento(iva_incluido, pre, "OPOS CAJA", nullptr);
    d.fichero_opos = FicheroTicketOpos(p());
    Estado(d);
    ImprimeFinDocumento(d);
    // The finished job has to be gone from the program folder and present in the agent's; a file
    // left behind would mean that the hand-over did not take place.
    EXPECT_FALSE(fs::exists(Fichero(d.fichero_opos)));
    const std::string bytes = LeerTodo(Fichero("agente/" + d.fichero_opos));
    fs::remove(Fichero("agente/" + d.fichero_opos));
    std::vector<std::string> lineas;
    // Relies on every line, the last one included, ending in CR LF: inicio is moved two characters
    // past the place found. Empty lines are kept as empty entries.
    for (size_t inicio = 0; inicio < bytes.size();) {
      const size_t fin = bytes.find("\r\n", inicio);
      lineas.push_back(bytes.substr(inicio, fin - inicio));
      inicio = fin + 2;
    }
    return lineas;
  }

  // Stands directly before the percentage, its own blank included: "Dto " gives "Dto 10% -2,75",
  // and an empty label gives "10% -2,75".
  std::string etiqueta = "Dto ";
  bool cliente = true;
  // Printed as "12,5" and only while TarjetaPuntos is on; the amount alone does not bring up the
  // row.
  double puntos = 12.5;
  // Governs the voucher barcode of the OPOS rendering. The raw one follows
  // ImprimirCodigoBarrasVale of the document, so the two can be switched separately.
  bool vale_opos = false;
  // Must stay declared before impresion_, whose initialiser already calls base_.p(); members are
  // built in the order of their declaration.
  BaseMaestros base_;
  ImpresionPrograma impresion_{base_.p()};
};

TEST_F(DocumentoFinTest, TotalsByVatLayout) {
  TotalesIva diez;
  diez.CodigoIva = 10;
  diez.Base = 10;
  diez.Cuota = 1;
  // Gets a code but no base, to show that a rate is left out for lack of amounts and not for lack
  // of a code.
  TotalesIva sin_base;
  sin_base.CodigoIva = 4;
  // The amounts belong together: 21 % of 10 is 2,10 and the surcharge of 5,2 % is 0,52, so the
  // case's total is 10 + 2,10 + 0,52 = 12,62.
  TotalesIva con_recargo;
  con_recargo.CodigoIva = 21;
  con_recargo.Base = 10;
  con_recargo.Cuota = 2.1;
  con_recargo.CodigoRecargo = 5.2;
  con_recargo.CuotaRecargo = 0.52;
  const std::string total_once = GrandeEuro(Blancos(14) + "11,00");
  struct Caso {
    const char* nombre;
    bool iva_incluido;
    double porcentaje;
    double total;
    std::vector<TotalesIva> filas;
    std::string totales;
  };
  // With VAT included the total comes first and the rates follow it; otherwise the rates come
  // first, then the underscores, the discount and the total. Entry 0 of the rows is an empty one
  // that prints nothing. The discount case still expects -2,75 beside a total of 11, so that
  // amount is not worked out from the rows given here.
  const Caso casos[] = {
      {"included, one rate",
       true,
       0,
       11,
       {TotalesIva{}, diez},
       Negrita("  Total IVA incluido") + total_once + "\r\n\r\n" + Ln("Base           10,00") +
           Ln("IVA 10%         1,00") + "\r\n"},
      {"not included, one rate",
       false,
       0,
       11,
       {TotalesIva{}, diez},
       Negrita(Blancos(16) + "Base") + Negrita(Blancos(15) + "10,00") + "\r\n" +
           Negrita(Blancos(12) + "IVA 10 %") + Negrita(Blancos(16) + "1,00") + "\r\n" +
           Negrita(Blancos(30) + "__________") + "\r\n" + Negrita(" Total IVA incluido ") +
           total_once + "\r\n"},
      {"not included, discount after the underscores",
       false,
       10,
       11,
       {TotalesIva{}, diez},
       Negrita(Blancos(16) + "Base") + Negrita(Blancos(15) + "10,00") + "\r\n" +
           Negrita(Blancos(12) + "IVA 10 %") + Negrita(Blancos(16) + "1,00") + "\r\n" +
           Negrita(Blancos(30) + "__________") + "\r\n" + Negrita(Blancos(27) + "Dto 10% -2,75") +
           "\r\n" + Negrita(" Total IVA incluido ") + total_once + "\r\n"},
      {"a rate without base prints nothing; a surcharge its heading and row",
       true,
       0,
       12.62,
       {TotalesIva{}, sin_base, con_recargo},
       Negrita("  Total IVA incluido") + GrandeEuro(Blancos(14) + "12,62") + "\r\n\r\n" +
           Ln("Base           10,00") + Ln("IVA 21%         2,10") + "\r\n" +
           Ln("Recargo equivalencia" + Blancos(20)) + Ln(" 5,2%           0,52")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Discount, total and rates are all set again in each case, so nothing of the previous case
    // reaches the print.
    mesa().CargaDescuento(c.porcentaje);
    mesa().TotalCalculado(c.total);
    p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria = c.filas;
    // The single "\r\n" between the totals and the feed is the empty line that opens the footer.
    // It is expected even when no footer text follows.
    EXPECT_EQ(Raw(c.iva_incluido), c.totales + "\r\n" + kFinDocumento);
  }
}

// A rate whose amounts add up below zero (a voucher line alone at its
// rate) prints its rows as every other rate does, so the rows printed add
// up to the total; a rate without base still prints nothing.
TEST_F(DocumentoFinTest, ARowBelowZeroPrintsOnEveryRendering) {
  // The four amounts add up to the total set below: 18,92 + 1,89 - 1,13 - 0,04 = 19,64. Leaving
  // out the negative rate would show 20,81 in rows above a total of 19,64.
  TotalesIva diez;
  diez.CodigoIva = 10;
  diez.Base = 18.92;
  diez.Cuota = 1.89;
  TotalesIva vale;
  vale.CodigoIva = 4;
  vale.Base = -1.13;
  vale.Cuota = -0.04;
  TotalesIva sin_base;
  sin_base.CodigoIva = 21;
  p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria = {TotalesIva{}, diez, vale, sin_base};
  mesa().CargaDescuento(0);
  mesa().TotalCalculado(19.64);
  const std::string total = GrandeEuro(Blancos(14) + "19,64");
  EXPECT_EQ(Raw(true), Negrita("  Total IVA incluido") + total + "\r\n\r\n" +
                           Ln("Base           18,92") + Ln("IVA 10%         1,89") +
                           Ln("Base           -1,13") + Ln("IVA 4%         -0,04") + "\r\n" +
                           "\r\n" + kFinDocumento);
  // Each row is made of two right-aligned fields of 20 columns, so the minus sign takes one blank
  // away: 16 blanks before "1,89" but 15 before "-0,04".
  EXPECT_EQ(Raw(false),
            Negrita(Blancos(16) + "Base") + Negrita(Blancos(15) + "18,92") + "\r\n" +
                Negrita(Blancos(12) + "IVA 10 %") + Negrita(Blancos(16) + "1,89") + "\r\n" +
                Negrita(Blancos(16) + "Base") + Negrita(Blancos(15) + "-1,13") + "\r\n" +
                Negrita(Blancos(13) + "IVA 4 %") + Negrita(Blancos(15) + "-0,04") + "\r\n" +
                Negrita(Blancos(30) + "__________") + "\r\n" + Negrita(" Total IVA incluido ") +
                total + "\r\n" + "\r\n" + kFinDocumento);
  const std::vector<std::string> incluido = Opos(true);
  for (const char* fila :
       {"2#1#izquierda#Base           -1,13", "2#1#izquierda#IVA 4%         -0,04"}) {
    // Exactly one match is asked for, so a row printed twice fails the test just as a missing one
    // does.
    EXPECT_EQ(std::count(incluido.begin(), incluido.end(), fila), 1) << fila;
  }
  const std::vector<std::string> sin_incluir = Opos(false);
  for (const char* fila :
       {"2#1#derecha# Base           -1,13", "2#1#derecha# IVA 4 %        -0,04"}) {
    EXPECT_EQ(std::count(sin_incluir.begin(), sin_incluir.end(), fila), 1) << fila;
  }
  // The rate of 21 % has no amounts, so its heading must be absent from both OPOS layouts. The
  // search for "IVA 21" fits the two spellings, "IVA 21%" and "IVA 21 %".
  for (const std::vector<std::string>* filas : {&incluido, &sin_incluir}) {
    EXPECT_EQ(std::count_if(filas->begin(), filas->end(),
                            [](const std::string& f) { return f.find("IVA 21") != f.npos; }),
              0);
  }
}

TEST_F(DocumentoFinTest, PaymentFormByDocumentType) {
  struct Caso {
    const char* nombre;
    const char* tipo;
    bool contado;
    bool imprimir;
    bool mixto;
    const char* forma;
    std::string lineas;
  };
  // The name is padded to 16 columns and the amount right-aligned in 11. The amounts are held as
  // text and come out with two decimals: "10,5" is printed as "10,50".
  const std::string mixto = Ln("Efectivo" + Blancos(8) + "      10,50") +
                            Ln("Tarjeta" + Blancos(9) + "      14,25") + "\r\n";
  // A mixed payment replaces the name of the form and is printed even with ImprimirFCobro off. On
  // a delivery note (A) it counts only with AlbaranPagoContado on; otherwise the form's name is
  // used, and CONTADO prints nothing. Names shorter than 16 columns are padded, longer ones are
  // kept whole: "Visa" gets 12 blanks, "Forma de cobro EFECTIVO" none.
  const Caso casos[] = {
      {"ticket", "T", false, true, false, "Forma de cobro EFECTIVO", Ln("Forma de cobro EFECTIVO")},
      {"short name padded", "T", false, true, false, "Visa", Ln("Visa" + Blancos(12))},
      {"no form yet", "T", false, true, false, "", Ln("Pendiente de Cobro")},
      {"not printed", "T", false, false, false, "Visa", ""},
      {"mixed, printed or not", "F", false, false, true, "Visa", mixto},
      {"delivery note paid cash", "A", false, true, false, "Forma de cobro CONTADO", ""},
      {"delivery note on account", "A", false, true, false, "Transferencia",
       Ln("Transferencia   ")},
      {"delivery note takes no mixed payment", "A", false, true, true, "Visa",
       Ln("Visa" + Blancos(12))},
      {"delivery notes paid at once", "A", true, true, true, "Visa", mixto},
  };
  doc().NombrePago1 = "Efectivo";
  doc().NombrePago2 = "Tarjeta";
  doc().ImportePago1 = "10,5";
  doc().ImportePago2 = "14,25";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    doc().TipoDocumento = c.tipo;
    p().Parte<AjustesDocumentos>().AlbaranPagoContado = c.contado;
    p().Parte<AjustesImpresion>().ImprimirFCobro = c.imprimir;
    doc().PagoMixto = c.mixto;
    doc().FormaPagoDocumento = c.forma;
    // The payment lines stand before the totals, and an empty c.lineas means that not even a blank
    // line is left in their place.
    EXPECT_EQ(Raw(), c.lineas + kTotales + "\r\n" + kFinDocumento);
  }
}

TEST_F(DocumentoFinTest, CreditPointsBalanceRoomChargeAndSignature) {
  // Customer 7 is the one whose 20,00 the balance case expects. Customer 8 has a balance of 0 and
  // serves the case where the row must not appear although the cards are active.
  base_.Ejecuta("INSERT INTO Clientes (CodInterno, Nombre, SaldoActual) VALUES ('7', 'A', 20)");
  base_.Ejecuta("INSERT INTO Clientes (CodInterno, Nombre, SaldoActual) VALUES ('8', 'B', 0)");
  struct Caso {
    const char* nombre;
    std::function<void()> prepara;
    bool pre;
    std::string notas;
  };
  // Builds the preparation of a room charge. The signature setting is switched on as well, to show
  // that with the hotel link active the guest's block is printed and no signature box is added.
  // The name is captured by value as a pointer, which is enough for the string literals passed.
  auto cargo = [this](const char* hotel) {
    return [this, hotel] {
      p().Parte<EstadoHotel>().HotelActivo = true;
      p().Parte<AjustesDocumentos>().ImprimeFirmaAlb = true;
      doc().TipoDocumento = "A";
      doc().NombreHuespedCargo = "H12";
      doc().NombreHuespedHotel = hotel;
      doc().HabitacionCargo = "101";
    };
  };
  // The box needs three things together: a delivery note, ImprimeFirmaAlb on and the hotel link
  // off. The last cases of the table take away one condition at a time, the pre-bill being a
  // further reason to leave it out.
  auto firma = [this](bool hotel) {
    return [this, hotel] {
      p().Parte<EstadoHotel>().HotelActivo = hotel;
      p().Parte<AjustesDocumentos>().ImprimeFirmaAlb = true;
      doc().TipoDocumento = "A";
    };
  };
  const std::string caja_firma =
      Negrita(Blancos(18) + "FIRMA" + Blancos(17)) + "\r\n" + Regla40() + Cr(4) + Regla40();
  // Each text goes between the totals and the footer's empty line. A guest name of "0" counts as
  // no name, yet the blank after "H12" stays, so the row reads "H12 " and not "H12 0".
  const Caso casos[] = {
      {"credit", [this] { doc().FormaPagoDocumento = "Venta a CREDITO 30 dias"; }, false,
       Negrita("Venta a CREDITO 30 dias" + Blancos(17)) + "\r\n"},
      {"credit on a pre-bill", [this] { doc().FormaPagoDocumento = "Forma de cobro CREDITO"; },
       true, ""},
      {"points", [this] { p().Parte<AjustesVenta>().TarjetaPuntos = true; }, false,
       Ln("Ha obtenido 12,5 Puntos")},
      {"points without cards", [] {}, false, ""},
      {"balance", [this] { p().Parte<AjustesParametrosGlobales>().TarjetaEmpresaActiva = true; },
       false, "\r\n" + Ln(" ** Saldo tarjeta prepago 20,00 **")},
      {"no balance",
       [this] {
         p().Parte<AjustesParametrosGlobales>().TarjetaEmpresaActiva = true;
         // Changes the customer of the table and not the stored balance, so the setting stays on
         // and the balance of 0 alone suppresses the row.
         mesa().ClienteElegido("8");
       },
       false, ""},
      {"room charge", cargo("Pérez"), false,
       "\r\n" + Regla40() + Ln("Cliente   : H12 Pérez") + Ln("Habitacion: 101") + Cr(5) +
           Regla40() + Cr(4)},
      {"room charge, guest name 0", cargo("0"), false,
       "\r\n" + Regla40() + Ln("Cliente   : H12 ") + Ln("Habitacion: 101") + Cr(5) + Regla40() +
           Cr(4)},
      {"signature box", firma(false), false, caja_firma},
      {"no signature box on a pre-bill", firma(false), true, ""},
      {"no signature box with the hotel link", firma(true), false, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    c.prepara();
    EXPECT_EQ(Raw(true, c.pre), kTotales + c.notas + "\r\n" + kFinDocumento);
    // The room charge is printed once: its texts are emptied.
    EXPECT_EQ(doc().NombreHuespedCargo + doc().NombreHuespedHotel + doc().HabitacionCargo, "");
    // Restores the document for the next case. The two card switches are set back by hand;
    // otherwise "points without cards" would still print the points row switched on by the case
    // before it.
    PreparaDocumentoFin(p(), base_.prueba().carpeta());
    p().Parte<AjustesVenta>().TarjetaPuntos = false;
    p().Parte<AjustesParametrosGlobales>().TarjetaEmpresaActiva = false;
  }
}

TEST_F(DocumentoFinTest, FooterRowsByPlace) {
  // The outer blanks are removed before centring: the 21 remaining characters get 10 blanks on the
  // left and 9 on the right. Entry 7, whose last value is false, must not appear.
  textos().LineasCabeceraTicket[6] = {"", "  Gracias por su visita  ", true, false, true};
  textos().LineasCabeceraTicket[7] = {"", "No se imprime", true, true, false};
  textos().HayLineasPieLugar = true;
  // The first value lists the places that a row belongs to, here 1 and 3. The last entry is empty
  // and prints nothing, not even a line break.
  textos().LineasPieLugar = {{"1,3", "Terraza y salón", false, false, false},
                             {"2", "Barra", false, true, false},
                             {"", "", false, false, false}};
  const std::string pie =
      "\r\n" + Negrita(Blancos(10) + "Gracias por su visita" + Blancos(9)) + "\r\n";
  const std::string terraza = Blancos(12) + "Terraza y sal\xa2n" + Blancos(13) + "\r\n";
  const std::string barra = Grande(Blancos(18) + "Barra" + Blancos(17)) + "\r\n";
  struct Caso {
    const char* lugar;
    std::string filas;
  };
  // The results are those of searching the place's code as text inside the row's list. "3" is
  // found in "1,3", and so is ",", while an empty code is found in every list and prints both
  // rows. "4" is found in none, which leaves the general footer alone.
  const Caso casos[] = {
      {"1", terraza}, {"3", terraza},        {",", terraza},
      {"2", barra},   {"", terraza + barra}, {"4", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lugar);
    CargaLugarCon(mesa(), [&](LugarMesa& l) { l.LugarServicioMesa = c.lugar; });
    EXPECT_EQ(Raw(), kTotales + pie + c.filas + kFinDocumento);
  }
}

TEST_F(DocumentoFinTest, EntranceTicketsAndVoucherBarcode) {
  // GS k 2 is the EAN-13 command of ESC/POS, and its data ends with a zero byte. The 13 digits are
  // the series in three (065), the number in nine (000000042) and the check digit: 6x3 + 5 + 4 +
  // 2x3 = 33, and 7 completes it to 40.
  const std::string codigo =
      std::string("\x1d\x6b\x02", 3) + "0650000000427" + std::string(1, '\0') + "\r\n";
  // The expected block of entrance tickets, with the date row as its only variable part. Some
  // literals are split before an "a" because that letter is also a hexadecimal digit: written
  // together, "\xa4a" would be read as one single escape.
  auto entradas = [](const std::string& fecha) {
    return "\r\n" + Regla40() + "\r\n" +
           Subrayado(Blancos(18) +
                     "Ca\xa4"
                     "a" +
                     Blancos(18)) +
           "\r\n" +
           Subrayado(Blancos(14) +
                     "Men\xa3 del d\xa1"
                     "a" +
                     Blancos(14)) +
           "\r\n" + Subrayado(Blancos(18) + "Vino" + Blancos(18)) + "\r\n\r\n" +
           Subrayado(Blancos(14) + "V A L I D O" + Blancos(15)) + "\r\n" + Negrita(fecha) + "\r\n";
  };
  struct Caso {
    const char* nombre;
    // The tickets and the voucher each bring their own barcode, independently. With both on, the
    // same code is expected twice in a row.
    bool con_entradas, con_codigo, vale;
    const char* numero;
    int hora;
    std::string final;
    // The barcode rewrites the number without its zeros.
    const char* numero_despues;
  };
  const Caso casos[] = {
      {"tickets with their barcode", true, true, false, "042", 10,
       entradas(Blancos(12) + "mar 15 dic 2026" + Blancos(13)) + codigo, "42"},
      {"before the day's change: the day before", true, false, false, "042", 3,
       entradas(Blancos(12) + "lun 14 dic 2026" + Blancos(13)), "042"},
      {"no number, no barcode", true, true, false, "0", 10,
       entradas(Blancos(12) + "mar 15 dic 2026" + Blancos(13)), "0"},
      {"voucher barcode", false, false, true, "0042", 10, codigo, "42"},
      {"tickets and voucher", true, true, true, "42", 10,
       entradas(Blancos(12) + "mar 15 dic 2026" + Blancos(13)) + codigo + codigo, "42"},
      {"voucher without number", false, false, true, "0", 10, "", "0"},
  };
  // One line of type G is enough, whichever it is: the expected block names all three articles,
  // not just this one.
  doc().LineasImpresion[3].TipoArticulo = "G";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    p().Parte<AjustesImpresion>().ImprimeEntradas = c.con_entradas;
    p().Parte<AjustesDocumentos>().ImprimeEntradasCod = c.con_codigo;
    doc().ImprimirCodigoBarrasVale = c.vale;
    doc().NumeroDocumento = c.numero;
    // 30 December 1899 is day zero of the OLE date format, so the value carries only a time of
    // day. At 3:00 the ticket still bears the day before (14 December), at 10:00 the document's
    // own date.
    doc().HoraDocumento = platform::DateTime::FromCivil(1899, 12, 30, c.hora, 0);
    EXPECT_EQ(Raw(), kTotales + "\r\n" + c.final + kFinDocumento);
    // The number is rewritten only when a barcode was printed: "042" becomes "42" with one and
    // stays "042" without. "0" stays as it is, since it prints no barcode.
    EXPECT_EQ(doc().NumeroDocumento, c.numero_despues);
  }
  // Tickets need a line of type G.
  doc().LineasImpresion[3].TipoArticulo = "N";
  p().Parte<AjustesImpresion>().ImprimeEntradas = true;
  doc().ImprimirCodigoBarrasVale = false;
  EXPECT_EQ(Raw(), kTotales + "\r\n" + kFinDocumento);
}

// A table whose place gives its own series (one of no screen, which sets
// no setting) prints that series in its barcode, the number it was taken
// under: "066" for B, not the till's "065".
TEST_F(DocumentoFinTest, TheBarcodeCarriesTheSeriesOfTheTablesPlace) {
  doc().ImprimirCodigoBarrasVale = true;
  doc().NumeroDocumento = "42";
  // The search includes the barcode command, so the digits 065 or 066 anywhere else in the job
  // cannot decide the test.
  const std::string barras = std::string("\x1d\x6b\x02", 3);
  EXPECT_NE(Raw().find(barras + "065"), std::string::npos);
  // Only the series of the place changes between the two prints. 66 is the character code of B,
  // written with three digits.
  CargaLugarCon(mesa(), [](LugarMesa& l) { l.SerieLugar = "B"; });
  doc().NumeroDocumento = "42";
  const std::string raw = Raw();
  EXPECT_NE(raw.find(barras + "066"), std::string::npos) << raw;
  EXPECT_EQ(raw.find(barras + "065"), std::string::npos) << raw;
}

// Everything at the foot switched on.
void TodoElPie(Programa& p) {
  // Gives each group of the foot a text of its own ("Gracias", "Terraza", "Socio", "Tienda"), so
  // that a test can tell from the output which groups were printed. It changes the program's
  // parts, so it has to be called before the print.
  TextosTicket& t = p.Parte<TextosTicket>();
  t.LineasCabeceraTicket[6] = {"", "Gracias", false, false, true};
  t.HayLineasPieLugar = true;
  t.LineasPieLugar = {{"1", "Terraza", true, false, false}, {}};
  t.HayLineasCliente = true;
  t.LineasCliente = {{"cliente", "Socio", false, false, false}, {}};
  t.HayLineasPreticket = true;
  t.LineasPreticket = {{"PRETICKET", "Tienda", false, true, false}, {}};
  p.Parte<AjustesSistema>().EsTienda = true;
  p.Parte<AjustesImpresion>().ImprimeEntradas = true;
  p.Parte<DocumentoImpresion>().LineasImpresion[1].TipoArticulo = "G";
  p.Parte<DocumentoImpresion>().ImprimirCodigoBarrasVale = true;
}

TEST_F(DocumentoFinTest, OwnConsumptionRawKeepsOnlyThePreBillTexts) {
  TodoElPie(p());
  doc().FormaPagoDocumento = "Forma de cobro CONSUMO PROPIO";
  const std::string tienda = Grande(Blancos(17) + "Tienda" + Blancos(17)) + "\r\n";
  // Entrance tickets, barcodes, place rows and customer rows are all missing here although
  // switched on. The footer's empty line goes too, which is why no "\r\n" stands between the
  // totals and the text.
  EXPECT_EQ(Raw(), kTotales + tienda + kFinDocumento);
  // Any other form prints the whole foot.
  doc().FormaPagoDocumento = "Forma de cobro EFECTIVO";
  const std::string todo = Raw();
  EXPECT_NE(todo.find("Gracias"), std::string::npos);
  EXPECT_NE(todo.find("V A L I D O"), std::string::npos);
  EXPECT_NE(todo.find("Terraza"), std::string::npos);
  EXPECT_NE(todo.find("Socio"), std::string::npos);
  EXPECT_NE(todo.find(tienda + kFinDocumento), std::string::npos);
}

TEST_F(DocumentoFinTest, OposJobOfTheFixture) {
  TodoElPie(p());
  doc().FormaPagoDocumento = "Forma de cobro CONSUMO PROPIO";
  // Left by an earlier cancellation, this value is expected nowhere in the job, and the print
  // itself has to set it back to "0".
  doc().DocumentoAnulado = "17";
  p().Parte<AjustesImpresion>().ImprimirFCobro = true;
  p().Parte<AjustesVenta>().TarjetaPuntos = true;
  vale_opos = true;
  // Carries the same 13 digits as the raw barcode. It is expected twice below, for the entrance
  // tickets and for the voucher, and no longer at all once both are switched off.
  const std::string codigo = "BARRAS_13#1#centrado#0650000000427";
  EXPECT_EQ(Opos(), (std::vector<std::string>{
                        Cp("2#1#izquierda#Forma de cobro CONSUMO PROPIO"),
                        "2#1#izquierda#Dto 10% -2,75",
                        "5#3#derecha#Total IVA incluido 24,75" + kEuroOpos,
                        "1#1#centrado#",
                        "2#1#izquierda#Base           13,91",
                        "2#1#izquierda#IVA 10%         1,39",
                        "2#1#izquierda#Base            7,81",
                        "2#1#izquierda#IVA 21%         1,64",
                        "1#1#centrado#",
                        "1#1#izquierda#Ha obtenido 12,5 Puntos",
                        // Own consumption leaves out the footer lines alone.
                        "1#1#centrado#",
                        "LINEA#1#centrado#-",
                        "1#1#centrado#",
                        Cp("1#3#centrado#Caña"),
                        Cp("1#3#centrado#Menú del día"),
                        "1#3#centrado#Vino",
                        "1#1#centrado#",
                        "1#1#centrado#V A L I D O",
                        "1#1#centrado#mar 15 dic 2026",
                        codigo,
                        codigo,
                        "1#2#centrado#Terraza",
                        "2#1#centrado#Socio",
                        "1#4#centrado#Tienda",
                        "99#1#centrado#CORTE",
                    }));
  EXPECT_EQ(doc().DocumentoAnulado, "0");
  // The raw flag is the raw rendering's: the OPOS one decides.
  vale_opos = false;
  p().Parte<AjustesImpresion>().ImprimeEntradas = false;
  const std::vector<std::string> sin_vale = Opos();
  EXPECT_EQ(std::count(sin_vale.begin(), sin_vale.end(), codigo), 0);
}

TEST_F(DocumentoFinTest, OposTakesTheClosingsDiscountForThisDocumentOnly) {
  // The table and the document disagree on purpose: 0 % against 10 %. The OPOS job has to show the
  // document's percentage, and the table must hold 0 again when the print is over.
  mesa().CargaDescuento(0);
  doc().DescuentoDocumento = 10;
  // The label was chosen while the table had no discount.
  etiqueta = "";
  EXPECT_EQ(Opos(false), (std::vector<std::string>{
                             "2#1#derecha# Base           13,91",
                             "2#1#derecha#IVA 10 %         1,39",
                             "2#1#derecha# Base            7,81",
                             "2#1#derecha#IVA 21 %         1,64",
                             "2#1#derecha#10% -2,75",
                             "5#3#derecha#Total  24,75" + kEuroOpos,
                             "1#1#centrado#",
                             "1#1#centrado#",
                             "99#1#centrado#CORTE",
                         }));
  EXPECT_EQ(mesa().PorcentajeDescuento(), 0);
  // The raw rendering keeps to the table's percentage.
  const std::string raw = Raw(false);
  // The search works because the layout without VAT included writes the rate as "IVA 10 %", with a
  // blank before the sign. With VAT included, "IVA 10%" would match and the test would fail
  // without any discount.
  EXPECT_EQ(raw.find("10%"), std::string::npos);
}

TEST_F(DocumentoFinTest, OposOnTheEmergencyDatabaseNoticesReplaceThePreBillTexts) {
  TodoElPie(p());
  p().Parte<EstadoEmergencia>().ModoEmergencia = true;
  const std::vector<std::string> lineas = Opos();
  const std::vector<std::string> aviso = {"2#1#centrado#Por problemas informaticos este documento ",
                                          "2#1#centrado#        carece de valor como factura",
                                          "2#1#centrado#Solicite una copia de factura oficial en",
                                          "2#1#centrado#caja central", "99#1#centrado#CORTE"};
  // Makes sure that stepping five entries back from the end stays inside the list; five is the
  // length of aviso, four rows of notice and the cut.
  ASSERT_GE(lineas.size(), aviso.size());
  EXPECT_EQ(std::vector<std::string>(lineas.end() - 5, lineas.end()), aviso);
  EXPECT_EQ(std::count(lineas.begin(), lineas.end(), "1#4#centrado#Tienda"), 0);
  // The raw rendering has no notice.
  EXPECT_EQ(Raw().find("problemas"), std::string::npos);
}

TEST_F(DocumentoFinTest, QrRoadWithoutPictureEndsWithFeedAndCut) {
  fs::create_directories(Fichero("qr"));
  // The generator is switched on as a setting, but no process answers in this test, so the wait
  // has to run out by itself.
  p().Parte<InterruptoresServicios>().GeneradorQrActivo = true;
  struct Caso {
    const char* nombre;
    const char* tipo;
    double importe;
    bool espera;
  };
  // A request is written and waited for in the ticket's case only. The invoice shows that an
  // amount of 0 is enough to skip it, and the delivery note that the type is, even with an amount.
  const Caso casos[] = {
      {"ticket: the generator is waited for", "T", 24.75, true},
      {"invoice of 0", "F", 0, false},
      {"delivery note", "A", 24.75, false},
  };
  // A picture left over from an earlier request is not this document's.
  EscribirTodo(Fichero("qr/qr.bmp"), "BM");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    doc().TipoDocumento = c.tipo;
    doc().ImporteDocumento = c.importe;
    // Removes the request of the previous case, so that its presence after the print tells what
    // this document did.
    fs::remove(Fichero("qr/doc.qr"));
    const int64_t antes = p().Reloj().MonotonicMs();
    EXPECT_EQ(Raw(), kTotales + "\r\n" + kFinDocumento);
    // Measured on the program's own clock. The wait advances in steps, so it may pass the limit by
    // at most one kPasoEsperaQrMs; without a wait the clock must not have moved at all.
    const int64_t esperado = p().Reloj().MonotonicMs() - antes;
    if (c.espera) {
      EXPECT_GE(esperado, kEsperaQrMs);
      EXPECT_LE(esperado, kEsperaQrMs + kPasoEsperaQrMs);
    } else {
      EXPECT_EQ(esperado, 0);
    }
    EXPECT_EQ(fs::exists(Fichero("qr/doc.qr")), c.espera);
  }
  // The OPOS job names the picture the agent is to print, then cuts.
  doc().TipoDocumento = "T";
  doc().ImporteDocumento = 24.75;
  const std::vector<std::string> lineas = Opos();
  ASSERT_GE(lineas.size(), 2u);
  // The picture comes directly before the cut, which keeps it on the same piece of paper. Its path
  // is written with backslashes, as the agent gets it.
  EXPECT_EQ(lineas[lineas.size() - 2], "LOGO#1#centrado#" + RutaAplicacion(p()) + "\\qr\\qr.bmp");
  EXPECT_EQ(lineas.back(), "99#1#centrado#CORTE");
}

TEST_F(DocumentoFinTest, AStoppedPrinterRaisesFromTheCloseAndLeavesNoJobOpen) {
  TrabajoSpooler trabajo(p(), "TICKET1");
  ImpresionDocumento d = impresion_.Documento(true, false, "TICKET1", &trabajo);
  Estado(d);
  // Taking the queue folder away while the job is open stands for a printer that stops halfway:
  // the loss shows only when the job is closed.
  fs::remove_all(Fichero("colas/TICKET1"));
  // Written out as a try block and not as a plain check for a throw, because the error's number
  // has to be compared too.
  try {
    ImprimeFinDocumento(d);
    ADD_FAILURE() << "the lost job was reported as printed";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kPrinterError);
  }
  // Checked while trabajo still exists, so it is the failed close that released the job and not
  // the destructor.
  EXPECT_FALSE(trabajo.Estado().HayTrabajo());
  // The next document opens its job.
  fs::create_directories(Fichero("colas/TICKET1"));
  EXPECT_EQ(Raw(), kTotales + "\r\n" + kFinDocumento);
}

// The stand-in generator, a child process, on the computer's clock: the
// picture is printed on the named printer after the raw job, which has no
// feed and no cut.
TEST(DocumentoFinQrTest, WithThePictureTheJobHasNoFeedAndNoCut) {
  // Declared first and therefore destroyed last, after the child process working in the folder has
  // been stopped.
  CarpetaTemporal carpeta("zov_docqr_");
  fs::create_directories(carpeta.ruta() + "/unidades");
  fs::create_directories(carpeta.ruta() + "/qr");
  // Shared between the test and the platform's printer list, so the documents printed by the
  // program can be counted from here.
  auto grabacion = std::make_shared<platform::PrinterRecording>();
  grabacion->AddPrinter("TICKET1");
  Plataforma plataforma =
      PlataformaPrueba(carpeta.ruta(), carpeta.ruta(), platform::NewSystemClock());
  plataforma.impresoras = platform::NewRecordingPrinterList(grabacion);
  Programa p(std::move(plataforma));
  InstalaPrueba(p, kCapaPrueba);
  PreparaDocumentoFin(p, carpeta.ruta());
  p.Parte<InterruptoresServicios>().GeneradorQrActivo = true;
  // Without a discount the first row of kTotales disappears, while the other rows keep their
  // amounts.
  p.Parte<SesionVenta>().CargaDescuento(0);
  ImpresionPrograma impresion(p);

  std::unique_ptr<platform::ProcessControl> procesos = platform::NewPosixProcessControl();
  const int pid = procesos->Start({ZOV_GENERADOR_QR, carpeta.ruta()});
  // Its destructor stops the generator on every way out of the test, including the early return of
  // a failed ASSERT.
  struct Termina {
    int pid;
    ~Termina() {
      // A pid of 0 or below must not reach kill, which would take it as a whole group of
      // processes, the test's own among them.
      if (pid > 0) ::kill(pid, SIGKILL);
    }
  } termina{pid};

  {
    TrabajoSpooler trabajo(p, "TICKET1");
    ImpresionDocumento d = impresion.Documento(true, false, "TICKET1", &trabajo);
    ImprimeFinDocumento(d);
    EXPECT_FALSE(trabajo.Estado().HayTrabajo());
  }
  std::vector<std::string> trabajos;
  for (const auto& f : fs::directory_iterator(carpeta.ruta() + "/colas/TICKET1")) {
    trabajos.push_back(LeerTodo(f.path().string()));
  }
  // Cuts off the discount row: everything up to and including the first CR LF.
  const std::string totales = kTotales.substr(kTotales.find("\r\n") + 2);
  // Exactly one job, ending after the footer's empty line. Feed and cut would otherwise separate
  // the picture, printed as a document of its own, from the ticket above it.
  EXPECT_EQ(trabajos, std::vector<std::string>{totales + "\r\n"});
  EXPECT_EQ(grabacion->DocumentsOf("TICKET1").size(), 1u);
  EXPECT_FALSE(fs::exists(carpeta.ruta() + "/qr/qr.bmp"));

  // The OPOS job neither names the picture nor cuts: the picture is
  // printed before the job is handed over.
  ImpresionDocumento d = impresion.Documento(true, false, "TICKET1", nullptr);
  // Must be set before the print, as the null job pointer leaves this file as the only
  // destination. The printer is still named, because the picture goes to it directly.
  d.fichero_opos = FicheroTicketOpos(p);
  ImprimeFinDocumento(d);
  // The recording counts over the whole test: one picture from the raw print and one from this.
  EXPECT_EQ(grabacion->DocumentsOf("TICKET1").size(), 2u);
  const std::string job = LeerTodo(carpeta.ruta() + "/agente/" + d.fichero_opos);
  const std::string final = "IVA 21%         1,64\r\n1#1#centrado#\r\n1#1#centrado#\r\n";
  // Guards the subtraction below, which is unsigned and would wrap round for a job shorter than
  // the expected ending.
  ASSERT_GE(job.size(), final.size());
  EXPECT_EQ(job.substr(job.size() - final.size()), final);
  EXPECT_EQ(job.find("CORTE"), std::string::npos);
  EXPECT_EQ(job.find("LOGO"), std::string::npos);
}

}  // namespace
