// The change chits written to a port or as a raw spooler job.

#include "kitchen/cambios_puerto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "keyboard/clic_linea.h"
#include "kitchen/cocina_prueba.h"
#include "kitchen/estado_envio.h"
#include "platform/error.h"
#include "platform/raw_spooler.h"
#include "station/estacion_prueba.h"
#include "station/puerto_prueba.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

using Rutina = void (*)(Programa&, const std::string&, std::string&, const std::string&,
                        const std::string&, const std::string&, const std::string&,
                        const std::string&);

// The port gets its cut as bare bytes, whereas in a raw job a line end follows it. In C++ a hex
// escape swallows the hex digits after it; m, i, p and < are not hex digits, so these literals can
// be written in one piece.
const std::string kCortePuerto = "\x1bm";
const std::string kCorteHibrido = "\x1bi\r\n";
// Starts with the same ESC m as the port's cut, followed by ESC p, the ESC/POS pulse command, and
// its parameters. Finding ESC m somewhere in a chit therefore does not prove that it was cut.
const std::string kPulso = "\x1bm\x1bp\x01<\xf0";

// Table 12 ("Mesa 12" on the terrace) with order number 340, made current
// through cambiomesa over its one stored line, of the place COCINA and
// already sent; the editor's operator Íñigo; the line now holds modifier 4
// and held modifier 3 in course 1, quantity 1, when the editor opened. Kitchen printer LPT1 (a
// port) and the raw queue COCINA. No blank lines are fed before the cut unless a test asks. The
// main connection starts released, as the station's cycle leaves it.
class CambiosPuertoTest : public ::testing::Test {
 protected:
  // The present line (course 2, quantity 2, modifier 4) and the former one (course 1, quantity 1,
  // modifier 3) differ in each value, so a change chit that took one from the wrong side would
  // show it.
  CambiosPuertoTest() {
    base_.Ejecuta("UPDATE DefMesas SET NPedido = '340' WHERE nMesa = 12");
    base_.Ejecuta(
        "INSERT INTO Calificadores (codigo, Descripcion) VALUES (1, 'Uno'), (2, 'Dos'), "
        "(3, 'Sin sal'), (4, 'Poco hecho'), (5, 'Cinco')");
    // Each raw queue is a folder under Colas(). COCINA is the one made here, which is why a chit
    // for NOHAY fails further down.
    fs::create_directories(Colas() + "/COCINA");
    p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(Colas());
    // Loaded first, as in the program: its load resets the current table.
    p().Parte<VentanaPrincipal>().Frm();
    mesa_.Prepara("Terraza");
    p().Parte<SesionVenta>().EligeCalificadores({4, 0, 0, 0, 0});
    DatosModificarLinea& editor = p().Parte<DatosModificarLinea>();
    editor.CamareroActual = "Íñigo";
    editor.AuxDefinicionMesaActual = "Mesa 12";
    editor.AuxLugarServicio = "Terraza";
    editor.LineaOriginal.Grupo = "1";
    editor.LineaOriginal.Cantidad = 1;
    editor.LineaOriginal.Calificador1 = 3;
    p().Parte<AjustesImpresion>().LineasFinTicket = 0;
    // The raw kitchen cancellation prints nothing unless the table has a sent line of its place,
    // so the tests that run every chit depend on this one.
    AgregaLinea("COCINA", true);
    base_.ComoLaDejaLaEstacion();
    // Taken last, so that whatever the set-up itself logged or listed does not count as the
    // test's.
    log_antes_ = base_.Log().size();
    mensajes_antes_ = base_.Mensajes().size();
  }

  Programa& p() { return base_.p(); }

  // The daily log's lines and the message list's entries the test added.
  std::vector<std::string> Log() { return Desde(base_.Log(), log_antes_); }
  std::vector<std::string> Mensajes() { return Desde(base_.Mensajes(), mensajes_antes_); }
  // Expects n to be no more than the size of v, which holds as long as the log and the message
  // list only grow after the constructor read their sizes.
  static std::vector<std::string> Desde(const std::vector<std::string>& v, size_t n) {
    return std::vector<std::string>(v.begin() + static_cast<std::ptrdiff_t>(n), v.end());
  }
  std::string Colas() { return base_.prueba().Fichero("colas"); }

  // A line of table 12, stored, and the table made current again over its
  // stored lines.
  void AgregaLinea(const std::string& lugar, bool enviada) {
    // The line is Salmón of course 2 whatever the place, matching the defaults of Imprime.
    mesa_.Agrega({{.codigo = "SAL",
                   .descripcion = "Salmón",
                   .grupo = "2",
                   .lugar = lugar,
                   .enviada = enviada}});
  }

