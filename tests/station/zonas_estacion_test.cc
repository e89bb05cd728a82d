/*
 * Checks how a station's file turns into the zones it serves. The text before the first "#" goes
 * to one box and the text after it to the other; each box is then split at its commas into a list.
 * Tests write the file or set a box, run the loader or the list builder, and read the shared
 * station state. Changing a box leaves its list as it was until the lists are built again.
 */
#include "station/zonas_estacion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "station/estacion_prueba.h"
#include "station/estado_estacion.h"

namespace {

using ::testing::ElementsAre;

class ZonasEstacionTest : public ::testing::Test {
 protected:
  EstadoEstacion& estado() { return base_.p().Parte<EstadoEstacion>(); }
  std::string Fichero() { return base_.prueba().Fichero("Brevindo.dat"); }
  EstacionPrueba base_;
};

TEST_F(ZonasEstacionTest, StationFileFillsBothBoxesAndTheirLists) {
  struct Caso {
    const char* linea;
    const char* text1;
    const char* text2;
  } casos[] = {{"TERRAZA#OFFICE,BARRA\r\n", "TERRAZA", "OFFICE,BARRA"},
               {"A#B#C\r\n", "A", "B"},
               {"SALON,BARRA\r\n", "SALON,BARRA", ""},
               {nullptr, "", ""}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.linea ? caso.linea : "no file");
    // Each row starts without a file, so the null row, which comes last, also proves that the
    // boxes are emptied and do not keep "SALON,BARRA".
    std::filesystem::remove(Fichero());
    if (caso.linea) EscribirTodo(Fichero(), caso.linea);
    LeeFicheroEstacion(base_.p());
    EXPECT_EQ(estado().Text1, caso.text1);
    EXPECT_EQ(estado().Text2, caso.text2);
  }
  // An empty box splits into one empty entry, not into an empty list.
  EXPECT_THAT(estado().ZonasServidas, ElementsAre(""));
  EscribirTodo(Fichero(), "TERRAZA, SALON#OFFICE,BARRA\r\n");
  LeeFicheroEstacion(base_.p());
  EXPECT_THAT(estado().ZonasServidas, ElementsAre("TERRAZA", " SALON"));
  EXPECT_THAT(estado().LugaresSinSiguientes, ElementsAre("OFFICE", "BARRA"));
}

TEST_F(ZonasEstacionTest, TablesOfTheListedZonesAreServed) {
  struct Caso {
    const char* zonas;
    int16_t mesa;
    bool servida;
  } casos[] = {{"", 99, true},
               {"TERRAZA,SALON", 12, true},
               {"TERRAZA,SALON", 16, false},
               {"TERRAZA, SALON", 1, false},
               {"terraza", 12, true},
               {"TERRAZA", 999, true},
               {"TERRAZA", -1, true},
               {"TERRAZA", 3, false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.zonas) + " table " + std::to_string(caso.mesa));
    estado().Text1 = caso.zonas;
    CargaListasZonas(base_.p().Parte<EstadoEstacion>());
    EXPECT_EQ(MesaEnZonasServidas(base_.p(), base_.p().Parte<EstadoEstacion>(), caso.mesa),
              caso.servida);
  }
}

TEST_F(ZonasEstacionTest, AFileNamingNoKnownZoneIsLoggedWithWhatItHeld) {
  // The first literal is split after \xFF because a hex escape takes in every hex digit that
  // follows, and "ba" would be two more.
  struct Caso {
    const char* linea;
    bool dicho;
  } casos[] = {{"\x01\xFF"
                "basura,\x7Fmas#\r\n",
                true},
               {"NINGUNA#\r\n", true},
               {"terraza,NINGUNA#\r\n", false},
               {"#OFFICE\r\n", false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.linea);
    // The log goes too, or the message of an earlier row would be found again in a later one.
    std::filesystem::remove(base_.prueba().Fichero("log_impresoras_151226.dat"));
    EscribirTodo(Fichero(), caso.linea);
    LeeFicheroEstacion(base_.p());
    const std::string log = base_.prueba().TextoLog();
    EXPECT_EQ(log.find("Brevindo.dat no nombra ninguna zona conocida") != std::string::npos,
              caso.dicho)
        << log;
    if (caso.dicho && caso.linea[0] == '\x01') {
      EXPECT_NE(log.find("(\"???basura,?mas#\"): la estacion no sirve ninguna mesa"),
                std::string::npos)
          << log;
    }
  }
}

TEST_F(ZonasEstacionTest, AllZonesTestReadsTheBoxNotTheList) {
  estado().Text1 = "BARRA";
  CargaListasZonas(base_.p().Parte<EstadoEstacion>());
  // The list still holds BARRA here; only the emptied box can make table 12 served.
  estado().Text1 = "";
  EXPECT_TRUE(MesaEnZonasServidas(base_.p(), base_.p().Parte<EstadoEstacion>(), 12));
}

TEST_F(ZonasEstacionTest, SavingWritesBothBoxesAndReloadsTheLists) {
  estado().Text1 = "SALON";
  estado().Text2 = "OFFICE";
  GuardaListasZonas(base_.p());
  EXPECT_EQ(LeerTodo(Fichero()), "SALON#OFFICE\r\n");
  EXPECT_THAT(estado().ZonasServidas, ElementsAre("SALON"));
  EXPECT_THAT(estado().LugaresSinSiguientes, ElementsAre("OFFICE"));
}

}  // namespace
