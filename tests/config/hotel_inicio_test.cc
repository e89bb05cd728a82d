/*
 * Checks how the start-up links the hotel database: which file gets opened, which messages reach
 * the main window's list and whether the hotel stays on. The fixture sets the folder and name
 * settings, runs EnlazaHotel through Enlaza and then reads the results from the program's parts.
 * The settings and the files on disk have to be in place before Enlaza, since that call does the
 * whole link. The last test goes through the complete start-up step instead, to show what happens
 * after a hotel failure.
 */
#include "config/hotel_inicio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "config/horarios_tarifa.h"
#include "config/inicio_prueba.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/servicios_inicio.h"

namespace {

// Ends in a carriage return because the secondary file's full path follows it; the tests append
// that path to get the whole entry.
const char kPerdida[] =
    "Se ha perdido la unidad de red con el Hotel, Se tratara de conectar con la ruta secundaria "
    "\r";
const char kDesactivado[] =
    "No se puede conectar con la ruta secundaria \r\rSe desabilita las opciones del Hotel";

// The hotel step as the start-up step runs it, under the step's handler.
class HotelInicioTest : public ::testing::Test {
 protected:
  Programa& p() { return inicio_.p(); }
  EstadoHotel& hotel() { return p().Parte<EstadoHotel>(); }
  AjustesSistema& sistema() { return p().Parte<AjustesSistema>(); }
  // The folders go in as written and are joined to HOTEL.MDB with nothing between them, so a
  // folder that should match needs its closing backslash.
  void Rutas(const std::string& ruta, const std::string& secundaria) {
    sistema().RutaHotel = ruta;
    sistema().RutaSecundariaHot = secundaria;
    sistema().NombreHotel = "HOTEL.MDB";
  }
  // The step object lives only for this call, so its Terminado() result is copied to the fixture
  // for EsperaCerrado to check later.
  void Enlaza() {
    PasoInicio paso(
        [this](const std::exception& e) { return ManejaErrorParametrosLocales(p(), e); });
    EnlazaHotel(p(), paso);
    terminado_ = paso.Terminado();
  }
  // The step leaves the hotel connection closed and its flag cleared.
  void EsperaCerrado() {
    EXPECT_EQ(DE(p()).Connection3().State(), 0);
    EXPECT_FALSE(hotel().ConectandoHotel);
    EXPECT_FALSE(terminado_);
  }
  // The connection is closed again by the time a test can look, so this recorded path is how the
  // tests tell which file was opened. It is empty when no hotel was linked.
  std::string Abierta() { return p().Parte<EstadoEsquema>().RutaBaseHotel; }

