/*
 * Checks the till report sent by mail, along with the sending hours and the file of pending mail
 * text. The fixture fills the database with tills, sales, movements and open tables;
 * imprimirEmailTodasCajas reads them and leaves its lines and subject in EstadoCorreo, then writes
 * the same lines to a file in the mail folder. The tests compare the whole line list, so spacing
 * and order count. The clock of the fixture fixes the date in the texts and decides the hour
 * windows.
 */
#include "salesrules/estado_caja_email.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "core/registro.h"
#include "masterdata/maestros_prueba.h"
#include "platform/datetime.h"
#include "platform/settings_store.h"

namespace {

namespace fs = std::filesystem;
using Lineas = std::vector<std::string>;

// Parentheses matter: with braces std::string would take 51 and '-' as two characters instead of a
// count and a fill.
const std::string kSeparador(51, '-');
const std::string kRaya(31, '-');
const std::string kRayaPendiente(24, '-');

// The report on the installation's main database (SQL Server dialect),
// with the business name set and the mail folder in the program folder.
class EstadoCajaEmailTest : public ::testing::Test {
 protected:
  EstadoCajaEmailTest() {
    p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "NombreNegocio", "Bar Prueba");
    // Sets the path without creating the folder, so the error test can take a missing folder as
    // proof that no file was written.
    p().Parte<AjustesSistema>().CarpetaEmail = RutaAplicacion(p()) + "\\correo";
    // One empty entry stands at index 0, and the report's own text starts at index 1.
    p().Parte<EstadoCorreo>().LineasEmail.assign(1, "");
  }
  Programa& p() { return base_.p(); }
  Lineas& LineasEmail() { return p().Parte<EstadoCorreo>().LineasEmail; }

  void Ejecuta(const std::string& sql) { base_.Ejecuta(sql); }
  void Caja(int ncaja, const std::string& descripcion) {
    base_.Ejecuta("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES (?, ?)", {ncaja, descripcion});
  }
  // The print type is a Variant so that a test can store null, which is not the same to the report
  // as a text.
  void Forma(const std::string& codigo, const std::string& descripcion,
             const platform::Variant& tipo, int orden) {
    base_.Ejecuta(
        "INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES (?, ?, ?, ?)",
        {codigo, descripcion, tipo, orden});
  }
  // A sale of the open day (Z 0) unless z says otherwise.
  void Venta(int caja, const std::string& tipo, const platform::Variant& forma, double importe,
             int z = 0) {
    // Sales and collections draw on one counter, so no two documents of a test share a number.
    base_.Ejecuta(
        "INSERT INTO VentasSinZeta (Documento, Tipo, Caja, Z, FormaPago, Importe) VALUES "
        "(?, ?, ?, ?, ?, ?)",
        {"T" + std::to_string(++documentos_), tipo, caja, z, forma, importe});
  }
  void VentaMixta(int caja, const std::string& forma1, double importe1, const std::string& forma2,
                  double importe2) {
    // Stored under the form MIX with the sum as its amount; the report has to split it by the two
    // partial amounts, or neither form would show its share.
    base_.Ejecuta(
        "INSERT INTO VentasSinZeta (Documento, Tipo, Caja, Z, FormaPago, Importe, FormaPago1, "
        "Importe1, FormaPago2, Importe2) VALUES (?, 'T', ?, 0, 'MIX', ?, ?, ?, ?, ?)",
        {"T" + std::to_string(++documentos_), caja, importe1 + importe2, forma1, importe1, forma2,
         importe2});
  }
  // entrada is true for money in and false for money out; null is listed with the money out.
  void Movimiento(int caja, const platform::Variant& entrada, const std::string& tipo,
                  double importe, const std::string& hora, const platform::Variant& responsable,
                  int z = 0) {
    base_.Ejecuta(
        "INSERT INTO MovCaja (NCaja, Z, ENTRADA, TMOVIMI, Importe, Hora, Responsable) VALUES "
        "(?, ?, ?, ?, ?, ?, ?)",
        {caja, z, entrada, tipo, importe, hora, responsable});
  }
  void Cobro(int caja, const std::string& forma, double importe, int z = 0) {
    base_.Ejecuta(
        "INSERT INTO Cobros (NDocumento, Ncaja, Z, FormaCobro, ImporteCobrado) VALUES "
        "(?, ?, ?, ?, ?)",
        {"F" + std::to_string(++documentos_), caja, z, forma, importe});
  }
  // The table number is an integer in DefMesas but text in mesas, hence the conversion for the
  // lines. An empty price list makes a table without lines.
  void Mesa(int nmesa, const std::string& lugar, const platform::Variant& abierta,
            const std::vector<double>& precios) {
    base_.Ejecuta("INSERT INTO DefMesas (nMesa, Codigo, Lugar, MesaAbierta) VALUES (?, ?, ?, ?)",
                  {nmesa, nmesa, lugar, abierta});
    for (double precio : precios) {
      base_.Ejecuta("INSERT INTO mesas (NMESA, Precio) VALUES (?, ?)",
                    {std::to_string(nmesa), precio});
    }
  }
  // iva_incluido belongs to the place, not the table: it decides whether the report adds VAT to
  // the prices of the tables there.
  void Lugar(const std::string& codigo, const platform::Variant& iva_incluido) {
    base_.Ejecuta("INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES (?, ?, ?)",
                  {codigo, "Lugar " + codigo, iva_incluido});
  }
  void Aparcado(const std::string& tabla, double precio) {
    // A table name cannot be bound as a parameter, so it is joined into the text; the price is
    // bound.
    base_.Ejecuta("INSERT INTO " + tabla + " (Aparcado, Precio) VALUES (1, ?)", {precio});
  }