  // The jobs the queue took since the last call, joined.
  std::string NuevosTrabajos(const std::string& cola) {
    // New jobs are told from old ones by count: after two have been read, the third name in order
    // is new. This needs later jobs to get names that sort after the earlier ones. Names that
    // start with a dot are not taken as jobs.
    std::vector<std::string> nombres;
    for (const auto& f : fs::directory_iterator(Colas() + "/" + cola)) {
      const std::string nombre = f.path().filename().string();
      if (nombre[0] != '.') nombres.push_back(f.path().string());
    }
    std::sort(nombres.begin(), nombres.end());
    std::string bytes;
    // A queue asked for the first time starts at 0, as operator[] creates its entry. The jobs are
    // joined with nothing between them, so one chit sent as two jobs would read the same as one.
    for (size_t i = vistos_[cola]; i < nombres.size(); ++i) bytes += LeerTodo(nombres[i]);
    vistos_[cola] = nombres.size();
    return bytes;
  }

  // Runs the chit for the port LPT1 or the queue COCINA, and returns the
  // bytes the printer got.
  std::string Imprime(Rutina rutina, bool hibrido, std::string grupo = "2",
                      const std::string& cantidad = "2", const std::string& producto = "Salmón") {
    // The group is a copy, so what the chit writes to it is not seen by the test. An empty result
    // means that the chit printed nothing, which several tests rely on.
    rutina(p(), "COCINA", grupo, cantidad, producto, hibrido ? "COCINA" : "LPT1", "-", "-");
    return hibrido ? NuevosTrabajos("COCINA") : lpt1_.Recibido();
  }

  // The order of these members matters: mesa_ and lpt1_ are built from base_, so it has to be
  // constructed before them and destroyed after them.
  EstacionPrueba base_;
  Mesa12Cocina mesa_{base_};
  PuertoPrueba lpt1_{p(), base_.prueba().carpeta(), "LPT1"};
  std::map<std::string, size_t> vistos_;
  size_t log_antes_ = 0;
  size_t mensajes_antes_ = 0;
};

// One chit with the device it writes to: hibrido picks the raw queue over the port, both for the
// printer's name and for where the test reads the bytes. The name is for failure traces.
struct Ruta {
  const char* nombre;
  Rutina rutina;
  bool hibrido;
};
const Ruta kAnulacionCocinaPuerto{"kitchen cancellation, port", ImprimirAnulacionCocinaPuerto,
                                  false};
const Ruta kAnulacionCocinaHibrido{"kitchen cancellation, raw", ImprimirAnulacionCocinaHibrido,
                                   true};
const Ruta kModificacionCocinaPuerto{"kitchen change, port", ImprimirModificacionCocinaPuerto,
                                     false};
const Ruta kModificacionCocinaHibrido{"kitchen change, raw", ImprimirModificacionCocinaHibrido,
                                      true};
const Ruta kAnulacionOfficePuerto{"office cancellation, port", ImprimirAnulacionOfficePuerto,
                                  false};
const Ruta kAnulacionOfficeHibrido{"office cancellation, raw", ImprimirAnulacionOfficeHibrido,
                                   true};
const Ruta kModificacionOfficePuerto{"office change, port", ImprimirModificacionOfficePuerto,
                                     false};
const Ruta kModificacionOfficeHibrido{"office change, raw", ImprimirModificacionOfficeHibrido,
                                      true};
const Ruta kTodas[] = {kAnulacionCocinaPuerto,    kAnulacionCocinaHibrido,
                       kModificacionCocinaPuerto, kModificacionCocinaHibrido,
                       kAnulacionOfficePuerto,    kAnulacionOfficeHibrido,
                       kModificacionOfficePuerto, kModificacionOfficeHibrido};
const Ruta kAnulaciones[] = {kAnulacionCocinaPuerto, kAnulacionCocinaHibrido,
                             kAnulacionOfficePuerto, kAnulacionOfficeHibrido};
const Ruta kModificaciones[] = {kModificacionCocinaPuerto, kModificacionCocinaHibrido,
                                kModificacionOfficePuerto, kModificacionOfficeHibrido};

// Compares the routine's address, so it also works on the copies of a Ruta that the case tables
// hold.
bool EsAnulacion(const Ruta& r) {
  return std::any_of(std::begin(kAnulaciones), std::end(kAnulaciones),
                     [&](const Ruta& a) { return a.rutina == r.rutina; });
}

