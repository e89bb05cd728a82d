// The main window's load: the hand-over from start-up to the station.

#include "mainwindow/ventana_ventas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/recupera_conexion.h"
#include "station/estacion_prueba.h"
#include "station/estado_estacion.h"

namespace {

FrmVentasTactilSuperCompleta& Carga(Programa& p) {
  InstalaVentanaVentas(p);
  return dynamic_cast<FrmVentasTactilSuperCompleta&>(p.Parte<VentanaPrincipal>().Frm());
}

TEST(VentanaVentasTest, TheStationFileFillsBothBoxesAndTheZoneLists) {
  struct Caso {
    std::string linea;
    std::string text1;
    std::string text2;
  };
  for (const Caso& caso : std::vector<Caso>{{"SALON,TERRAZA#COCINA", "SALON,TERRAZA", "COCINA"},
                                            {"SALON,TERRAZA", "SALON,TERRAZA", ""},
                                            {"#COCINA", "", "COCINA"},
                                            {"SALON#COCINA#resto", "SALON", "COCINA"}}) {
    SCOPED_TRACE(caso.linea);
    EstacionPrueba base;
    EscribirTodo(base.prueba().Fichero("Brevindo.dat"), caso.linea + "\r\n");
    FrmVentasTactilSuperCompleta& frm = Carga(base.p());
    EXPECT_EQ(frm.Text1.Text(), caso.text1);
    EXPECT_EQ(frm.Text2.Text(), caso.text2);
    const EstadoEstacion& estado = base.p().Parte<EstadoEstacion>();
    EXPECT_EQ(estado.Text1, caso.text1);
    EXPECT_EQ(estado.Text2, caso.text2);
    EXPECT_EQ(frm.Label15.Caption(), RutaAplicacion(base.p()) + "\\Brevindo.dat");
  }
}

TEST(VentanaVentasTest, WithoutStationFileEveryZoneIsServed) {
  EstacionPrueba base;
  FrmVentasTactilSuperCompleta& frm = Carga(base.p());
  EXPECT_EQ(frm.Text1.Text(), "");
  EXPECT_EQ(base.p().Parte<EstadoEstacion>().ZonasServidas, std::vector<std::string>{""});
}

TEST(VentanaVentasTest, TheDatabaseLabelIsTheWindowsFirstLogLine) {
  struct Caso {
    bool sql_server;
    std::string ruta;
    std::string esperado;  // "<carpeta>" stands for the program folder
  };
  for (const Caso& caso : std::vector<Caso>{
           {true, "", "Servidor: SRV\\SQLEXPRESS NombreBase: BASE2003.MDB"},
           {false, "LOCAL", "ruta servidor <carpeta>\\BASE2003.MDB"},
           {false, "\\\\SERVIDOR\\datos", "ruta servidor \\\\SERVIDOR\\datos\\BASE2003.MDB"}}) {
    SCOPED_TRACE(caso.esperado);
    EstacionPrueba base(caso.sql_server);
    base.p().Parte<AjustesSistema>().RutaServidorSql = "SRV\\SQLEXPRESS";
    base.p().Parte<RutasYNombreBase>().RutaServidor = caso.ruta;
    base.p().Parte<RutasYNombreBase>().NombreBase = "BASE2003.MDB";
    std::string esperado = caso.esperado;
    const size_t marca = esperado.find("<carpeta>");
    if (marca != std::string::npos) esperado.replace(marca, 9, RutaAplicacion(base.p()));
    FrmVentasTactilSuperCompleta& frm = Carga(base.p());
    EXPECT_EQ(frm.Label12.Caption(), esperado);
    const std::vector<std::string> log = base.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), esperado);
  }
}

TEST(VentanaVentasTest, TheLoadStartsTheStationTimerLast) {
  EstacionPrueba base;
  FrmVentasTactilSuperCompleta& frm = Carga(base.p());
  EXPECT_EQ(frm.Command11.Caption(), "22.08.04");
  EXPECT_EQ(frm.Label10.Tag(), "2");
  EXPECT_EQ(base.p().Parte<EstadoEstacion>().SegundosParaConsulta, 2);
  EXPECT_TRUE(frm.Timer7.Running());
  EXPECT_EQ(frm.Timer7.Interval(), 1000);
  EXPECT_FALSE(frm.TmrTarifa.Running());
  EXPECT_FALSE(frm.SonicClickUltra3.Visible());
  EXPECT_FALSE(frm.Check2.Enabled());
  EXPECT_FALSE(frm.BloqueoCierreDocumentos);
}

TEST(VentanaVentasTest, KioskModeTicksItsBoxAndTurnsDinersAndWaiterOff) {
  EstacionPrueba base;
  base.p().Parte<AjustesImpresion>().ImprimirComensales = true;
  EscribirTodo(base.prueba().Fichero("kiosko.dat"), "");
  FrmVentasTactilSuperCompleta& frm = Carga(base.p());
  EXPECT_EQ(frm.Check7.Value(), 1);
  EXPECT_FALSE(base.p().Parte<AjustesImpresion>().ImprimirComensales);
  EXPECT_FALSE(base.p().Parte<AjustesImpresion>().ImprimirAtendido);
  // Removing the file later changes nothing.
  std::filesystem::remove(base.prueba().Fichero("kiosko.dat"));
  frm.CompruebaEstadoEstacion();
  EXPECT_EQ(frm.Check7.Value(), 1);
}

}  // namespace