  InicioPrueba inicio_;
  bool terminado_ = false;
};

TEST_F(HotelInicioTest, TheDefaultPlaceIsTz4600AtTheDriveRoot) {
  sistema().NombreHotel = "DATOS.MDB";
  EXPECT_EQ(RutaHotelPorDefecto(p()), "C:\\tz4600\\DATOS.MDB");
  // LOCAL is not a folder but selects the default place. The link succeeds because the
  // InicioPrueba constructor has already created C:\tz4600\DATOS.MDB.
  sistema().RutaHotel = "LOCAL";
  Enlaza();
  EXPECT_EQ(Abierta(), "C:\\tz4600\\DATOS.MDB");
  EXPECT_TRUE(hotel().HotelActivo);
  EXPECT_EQ(inicio_.Lista(), std::vector<std::string>{});
  EXPECT_EQ(p().Parte<VariablesInicio>().TextoPaso, " Abriendo el Hotel");
  EXPECT_EQ(p().Parte<FormularioInicio>().Frm().Label1.Caption(), "Buscando hotel ...");
  EsperaCerrado();
}

TEST_F(HotelInicioTest, AMissingDefaultFileSwitchesTheHotelOffWithOneMessage) {
  // No file of this name exists in the default folder. The link goes straight to the switch-off
  // message, without the one about the secondary path.
  sistema().NombreHotel = "OTRO.MDB";
  sistema().RutaHotel = "LOCAL";
  Enlaza();
  EXPECT_EQ(inicio_.Lista(), std::vector<std::string>{kDesactivado});
  EXPECT_FALSE(hotel().HotelActivo);
  EXPECT_EQ(Abierta(), "");
  EsperaCerrado();
}

TEST_F(HotelInicioTest, TheSecondaryFolderStandsInForAMissingMainFile) {
  inicio_.CreaBaseAccess("C:\\RESERVA\\HOTEL.MDB");
  Rutas("C:\\HOTEL\\", "C:\\RESERVA\\");
  Enlaza();
  EXPECT_EQ(inicio_.Lista(),
            std::vector<std::string>{kPerdida + std::string("C:\\RESERVA\\HOTEL.MDB")});
  // The setting itself moves to the secondary folder, so code that reads RutaHotel after the link
  // gets the place that worked.
  EXPECT_EQ(sistema().RutaHotel, "C:\\RESERVA\\");
  EXPECT_EQ(Abierta(), "C:\\RESERVA\\HOTEL.MDB");
  EXPECT_TRUE(hotel().HotelActivo);
  EsperaCerrado();
}

TEST_F(HotelInicioTest, AMainFileThatExistsIsOpenedWithoutAWord) {
  inicio_.CreaBaseAccess("C:\\HOTEL\\HOTEL.MDB");
  Rutas("C:\\HOTEL\\", "C:\\RESERVA\\");
  Enlaza();
  EXPECT_EQ(inicio_.Lista(), std::vector<std::string>{});
  EXPECT_EQ(Abierta(), "C:\\HOTEL\\HOTEL.MDB");
  EXPECT_TRUE(hotel().HotelActivo);
  EsperaCerrado();
}

TEST_F(HotelInicioTest, AFileFoundNowhereSwitchesTheHotelOffWithTwoMessages) {
  // The folders are joined to the name as written: without the closing
  // backslash the file is not in the folder.
  inicio_.CreaBaseAccess("C:\\HOTEL\\HOTEL.MDB");
  // Joined as written, this gives C:\HOTELHOTEL.MDB, which does not exist. The secondary file is
  // missing too, so RutaHotel keeps its value.
  Rutas("C:\\HOTEL", "C:\\RESERVA\\");
  Enlaza();
  EXPECT_EQ(inicio_.Lista(), (std::vector<std::string>{
                                 kPerdida + std::string("C:\\RESERVA\\HOTEL.MDB"), kDesactivado}));
  EXPECT_FALSE(hotel().HotelActivo);
  EXPECT_EQ(sistema().RutaHotel, "C:\\HOTEL");
  EsperaCerrado();
}

TEST_F(HotelInicioTest, AFileThatCannotBeOpenedFallsBackOnTheSecondaryFolder) {
  struct Caso {
    bool secundaria_existe;
    bool secundaria_abre;
    bool activo;
  };
  // An openable secondary file gives one message and an active hotel. A missing one and an
  // unreadable one both give two messages and switch the hotel off. The fourth combination,
  // opening without existing, cannot occur.
  const Caso casos[] = {{true, true, true}, {false, false, false}, {true, false, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.secundaria_existe) + std::to_string(c.secundaria_abre));
    // A new installation per case keeps the files, messages and settings of one case out of the
    // next.
    InicioPrueba inicio;
    Programa& p = inicio.p();
    inicio.CreaFichero("C:\\HOTEL\\HOTEL.MDB", "no es una base de datos");
    if (c.secundaria_abre) {
      inicio.CreaBaseAccess("C:\\RESERVA\\HOTEL.MDB");
    } else if (c.secundaria_existe) {
      inicio.CreaFichero("C:\\RESERVA\\HOTEL.MDB", "tampoco");
    }
    AjustesSistema& s = p.Parte<AjustesSistema>();
    s.RutaHotel = "C:\\HOTEL\\";
    s.RutaSecundariaHot = "C:\\RESERVA\\";
    s.NombreHotel = "HOTEL.MDB";
    PasoInicio paso([&](const std::exception& e) { return ManejaErrorParametrosLocales(p, e); });
    EnlazaHotel(p, paso);
    std::vector<std::string> esperada = {kPerdida + std::string("C:\\RESERVA\\HOTEL.MDB")};
    if (!c.activo) esperada.push_back(kDesactivado);
    EXPECT_EQ(inicio.Lista(), esperada);
    EXPECT_EQ(p.Parte<EstadoHotel>().HotelActivo, c.activo);
    // The setting follows the existence of the secondary file, not its opening: in the third case
    // RutaHotel has moved although the hotel ends up off.
    EXPECT_EQ(s.RutaHotel, c.secundaria_existe ? "C:\\RESERVA\\" : "C:\\HOTEL\\");
    EXPECT_EQ(DE(p).Connection3().State(), 0);
    EXPECT_FALSE(p.Parte<EstadoHotel>().ConectandoHotel);
    EXPECT_FALSE(paso.Terminado());
  }
}