// The accented letters: ó í ñ on the cancellation chits' converted texts
// are the printer's code page, on the change chits Windows-1252.
const std::string kTituloAnulacion = "Anulaci\xa2n del siguiente Producto";
// The change chits too are expected in the printer's code page: ó is 0xa2 here, where Windows-1252
// would have 0xf3.
const std::string kTituloModificacion = "Modificaci\xa2n del siguiente Producto";
const std::string kMesa = L("Mesa 12 de Terraza");
// Íñigo arrives as I, 0xa4, igo: ñ has its byte in the printer's code page, while Í loses its
// accent.
const std::string kResponsable = L("Responsable I\xa4igo");
const std::string kHora = L("10:30   15/12/26");

// The former half of a change chit, the same for all four: course, quantity and modifier come from
// LineaOriginal, but the product name is the one passed in.
std::string AnteriorModificacion() {
  return L() + L("Articulo Original") + L() + L("PRIMEROS") + L("1 Salm\xa2n") + L("- Sin sal");
}

TEST_F(CambiosPuertoTest, EachChitWritesItsBytes) {
  // The kitchen and the office port chits are byte for byte the same at the sizes in force here,
  // so both cases below use this one text.
  const std::string modificacion_puerto =
      M(21) + M(32) + L("COCINA") + M(21) + L() + L(kTituloModificacion) + L() + kMesa +
      L("I\xa4igo 10:30  15/12/26") + M(21) + L() + L("SEGUNDOS") + L("2 Salm\xa2n") +
      L("- Poco hecho") + AnteriorModificacion() + L() + Vacias(2) + kCortePuerto;
  // The two raw change chits differ in a single space before the dash of the present modifier; the
  // former modifier has none in either.
  auto modificacion_hibrido = [](const std::string& prefijo) {
    return L(M(32)) + L("COCINA") + L(M(21)) + L() + L(kTituloModificacion + M(0)) + L() + kMesa +
           L("I\xa4igo 10:30  15/12/26") + L() + L("SEGUNDOS") + L("2 Salm\xa2n") +
           L(prefijo + "Poco hecho") + AnteriorModificacion() + L() + Vacias(3) + kCorteHibrido;
  };
  const struct {
    Ruta ruta;
    std::string bytes;
  } casos[] = {
      {kAnulacionCocinaPuerto, M(21) + M(32) + L("COCINA") + M(21) + L(kTituloAnulacion) +
                                   kGuiones + kMesa + kResponsable + kHora + L() + M(21) + L() +
                                   L("   SEGUNDOS") + L("2 Salm\xa2n") + L("  - Poco hecho") + L() +
                                   Vacias(1) + kCortePuerto},
      {kAnulacionCocinaHibrido,
       L(M(32) + "COCINA" + M(0)) + L() + L(M(21) + kTituloAnulacion + M(0)) + kGuiones + kMesa +
           kResponsable + kHora + Vacias(2) + L(M(8) + "   SEGUNDOS" + M(0)) +
           L(M(21) + "2 Salm\xa2n" + M(0)) + L("  - Poco hecho") + L() + Vacias(1) + kCorteHibrido},
      {kAnulacionOfficePuerto, M(21) + L(kTituloAnulacion) + kGuiones + kMesa + kResponsable +
                                   kHora + L() + M(21) + L() + L("   SEGUNDOS") + L("2 Salm\xa2n") +
                                   L("  - Poco hecho") + L() + Vacias(1) + kCortePuerto},
      {kAnulacionOfficeHibrido, Vacias(2) + L(kTituloAnulacion) + kGuiones + kMesa + kResponsable +
                                    kHora + Vacias(2) + L(M(8) + "   SEGUNDOS" + M(0)) +
                                    L("2 Salm\xa2n") + L("  - Poco hecho") + L() + Vacias(1) +
                                    kCorteHibrido},
      {kModificacionCocinaPuerto, modificacion_puerto},
      {kModificacionCocinaHibrido, modificacion_hibrido(" - ")},
      {kModificacionOfficePuerto, modificacion_puerto},
      {kModificacionOfficeHibrido, modificacion_hibrido("- ")},
  };
  // The comparison is of the whole chit, so a missing blank line or mode byte fails too. The
  // checks after the loop make sure that no chit reported a failure on the way.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ruta.nombre);
    EXPECT_EQ(Imprime(c.ruta.rutina, c.ruta.hibrido), c.bytes);
  }
  EXPECT_THAT(Log(), IsEmpty());
  EXPECT_THAT(Mensajes(), IsEmpty());
}

