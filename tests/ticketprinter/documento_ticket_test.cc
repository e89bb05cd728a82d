// Whole customer documents, both halves together: through a real CUPS
// scheduler the test starts itself (the bytes that reach the raw queue's
// device file are compared with golden bytes) and as the OPOS job file the
// agent's folder receives.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/hotel_inicio.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/sesion_venta.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/raw_spooler.h"
#include "salesrules/documento_impresion.h"
#include "ticketprinter/documento_fin_prueba.h"
#include "ticketprinter/documento_prueba.h"
#include "ticketprinter/documento_ticket.h"
#include "ticketprinter/planificador_cups.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

namespace fs = std::filesystem;

constexpr char kCola[] = "DOCUMENTOCAJA";
constexpr size_t kAncho = 48;

// Printer bytes already converted, as a line ended by CR LF.
std::string LnBytes(const std::string& bytes) { return bytes + "\r\n"; }
// A text at the left, at the right or centred in ancho characters.
std::string Izquierda(const std::string& texto, size_t ancho = kAncho) {
  return texto + Blancos(ancho - texto.size());
}
std::string Derecha(const std::string& texto, size_t ancho = kAncho) {
  return Blancos(ancho - texto.size()) + texto;
}
std::string Centro(const std::string& texto, size_t izquierda, size_t ancho = kAncho) {
  return Blancos(izquierda) + texto + Blancos(ancho - izquierda - texto.size());
}
std::string Regla() { return LnBytes(std::string(kAncho, '-')); }

// One document type of the run: its codes and its title row.
struct TipoPrueba {
  const char* tipo;
  const char* codigo;
  const char* numero;
  const char* titulo;
};
constexpr TipoPrueba kTicket{"T", "TA", "000042", "Ticket: A/42"};
constexpr TipoPrueba kFactura{"F", "FB", "7", "Factura: B/7"};
constexpr TipoPrueba kAlbaran{"A", "AC", "15", "Albaran: C/15"};

// The fixture's document (documento_prueba.h) made whole: points cards,
// observations and the time, paid in cash with the payment form printed,
// the VAT breakdown of its two rates after the 10 % discount, one footer
// row in bold; no hotel link and no QR picture.
void Completa(DocumentoPrueba& d, const TipoPrueba& t) {
  Programa& p = d.p();
  p.Parte<AjustesVenta>().TarjetaPuntos = true;
  AjustesDocumentos& textos = p.Parte<AjustesDocumentos>();
  textos.ImprimeObserva = true;
  textos.ImprimeHora = true;
  p.Parte<AjustesImpresion>().ImprimirFCobro = true;
  p.Parte<EstadoHotel>().HotelActivo = false;
  p.Parte<AjustesVenta>().Serie = "A";
  p.Parte<AjustesCierreDia>().HorarioCierre = "05:00";
  LineaCabeceraTicket pie;
  pie.Texto = "Gracias por su visita.";
  pie.Negrita = true;
  pie.Mostrar = true;
  p.Parte<TextosTicket>().LineasCabeceraTicket[6] = pie;

  DocumentoImpresion& doc = p.Parte<DocumentoImpresion>();
  doc.TipoDocumento = t.tipo;
  doc.CodigoDocumento = t.codigo;
  doc.NumeroDocumento = t.numero;
  doc.FormaPagoDocumento = "Forma de cobro EFECTIVO";
  doc.ImporteDocumento = 17.1;
  TotalesIva diez;
  diez.CodigoIva = 10;
  diez.Base = 12.27;
  diez.Cuota = 1.23;
  TotalesIva veintiuno;
  veintiuno.CodigoIva = 21;
  veintiuno.Base = 2.98;
  veintiuno.Cuota = 0.62;
  p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria = {TotalesIva{}, diez, veintiuno};
}

