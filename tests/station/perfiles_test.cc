/*
 * Checks how a station chooses its printer profile for a table, by weekday, time band and place or
 * by a forced code, and which ticket and invoice printers follow from it. A test writes profile
 * rows, sets the clock where the time matters and calls DamePerfilImpresoras, which returns the
 * profile code and leaves the printers in AjustesImpresion, where Ticket and Factura read them
 * back. Other tests cover the read shared by several choices, the forced code taken from
 * Parametros and the loaded profile list. The whole suite runs once per value of a bool that
 * selects the database dialect.
 */
#include "station/perfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "startup/inicio_estado.h"
#include "station/datos_ciclo_prueba.h"
#include "station/estacion_prueba.h"

namespace {

using platform::DateTime;
using platform::Variant;

// Profiles on the main database; the station's start-up printers are
// TICKET0 and FACT0.
class PerfilesTest : public ::testing::TestWithParam<bool> {
 protected:
  PerfilesTest() : base_(GetParam()) {
    base_.p().Parte<VariablesArranque>().ImpresoraTicketDefecto = "TICKET0";
    base_.p().Parte<VariablesArranque>().ImpresoraFacturaDefecto = "FACT0";
    // 0 forces no profile, so the rows decide; a test that wants a forced one sets its code here.
    base_.p().Parte<AjustesCocinaEstacion>().CocinaPerfil = 0;
  }

  // Codigo is what the choice returns when this row wins. An `inicio` of "NO" means no time band,
  // and empty `lugares` means any place.
  void Perfil(int codigo, const std::string& dias, const std::string& inicio,
              const std::string& fin, const std::string& lugares, const Variant& ticket = "T",
              const Variant& factura = "F") {
    base_.Ejecuta(
        "INSERT INTO ImpresorasRemotasPerfiles (Codigo, Descripcion, Dias, HoraInicio, HoraFin, "
        "Emergencias, Lugares, ticketpda, facturapda) VALUES (?, 'p', ?, ?, ?, 0, ?, ?, ?)",
        {codigo, dias, inicio, fin, lugares, ticket, factura});
  }
  void Ahora(const DateTime& ahora) { base_.prueba().reloj().SetNow(ahora); }
  void Parametro(const Variant& valor) {
    base_.Ejecuta(
        "INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES ('COCINA_PERFIL', "
        "'perfil', ?)",
        {valor});
  }
  // Reads the setting that the choice writes, so it tells something about a choice only after
  // DamePerfilImpresoras has run.
  std::string Ticket() { return base_.p().Parte<AjustesImpresion>().PuertoTicket; }
  std::string Factura() { return base_.p().Parte<AjustesImpresion>().ImpresoraFactura; }

  EstacionPrueba base_;
};

// Tuesday 15/12/2026 and Saturday 19/12/2026.
DateTime Martes(int h, int m) { return DateTime::FromCivil(2026, 12, 15, h, m, 0); }
DateTime Sabado(int h, int m) { return DateTime::FromCivil(2026, 12, 19, h, m, 0); }

// The single row has code 2, so 2 means it applied and 1 that none did. Day letters match with
// their case: "m" misses Tuesday's M. A band within one day includes its end (16:00 is in, 16:01
// out), while one crossing midnight leaves it out: in 22:00-02:00, 01:00 is in and 02:00 out,
// under the letter of the current day. Places are whole items between commas, matched with case
// and spaces, so "SALON, TERRAZA" misses table 12, which is in TERRAZA.
TEST_P(PerfilesTest, ChoiceByWeekdayTimeBandAndPlace) {
  struct Caso {
    const char* dias;
    const char* inicio;
    const char* fin;
    const char* lugares;
    const char* mesa;
    DateTime ahora;
    int16_t perfil;
  } casos[] = {
      {"LMXJVSD", "00:00", "23:59", "", "12", Martes(10, 30), 2},
      {"LMXJVD", "00:00", "23:59", "", "12", Sabado(10, 30), 1},
      {"m", "00:00", "23:59", "", "12", Martes(10, 30), 1},
      {"S", "NO", "", "", "12", Sabado(3, 0), 2},
      {"MS", "22:00", "02:00", "", "12", Martes(22, 0), 2},
      {"MS", "22:00", "02:00", "", "12", Martes(23, 30), 2},
      {"MS", "22:00", "02:00", "", "12", Martes(1, 0), 2},
      {"MS", "22:00", "02:00", "", "12", Martes(2, 0), 1},
      {"MS", "22:00", "02:00", "", "12", Martes(21, 59), 1},
      {"M", "08:00", "16:00", "", "12", Martes(8, 0), 2},
      {"M", "08:00", "16:00", "", "12", Martes(16, 0), 2},
      {"M", "08:00", "16:00", "", "12", Martes(16, 1), 1},
      {"M", "NO", "", "TERRAZA", "12", Martes(10, 30), 2},
      {"M", "NO", "", "TERRAZA", "1", Martes(10, 30), 1},
      {"M", "NO", "", "SALON,TERRAZA", "12", Martes(10, 30), 2},
      {"M", "NO", "", "SALON, TERRAZA", "12", Martes(10, 30), 1},
      {"M", "NO", "", "terraza", "12", Martes(10, 30), 1},
      {"M", "NO", "", "BARRA", "99", Martes(10, 30), 2},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.dias) + " " + caso.inicio + "-" + caso.fin + " [" + caso.lugares +
                 "] table " + caso.mesa + " at " + platform::DebugString(caso.ahora));
    // The printers carry over from case to case: the first leaves TICKET2 and the second expects
    // TICKET0, so a choice without a match must put the start-up printers back.
    base_.Ejecuta("delete from ImpresorasRemotasPerfiles");
    Perfil(2, caso.dias, caso.inicio, caso.fin, caso.lugares, "TICKET2", "FACT2");
    Ahora(caso.ahora);
    EXPECT_EQ(DamePerfilImpresoras(base_.p(), EleccionPerfilDe(base_.p()), caso.mesa), caso.perfil);
    EXPECT_EQ(Ticket(), caso.perfil == 2 ? "TICKET2" : "TICKET0");
    EXPECT_EQ(Factura(), caso.perfil == 2 ? "FACT2" : "FACT0");
  }
}