TEST_F(CambiosPuertoTest, ThePortIsTheVirtualLptOrElseThePrinterName) {
  PuertoPrueba lpt2(p(), base_.prueba().carpeta(), "LPT2");
  PuertoPrueba com3(p(), base_.prueba().carpeta(), "COM3");
  const struct {
    const char* impresora;
    const char* puerto_virtual;
    PuertoPrueba* recibe;
  } casos[] = {
      {"LPT1", "-", &lpt1_},
      {"COCINA", "lpt2", &lpt2},
      {"COM3", "LPT2", &lpt2},
      {"COM3", "COM9", &com3},
  };
  // A virtual port wins over the printer name if it is an LPT, in either case of letters: "lpt2"
  // receives the chit meant for COCINA. COM9 is no LPT, so that chit goes to COM3, the printer
  // name. The remote computer PC2 plays no part in the choice.
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.impresora) + " " + c.puerto_virtual);
    for (Rutina r : {ImprimirAnulacionCocinaPuerto, ImprimirModificacionOfficePuerto}) {
      std::string grupo = "2";
      r(p(), "COCINA", grupo, "1", "Sopa", c.impresora, "PC2", c.puerto_virtual);
      EXPECT_THAT(c.recibe->Recibido(), HasSubstr("1 Sopa\r\n"));
    }
  }
  // A raw chit goes to the printer's queue whatever its virtual port.
  std::string grupo = "2";
  // The virtual port is LPT1 on purpose: it has a listening device, so a raw chit that followed it
  // would show up there.
  ImprimirModificacionCocinaHibrido(p(), "COCINA", grupo, "1", "Sopa", "COCINA", "PC2", "LPT1");
  EXPECT_THAT(NuevosTrabajos("COCINA"), HasSubstr("1 Sopa\r\n"));
  EXPECT_EQ(lpt1_.Recibido(), "");
  EXPECT_THAT(Log(), IsEmpty());
}

TEST_F(CambiosPuertoTest, OnlyTheCancellationsFifthModifierShowsTwoDashes) {
  // The third slot is left empty to show that it takes no line, and that the fifth modifier gets
  // its extra dash for its slot and not for being the fifth one printed.
  p().Parte<SesionVenta>().EligeCalificadores({1, 2, 0, 4, 5});
  for (const Ruta& r : kAnulaciones) {
    SCOPED_TRACE(r.nombre);
    EXPECT_THAT(Imprime(r.rutina, r.hibrido),
                HasSubstr(L("  - Uno") + L("  - Dos") + L("  - Poco hecho") + L("  - - Cinco")));
  }
  EXPECT_THAT(Imprime(ImprimirModificacionCocinaPuerto, false),
              HasSubstr(L("- Uno") + L("- Dos") + L("- Poco hecho") + L("- Cinco") + L()));
}

TEST_F(CambiosPuertoTest, ACourseLinePrintsOnlyForANonZeroGroup) {
  const struct {
    const char* grupo;
    std::string anulacion;
    std::string modificacion;
  } casos[] = {
      {"", "", ""},
      {"0", "", ""},
      {"2", L("   SEGUNDOS"), L("SEGUNDOS")},
      // A course without a name still takes its line.
      {"7", L("   "), L()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.grupo);
    // Called directly and not through Imprime, because the cancellation turns an empty group into
    // "0" in the caller's own variable and a copy would hide it.
    std::string grupo = c.grupo;
    ImprimirAnulacionCocinaPuerto(p(), "COCINA", grupo, "2", "Salmón", "LPT1", "-", "-");
    EXPECT_EQ(grupo, *c.grupo ? c.grupo : "0");
    EXPECT_THAT(lpt1_.Recibido(), HasSubstr(L() + M(21) + L() + c.anulacion + L("2 Salm\xa2n")));
    // Here the expected text runs from the mode to the article without a break, so an unwanted
    // course line for group "" or "0" would fail.
    EXPECT_THAT(Imprime(ImprimirModificacionCocinaPuerto, false, c.grupo),
                HasSubstr(M(21) + L() + c.modificacion + L("2 Salm\xa2n")));
  }
  // The former course is the one the line had when the editor opened.
  p().Parte<DatosModificarLinea>().LineaOriginal.Grupo = "0";
  // With former group "0" the blank line under the heading stays and the article follows it at
  // once; PRIMEROS is gone.
  EXPECT_THAT(Imprime(ImprimirModificacionCocinaPuerto, false),
              HasSubstr(L("Articulo Original") + L() + L("1 Salm\xa2n")));
}

