/*
 * Runs the whole start of the program and checks both the order of its loading steps and the ways
 * it can finish: with the main window open, with failed steps reported, or with a FinPrograma. The
 * order is read from the progress notes that InicioCompleto records; SinCargaFamilias takes out
 * the families loader's own lines and NotasEsperadas supplies the list to compare with. Services,
 * failing statements and settings have to be in place before Arranca, because the loading happens
 * inside that call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/almacen_local_prueba.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/recupera_conexion.h"
#include "data/usuarios.h"
#include "masterdata/definicion_ticket.h"
#include "platform/error.h"
#include "platform/process_recording.h"
#include "platform/settings_store.h"
#include "platform/system_services.h"
#include "startup/inicio.h"
#include "startup/inicio_arranque_prueba.h"
#include "startup/inicio_copia_unica.h"
#include "startup/inicio_estado.h"

namespace {

// Serves both as an expected note and as the marker where SinCargaFamilias begins to skip, so it
// must equal the loader's status line exactly.
const char kFamilias[] = "estado Carga Familias y articulos en memoria ...";

// The loader's notes without the families loader's own progress, which
// comes between its status line and the bar's 100.
std::vector<std::string> SinCargaFamilias(const std::vector<std::string>& notas,
                                          std::vector<std::string>* familias = nullptr) {
  // The order of the checks keeps both borders: "barra 100" ends the skipping before the skip
  // test, and the families line starts it after being copied. From the families line, "barra 40"
  // and "barra 100", the first and last are returned and "barra 40" goes to familias, or is
  // dropped if that is null. If "barra 100" did not come, the rest would be missing and the
  // comparison would fail.
  std::vector<std::string> fuera;
  bool dentro = false;
  for (const std::string& n : notas) {
    if (dentro && n == "barra 100") dentro = false;
    if (dentro) {
      if (familias != nullptr) familias->push_back(n);
      continue;
    }
    fuera.push_back(n);
    if (n == kFamilias) dentro = true;
  }
  return fuera;
}

std::vector<std::string> NotasEsperadas(bool con_ofertas) {
  std::vector<std::string> notas = {"barra 0",
                                    "estado Leer parametros locales ...",
                                    "barra 25",
                                    "barra 50",
                                    "estado Carga usuarios ...",
                                    "estado Carga Claves ...",
                                    "barra 60",
                                    "estado Carga formato factura ...",
                                    "barra 70",
                                    "barra 75",
                                    "estado Carga todas las zonas ...",
                                    "estado carga Operadores ...",
                                    "barra 80",
                                    "estado carga tarifas ...",
                                    "barra 85",
                                    "estado carga zonas 2 ...",
                                    "barra 90",
                                    "barra 95",
                                    "estado "};
  // The offers step adds one status line, between the blanked status and the remote printers, and
  // moves no bar value.
  if (con_ofertas) notas.push_back("estado carga Ofertas ...");
  for (const char* n :
       {"estado Carga impresoras remotas ...", kFamilias, "barra 100", "estado Carga Completa."}) {
    notas.push_back(n);
  }
  return notas;
}

TEST(InicioCargaTest, AnOrdinaryStartLoadsEverythingInOrderAndOpensTheMainWindow) {
  InicioCompleto inicio({{"PUERTOTICKET", "COM3"}, {"IMPRESORAFACTURA", "FACTURAS"}});
  // With a start code configured the form enters it by itself, so this test creates no users and
  // types nothing.
  inicio.PonClaveInicio("5550001112");
  Programa& p = inicio.p();
  // Left over from nowhere: the load gives them their start values.
  p.Parte<VariablesArranque>().IpPublica = "10.0.0.1";
  p.Parte<VariablesArranque>().UltimoDocumentoGrabado = "T1-5";
  p.Parte<VariablesArranque>().RedondearImportes = false;
  // The later subsystems' services, noted with the bar's value when they
  // run; one of them turns the cash drawer on.
  std::vector<std::string> servicios;
  ServiciosArranque& s = p.Parte<ServiciosArranque>();
  // Makes a service that notes its name and the last progress note at the moment it runs, or "-"
  // when loading has noted nothing yet. The inner function holds references to servicios and
  // inicio, so both must outlive the start.
  const auto nota = [&](const char* nombre) {
    return [&servicios, &inicio, nombre] {
      const std::vector<std::string>& notas = inicio.notas();
      servicios.push_back(std::string(nombre) + " " + (notas.empty() ? "-" : notas.back()));
    };
  };
  s.IniciaImpresorasLotes = nota("IniciaImpresorasLotes");
  // The ticket's texts load in the step before the invoice layout.
  EjecutaEnAlmacen(inicio.inicio().prueba(),
                   "INSERT INTO DefTi (cod, Linea, Mostrar, Negrita, Expandido) "
                   "VALUES (1, 'CASA ROSA', -1, 0, 0)");
  // The note is made first and the ticket's first header line is then added to it.
  // "CargaFormatoFactura barra 70 CASA ROSA" therefore shows that the ticket texts were loaded
  // before this step.
  s.CargaFormatoFactura = [&] {
    nota("CargaFormatoFactura")();
    servicios.back() += " " + p.Parte<TextosTicket>().LineasCabeceraTicket[0].Texto;
  };
  s.CargaFormatoMenu = [&] {
    nota("CargaFormatoMenu")();
    // Turned on in the middle of the load so that the check at the end can see that a later step
    // turns it off again.
    p.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  };
  // Notes the last log line instead of a progress note. Finding "load" there shows that this
  // service runs after that line is written.
  s.PreparaTicketBai = [&] { servicios.push_back("PreparaTicketBai " + inicio.Log().back()); };

  EXPECT_FALSE(inicio.Arranca().has_value());

  std::vector<std::string> familias;
  EXPECT_EQ(SinCargaFamilias(inicio.notas(), &familias), NotasEsperadas(false));
  EXPECT_NE(std::find(familias.begin(), familias.end(), "estado Cargando Articulos"),
            familias.end())
      << "the families loader ran on the start form's bar";
  EXPECT_EQ(inicio.Log(), (std::vector<std::string>{"Arrancamos", "load"}));
  EXPECT_EQ(inicio.Lista(), std::vector<std::string>{});

  frmInicio& frm = inicio.frm();
  EXPECT_FALSE(frm.HasWindow()) << "the start form unloaded itself";
  EXPECT_TRUE(inicio.VentanaPrincipalVisible());
  EXPECT_EQ(frm.txtCantidad.Text(), "5550001112") << "the configured start code was entered";
  EXPECT_FALSE(frm.Frame1.Visible());
  EXPECT_EQ(frm.Label4.Caption(), "Accediendo al sistema, espere por favor ...");
  EXPECT_EQ(frm.lblVersion.Caption(), "Versión 22.08.04");
  EXPECT_EQ(frm.Label3.Caption(), "Servidor: SERVIDOR\\SQLEXPRESS NombreBase: ZUPBASE");
  EXPECT_EQ(frm.Label1.Caption(), "Carga Completa.");
  EXPECT_EQ(frm.Barra.Value(), 100);
  EXPECT_EQ(inicio.IntentosAcceso(), 0);
  EXPECT_EQ(p.Pantalla().MousePointer(), 0);
  EXPECT_EQ(DE(p).Connection1().State(), 1);
  EXPECT_TRUE(p.Parte<UsuariosGrupos>().Dimensionado());
  // The frame is centred: half of the width left over lies on its left side.
  EXPECT_EQ(frm.FrameCentrado.Left(), (frm.Width() - frm.FrameCentrado.Width()) / 2);

  const VariablesArranque& v = p.Parte<VariablesArranque>();
  EXPECT_EQ(v.IpPublica, "127.0.0.1");
  EXPECT_EQ(v.UltimoDocumentoGrabado, "");
  EXPECT_TRUE(v.RedondearImportes);
  EXPECT_EQ(v.ImpresoraTicketDefecto, "COM3");
  EXPECT_EQ(v.ImpresoraFacturaDefecto, "FACTURAS");
  EXPECT_EQ(v.FechaRegistroEquipo, "15/12/26");
  EXPECT_FALSE(p.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo);
  EXPECT_EQ(servicios, (std::vector<std::string>{
                           "IniciaImpresorasLotes -", "CargaFormatoFactura barra 70 CASA ROSA",
                           "CargaFormatoMenu barra 70", "PreparaTicketBai load"}));
}

// A failing statement of the step under test, with the name the message
// gives it.
struct PasoQueFalla {
  // A piece of the statement's text, searched for with case respected. The mixed capitals in the
  // table must therefore stay as the program writes them.
  const char* sentencia;
  const char* nombre;
};

TEST(InicioCargaTest, AFailingStepIsReportedWithItsNameAndLoadingGoesOn) {
  const PasoQueFalla casos[] = {
      {"FROM Grupos, Usuarios", "Paramatros Locales"},
      {"FROM DefMesas INNER JOIN", "Carga Zonas y mesas"},
      {"FROM Operadores ORDER BY", "Carga Operadores"},
      {"SELECT * FROM TiposIva ORDER BY", "Carga Ivas"},
      {"FROM FormasPago ORDER BY", "Carga Formas Cobro"},
      {"FROM TiposMovCaja WHERE", "Carga Movimientos"},
      {"select * from rapidoshorario", "Carga tabla rapidos"},
      {"sELECT * FROM maestrofamilia ", "Carga arti y famili tienda"},
  };
  for (const PasoQueFalla& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A new program for each case, so that messages, notes and log hold the effects of a single
    // failing statement.
    InicioCompleto inicio;
    const std::string sentencia = c.sentencia;
    // Statements containing the text fail with a type mismatch and the others run normally. The
    // filter keeps its own copy of the text.
    inicio.inicio().FallaSentencias(
        [sentencia](const std::string& sql) { return sql.find(sentencia) != std::string::npos; },
        platform::kTypeMismatch);

    EXPECT_FALSE(inicio.Arranca().has_value());

    // The statements after the failing one that need its result fail too,
    // each reported under the same name.
    const std::vector<std::string> lista = inicio.Lista();
    ASSERT_FALSE(lista.empty());
    // In plain words on the list; each error's own text in the log.
    EXPECT_EQ(lista[0],
              "Errores al inicializar fallo interno del programa . " + std::string(c.nombre));
    for (const std::string& m : lista) {
      EXPECT_TRUE(m.starts_with("Errores al inicializar ") &&
                  m.ends_with(" . " + std::string(c.nombre)))
          << m;
    }
    EXPECT_EQ(SinCargaFamilias(inicio.notas()), NotasEsperadas(false)) << "loading went on";
    const std::vector<std::string> log = inicio.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Arrancamos");
    // The list says "fallo interno del programa" where the log keeps the error's own text, "Fallo
    // de prueba". The line may stand anywhere between the first and the last.
    EXPECT_THAT(log, ::testing::Contains("Errores al inicializar Fallo de prueba . " +
                                         std::string(c.nombre)));
    EXPECT_EQ(log.back(), "load");
    EXPECT_EQ(inicio.p().Pantalla().MousePointer(), 0);
    EXPECT_TRUE(inicio.VentanaPrincipalVisible()) << "the start code needs no user";
  }
}

TEST(InicioCargaTest, OffersLoadOnlyWhenUsarOfertasIsOn) {
  for (const bool usar : {false, true}) {
    SCOPED_TRACE(usar ? "USAR_OFERTAS S" : "USAR_OFERTAS N");
    InicioCompleto inicio;
    // The parameter goes into the main database before the start, because the load reads it to
    // decide whether the offers step runs.
    inicio.inicio().EnBase(std::string("INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES "
                                       "('USAR_OFERTAS', 'ofertas', '") +
                           (usar ? "S" : "N") + "')");
    // Seen only when the offers step asks for them.
    inicio.inicio().FallaSentencias(
        [](const std::string& sql) { return sql == "Select * from ofertas"; },
        platform::kTypeMismatch);

    EXPECT_FALSE(inicio.Arranca().has_value());

    EXPECT_EQ(inicio.p().Parte<AjustesOfertasBonos>().UsarOfertas, usar);
    EXPECT_EQ(SinCargaFamilias(inicio.notas()), NotasEsperadas(usar));
    EXPECT_EQ(inicio.Lista(),
              usar ? std::vector<std::string>{"Errores al inicializar fallo interno del programa . "
                                              "Carga Ofertas"}
                   : std::vector<std::string>{});
  }
}

TEST(InicioCargaTest, WithoutTheParameterStoreTheShownFormEndsTheProgramBeforeLoading) {
  InicioCompleto inicio;
  // The file is removed once the installation is complete, so its absence is the one difference
  // from an ordinary start.
  std::filesystem::remove(RutaAlmacenLocal(inicio.inicio().prueba()));

  const std::optional<FinPrograma> fin = inicio.Arranca();

  ASSERT_TRUE(fin.has_value());
  const std::vector<std::string> log = inicio.Log();
  // The ordinary start logs "Arrancamos" and "load"; here the reason for ending takes the place of
  // "load".
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "Arrancamos");
  EXPECT_EQ(log[1], fin->motivo) << "one line saying why";
  EXPECT_NE(fin->motivo.find("ParametrosLocales.mdb"), std::string::npos);
  EXPECT_TRUE(inicio.frm().Visible()) << "shown before the check";
  EXPECT_EQ(inicio.notas(), std::vector<std::string>{}) << "nothing loaded";
  EXPECT_EQ(DE(inicio.p()).Connection1().ConnectionString(), "");
}

TEST(InicioCargaTest, AMainDatabaseOnAccessEndsTheProgramOnceEverythingIsLoaded) {
  InicioCompleto inicio;
  // The connection step refuses an Access main database itself; a later
  // step that leaves the program on one stands for the Access database
  // reached some other way.
  inicio.p().Parte<ServiciosArranque>().CargaFormatoFactura = [&] {
    // Changed halfway through the load, after the connection step has passed. The complete list of
    // notes below shows that the remaining steps still run before the program ends.
    inicio.p().Nucleo().EsSqlServer = false;
  };
  bool certificado = false;
  inicio.p().Parte<ServiciosArranque>().PreparaTicketBai = [&] { certificado = true; };

  const std::optional<FinPrograma> fin = inicio.Arranca();

  ASSERT_TRUE(fin.has_value());
  EXPECT_EQ(SinCargaFamilias(inicio.notas()), NotasEsperadas(false));
  // The reason comes after "load", and the ticket service has not run. The check on the database
  // therefore lies between the two.
  EXPECT_EQ(inicio.Log(), (std::vector<std::string>{"Arrancamos", "load", fin->motivo}));
  EXPECT_NE(fin->motivo.find("ZUPBASE"), std::string::npos);
  EXPECT_EQ(inicio.Lista(), std::vector<std::string>{}) << "no message";
  EXPECT_EQ(inicio.frm().Label3.Caption(), "");
  EXPECT_FALSE(certificado);
  EXPECT_FALSE(inicio.VentanaPrincipalVisible());
}

TEST(InicioCargaTest, ASecondCopyOnTheSameFolderEndsWithOneLineAndNoWindow) {
  InicioCompleto inicio;
  ProgramaPrueba& prueba = inicio.inicio().prueba();
  // The first copy, on the same program folder, holds the folder.
  auto primera = std::make_unique<Programa>(
      PlataformaPrueba(prueba.carpeta(), prueba.carpeta(),
                       std::make_unique<platform::VirtualClock>(prueba.p().Reloj().Now())));
  // The first program is set up like the tested one but is not started.
  InstalaPrueba(*primera, kCapaPrueba);
  // False here means that the first program found the folder free, and from now on it holds it.
  // This has to happen before the second one starts.
  ASSERT_FALSE(HayOtraCopia(*primera));

  const std::optional<FinPrograma> fin = inicio.Arranca();

  ASSERT_TRUE(fin.has_value());
  // Not even "Arrancamos" is logged, so the check for another copy comes before the first line of
  // an ordinary start.
  EXPECT_EQ(inicio.Log(), std::vector<std::string>{fin->motivo});
  EXPECT_EQ(fin->motivo, "Ya hay otra copia del programa en esta carpeta");
  EXPECT_EQ(inicio.p().Pantalla().Forms().size(), 0u) << "no window";
  EXPECT_FALSE(inicio.frm().HasWindow());
  EXPECT_EQ(DE(inicio.p()).Connection1().ConnectionString(), "");

  // Once the first copy has ended, the folder is free again.
  primera.reset();
  EXPECT_FALSE(HayOtraCopia(inicio.p()));
}

}  // namespace