  // The payment forms of the day: cash and card print, the invitation is
  // kept off the report ("N") and so is the form without a print type.
  void FormasDelDia() {
    Forma("CON", "Contado", "S", 1);
    Forma("TAR", "Tarjeta de credito o debito", "", 2);
    Forma("INV", "Invitacion", "N", 3);
    Forma("CRE", "Credito", platform::Variant::Null(), 4);
  }

  BaseMaestros base_;
  // Restarts at zero in each test, because the framework builds a new fixture object for every
  // one.
  int documentos_ = 0;
};

// Covers the full report, with rows that must be left out placed beside those that count. Till 1
// shows cash 10.50 + 5 = 15.50 and card 20 + 7.25 = 27.25, so 42.75; the 3 and the 4 paid with
// forms kept off the report are not in that total either.
TEST_F(EstadoCajaEmailTest, TheDayOfTwoTillsReadsLineByLine) {
  FormasDelDia();
  Caja(1, "Barra");
  Caja(2, "Terraza");
  // Only cash movements and a collection: not shown, movements not listed.
  Caja(3, "Almacen");
  Ejecuta(
      "INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('FON', 'Fondo de caja'), "
      "('PRO', 'Pago a proveedor de bebidas'), ('RET', 'Retirada')");

  // Amounts differ enough that a sale counted by mistake would show in a total.
  Venta(1, "T", "CON", 10.50);
  Venta(1, "T", "TAR", 20);
  VentaMixta(1, "CON", 5, "TAR", 7.25);
  Venta(1, "A", "CON", 100);    // a delivery note does not count
  Venta(1, "T", "CON", 50, 1);  // nor does a day already closed
  Venta(1, "T", "INV", 3);      // counts for nothing, shown nowhere
  Venta(1, "T", "CRE", 4);
  Venta(2, "F", "CON", 1234.5);
  Movimiento(1, true, "FON", 100, "08:00:00", "Ana");
  Movimiento(1, false, "PRO", 25.5, "12:15:30", "Luis");
  Movimiento(2, platform::Variant::Null(), "RET", 40, "13:00:00", platform::Variant::Null());
  Movimiento(1, true, "FON", 999, "07:00:00", "Ana", 1);
  // Collections show as one line of pending cash under the money in: till 2 has 12.50 + 0.25 =
  // 12.75, and the card collection of till 1 gives no line.
  Cobro(1, "TAR", 8);  // not cash: not pending here
  Cobro(2, "CON", 12.5);
  Cobro(2, "CON", 0.25);
  Movimiento(3, true, "FON", 50, "09:00:00", "Eva");
  Cobro(3, "CON", 6);

  Lugar("SAL", true);
  Lugar("TER", false);
  // Just the first two tables count: 15.50 as it stands, and 10 plus 10 % VAT = 11.00. A closed
  // table, a null state, a negative sum and a sum that rounds to zero add nothing.
  Mesa(1, "SAL", true, {10, 5.5});
  Mesa(2, "TER", true, {10});     // 10 % VAT added
  Mesa(3, "SAL", false, {99});    // closed
  Mesa(4, "SAL", true, {3, -5});  // below zero
  Mesa(5, "SAL", platform::Variant::Null(), {7});
  Mesa(6, "SAL", true, {0.004});  // rounds to zero
  Aparcado("Aparcados", 3.2);
  Aparcado("Aparcados", 1.8);
  Aparcado("AparcadosPedidos", 7.35);

  // The second argument is the VAT percentage added to tables in places whose prices do not
  // include it.
  imprimirEmailTodasCajas(p(), 10);

  // Form names are cut to 20 characters and movement names to 18, keeping the amounts aligned.
  // Pending is 26.50 for tables, 5.00 parked and 7.35 in parked orders, 38.85 in all; with the
  // 1,277.25 of both tills this gives 1,316.10.
  const Lineas esperadas = {
      "",
      "martes 15 diciembre 26349 10:30:00",
      kSeparador,
      "     ** Caja Barra **     ",
      "Contado                  15,50",
      "Tarjeta de credito o     27,25",
      kRaya,
      " TOTAL VENTAS            42,75",
      "   ENTRADAS                             ",
      " -Fondo de caja         100,00  8:00:00 Ana",
      "   SALIDAS                             ",
      " -Pago a proveedor d     25,50 12:15:30 Luis",
      kSeparador,
      "     ** Caja Terraza **     ",
      "Contado               1.234,50",
      kRaya,
      " TOTAL VENTAS         1.234,50",
      "   ENTRADAS                             ",
      " -Cobros pendientes      12,75",
      "   SALIDAS                             ",
      " -Retirada               40,00 13:00:00 ",
      "",
      " TOTAL ventas toda  1.277,25",
      " *Parking                  5,00",
      " *Parking pedidos          7,35",
      kRayaPendiente,
      "Total cerrado + ventas pendientes 1.277,25 + 38,85 = 1.316,10",
      kRayaPendiente,
  };
  EXPECT_EQ(LineasEmail(), esperadas);
  EXPECT_EQ(p().Parte<EstadoCorreo>().AsuntoEmail, "Estado  Bar Prueba 15/12/2026 10:30:00");

  // The same lines, after the installation's line, in the mail folder.
  const fs::path fichero = fs::path(base_.prueba().carpeta()) / "correo" /
                           "Estado caja  Bar Prueba 15-12-2026 10_30_00.txt";
  // The computer's line takes the place of the empty entry 0, so the loop starts at 1. Lines end
  // in CR LF, the last one included.
  std::string esperado = "Equipo " + DameNombreOrdenador(p()) + "\r\n";
  for (size_t i = 1; i < esperadas.size(); ++i) esperado += esperadas[i] + "\r\n";
  EXPECT_EQ(LeerTodo(fichero.string()), esperado);
  EXPECT_EQ(base_.Log(), Lineas{});
}