TEST_F(CambiosPuertoTest, TheOrderNumberLineFollowsTheOrdersSetting) {
  // Three of the cancellations share one form of the line; the raw kitchen one prints it in a mode
  // of its own with a single leading blank. The byte 0xa7 is º in the printer's code page.
  const std::string numero_puerto = kGuiones + L("      N\xa7 pedido 340") + kMesa;
  const std::string numero_hibrido = kGuiones + L(M(32) + " N\xa7 pedido 340" + M(0)) + kMesa;
  const struct {
    Ruta ruta;
    std::string con_numero;
  } casos[] = {
      {kAnulacionCocinaPuerto, numero_puerto},
      {kAnulacionCocinaHibrido, numero_hibrido},
      {kAnulacionOfficePuerto, numero_puerto},
      {kAnulacionOfficeHibrido, numero_puerto},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ruta.nombre);
    p().Parte<AjustesGlobalesDatos>().PedidosActivos = false;
    EXPECT_THAT(Imprime(c.ruta.rutina, c.ruta.hibrido), HasSubstr(kGuiones + kMesa));
    p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
    EXPECT_THAT(Imprime(c.ruta.rutina, c.ruta.hibrido), HasSubstr(c.con_numero));
  }
  // Order numbers are still on from the last round of the loop above, so the missing line is due
  // to the kind of chit and not to the setting.
  for (const Ruta& r : kModificaciones) {
    SCOPED_TRACE(r.nombre);
    EXPECT_THAT(Imprime(r.rutina, r.hibrido), Not(HasSubstr("pedido")));
  }
}

TEST_F(CambiosPuertoTest, TakeAwayOrderingLeavesTheTableOffTheCancellationsOnly) {
  p().Parte<AjustesVenta>().ActivarParaLlevar = true;
  for (const Ruta& r : kAnulaciones) {
    SCOPED_TRACE(r.nombre);
    const std::string bytes = Imprime(r.rutina, r.hibrido);
    EXPECT_THAT(bytes, Not(HasSubstr("Mesa 12")));
    // The waiter follows the dashes directly: the table's line is dropped, not left blank.
    EXPECT_THAT(bytes, HasSubstr(kGuiones + kResponsable));
  }
  for (const Ruta& r : kModificaciones) {
    SCOPED_TRACE(r.nombre);
    EXPECT_THAT(Imprime(r.rutina, r.hibrido), HasSubstr(L() + kMesa));
  }
}

TEST_F(CambiosPuertoTest, KitchenAndOfficeSizesChooseThePortsPrintMode) {
  const struct {
    Ruta ruta;
    int16_t tamano_cocina;
    uint8_t office_grande;
    int modo;
  } casos[] = {
      {kAnulacionCocinaPuerto, 1, 0, 8},     {kAnulacionCocinaPuerto, 2, 1, 21},
      {kAnulacionOfficePuerto, 1, 0, 21},    {kAnulacionOfficePuerto, 0, 1, 8},
      {kModificacionCocinaPuerto, 1, 0, 8},  {kModificacionCocinaPuerto, 0, 1, 21},
      {kModificacionOfficePuerto, 1, 2, 21}, {kModificacionOfficePuerto, 0, 1, 8},
  };
  // Size 1 gives mode 8 and the other sizes tried give 21. In each case the size that should be
  // ignored would lead to the other mode: a kitchen cancellation with kitchen 2 and office 1
  // expects 21, and reading the office size would give 8.
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.ruta.nombre) + " " + std::to_string(c.tamano_cocina) + " " +
                 std::to_string(c.office_grande));
    p().Parte<AjustesCocinaEstacion>().TamanoCocina = c.tamano_cocina;
    p().Parte<AjustesImpresion>().OfficeGrande = c.office_grande;
    // A cancellation has a blank line between the date and the mode.
    EXPECT_THAT(Imprime(c.ruta.rutina, c.ruta.hibrido),
                HasSubstr(L("15/12/26") + (EsAnulacion(c.ruta) ? L() : "") + M(c.modo) + L()));
  }
}