// Code 3 is inserted first and wins over 2, so the lower code has no priority. The rows hold on
// any day and hour, which is why the clock is not set.
TEST_P(PerfilesTest, FirstProfileInForceWinsAndEmptyPrintersFallBack) {
  Perfil(3, "LMXJVSD", "NO", "", "", "", "FACT3");
  Perfil(2, "LMXJVSD", "NO", "", "", "TICKET2", "FACT2");
  EXPECT_EQ(DamePerfilImpresoras(base_.p(), EleccionPerfilDe(base_.p()), "12"), 3);
  EXPECT_EQ(Ticket(), "TICKET0");
  EXPECT_EQ(Factura(), "FACT3");
}

// The row does win, yet its code 0 is answered as 1 and its own TICKET9 and FACT9 are not used.
TEST_P(PerfilesTest, WinningProfileZeroAnswersOneWithStartUpPrinters) {
  Perfil(0, "LMXJVSD", "NO", "", "", "TICKET9", "FACT9");
  EXPECT_EQ(DamePerfilImpresoras(base_.p(), EleccionPerfilDe(base_.p()), "12"), 1);
  EXPECT_EQ(Ticket(), "TICKET0");
  EXPECT_EQ(Factura(), "FACT0");
}

// A forced code skips the day and time checks: this row has no days at all. Its null invoice
// printer falls back to FACT0.
TEST_P(PerfilesTest, ForcedProfileTakesItsPrintersOrTheStartUpOnes) {
  Perfil(2, "", "", "", "", "TICKET2", Variant::Null());
  base_.p().Parte<AjustesCocinaEstacion>().CocinaPerfil = 2;
  EXPECT_EQ(DamePerfilImpresoras(base_.p(), EleccionPerfilDe(base_.p()), "12"), 2);
  EXPECT_EQ(Ticket(), "TICKET2");
  EXPECT_EQ(Factura(), "FACT0");
  // No row has code 5; the code is still the answer, with the start-up printers.
  base_.p().Parte<AjustesCocinaEstacion>().CocinaPerfil = 5;
  EXPECT_EQ(DamePerfilImpresoras(base_.p(), EleccionPerfilDe(base_.p()), "12"), 5);
  EXPECT_EQ(Ticket(), "TICKET0");
}

// Here the days are null rather than empty. The answer is 1, as when nothing matches, but the
// printers are left untouched: "ANTES" stays instead of turning into TICKET0.
TEST_P(PerfilesTest, ProfileRowWithoutDaysFailsTheChoiceAndKeepsThePrinters) {
  base_.Ejecuta("INSERT INTO ImpresorasRemotasPerfiles (Codigo, Descripcion) VALUES (2, 'p')");
  base_.p().Parte<AjustesImpresion>().PuertoTicket = "ANTES";
  EXPECT_EQ(DamePerfilImpresoras(base_.p(), EleccionPerfilDe(base_.p()), "12"), 1);
  EXPECT_EQ(Ticket(), "ANTES");
}