TEST_F(HotelInicioTest, WithTheHotelOffNothingRuns) {
  hotel().HotelActivo = false;
  sistema().RutaHotel = "LOCAL";
  Enlaza();
  EXPECT_EQ(Abierta(), "");
  EXPECT_NE(p().Parte<FormularioInicio>().Frm().Label1.Caption(), "Buscando hotel ...");
  EXPECT_EQ(p().Parte<VariablesInicio>().TextoPaso, "");
  EXPECT_EQ(inicio_.Lista(), std::vector<std::string>{});
}

// The whole start-up step with a hotel file that exists and cannot be
// opened, and no secondary one: the hotel is off and the steps after it
// run; a later E_FAIL is no hotel failure any more.
TEST(HotelEnElPasoTest, AnUnopenableHotelLeavesTheRestOfTheStartUpRunning) {
  // Just the secondary folder is given; RUTA_HOTEL and NOMBRE_HOTEL come from the default rows as
  // LOCAL and DATOS.MDB.
  InicioPrueba inicio({{"RUTASECUNDARIAHOT", "C:\\RESERVA\\"}});
  // Takes the place of the good database that the constructor put at this path.
  inicio.CreaFichero("C:\\tz4600\\DATOS.MDB", "no es una base de datos");
  inicio.LlenaHorarios(kFilasHorarios);
  int contadores = 0;
  inicio.Parte<ServiciosPasoInicio>().ComprobarContadorDocumento = [&] { ++contadores; };
  // Raises E_FAIL after the hotel link, to see which branch of the error handling receives it.
  inicio.Parte<ServiciosPasoInicio>().LeerPubli = [] {
    throw platform::Error(platform::kEFail, "Fallo de prueba");
  };
  inicio.CreaFichero("C:\\emergencias\\emergencias.mdb");
  EXPECT_FALSE(inicio.Arranca().has_value());
  Programa& p = inicio.p();
  EXPECT_FALSE(p.Parte<EstadoHotel>().HotelActivo);
  EXPECT_EQ(contadores, 1);
  // By the numbering of LlenaHorarios, the 48th slot of day 7 in schedule 10 is row 9 * 336 + 6 *
  // 48 + 48 = 3360, so the timetable was read that far after the hotel failure.
  EXPECT_EQ(p.Parte<HorariosTarifaMemoria>()(10, 7, 48).Codigo, 10);
  const std::vector<std::string> lista = inicio.Lista();
  // Asserted rather than expected, because the indexing below would run past a shorter list.
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0], kPerdida + std::string("C:\\RESERVA\\DATOS.MDB"));
  EXPECT_EQ(lista[1], kDesactivado);
  EXPECT_EQ(lista[2].rfind("La base a la que se quiere conectar esta defectuosa", 0), 0u)
      << "the E_FAIL after the hotel link goes to the emergency check";
  EXPECT_TRUE(p.Parte<EstadoEmergencia>().ModoEmergencia);
}

}  // namespace