TEST_F(CambiosPuertoTest, TheFootFeedsTheInvoiceFootersLinesHalvesToEven) {
  // These lines come on top of the ones each chit feeds by itself. The port's kitchen cancellation
  // ends in two blank lines without any setting, so 2 + 4 = 6 for a footer of 0. The change chits
  // start from three on the port and four on the raw queue, giving 7 and 8.
  p().Parte<AjustesImpresion>().LineasFinTicket = 4;
  const struct {
    Ruta ruta;
    // Blank lines after the last modifier for a footer of 0, 2.5 and 3.5.
    int vacias[3];
  } casos[] = {
      {kAnulacionCocinaPuerto, {6, 8, 10}},    {kAnulacionCocinaHibrido, {6, 6, 6}},
      {kAnulacionOfficePuerto, {6, 8, 10}},    {kAnulacionOfficeHibrido, {6, 8, 10}},
      {kModificacionCocinaPuerto, {7, 9, 11}}, {kModificacionCocinaHibrido, {8, 10, 12}},
      {kModificacionOfficePuerto, {7, 9, 11}}, {kModificacionOfficeHibrido, {8, 10, 12}},
  };
  const double pies[] = {0, 2.5, 3.5};
  // Halves go to the even number: 2.5 adds 2 lines and 3.5 adds 4, so 6 becomes 8 and 10. The raw
  // kitchen cancellation does not look at the footer and stays at 6.
  for (const auto& c : casos) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(std::string(c.ruta.nombre) + " " + std::to_string(pies[i]));
      p().Parte<AjustesImpresion>().PieAltoFactura = pies[i];
      // The last modifier: the line's own on a cancellation, the former one
      // on a change.
      const std::string fin = L(EsAnulacion(c.ruta) ? "Poco hecho" : "Sin sal") +
                              Vacias(c.vacias[i]) + (c.ruta.hibrido ? kCorteHibrido : kCortePuerto);
      // The expected end starts at the modifier's text, so one blank line too many fails as well
      // as one too few.
      EXPECT_TRUE(Imprime(c.ruta.rutina, c.ruta.hibrido).ends_with(fin));
    }
  }
}

TEST_F(CambiosPuertoTest, TheBuzzerSoundsOnKitchenChitsAndOnChangesAtTheOffice) {
  p().Parte<AjustesCocinaEstacion>().CocinaSonido = true;
  const struct {
    Ruta ruta;
    std::string inicio;
  } casos[] = {
      {kAnulacionCocinaPuerto, kPulso + kPulso + M(21) + M(32) + L("COCINA")},
      {kAnulacionCocinaHibrido, L(kPulso) + L(kPulso) + L(M(32) + "COCINA" + M(0))},
      {kAnulacionOfficePuerto, M(21) + L(kTituloAnulacion)},
      {kAnulacionOfficeHibrido, Vacias(2) + L(kTituloAnulacion)},
      {kModificacionCocinaPuerto, M(21) + kPulso + kPulso + M(32) + L("COCINA")},
      {kModificacionCocinaHibrido, L(kPulso) + L(kPulso) + L(M(32)) + L("COCINA")},
      {kModificacionOfficePuerto, M(21) + kPulso + kPulso + M(32) + L("COCINA")},
      {kModificacionOfficeHibrido, L(kPulso) + L(kPulso) + L(M(32)) + L("COCINA")},
  };
  // The buzzer sounds twice. On a port the cancellation sends it before the first mode and the
  // change after it; in a raw job each pulse takes a line of its own. The office cancellations
  // start as they do with the sound off.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ruta.nombre);
    EXPECT_THAT(Imprime(c.ruta.rutina, c.ruta.hibrido), StartsWith(c.inicio));
  }
}

TEST_F(CambiosPuertoTest, TheRawKitchenCancellationNeedsASentLineOfThePlace) {
  const struct {
    const char* nombre;
    const char* lugar;
    bool enviada;
    bool imprime;
  } casos[] = {
      {"a sent line of the place", "BAR#COCINA", true, true},
      {"stored in small letters", "cocina", true, true},
      {"an unsent line of the place", "COCINA", false, false},
      {"another place that holds the code", "COCINA2", true, false},
  };
  // A line's place may name several, joined by #, and one match is enough, whatever the case of
  // the letters. The whole name has to match: COCINA2 contains COCINA and still does not count.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    base_.Ejecuta("DELETE FROM mesas");
    // A sent line of another place is present in each case, so neither "some line was sent" nor a
    // look at the first line alone would give the expected results.
    AgregaLinea("BAR", true);
    AgregaLinea(c.lugar, c.enviada);
    // No bytes means that the chit was held back. That is not a failure, and the checks at the end
    // find nothing logged or listed for it.
    EXPECT_EQ(!Imprime(ImprimirAnulacionCocinaHibrido, true).empty(), c.imprime);
  }
  // The other raw chits print whatever the table holds.
  EXPECT_FALSE(Imprime(ImprimirAnulacionOfficeHibrido, true).empty());
  EXPECT_THAT(Log(), IsEmpty());
  EXPECT_THAT(Mensajes(), IsEmpty());
}