// A second till exists but has no sales, so it is left out and the grand total with it. The open
// table has no lines and must not bring up the pending block with a zero.
TEST_F(EstadoCajaEmailTest, OneTillHasNoGrandTotalAndNothingPendingLeavesNoPendingLines) {
  FormasDelDia();
  Caja(1, "Barra");
  Caja(2, "Terraza");
  Venta(1, "T", "TAR", 20);
  Lugar("SAL", true);
  Mesa(1, "SAL", true, {});  // open without lines

  imprimirEmailTodasCajas(p(), 10);
  EXPECT_EQ(LineasEmail(), (Lineas{"", "martes 15 diciembre 26349 10:30:00", kSeparador,
                                   "     ** Caja Barra **     ", "Tarjeta de credito o     20,00",
                                   kRaya, " TOTAL VENTAS            20,00"}));
}

// The sale makes the till appear although its form is not printed, so the total reads 0,00 with no
// form line above it. The pending table is 10 plus 21 % = 12.10, added to that zero.
TEST_F(EstadoCajaEmailTest, HiddenCashStillShowsItsTillAndOneTillIsTheClosedTotal) {
  Forma("CON", "Contado", "N", 1);
  Caja(1, "Barra");
  Venta(1, "T", "CON", 8);
  Lugar("TER", false);
  Mesa(1, "TER", true, {10});

  imprimirEmailTodasCajas(p(), 21);
  EXPECT_EQ(
      LineasEmail(),
      (Lineas{"", "martes 15 diciembre 26349 10:30:00", kSeparador, "     ** Caja Barra **     ",
              kRaya, " TOTAL VENTAS             0,00", kRayaPendiente,
              "Total cerrado + ventas pendientes 0,00 + 12,10 = 12,10", kRayaPendiente}));
}

// Parked orders alone are enough to open the pending block; without tills the closed part of the
// sum is 0,00.
TEST_F(EstadoCajaEmailTest, NoTillsGiveTheDateAndThePendingLinesOnly) {
  Aparcado("AparcadosPedidos", 2.5);
  // Lines queued before the report are dropped.
  LineasEmail().push_back("antes");
  imprimirEmailTodasCajas(p(), 10);
  EXPECT_EQ(LineasEmail(),
            (Lineas{"", "martes 15 diciembre 26349 10:30:00", " *Parking pedidos          2,50",
                    kRayaPendiente, "Total cerrado + ventas pendientes 0,00 + 2,50 = 2,50",
                    kRayaPendiente}));
}