// The golden raw document of a type at 48 characters: the header, the
// customer, the title, the three lines, the totals, the points, the
// delivery note's signature box, the footer, the feed and the cut.
std::string DocumentoEsperado(const TipoPrueba& t) {
  std::string s = LnBytes(std::string("\x1b!\0", 3));
  s += LnBytes(Grande(Centro("Casa Pepe", 20)));
  s += LnBytes(Negrita(Centro("CIF B999", 20)));
  s += LnBytes(Centro("Calle Sol 3", 18));
  s += Regla();
  s += LnBytes(Izquierda(Conv("Peña Ñu")));
  s += LnBytes(Izquierda("B123"));
  s += LnBytes(Izquierda("C/ Mayor 1"));
  s += LnBytes(Izquierda(Conv("León") + "  24001"));
  s += LnBytes(Izquierda("Castilla"));
  s += LnBytes(Centro("Puntos Acumulados 120", 14));
  s += LnBytes(Centro("** Saldo tarjeta prepago  12,50 ***", 6));
  s += LnBytes(Centro("Llamar antes", 18));
  s += Regla();
  s += Regla();
  s += LnBytes("");
  s += LnBytes(Izquierda(t.titulo, kAncho - 14) + "15/12/26 10:30");
  s += LnBytes(Izquierda("Mesa 5 en Salon", 36) + "Comensales:4");
  s += LnBytes(Izquierda(Conv("Atendido por Lucía Gómez")));
  s += Regla();
  s += LnBytes(Negrita(Izquierda("Cant   Articulo", 24)) + Negrita(Derecha("Punit", 12)) +
               Negrita(Derecha("PVP", 12)));
  s += Regla();
  s += LnBytes(Izquierda("2 " + Conv("Caña"), 24) + Derecha("1,50", 12) + Derecha("3,00", 12));
  s +=
      LnBytes(Izquierda("1 " + Conv("Menú día"), 24) + Derecha("12,00", 12) + Derecha("12,00", 12));
  s += LnBytes(Izquierda("0,5 Vino", 24) + Derecha("8,00", 12) + Derecha("4,00", 12));
  s += Regla();
  s += LnBytes("Forma de cobro EFECTIVO");
  s += LnBytes(Negrita(Derecha("Dto 10% -1,90")));
  s += LnBytes(Negrita(Derecha("Total IVA incluido", 24)) + Grande(Derecha("17,10", 23) + kEuro));
  s += LnBytes("");
  s += LnBytes("Base           12,27");
  s += LnBytes("IVA 10%         1,23");
  s += LnBytes("Base            2,98");
  s += LnBytes("IVA 21%         0,62");
  s += LnBytes("");
  // Points by the euro: 1 for each of the 3,00 of Caña, 2 of the 4,00 of Vino.
  s += LnBytes("Ha obtenido 11 Puntos");
  if (std::string(t.tipo) == "A") {
    s += LnBytes(Negrita(Centro("FIRMA", 22)));
    s += Regla();
    for (int i = 0; i < 4; ++i) s += LnBytes("");
    s += Regla();
  }
  s += LnBytes("");
  s += LnBytes(Negrita(Centro("Gracias por su visita.", 13)));
  for (int i = 0; i < 4; ++i) s += LnBytes("");
  s += LnBytes("\x1bi");
  return s;
}

// The OPOS job of a type, one element a row: no payment form on the
// delivery note, its signature box instead.
std::vector<std::string> TrabajoOposEsperado(const TipoPrueba& t) {
  const bool albaran = std::string(t.tipo) == "A";
  std::vector<std::string> filas = {
      "1#4#centrado#Casa Pepe",
      "1#3#centrado#CIF B999",
      "1#1#centrado#Calle Sol 3",
      "LINEA#1#centrado#-",
      "1#3#centrado#" + Conv("Peña Ñu"),
      "1#1#izquierda#B123",
      "2#1#izquierda#C/ Mayor 1",
      "2#1#izquierda#" + Conv("León") + "  24001",
      "2#1#izquierda#Castilla",
      "2#1#izquierda#Puntos Acumulados 120",
      "2#1#izquierda#** Saldo tarjeta prepago  12,50 ***",
      "2#1#izquierda#Llamar antes",
      "LINEA#1#centrado#-",
      "1#1#completo# " + std::string(t.titulo) + "|15/12/26 10:30",
      "2#1#completo#Mesa 5 en Salon |Comensales:4",
      "2#1#completo#|" + Conv("Atendido por Lucía Gómez"),
      "5#3#completo#Cant  Articulo|PVP",
      "2#1#izquierda#",
      "1#1#venta#2,00|" + Conv("Caña") + "|3,00",
      "1#1#venta#1,00|" + Conv("Menú día") + "|12,00",
      "1#1#venta#0,50|Vino|4,00",
      "LINEA#1#centrado#-",
  };
  if (!albaran) filas.push_back("2#1#izquierda#Forma de cobro EFECTIVO");
  for (const char* f : {"2#1#izquierda#Dto 10% -1,90", "", "1#1#centrado#",
                        "2#1#izquierda#Base           12,27", "2#1#izquierda#IVA 10%         1,23",
                        "2#1#izquierda#Base            2,98", "2#1#izquierda#IVA 21%         0,62",
                        "1#1#centrado#", "1#1#izquierda#Ha obtenido 11 Puntos"}) {
    filas.push_back(*f ? f : "5#3#derecha#Total IVA incluido 17,10" + kEuroOpos);
  }
  if (albaran) {
    filas.push_back("LINEA#1#centrado#-");
    filas.push_back("1#1#centrado#Firma");
    filas.insert(filas.end(), 5, "1#1#centrado#");
    filas.push_back("LINEA#1#centrado#-");
  }
  filas.push_back("1#1#centrado#");
  filas.push_back("1#2#centrado#Gracias por su visita.");
  filas.push_back("99#1#centrado#CORTE");
  return filas;
}