TEST_P(PerfilesTest, OneReadServesEveryChoiceAndThePlaceIsReadOncePerChoice) {
  const auto cuenta = [](const std::vector<std::string>& sentencias, const std::string& inicio) {
    return std::count_if(sentencias.begin(), sentencias.end(),
                         [&](const std::string& s) { return s.rfind(inicio, 0) == 0; });
  };
  const std::string perfiles = "select * from ImpresorasRemotasPerfiles";
  const std::string lugar = "SELECT LugaresServicios.Nombre";
  Perfil(3, "LMXJVSD", "NO", "", "SALON", "TICKET3", "FACT3");
  Perfil(4, "LMXJVSD", "NO", "", "BARRA", "TICKET4", "FACT4");
  Perfil(2, "LMXJVSD", "NO", "", "TERRAZA", "TICKET2", "FACT2");
  // Taking the statements also empties the record, so this call drops those of the set-up and the
  // counts below start from zero.
  base_.Sentencias();
  {
    // The rows are read on construction, before the delete below, and serve the choices made while
    // this object lives.
    const PerfilesDeUnaLectura lectura(base_.p(), base_.p().Parte<PerfilesAvisoDatos>());
    // Rows changed after the read are not seen until the next one.
    base_.Ejecuta("delete from ImpresorasRemotasPerfiles where Codigo = 2");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(DamePerfilImpresoras(base_.p(), EleccionPerfilDe(base_.p()), "12"), 2);
      EXPECT_EQ(Ticket(), "TICKET2");
    }
    const std::vector<std::string> sentencias = base_.Sentencias();
    EXPECT_EQ(cuenta(sentencias, perfiles), 1);
    // Three choices over three profiles with places give 3 place reads, not 9: one per choice,
    // whatever the number of rows compared.
    EXPECT_EQ(cuenta(sentencias, lugar), 3);
  }
  // With the shared read gone, the choice reads the table again. Row 2 is deleted and the other
  // two are for SALON and BARRA, so nothing matches table 12.
  EXPECT_EQ(DamePerfilImpresoras(base_.p(), EleccionPerfilDe(base_.p()), "12"), 1);
  EXPECT_EQ(cuenta(base_.Sentencias(), perfiles), 1);
}

// A missing, null or non-numeric value gives 1, and so does 99999, which does not fit the int16_t
// result. "0" stays 0, and "2,5", with a decimal comma, gives 2.
TEST_P(PerfilesTest, ForcedCodeFromTheParameter) {
  struct Caso {
    Variant valor;
    int16_t perfil;
  } casos[] = {{Variant(), 1},       {"0", 0},   {"2", 2},    {"abc", 1},
               {Variant::Null(), 1}, {"2,5", 2}, {"99999", 1}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(platform::DebugString(caso.valor));
    base_.Ejecuta("delete from Parametros");
    // The empty Variant stands for no parameter row at all, unlike Null, which is stored as the
    // row's value.
    if (!caso.valor.IsEmpty()) Parametro(caso.valor);
    EXPECT_EQ(LeerPerfilCocina(base_.p()), caso.perfil);
  }
}

TEST_P(PerfilesTest, LoadedProfilesInCodeOrderOrTheDefaultOne) {
  CargarPerfilesImpresoras(base_.p(), base_.p().Parte<PerfilesImpresorasDatos>());
  // A reference, so the checks after the second load see the refilled list.
  auto& perfiles = base_.p().Parte<PerfilesImpresorasDatos>().PerfilesImpresoras;
  ASSERT_EQ(perfiles.size(), 1u);
  EXPECT_EQ(perfiles[0].Descripcion, "Defecto");
  EXPECT_EQ(perfiles[0].Dias, "LMXJVSD");
  Perfil(5, "L", "NO", "", "SALON", Variant::Null(), "FACT5");
  Perfil(2, "M", "08:00", "16:00", "", "TICKET2", "FACT2");
  CargarPerfilesImpresoras(base_.p(), base_.p().Parte<PerfilesImpresorasDatos>());
  // Two and not three: loading replaces the list, and the default profile goes once there are
  // rows. Code 5 was inserted first but comes second.
  ASSERT_EQ(perfiles.size(), 2u);
  EXPECT_EQ(perfiles[0].Codigo, 2);
  EXPECT_EQ(perfiles[0].ticketpda, "TICKET2");
  EXPECT_EQ(perfiles[1].Codigo, 5);
  EXPECT_EQ(perfiles[1].ticketpda, "");
  EXPECT_EQ(perfiles[1].Lugares, "SALON");
}

INSTANTIATE_TEST_SUITE_P(Dialectos, PerfilesTest, ::testing::Bool(), NombreDialectoSqlServer);

}  // namespace