TEST_F(EstadoCajaEmailTest, AnErrorIsLoggedKeepsTheLinesAndWritesNoFile) {
  FormasDelDia();
  Caja(1, "Barra");
  Venta(1, "T", "CON", 10);
  // The search is case-sensitive and follows the spelling in the report's query. The tills are
  // read before that query, so their lines already exist when it fails.
  base_.FallaSi([](const std::string& sql) { return sql.find("Defmesas") != std::string::npos; });

  imprimirEmailTodasCajas(p(), 10);
  // Entry 0, date, separator, till, cash, rule and total make seven. Asserted first because back()
  // on an empty vector is undefined.
  ASSERT_EQ(LineasEmail().size(), 7u);
  EXPECT_EQ(LineasEmail().back(), " TOTAL VENTAS            10,00");
  // The subject is set before the failure and stays, so a subject alone does not show that the
  // report was completed.
  EXPECT_EQ(p().Parte<EstadoCorreo>().AsuntoEmail, "Estado  Bar Prueba 15/12/2026 10:30:00");
  ASSERT_EQ(base_.Log().size(), 1u);
  // rfind from position 0 can only match at the start, so this checks the prefix and leaves the
  // rest of the error text open.
  EXPECT_EQ(base_.Log()[0].rfind("Error al imprimirEmailTodasCajas ", 0), 0u);
  EXPECT_FALSE(fs::exists(fs::path(base_.prueba().carpeta()) / "correo"));
}

// The first call proves that 2.5 is stored, so the later zero can only come from the failed query.
// A caller cannot tell such a zero from having no parked orders.
TEST_F(EstadoCajaEmailTest, TheParkedOrdersSumAnswersZeroOnAnError) {
  Aparcado("AparcadosPedidos", 2.5);
  EXPECT_DOUBLE_EQ(DameImporteAparcadosPedidos(p()), 2.5);
  base_.FallaSi(
      [](const std::string& sql) { return sql.find("AparcadospEDIDOS") != std::string::npos; });
  EXPECT_DOUBLE_EQ(DameImporteAparcadosPedidos(p()), 0);
}

// Both functions take the same text and compare it with the clock. 22:00-06:00 runs over midnight,
// so 23:30 is inside and 7:00 outside; blanks around the times are ignored. Without a hyphen the
// answer is false for both; with one but no valid times each falls back to its own default, so at
// 4:00 only the blind Z is open.
TEST_F(EstadoCajaEmailTest, TheWindowsFollowTheClockAndTheirDefaults) {
  struct Caso {
    int hora, minuto;
    const char* horario;
    bool envio, zeta;
  };
  const Caso casos[] = {
      {23, 30, "22:00-06:00", true, true},
      {7, 0, "22:00-06:00", false, false},
      {23, 30, " 08:00 - 23:00 ", false, false},
      {12, 0, " 08:00 - 23:00 ", true, true},
      {12, 0, "sin horario", false, false},
      {12, 0, "", false, false},
      // Not times: the report's default 07:00-03:00, the blind Z's 20:00-5:00.
      {12, 0, "tarde-noche", true, false},
      {2, 0, "tarde-noche", true, true},
      {4, 0, "x-y", false, true},
      {6, 0, "x-", false, false},
      {21, 0, "-", true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.horario) + " at " + std::to_string(c.hora) + ":" +
                 std::to_string(c.minuto));
    // The clock is moved for each case and the date stays the same, so only the hour and minute
    // decide.
    base_.prueba().reloj().SetNow(platform::DateTime::FromCivil(2026, 12, 15, c.hora, c.minuto, 0));
    EXPECT_EQ(EstaEnHorarioEnvioCajas(p(), c.horario), c.envio);
    EXPECT_EQ(EstaEnHorarioZetaCiega(p(), c.horario), c.zeta);
  }
}

// Each call appends to what is there, and an empty text still adds an empty line. The accented
// letter goes from UTF-8 in the source to the single byte 0xED in the file, its code in
// Windows-1252, so comparing with the source text would fail.
TEST_F(EstadoCajaEmailTest, ThePendingFileGetsOneLinePerCall) {
  const std::string fichero = base_.prueba().Fichero("EmailPendiente.txt");
  AgregaEmailPendiente(p(), "Primera línea");
  EXPECT_EQ(LeerTodo(fichero), "Primera l\xEDnea\r\n");
  AgregaEmailPendiente(p(), "");
  AgregaEmailPendiente(p(), "----");
  // The earlier line must still be at the front: a call that rewrote the file would leave only the
  // dashes.
  EXPECT_EQ(LeerTodo(fichero), "Primera l\xEDnea\r\n\r\n----\r\n");
}

}  // namespace