// The OPOS agent's folder of the document.
void UsaAgente(DocumentoPrueba& d) {
  MapaImpresoras& mapa = d.p().Parte<MapaImpresoras>();
  mapa.DestinoOpos = d.base().prueba().Fichero("agente");
  fs::create_directories(mapa.DestinoOpos);
}

// One copy on the OPOS road: the job file the agent's folder received
// (taken out of it), as bytes.
std::string ImprimeOpos(DocumentoPrueba& d) {
  ImprimirDocumentoOpos(d.impresion().ajustes(), d.impresion().servicios(), d.impresion().datos(),
                        true, false, "CAJA_OPOS");
  std::string bytes;
  int trabajos = 0;
  for (const auto& f : fs::directory_iterator(d.p().Parte<MapaImpresoras>().DestinoOpos)) {
    bytes = LeerTodo(f.path().string());
    fs::remove(f.path());
    ++trabajos;
  }
  EXPECT_EQ(trabajos, 1) << "one job file, and no wait marker left";
  return bytes;
}

std::string Unidas(const std::vector<std::string>& filas) {
  std::string s;
  for (const std::string& f : filas) s += LnBytes(f);
  return s;
}

// Needs no scheduler: the agent's folder is a plain one.
TEST(CustomerDocumentOposTest, EachDocumentTypeAsAnOposJobFile) {
  for (const TipoPrueba& t : {kTicket, kFactura, kAlbaran}) {
    SCOPED_TRACE(t.tipo);
    DocumentoPrueba d;
    UsaAgente(d);
    Completa(d, t);
    EXPECT_EQ(ImprimeOpos(d), Unidas(TrabajoOposEsperado(t)));
  }
}

class CustomerDocumentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { planificador_ = Planificador::ConCola(kCola).release(); }
  static void TearDownTestSuite() {
    delete planificador_;
    planificador_ = nullptr;
  }

  void SetUp() override {
    if (planificador_ == nullptr) {
      GTEST_SKIP() << "no CUPS scheduler can start on this machine";
    }
    Usa(documento_);
  }

  // The document's raw printers are the scheduler's queues.
  void Usa(DocumentoPrueba& d) {
    d.p().Parte<MapaImpresoras>().spooler = platform::NewCupsRawSpooler(planificador_->Socket());
    UsaAgente(d);
  }

  static std::string Dispositivo() { return LeerTodo(planificador_->Dispositivo(kCola)); }

  // One copy on the raw road, as the station prints it: a job opened on the
  // queue, which the document closes.
  void ImprimeRaw(DocumentoPrueba& d, const std::string& cola = kCola) {
    TrabajoSpooler trabajo(d.p(), cola);
    ImprimirDocumentoHibrido(d.impresion().ajustes(), d.impresion().servicios(),
                             d.impresion().datos(), trabajo, true, false, cola);
  }
  // What the device got after antes bytes, once it holds esperado more.
  static std::string Nuevo(size_t antes, size_t esperado) {
    return planificador_->Recibido(kCola, antes + esperado).substr(antes);
  }

  static inline Planificador* planificador_ = nullptr;
  DocumentoPrueba documento_;
};