TEST_F(CambiosPuertoTest, APrinterThatTakesNothingIsReportedOnceAndTheCallerGoesOn) {
  // LPT9 is mapped to a file inside a folder that does not exist, so it cannot be opened. For the
  // raw chits NOHAY plays the same part, a queue without a folder.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "LPT9", base_.prueba().Fichero("no/lpt9"));
  const struct {
    Ruta ruta;
    // The start of the log line, compared as it is written, with its trailing space where there is
    // one. The raw kitchen cancellation logs under the same name as the port's, so the two cannot
    // be told apart by it.
    const char* registro;
  } casos[] = {
      {kAnulacionCocinaPuerto, "err imprimircodinaAnulacion puerto"},
      {kAnulacionCocinaHibrido, "err imprimircodinaAnulacion puerto"},
      {kModificacionCocinaPuerto, "Imprimir cocina modificacion anulacion "},
      {kModificacionCocinaHibrido, "Imprimir cocina modificacion hibrido "},
      {kAnulacionOfficePuerto, "Imprimir Office anulacion "},
      {kAnulacionOfficeHibrido, "Imprimir Office anulacion hibrido "},
      {kModificacionOfficePuerto, "Imprimir Office modificacion puerto "},
      {kModificacionOfficeHibrido, "Imprimir Office modificacion hibrido "},
  };
  size_t mensajes = 0;
  size_t registros = 0;
  int64_t fallos = p().Parte<EstadoEnvioCocina>().FallosImpresion;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ruta.nombre);
    const std::string impresora = c.ruta.hibrido ? "NOHAY" : "LPT9";
    std::string grupo = "2";
    // Called without a guard: an exception would end the test here, which is how it shows that the
    // caller can go on after a failed chit.
    c.ruta.rutina(p(), "COCINA", grupo, "2", "Salmón", impresora, "-", "-");
    const std::vector<std::string> lista = Mensajes();
    const std::vector<std::string> log = Log();
    // These two stop the test if an entry is missing, as back() on an empty list is undefined. The
    // counters go up by one per chit, so a failure reported twice is caught too.
    ASSERT_EQ(lista.size(), ++mensajes);
    ASSERT_EQ(log.size(), ++registros);
    EXPECT_THAT(lista.back(), StartsWith("No se pudo imprimir en " + impresora + " la mesa 12: "));
    EXPECT_THAT(log.back(), StartsWith(c.registro));
    // Something has to follow the fixed text: the log line says more than which chit failed.
    EXPECT_GT(log.back().size(), std::string(c.registro).size());
    EXPECT_EQ(p().Parte<EstadoEnvioCocina>().FallosImpresion, ++fallos);
  }
}