TEST_F(CustomerDocumentTest, EachDocumentTypeReachesTheDeviceByteForByte) {
  for (const TipoPrueba& t : {kTicket, kFactura, kAlbaran}) {
    SCOPED_TRACE(t.tipo);
    DocumentoPrueba d;
    Usa(d);
    Completa(d, t);
    const std::string esperado = DocumentoEsperado(t);
    const size_t antes = Dispositivo().size();
    ImprimeRaw(d);
    const std::string recibido = Nuevo(antes, esperado.size());
    EXPECT_EQ(recibido.size(), esperado.size()) << planificador_->Registro();
    EXPECT_EQ(recibido, esperado);
  }
}

TEST_F(CustomerDocumentTest, AStoppedPrinterLosesTheCopyAndTheNextOneIsWhole) {
  Completa(documento_, kTicket);
  const std::string esperado = DocumentoEsperado(kTicket);
  const size_t antes = Dispositivo().size();
  ASSERT_TRUE(planificador_->Detiene(kCola));
  try {
    ImprimeRaw(documento_);
    ADD_FAILURE() << "a stopped printer took the document";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kPrinterError) << e.description();
  }
  ASSERT_TRUE(planificador_->Reanuda(kCola));
  EXPECT_EQ(Dispositivo().size(), antes) << "nothing of the lost copy";
  ImprimeRaw(documento_);
  EXPECT_EQ(Nuevo(antes, esperado.size()), esperado);
  // Nothing more arrives: the lost copy is not printed late.
  EXPECT_EQ(planificador_->Recibido(kCola, antes + esperado.size() + 1).size(),
            antes + esperado.size());
}

// The cancelled number and the room charge are emptied by the document
// that prints them; a copy the stopped printer lost keeps them, so the copy
// printed again carries both, and empties them in turn.
TEST_F(CustomerDocumentTest, ALostCopyLeavesTheCancelledNumberAndTheRoomChargeToTheNextOne) {
  Completa(documento_, kTicket);
  documento_.p().Parte<EstadoHotel>().HotelActivo = true;
  DocumentoImpresion& doc = documento_.p().Parte<DocumentoImpresion>();
  doc.DocumentoAnulado = "000009";
  doc.NombreHuespedCargo = "Ana Ruiz";
  doc.HabitacionCargo = "204";
  std::string esperado = DocumentoEsperado(kTicket);
  const std::string atendido = LnBytes(Izquierda(Conv("Atendido por Lucía Gómez")));
  esperado.insert(esperado.find(atendido) + atendido.size(),
                  Regla() + LnBytes(Centro(Conv("Anulación Doc.9"), 16)) + Regla());
  std::string cargo =
      LnBytes("") + Regla() + LnBytes("Cliente   : Ana Ruiz ") + LnBytes("Habitacion: 204");
  for (int i = 0; i < 5; ++i) cargo += LnBytes("");
  cargo += Regla();
  for (int i = 0; i < 4; ++i) cargo += LnBytes("");
  const std::string puntos = LnBytes("Ha obtenido 11 Puntos");
  esperado.insert(esperado.find(puntos) + puntos.size(), cargo);

  const size_t antes = Dispositivo().size();
  ASSERT_TRUE(planificador_->Detiene(kCola));
  EXPECT_THROW(ImprimeRaw(documento_), platform::Error);
  ASSERT_TRUE(planificador_->Reanuda(kCola));
  EXPECT_EQ(doc.DocumentoAnulado, "000009");
  EXPECT_EQ(doc.HabitacionCargo, "204");
  ImprimeRaw(documento_);
  EXPECT_EQ(Nuevo(antes, esperado.size()), esperado);
  EXPECT_EQ(doc.DocumentoAnulado, "0");
  EXPECT_EQ(doc.NombreHuespedCargo, "");
  EXPECT_EQ(doc.HabitacionCargo, "");
}

TEST_F(CustomerDocumentTest, AMissingQueueIsReported) {
  Completa(documento_, kTicket);
  try {
    ImprimeRaw(documento_, "DOCUMENTO_NO_HAY");
    ADD_FAILURE() << "a missing queue took the document";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kPrinterError);
    EXPECT_NE(e.description().find("DOCUMENTO_NO_HAY"), std::string::npos) << e.description();
  }
}

// A copy printed again in the same run is the first one again, on both
// roads: the time is not added to the date twice, the OPOS road takes the
// closing's discount for its document alone, and the cancelled number
// prints on the first copy only.
TEST_F(CustomerDocumentTest, ASecondCopyIsTheFirstOneAgain) {
  Completa(documento_, kTicket);
  const std::string esperado = DocumentoEsperado(kTicket);
  for (int copia = 1; copia <= 2; ++copia) {
    SCOPED_TRACE(copia);
    const size_t antes = Dispositivo().size();
    ImprimeRaw(documento_);
    EXPECT_EQ(Nuevo(antes, esperado.size()), esperado);
    EXPECT_EQ(ImprimeOpos(documento_), Unidas(TrabajoOposEsperado(kTicket)));
  }
  EXPECT_EQ(documento_.p().Parte<DocumentoImpresion>().FechaDocumento, "15/12/26 10:30");

  SesionVenta& mesa = documento_.p().Parte<SesionVenta>();
  DocumentoImpresion& doc = documento_.p().Parte<DocumentoImpresion>();
  mesa.CargaDescuento(0);
  doc.DescuentoDocumento = 5;
  const std::string primera = ImprimeOpos(documento_);
  EXPECT_NE(primera.find("#5% -1,90\r\n"), std::string::npos) << primera;
  EXPECT_EQ(ImprimeOpos(documento_), primera);
  EXPECT_EQ(mesa.PorcentajeDescuento(), 0) << "the table keeps its own discount";

  mesa.CargaDescuento(10);
  doc.DocumentoAnulado = "000009";
  const size_t antes = Dispositivo().size();
  ImprimeRaw(documento_);
  const std::string anula = Regla() + LnBytes(Centro(Conv("Anulación Doc.9"), 16)) + Regla();
  const std::string con_anulacion = Nuevo(antes, esperado.size() + anula.size());
  EXPECT_NE(con_anulacion.find(anula), std::string::npos);
  EXPECT_EQ(doc.DocumentoAnulado, "0");
  const size_t despues = antes + con_anulacion.size();
  ImprimeRaw(documento_);
  EXPECT_EQ(Nuevo(despues, esperado.size()), esperado);
}

}  // namespace

namespace {

// The whole raw document on the fixture's folder printer TICKET1.
std::string ImprimeCarpeta(DocumentoPrueba& d) {
  const fs::path cola = d.base().prueba().Fichero("colas") + "/TICKET1";
  fs::remove_all(cola);
  fs::create_directories(cola);
  {
    TrabajoSpooler trabajo(d.p(), "TICKET1");
    ImprimirDocumentoHibrido(d.impresion().ajustes(), d.impresion().servicios(),
                             d.impresion().datos(), trabajo, true, false, "TICKET1");
  }
  std::string bytes;
  for (const auto& f : fs::directory_iterator(cola)) bytes += LeerTodo(f.path().string());
  return bytes;
}

// The first half appends the time to the date; the day lines of the whole
// document still read that date: the entrance tickets' day (the day before
// when the document was made before the business day changed) and the
// voucher's expiry, DevolucionesDias (15) later.
TEST(CustomerDocumentDayTest, TheDayLinesReadTheDateThatCarriesTheTime) {
  const struct {
    const char* caso;
    TipoPrueba tipo;
    const char* tipo_linea;
    int hora;
    std::string linea;
  } casos[] = {
      {"entrance tickets", kTicket, "G", 10, LnBytes(Negrita(Centro("mar 15 dic 2026", 16)))},
      {"entrance tickets before the change", kTicket, "G", 3,
       LnBytes(Negrita(Centro("lun 14 dic 2026", 16)))},
      {"voucher", kAlbaran, "D", 10,
       LnBytes(Negrita(Centro(Conv("Este Vale caduca el mié 30/dic/2026"), 6)))},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    DocumentoPrueba d;
    Completa(d, c.tipo);
    d.p().Parte<AjustesImpresion>().ImprimeEntradas = true;
    d.p().Parte<DocumentoImpresion>().HoraDocumento =
        platform::DateTime::FromCivil(1899, 12, 30, c.hora, 30);
    d.Lineas().push_back(DocumentoPrueba::Linea("Entrada", 1, 5, c.tipo_linea));
    const std::string raw = ImprimeCarpeta(d);
    EXPECT_NE(raw.find(c.linea), std::string::npos) << raw;
    EXPECT_EQ(d.p().Parte<DocumentoImpresion>().FechaDocumento.substr(8, 3),
              c.hora == 10 ? " 10" : " 03");
  }
}

}  // namespace