TEST_F(CambiosPuertoTest, AFailedLookUpIsReportedAsAChitNotPrintedOrRaised) {
  // The match is on the table's name with this spelling. A statement that only mentions columns
  // such as Calificador1 does not contain it and still works.
  base_.FallaSi(
      [](const std::string& sql) { return sql.find("Calificadores") != std::string::npos; });
  const struct {
    Ruta ruta;
    // The log name of a chit with a trap of its own; none for one that raises.
    const char* registro;
  } casos[] = {
      // Apart, as the log does not repeat a line it has just written.
      {kAnulacionCocinaPuerto, "err imprimircodinaAnulacion puerto"},
      {kModificacionCocinaPuerto, "Imprimir cocina modificacion anulacion "},
      {kAnulacionCocinaHibrido, "err imprimircodinaAnulacion puerto"},
      {kAnulacionOfficePuerto, "Imprimir Office anulacion "},
      {kModificacionOfficePuerto, "Imprimir Office modificacion puerto "},
      {kModificacionCocinaHibrido, nullptr},
      {kAnulacionOfficeHibrido, nullptr},
      {kModificacionOfficeHibrido, nullptr},
  };
  // The three port chits that fail at this look-up and the raw kitchen cancellation report it
  // themselves, as they do a dead printer. The other raw chits let the error out, although they do
  // report a printer that takes nothing.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ruta.nombre);
    const size_t mensajes = Mensajes().size();
    const size_t registros = Log().size();
    const int64_t fallos = p().Parte<EstadoEnvioCocina>().FallosImpresion;
    // The chit is built before the device opens: nothing half-printed.
    if (!c.registro) {
      EXPECT_THROW(Imprime(c.ruta.rutina, c.ruta.hibrido), platform::Error);
      // The exception left Imprime before it read the queue, so the queue is read here.
      EXPECT_EQ(NuevosTrabajos("COCINA"), "");
      EXPECT_EQ(Mensajes().size(), mensajes);
      EXPECT_EQ(Log().size(), registros);
      continue;
    }
    EXPECT_EQ(Imprime(c.ruta.rutina, c.ruta.hibrido), "");
    // The kitchen is to be told again: the printer and the table are named
    // and the failure counted, so the caller does not report it as done.
    ASSERT_EQ(Mensajes().size(), mensajes + 1);
    EXPECT_THAT(Mensajes().back(),
                StartsWith("No se pudo imprimir en " +
                           std::string(c.ruta.hibrido ? "COCINA" : "LPT1") + " la mesa 12: "));
    ASSERT_EQ(Log().size(), registros + 1);
    EXPECT_THAT(Log().back(), StartsWith(c.registro));
    // One failed look-up counts as one failed chit, just like a printer that takes nothing, so
    // code that watches this counter need not tell the two apart.
    EXPECT_EQ(p().Parte<EstadoEnvioCocina>().FallosImpresion, fallos + 1);
  }
}

TEST_F(CambiosPuertoTest, TheQuantityIsANumberInTheRegionalForm) {
  for (const Ruta& r : kTodas) {
    SCOPED_TRACE(r.nombre);
    // The comma is the decimal sign, both when the quantity is read and when it is printed. The
    // group "0" leaves the course line out.
    EXPECT_THAT(Imprime(r.rutina, r.hibrido, "0", "1,5"), HasSubstr("1,5 Salm"));
    // Left empty on purpose: a chit that got as far as its group would have changed it to "0".
    std::string grupo = "";
    try {
      r.rutina(p(), "COCINA", grupo, "uno", "Salmón", r.hibrido ? "COCINA" : "LPT1", "-", "-");
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kTypeMismatch);
    }
    // Raised before anything else: the group is not even defaulted.
    EXPECT_EQ(grupo, "");
    EXPECT_EQ(r.hibrido ? NuevosTrabajos("COCINA") : lpt1_.Recibido(), "");
  }
  // Even the chits that report their own failed look-ups raise this error without logging it, so
  // callers have to expect an exception from each of the eight.
  EXPECT_THAT(Log(), IsEmpty());
}

TEST_F(CambiosPuertoTest, TextsFromTheDatabaseAndTheEditorCarryNoControlBytes) {
  DatosModificarLinea& editor = p().Parte<DatosModificarLinea>();
  // ESC p is the pulse command. With ESC taken out the rest is plain text, so "p0Ana" must still
  // be printed.
  editor.CamareroActual =
      "\x1b"
      "p0Ana";
  // A line break in the table's name would split its line on paper. Both bytes are removed and no
  // space takes their place, which gives "Mesa12".
  editor.AuxDefinicionMesaActual = "Mesa\r\n12";
  // The byte is stored through a bound parameter, so it reaches the chit by way of the database
  // look-up and not from the editor.
  base_.Ejecuta("UPDATE Calificadores SET Descripcion = ? WHERE codigo = 4", {"Poco\x1d"
                                                                              "Vhecho"});
  for (const Ruta& r : kTodas) {
    SCOPED_TRACE(r.nombre);
    const std::string bytes = Imprime(r.rutina, r.hibrido, "2", "2",
                                      "Salm\x1b"
                                      "ón");
    EXPECT_THAT(bytes, HasSubstr("p0Ana"));
    EXPECT_THAT(bytes, HasSubstr(L("Mesa12 de Terraza")));
    EXPECT_THAT(bytes, HasSubstr("PocoVhecho\r\n"));
    // ESC as such cannot be ruled out, because the chits send their own commands with it; what
    // must not appear is ESC followed by the injected text. The byte 0x1d belongs to none of their
    // commands, so it may not occur at all.
    EXPECT_THAT(bytes, Not(HasSubstr("\x1bp")));
    EXPECT_THAT(bytes, Not(HasSubstr("\x1d")));
    EXPECT_THAT(bytes, Not(HasSubstr("Salm\x1b")));
  }
}

}  // namespace
