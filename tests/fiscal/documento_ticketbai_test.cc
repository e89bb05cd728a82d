/*
 * Follows a sale from its database rows to the TicketBAI XML left in the signer's input folder.
 * The fixture builds the tables, VAT rates and settings; a test then adds the issuer, sales, lines
 * and chain rows it needs, and the generator reads them into a document, links it to the signed
 * one before it and writes the file. Results are checked against golden files, the schema script,
 * fragments of the XML or the document in memory. Chain rows must be added in the order of issue,
 * because the chain is followed by their identity. The date forms and the XML writer are tested at
 * the end without a database.
 */
#include "fiscal/documento_ticketbai.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/ajustes_instalacion.h"
#include "core/dinero.h"
#include "core/encriptado.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/tipos_iva.h"
#include "platform/error.h"
#include "platform/settings_store.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"

namespace {

// The build supplies this directory, which holds the schema script under esquema and the golden
// files under dorados.
const std::string kDirPruebas = ZOV_DIR_PRUEBAS_FISCAL;
// The fixture saves this key in the settings and Ajustes encrypts the issuer's data with it. The
// two uses must agree, or the program could not read back the tax id and trade name.
const std::string kClave = "K3y9Q7zW1m";

// What the schema check said: its exit status and its messages.
struct Validacion {
  // Stays at -1 when the script could not be started or did not end by itself; 0 means that the
  // schema takes the document.
  int estado = -1;
  std::string salida;
};

// The document checked with the repository's copy of the schema's script.
Validacion Valida(const std::string& fichero) {
  Validacion v;
  // The quotes keep a path with blanks in one piece for the shell. 2>&1 is needed because popen
  // hands over standard output only, and error messages would otherwise be missing from a failed
  // test.
  const std::string orden = "'" + kDirPruebas + "/esquema/valida' '" + fichero + "' 2>&1";
  // Owned with pclose as its deleter, so the pipe is closed even if adding to the text throws.
  std::unique_ptr<FILE, int (*)(FILE*)> salida(popen(orden.c_str(), "r"), pclose);
  if (!salida) return v;
  // A line longer than 511 characters arrives in several pieces, which are simply joined again.
  std::array<char, 512> trozo;
  while (fgets(trozo.data(), trozo.size(), salida.get())) v.salida += trozo.data();
  // release() gives up ownership first, so the pipe is closed once and its status is kept. This
  // comes after reading to the end, since closing earlier could cut the script off in the middle
  // of its output.
  const int estado = pclose(salida.release());
  // pclose returns a wait status, not the exit code: on Linux an exit with 1 arrives as 256. A
  // script ended by a signal has no exit code and counts as -1.
  v.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return v;
}

// GoogleTest makes a new object for each test, so the set-up in the constructor is repeated and no
// test depends on what another one stored.
class DocumentoTicketBaiTest : public ::testing::Test {
 protected:
  // The three certification tables are created here, after the installation and before any helper
  // inserts into them.
  DocumentoTicketBaiTest() {
    CreaInstalacionPrueba(prueba_);
    Ejecuta(
        "CREATE TABLE FCertificada (id INT NOT NULL IDENTITY PRIMARY KEY, Activo bit, "
        "TipoCertificado varchar(50), Territorio varchar(50), FechaAlta date, NombreComercial "
        "varchar(max), Cif varchar(max))");
    Ejecuta(
        "CREATE TABLE [dbo].[FCertificadaConcatena] ([Id] int IDENTITY(1, 1) NOT NULL PRIMARY KEY, "
        "[Caja] nvarchar(2) NULL, [Documento] nvarchar(15) NULL, [Serie] nvarchar(1) NULL, "
        "[Fecha] nvarchar(10) NULL, [SignatureValue] nvarchar(MAX) NULL, [QuienBloquea] "
        "nvarchar(max), [Bloqueado] int NULL, [Expedicion] nvarchar(19) NULL, [Rechazo] "
        "nvarchar(max) NULL)");
    Ejecuta(
        "CREATE TABLE [dbo].[FCertificadaDocumento] ([Id] int IDENTITY(1, 1) NOT NULL PRIMARY "
        "KEY, [Doc] nvarchar(20) NOT NULL, [DocumentoXml] nvarchar(MAX) NULL, [Firma] "
        "nvarchar(MAX) NULL, [Huella] nvarchar(MAX) NULL, [Url] nvarchar(MAX) NULL)");
    // The rates must be in the table before CargaTiposIva copies them to memory. They end up at
    // positions 1 to 3, so 10 % is entry 2, as the first test expects. Rates such as 5 or 7 are
    // left out on purpose for the tests of a rate without a row.
    for (double tipo : {4.0, 10.0, 21.0}) {
      Ejecuta("INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (?, ?, 0)",
              {tipo, "IVA"});
    }
    CargaTiposIva(p());
    p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "ClaveCertificacion", kClave);
    auto& fc = p().Parte<EstadoFacturacionCertificada>();
    fc.FacturacionCertificada = true;
    // The setting is written with a backslash, as a Windows path, and Entrada() names the same
    // folder with a slash for the file checks here. Changing one means changing the other.
    fc.CarpetaEntradaFirmador = prueba_.carpeta() + "\\entrada";
    std::filesystem::create_directory(Entrada());
  }

  Programa& p() { return prueba_.p(); }
  std::string Entrada() const { return prueba_.carpeta() + "/entrada"; }
  // The generator names its file after the document id, and the tests look for it here.
  std::string Fichero(const std::string& id) const { return Entrada() + "/" + id + ".xml"; }
  void Ejecuta(const std::string& sql, const std::vector<platform::Variant>& valores = {}) {
    DE(p()).Connection1().Execute(sql, valores);
  }
  // Adds the active TicketBAI row with the issuer. The tax id and trade name are stored encrypted,
  // and the & in the name makes each golden file show that it is escaped.
  void Ajustes(const std::string& territorio) {
    Ejecuta(
        "INSERT INTO FCertificada (Activo, TipoCertificado, Territorio, Cif, NombreComercial) "
        "VALUES (1, 'TBAI', ?, ?, ?)",
        {territorio, EncriptaTexto("B95123456", kClave), EncriptaTexto("Bar Zazpi & Cia", kClave)});
  }
  // Type, series and number are cut out of the id, so they cannot disagree with it:
  // "TA0000000000009" gives T, A and 9. iva is an amount of VAT, not a rate; 0 goes with lines
  // whose prices include VAT, and another value with lines that leave it out. Customer "0" means
  // none.
  void Venta(const std::string& id, double iva, double importe, const std::string& cliente = "0",
             const std::string& fecha = "2026-12-15", const std::string& hora = "10:30:00") {
    Ejecuta(
        "INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Fecha, Hora, Cliente, IVA, "
        "Importe) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id, id.substr(0, 1), id.substr(1, 1), std::stoi(id.substr(2)), fecha, hora, cliente, iva,
         importe});
  }
  // The line's amount is worked out here, as 2 x 1.5 = 3, and is not rounded. iva is the rate in
  // this helper, unlike in Venta.
  void Linea(const std::string& id, const std::string& descripcion, double cantidad,
             double punitario, double iva) {
    Ejecuta(
        "INSERT INTO LineasVentasSinZeta (Documento, DESCRIPCION, Cantidad, PUnitario, "
        "IvaArticulo, Numerico) VALUES (?, ?, ?, ?, ?, ?)",
        {id, descripcion, cantidad, punitario, iva, cantidad * punitario});
  }
  // Adds the document's row at the end of the chain, already locked. An empty firma is a document
  // still to be signed. Expedicion is left NULL, and a test that needs the instant of issue fills
  // it in afterwards.
  void Cadena(const std::string& id, const std::string& firma, const std::string& fecha) {
    Ejecuta(
        "INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue, "
        "Bloqueado, QuienBloquea) VALUES ('1', ?, ?, ?, ?, 1, 'yo')",
        {id, id.substr(1, 1), fecha, firma});
  }
  std::vector<std::string> DocumentosCadena() {
    platform::Recordset rs =
        DE(p()).Connection1().Execute("SELECT Documento FROM FCertificadaConcatena ORDER BY Id");
    std::vector<std::string> documentos;
    for (; !rs.Eof(); rs.MoveNext()) documentos.push_back(rs["Documento"].AsText());
    return documentos;
  }
  // The document written for `id` is the golden one of that name, and the
  // schema takes it. ZOV_ESCRIBE_DORADOS=1 writes the goldens afresh.
  void ComoElDorado(const std::string& id, const std::string& dorado) {
    // The environment variable only has to be set, whatever its value. The golden file is then
    // replaced before it is read, so the comparison passes by itself and the new file has to be
    // read by eye; the schema check still counts.
    const std::string bytes = LeerTodo(Fichero(id));
    const std::string ruta = kDirPruebas + "/dorados/" + dorado + ".xml";
    if (std::getenv("ZOV_ESCRIBE_DORADOS")) EscribirTodo(ruta, bytes);
    EXPECT_EQ(bytes, LeerTodo(ruta)) << dorado;
    // The document is written as one line, without any line feed.
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    const Validacion v = Valida(Fichero(id));
    EXPECT_EQ(v.estado, 0) << v.salida;
  }

  // Owns the test program that p() hands out.
  ProgramaPrueba prueba_;
};

TEST_F(DocumentoTicketBaiTest, AFirstTicketCarriesOnlyTheSoftwareBlock) {
  Ajustes("Gipuzkoa");
  // The header's total is that of the lines: 2 x 1.50 + 12.50 + 1.21 = 16.71. The descriptions
  // carry &, angle brackets and quotes to show their escaping in the golden file.
  Venta("TA0000000000001", 0, 16.71);
  Linea("TA0000000000001", "Cafe & <leche>", 2, 1.5, 10);
  Linea("TA0000000000001", "Menu del dia", 1, 12.5, 10);
  Linea("TA0000000000001", "Agua \"fria\"", 1, 1.21, 21);
  // Its own row is the only one in the chain and has no signature yet, so there is no earlier
  // document to name.
  Cadena("TA0000000000001", "", "15-12-2026");
  GeneraXmlTicketBai(p(), "TA0000000000001");
  ComoElDorado("TA0000000000001", "primero");
  // The document's lines and breakdown stay for the printing that follows.
  EXPECT_EQ(p().Parte<DocumentoImpresion>().LineasImpresion.size(), 4u);
  // Position 0 of the printing lines holds no line, hence 4 above for three lines. Entry 2 is the
  // 10 % rate, which gathers 3.00 + 12.50 = 15.50.
  EXPECT_DOUBLE_EQ(p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria[2].Total, 15.5);
}

TEST_F(DocumentoTicketBaiTest, TheSecondIsChainedToTheSignedOneBeforeWhichStaysUntilItIsSigned) {
  Ajustes("Gipuzkoa");
  Venta("TA0000000000007", 0, 5, "0", "2026-12-14", "23:59:00");
  Venta("TA0000000000008", 0, 5, "0", "2026-12-14", "23:59:30");
  // The hour is given as "0:05" so that the golden file also covers a time without its leading
  // zero or seconds.
  Venta("TA0000000000009", 0, 3, "0", "2026-12-15", "0:05");
  Linea("TA0000000000009", "Cana", 2, 1.5, 10);
  Cadena("TA0000000000007", std::string(120, 'S'), "14-12-2026");
  // Thirty pieces of 8 or 9 characters make 260, far above the 100 the document may carry. The
  // running number makes each piece differ, so a cut at the wrong place would show.
  std::string firma;
  for (int i = 0; i < 30; ++i) firma += "Zm9yZ2U" + std::to_string(i);
  Cadena("TA0000000000008", firma, "15-12-2026");  // registered after midnight
  Cadena("TA0000000000009", "", "15-12-2026");
  GeneraXmlTicketBai(p(), "TA0000000000009");
  ComoElDorado("TA0000000000009", "encadenado");
  const std::string bytes = LeerTodo(Fichero("TA0000000000009"));
  EXPECT_NE(bytes.find("<SignatureValueFirmaFacturaAnterior>" + firma.substr(0, 100) + "</"),
            std::string::npos);
  // The chain row of the previous document says the 15th and its sale says the 14th. With
  // Expedicion empty, the sale's date is the one declared.
  EXPECT_NE(bytes.find("<FechaExpedicionFacturaAnterior>14-12-2026<"), std::string::npos);
  // Writing document 9 removes row 7, which nothing needs any more. Row 8 stays: until 9 is
  // signed, its signature is still what 9 has to be chained to.
  EXPECT_EQ(DocumentosCadena(), (std::vector<std::string>{"TA0000000000008", "TA0000000000009"}));
}

TEST_F(DocumentoTicketBaiTest, AnInvoiceToAForeignResidentNamesHimByHisNieAndItsLinesAddUp) {
  Ajustes("Gipuzkoa");
  // The NIE is stored in lower case and the address is NULL, so the golden file shows how each of
  // them is declared.
  Ejecuta(
      "INSERT INTO Clientes (CodInterno, Nombre, Dni, CodigoPostal, Direccion) VALUES "
      "('12', 'Hans & Sons <GmbH>', 'y1234567x', '20001', NULL)");
  // VAT is added on top here: the lines make 0.10 at 10 % and 10.00 at 21 %, with VAT of 0.01 and
  // 2.10, so 10.10 + 2.11 = 12.21. Each 0.05 line alone would give half a cent, which is why the
  // detail lines need care to add up to the total.
  Venta("FA0000000000003", 2.11, 12.21, "12");
  Linea("FA0000000000003", "Tapa A", 1, 0.05, 10);
  Linea("FA0000000000003", "Tapa B", 1, 0.05, 10);
  Linea("FA0000000000003", "Vino", 2, 5, 21);
  GeneraXmlTicketBai(p(), "FA0000000000003");
  ComoElDorado("FA0000000000003", "nie");
}

// A sale recorded as the till records it (its lines' amounts after the
// discount, its total the breakdown's) is declared with the same base and
// VAT of each rate to the cent, a line at a rate without a row included.
TEST_F(DocumentoTicketBaiTest, TheDeclaredBreakdownIsTheRecordedSalesToTheCent) {
  Ajustes("Gipuzkoa");
  // Prices before the discount, VAT included.
  struct Original {
    const char* descripcion;
    double precio, iva;
  };
  // The 5 % line has no row in TiposIva. The two lines at 10 % add up to 8.90, and 15 % off leaves
  // 7.565, which is no whole number of cents, so both the rounding and its sharing between lines
  // are put to the test.
  const Original originales[] = {
      {"Ensalada", 8.55, 10}, {"Caldo", 3.05, 5}, {"Vino", 12.15, 21}, {"Pan", 0.35, 10}};
  const double descuento = 15;
  // The order's lines start at position 1, so entry 0 is a filler. importes has no such filler,
  // which lets position i below mean the same line in recordadas and in originales.
  std::vector<LineaPedido> lineas(1);
  std::vector<Centimos> importes;
  for (const Original& o : originales) {
    LineaPedido l;
    l.Precio = o.precio;
    l.IvaArticulo = o.iva;
    lineas.push_back(l);
    importes.push_back(ACentimos(o.precio));
  }
  // The record: the breakdown of the sale, its lines as it shares them.
  std::vector<TotalesIva> registro = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
  // The breakdown is worked out on a copy of the rates in memory. The program's own table stays as
  // loaded for the reading that follows, which therefore has to reach the same figures by itself.
  TotalesIva totales;
  CalculaDesgloseIva(registro, totales, lineas, descuento, false, true);
  totales = SumaTotalesIva(registro, false);
  const std::vector<Centimos> recordadas = LineasConDescuento(importes, descuento);
  // The total recorded is the breakdown's, and the header's VAT is 0 because the prices include
  // it.
  Venta("TA0000000000005", 0, totales.Total);
  for (size_t i = 0; i < recordadas.size(); ++i) {
    Linea("TA0000000000005", originales[i].descripcion, 1, AEuros(recordadas[i]),
          originales[i].iva);
  }

  const DocumentoTicketBai d = LeeDocumentoTicketBai(p(), "TA0000000000005");
  Centimos base = 0;
  Centimos cuota = 0;
  for (const DetalleIvaTicketBai& iva : d.DesgloseIva) {
    SCOPED_TRACE(iva.TipoImpositivo);
    // Position 0 of the table is no rate, so the search starts after it. The 5 % entry is found
    // because the calculation above added it to the copy.
    const auto fila = std::find_if(registro.begin() + 1, registro.end(), [&](const TotalesIva& t) {
      return t.CodigoIva == iva.TipoImpositivo;
    });
    // ASSERT, because the lines below read through fila and must not do so when the rate was not
    // found.
    ASSERT_NE(fila, registro.end());
    EXPECT_EQ(iva.BaseImponible, fila->Base);
    EXPECT_EQ(iva.CuotaImpuesto, fila->Cuota);
    base += ACentimos(iva.BaseImponible);
    cuota += ACentimos(iva.CuotaImpuesto);
  }
  // Four lines at three rates: the two at 10 % share one entry.
  EXPECT_EQ(d.DesgloseIva.size(), 3u);
  EXPECT_TRUE(std::any_of(d.DesgloseIva.begin(), d.DesgloseIva.end(),
                          [](const DetalleIvaTicketBai& iva) { return iva.TipoImpositivo == 5; }));
  EXPECT_EQ(base, ACentimos(totales.Base));
  EXPECT_EQ(cuota, ACentimos(totales.Cuota));
  EXPECT_EQ(base + cuota, ACentimos(d.ImporteTotalFactura));
  Centimos detalles = 0;
  // The total is reached twice, through base plus VAT above and through the detail lines here;
  // both must give the same cents.
  for (const DetalleTicketBai& l : d.Detalles) detalles += ACentimos(l.ImporteTotal);
  EXPECT_EQ(detalles, ACentimos(d.ImporteTotalFactura));
}

// What the record holds is declared: a voucher line alone at its rate, a
// cancelling document, and shares of a table split without VAT whose
// recorded VAT is a cent above or below the rule on their own lines, over
// one rate and two. The breakdown's bases add up to the lines, its VAT to
// the header's, each rate's as given, and the detail lines to the total.
TEST_F(DocumentoTicketBaiTest, TheDeclaredBreakdownIsTheHeadersRecordedVat) {
  Ajustes("Gipuzkoa");
  // Amount and VAT rate of one line. The amount is without VAT when the case's header has VAT, and
  // with VAT when the header has 0.
  struct LineaCaso {
    double importe, tipo;
  };
  // importe and iva are the header's total and VAT. cuotas is the VAT expected for each rate, in
  // any order.
  struct Caso {
    const char* nombre;
    const char* id;
    double importe, iva;
    std::vector<LineaCaso> lineas;
    std::vector<std::pair<double, double>> cuotas;  // rate, VAT
  };
  // The first case has prices with VAT: 20.81 at 10 % holds 1.89. In the others the header
  // decides: 6.33 at 10 % gives 0.63 by rule, yet 0.64 or 0.62 is recorded and must be declared.
  // With two rates the rule gives 0.30 and 0.84, 1.14 together; the header's 1.15 or 1.13 moves
  // the cent at 21 %, to 0.85 or 0.83, and leaves 10 % alone.
  const Caso casos[] = {
      {"a voucher line alone at its rate",
       "TA0000000000011",
       19.64,
       0,
       {{20.81, 10}, {-1.17, 4}},
       {{10, 1.89}, {4, -0.04}}},
      {"a cancelling document without VAT",
       "FA0000000000012",
       -11.01,
       -1.01,
       {{-5.55, 10}, {-4.45, 10}},
       {{10, -1.01}}},
      {"a part a cent above, one rate", "TA0000000000013", 6.97, 0.64, {{6.33, 10}}, {{10, 0.64}}},
      {"a part a cent below, one rate", "TA0000000000014", 6.95, 0.62, {{6.33, 10}}, {{10, 0.62}}},
      {"a part a cent above, two rates",
       "FA0000000000015",
       8.15,
       1.15,
       {{1.5, 10}, {1.5, 10}, {4, 21}},
       {{10, 0.30}, {21, 0.85}}},
      {"a part a cent below, two rates",
       "FA0000000000016",
       8.13,
       1.13,
       {{3, 10}, {4, 21}},
       {{10, 0.30}, {21, 0.83}}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    Venta(k.id, k.iva, k.importe);
    Centimos lineas = 0;
    for (const LineaCaso& l : k.lineas) {
      Linea(k.id, "Linea", 1, l.importe, l.tipo);
      lineas += ACentimos(l.importe);
    }
    const DocumentoTicketBai d = LeeDocumentoTicketBai(p(), k.id);
    // The sizes are compared first: the loop below looks up what was declared, and would not
    // notice an expected rate that is missing.
    ASSERT_EQ(d.DesgloseIva.size(), k.cuotas.size());
    Centimos base = 0;
    Centimos cuota = 0;
    for (const DetalleIvaTicketBai& iva : d.DesgloseIva) {
      base += ACentimos(iva.BaseImponible);
      cuota += ACentimos(iva.CuotaImpuesto);
      const auto esperada = std::find_if(
          k.cuotas.begin(), k.cuotas.end(),
          [&](const std::pair<double, double>& c) { return c.first == iva.TipoImpositivo; });
      // Stops here when a rate was not expected, since esperada is read in the next check.
      ASSERT_NE(esperada, k.cuotas.end()) << iva.TipoImpositivo;
      EXPECT_EQ(ACentimos(iva.CuotaImpuesto), ACentimos(esperada->second)) << iva.TipoImpositivo;
    }
    // Only a header with VAT has lines without it, so only then are the lines the base. In the
    // first case they already make the total: 20.81 - 1.17 = 19.64.
    if (k.iva != 0) {
      EXPECT_EQ(base, lineas);
      EXPECT_EQ(cuota, ACentimos(k.iva));
    }
    EXPECT_EQ(base + cuota, ACentimos(k.importe));
    EXPECT_EQ(ACentimos(d.ImporteTotalFactura), ACentimos(k.importe));
    Centimos detalles = 0;
    for (const DetalleTicketBai& l : d.Detalles) detalles += ACentimos(l.ImporteTotal);
    // The detail lines must reach the total to the cent too, so a cent moved in the VAT also has
    // to be carried by one of them.
    EXPECT_EQ(detalles, ACentimos(k.importe));
  }
}

TEST_F(DocumentoTicketBaiTest, TestModeTakesTheTerritorysTestLicence) {
  Ajustes("Bizkaia");
  // Has to be set before the document is generated, since the licence is chosen while it is read.
  p().Parte<EstadoFacturacionCertificada>().ModoPruebasTicketBai = true;
  Ejecuta(
      "INSERT INTO Clientes (CodInterno, Nombre, Dni, CodigoPostal, Direccion) VALUES "
      "('5', 'Ane', '12345678Z', '48001', 'Kalea 1')");
  // The total is 3 x 4 - 3 = 9. The return line makes a negative detail, and the last line has
  // amount 0 at 7 %, a rate without a row in TiposIva.
  Venta("TB0000000000004", 0, 9, "5");
  Linea("TB0000000000004", "Pintxo", 3, 4, 10);
  Linea("TB0000000000004", "Devolucion", 1, -3, 10);
  Linea("TB0000000000004", "Sin tipo", 1, 0, 7);
  GeneraXmlTicketBai(p(), "TB0000000000004");
  ComoElDorado("TB0000000000004", "pruebas");
}

TEST_F(DocumentoTicketBaiTest, TheLicenceFollowsTestModeAndTerritory) {
  // Each licence gets a different text, so a wrong choice shows which one was taken.
  AjustesSoftwareTicketBai a;
  a.LicenciaPruebasBizkaia = "pb";
  a.LicenciaPruebasAraba = "pa";
  a.LicenciaPruebasGipuzkoa = "pg";
  a.LicenciaBizkaia = "b";
  a.LicenciaGipuzkoa = "g";
  struct Caso {
    bool pruebas;
    const char* territorio;
    const char* licencia;
  };
  // In test mode each of the three territories has its own licence. Outside it only Bizkaia does,
  // whatever the case of its letters; Alava and an empty territory take Gipuzkoa's.
  const Caso casos[] = {{true, "Bizkaia", "pb"}, {true, "Alava", "pa"}, {true, "Gipuzkoa", "pg"},
                        {false, "BIZKAIA", "b"}, {false, "Alava", "g"}, {false, "", "g"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.territorio);
    EXPECT_EQ(LicenciaTicketBai(a, c.pruebas, c.territorio), c.licencia);
  }
  // A licence saved in the installation's settings is the one used, which is shown by reading it
  // back through the program's own function.
  p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "LicenciaTbaiGipuzkoa", "TBAIGI01");
  EXPECT_EQ(AjustesSoftwareTicketBaiDe(p()).LicenciaGipuzkoa, "TBAIGI01");
}

TEST_F(DocumentoTicketBaiTest, NothingIsWrittenOffForDeliveryNotesOrTwice) {
  Ajustes("Gipuzkoa");
  Venta("TA0000000000001", 0, 1);
  Linea("TA0000000000001", "Cafe", 1, 1, 10);
  Venta("AA0000000000001", 0, 1);
  // The second letter pair starts with A, a delivery note: the call returns without an error and
  // without a file, even with certified invoicing on.
  GeneraXmlTicketBai(p(), "AA0000000000001");
  EXPECT_FALSE(std::filesystem::exists(Fichero("AA0000000000001")));
  p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = false;
  // The same sale is tried with certified invoicing off and then on, so the missing file is due to
  // the switch and not to the sale.
  GeneraXmlTicketBai(p(), "TA0000000000001");
  EXPECT_FALSE(std::filesystem::exists(Fichero("TA0000000000001")));
  p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = true;
  GeneraXmlTicketBai(p(), "TA0000000000001");
  EXPECT_TRUE(std::filesystem::exists(Fichero("TA0000000000001")));
  // The file is given another content first. If the second call wrote the document again, this
  // text would be gone.
  EscribirTodo(Fichero("TA0000000000001"), "del firmador");
  GeneraXmlTicketBai(p(), "TA0000000000001");
  EXPECT_EQ(LeerTodo(Fichero("TA0000000000001")), "del firmador");
  const std::vector<std::string> log = prueba_.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Xml ya generado TA0000000000001");
  // Exactly one entry: the calls before, which wrote the file or had nothing to do, must not
  // report it as already generated.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Xml ya generado TA0000000000001"), 1);
}

TEST_F(DocumentoTicketBaiTest, ADocumentTheSignerHasARowForIsNeverWrittenAgain) {
  Ajustes("Gipuzkoa");
  Venta("TA0000000000001", 0, 1);
  Linea("TA0000000000001", "Cafe", 1, 1, 10);
  Cadena("TA0000000000001", "", "15-12-2026");
  // The signer's row alone proves that the document was signed. The chain row still has an empty
  // signature and the input folder is empty, so neither of those would stop a second writing.
  Ejecuta(
      "INSERT INTO FCertificadaDocumento (Doc, Firma, Huella) VALUES (?, 'QUJDREVGR0hJSktM', "
      "'TBAI-1')",
      {"TA0000000000001"});
  GeneraXmlTicketBai(p(), "TA0000000000001");
  EXPECT_TRUE(std::filesystem::is_empty(Entrada()));
  const std::vector<std::string> log = prueba_.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Documento ya firmado TA0000000000001");
  // Another document of the series is written as ever.
  Venta("TA0000000000002", 0, 1);
  // This one has no chain row of its own, and the only row in the series has no signature to chain
  // to, so it is written without a predecessor.
  Linea("TA0000000000002", "Cafe", 1, 1, 10);
  GeneraXmlTicketBai(p(), "TA0000000000002");
  EXPECT_TRUE(std::filesystem::exists(Fichero("TA0000000000002")));
}

// Tickets and invoices are numbered apart within one series and chained
// together: each declares its type letter with the series, and names its
// predecessor by the predecessor's own declared series and number.
TEST_F(DocumentoTicketBaiTest, TicketsAndInvoicesOfOneNumberAreDeclaredApartAndChainedByTheirOwn) {
  Ajustes("Gipuzkoa");
  // One document with the series and number it must declare, and the same for the signed document
  // before it.
  struct Caso {
    const char* id;
    const char* anterior;  // the signed row before it, "" for none
    const char* serie;
    const char* numero;
    const char* serie_anterior;
    const char* numero_anterior;
  };
  // The type letter joins the series and the zeros of the number are dropped: "FA0000000000010" is
  // declared as FA and 10. The second case has the same number as its predecessor and differs from
  // it only in the type letter.
  const Caso casos[] = {
      {"TA0000000000002", "", "TA", "2", "", ""},
      {"FA0000000000002", "TA0000000000002", "FA", "2", "TA", "2"},
      {"TA0000000000003", "FA0000000000002", "TA", "3", "FA", "2"},
      {"FA0000000000010", "FA0000000000009", "FA", "10", "FA", "9"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    // Sales, lines and chain are emptied before each case, so the only possible predecessor is the
    // one the case names.
    for (const char* tabla : {"FCertificadaConcatena", "VentasSinZeta", "LineasVentasSinZeta"}) {
      Ejecuta(std::string("DELETE FROM ") + tabla);
    }
    const std::string anterior = c.anterior;
    if (!anterior.empty()) {
      Venta(anterior, 0, 1);
      Cadena(anterior, std::string(120, 'S'), "15-12-2026");
    }
    Venta(c.id, c.id[0] == 'F' ? 0.09 : 0, 1);
    Linea(c.id, "Cafe", 1, 1, 10);
    Cadena(c.id, "", "15-12-2026");
    GeneraXmlTicketBai(p(), c.id);
    const std::string bytes = LeerTodo(Fichero(c.id));
    EXPECT_NE(bytes.find(std::string("<SerieFactura>") + c.serie + "</SerieFactura><NumFactura>" +
                         c.numero + "</NumFactura>"),
              std::string::npos)
        << bytes;
    // Without a predecessor the whole chaining element is left out, not written empty.
    if (anterior.empty()) {
      EXPECT_EQ(bytes.find("EncadenamientoFacturaAnterior"), std::string::npos) << bytes;
    } else {
      EXPECT_NE(bytes.find(std::string("<SerieFacturaAnterior>") + c.serie_anterior +
                           "</SerieFacturaAnterior><NumFacturaAnterior>" + c.numero_anterior +
                           "</NumFacturaAnterior>"),
                std::string::npos)
          << bytes;
    }
    const Validacion v = Valida(Fichero(c.id));
    EXPECT_EQ(v.estado, 0) << v.salida;
  }
}

// A ticket whose header holds its table's opening (yesterday 23:50) is
// declared with the instant its chain row kept, to the second; the next
// one names it by that date too.
TEST_F(DocumentoTicketBaiTest, TheIssueInstantIsDeclaredNotTheTablesOpening) {
  Ajustes("Gipuzkoa");
  Venta("TA0000000000001", 0, 1.5, "0", "2026-12-14", "23:50:00");
  Linea("TA0000000000001", "Cafe", 1, 1.5, 10);
  Cadena("TA0000000000001", "", "15-12-2026");
  // The instant of issue is 10:31:07 on the 15th while the sale's header keeps 23:50 on the 14th.
  // There is only one row in the chain, so no WHERE is needed yet.
  Ejecuta("UPDATE FCertificadaConcatena SET Expedicion = '2026-12-15 10:31:07'");
  GeneraXmlTicketBai(p(), "TA0000000000001");
  const std::string primero = LeerTodo(Fichero("TA0000000000001"));
  EXPECT_NE(primero.find("<FechaExpedicionFactura>15-12-2026</FechaExpedicionFactura>"
                         "<HoraExpedicionFactura>10:31:07</HoraExpedicionFactura>"),
            std::string::npos)
      << primero;
  // The first ticket is signed before the second one enters the chain; without a signature on it
  // the second could not be written.
  Ejecuta("UPDATE FCertificadaConcatena SET SignatureValue = 'QUJDREVGR0hJSktM'");
  Venta("TA0000000000002", 0, 1.5, "0", "2026-12-14", "23:50:00");
  Linea("TA0000000000002", "Cafe", 1, 1.5, 10);
  Cadena("TA0000000000002", "", "15-12-2026");
  Ejecuta(
      "UPDATE FCertificadaConcatena SET Expedicion = '2026-12-15 10:31:09' WHERE Documento = "
      "'TA0000000000002'");
  GeneraXmlTicketBai(p(), "TA0000000000002");
  const std::string segundo = LeerTodo(Fichero("TA0000000000002"));
  EXPECT_NE(segundo.find("<HoraExpedicionFactura>10:31:09<"), std::string::npos) << segundo;
  // The date named for the previous ticket comes from its Expedicion, the 15th, and not from its
  // header, the 14th. Both documents therefore give the same date for it.
  EXPECT_NE(segundo.find("<FechaExpedicionFacturaAnterior>15-12-2026<"), std::string::npos)
      << segundo;
  EXPECT_EQ(Valida(Fichero("TA0000000000002")).estado, 0);
}

// A cancelling document (its DocumentoAnula names the sale it undoes) is
// the rectifying invoice of that sale, by difference, naming it by its
// declared series, number and date; R5 for a ticket, R1 for an invoice.
TEST_F(DocumentoTicketBaiTest, ACancellingDocumentIsARectifyingInvoiceNamingItsOriginal) {
  Ajustes("Gipuzkoa");
  Ejecuta(
      "INSERT INTO Clientes (CodInterno, Nombre, Dni, CodigoPostal, Direccion) VALUES "
      "('12', 'Ana', '12345678Z', '20001', 'Calle')");
  // A pair of sale and cancelling document for each type, with the rectifying code and the
  // declared series expected. Only the invoice needs a customer.
  const struct {
    const char* original;
    const char* anulacion;
    const char* cliente;
    const char* codigo;
    const char* serie;
  } casos[] = {{"TA0000000000001", "TA0000000000002", "0", "R5", "TA"},
               {"FA0000000000001", "FA0000000000002", "12", "R1", "FA"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.anulacion);
    // The original as the signer declared it, the day before its sale's
    // header says.
    Venta(c.original, 0, 1.5, c.cliente, "2026-12-14", "23:50:00");
    // The stored XML says the 15th and the sale's header the 14th. The rectifying document must
    // repeat the date that was declared, so it has to be read from this XML.
    Ejecuta(
        "INSERT INTO FCertificadaDocumento (Doc, DocumentoXml, Firma) VALUES (?, "
        "'<T:TicketBai><FechaExpedicionFactura>15-12-2026</FechaExpedicionFactura></T:TicketBai>', "
        "'QUJDREVGR0hJSktM')",
        {c.original});
    Venta(c.anulacion, 0, -1.5, c.cliente, "2026-12-15", "10:40:00");
    // The link to the original is set afterwards because Venta does not fill DocumentoAnula.
    Ejecuta("UPDATE VentasSinZeta SET DocumentoAnula = ? WHERE Documento = ?",
            {c.original, c.anulacion});
    Linea(c.anulacion, "Cafe", -1, 1.5, 10);
    Cadena(c.anulacion, "", "15-12-2026");
    GeneraXmlTicketBai(p(), c.anulacion);
    const std::string xml = LeerTodo(Fichero(c.anulacion));
    // The fragment runs up to the end of the header element, so it fixes the order of the
    // rectifying blocks as well as their values. NumFactura is 1 because both originals end in
    // 0001.
    EXPECT_NE(xml.find(std::string("<FacturaRectificativa><Codigo>") + c.codigo +
                       "</Codigo><Tipo>I</Tipo></FacturaRectificativa>"
                       "<FacturasRectificadasSustituidas><IDFacturaRectificadaSustituida>"
                       "<SerieFactura>" +
                       c.serie +
                       "</SerieFactura><NumFactura>1</NumFactura><FechaExpedicionFactura>"
                       "15-12-2026</FechaExpedicionFactura></IDFacturaRectificadaSustituida>"
                       "</FacturasRectificadasSustituidas></CabeceraFactura>"),
              std::string::npos)
        << xml;
    const Validacion v = Valida(Fichero(c.anulacion));
    EXPECT_EQ(v.estado, 0) << v.salida;
    // Signs the cancelling document, so that the next one in the loop finds a predecessor it can
    // be chained to.
    Ejecuta("UPDATE FCertificadaConcatena SET SignatureValue = 'QUJDREVGR0hJSktM'");
  }
  // A sale that cancels nothing is no rectifying invoice.
  Venta("TA0000000000003", 0, 1.5);
  Linea("TA0000000000003", "Cafe", 1, 1.5, 10);
  // A stored '0' means that nothing is cancelled, like customer "0" in a sale.
  Ejecuta("UPDATE VentasSinZeta SET DocumentoAnula = '0' WHERE Documento = 'TA0000000000003'");
  GeneraXmlTicketBai(p(), "TA0000000000003");
  EXPECT_EQ(LeerTodo(Fichero("TA0000000000003")).find("Rectifica"), std::string::npos);
}

TEST_F(DocumentoTicketBaiTest, APredecessorNotYetSignedStopsTheDocumentSoTheChainNeverForks) {
  Ajustes("Gipuzkoa");
  Venta("TA0000000000001", 0, 1);
  Venta("TA0000000000002", 0, 1);
  Linea("TA0000000000002", "Cafe", 1, 1, 10);
  // The earlier document is in the chain without a signature, so the second has nothing to carry
  // from it.
  Cadena("TA0000000000001", "", "15-12-2026");
  Cadena("TA0000000000002", "", "15-12-2026");
  // The message names the document that is waited for. FAIL leaves the test at once when no error
  // is raised.
  try {
    GeneraXmlTicketBai(p(), "TA0000000000002");
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kApplicationDefined);
    EXPECT_EQ(e.description(), "Documento anterior TA0000000000001 sin firmar");
  }
  EXPECT_FALSE(std::filesystem::exists(Fichero("TA0000000000002")));
  // Both rows are still there: the failed attempt removes nothing from the chain.
  EXPECT_EQ(DocumentosCadena().size(), 2u);
}

// A document without its own chain row chains to the series' newest row
// whose signature the next document can carry: a blank, unreadable or short
// one is none, whatever its place in the series.
TEST_F(DocumentoTicketBaiTest, WithoutItsOwnRowItChainsToTheNewestReadableSignatureOnly) {
  // Four ways of being unusable: only blanks, characters outside base64, a good signature followed
  // by a line break and markup, and one of 4 characters. The good one used below has 16.
  const std::string firmas_ilegibles[] = {"   ", "no es base64!", "QUJDREVGR0hJSktM\n<x/>", "QQ=="};
  for (const std::string& ilegible : firmas_ilegibles) {
    SCOPED_TRACE(ilegible);
    Ejecuta("DELETE FROM FCertificadaConcatena");
    Cadena("TA0000000000003", "QUJDREVGR0hJSktM", "15-12-2026");
    // The unusable row is the newer one, so taking the last row, or giving up on it, would both be
    // wrong: the search has to go on to the row before.
    Cadena("TA0000000000004", ilegible, "15-12-2026");
    const std::optional<FilaConcatena> anterior = DocumentoAnteriorSerie(p(), "TA0000000000005");
    // ASSERT, because the optional is read in the next lines.
    ASSERT_TRUE(anterior.has_value());
    EXPECT_EQ(anterior->Documento, "TA0000000000003");
    EXPECT_EQ(anterior->SignatureValue, "QUJDREVGR0hJSktM");
  }
  // Only unreadable ones: nothing to chain to.
  Ejecuta("DELETE FROM FCertificadaConcatena WHERE Documento = 'TA0000000000003'");
  // What remains is the row of the loop's last round, with the signature that is too short. No
  // predecessor is reported as an empty optional, not as an error.
  EXPECT_FALSE(DocumentoAnteriorSerie(p(), "TA0000000000005").has_value());
}

TEST_F(DocumentoTicketBaiTest, AHeaderMissingRaisesAndSavesNothing) {
  Ajustes("Gipuzkoa");
  // The issuer is set up but no sale is stored. The error must come before the file is opened, so
  // that the signer does not find an unfinished document.
  EXPECT_THROW(GeneraXmlTicketBai(p(), "TA0000000000001"), platform::Error);
  EXPECT_TRUE(std::filesystem::is_empty(Entrada()));
}

TEST(FechaTicketBaiTest, DatesAndTimesInTheDocumentsForms) {
  using platform::Variant;
  // Years of two digits are split at 50: 49 is read as 2049 and 50 as 1950. Text is taken as day,
  // month and year, with slashes or dashes, and the result has dashes and four digits for the
  // year.
  EXPECT_EQ(FechaTicketBai(Variant(platform::DateTime::FromCivil(2026, 3, 5))), "05-03-2026");
  EXPECT_EQ(FechaTicketBai(Variant("15/12/26")), "15-12-2026");
  EXPECT_EQ(FechaTicketBai(Variant("15-12-2026")), "15-12-2026");
  EXPECT_EQ(FechaTicketBai(Variant("01/01/49")), "01-01-2049");
  EXPECT_EQ(FechaTicketBai(Variant("01/01/50")), "01-01-1950");
  EXPECT_EQ(HoraTicketBai(Variant("9:05")), "09:05:00");
  // 30 December 1899 is day zero of the Windows date type, so this value is a time without a date.
  EXPECT_EQ(HoraTicketBai(Variant(platform::DateTime::FromCivil(1899, 12, 30, 23, 4, 5))),
            "23:04:05");
  // A text that is no date and a null both raise an error, so no invented date can reach a
  // document.
  EXPECT_THROW(FechaTicketBai(Variant("ayer")), platform::Error);
  EXPECT_THROW(FechaTicketBai(Variant::Null()), platform::Error);
}

// Every text of the declared document that comes from data is written as
// the fiscal text it may hold: a customer's NIF, postcode or name, the
// series, the previous document's signature add no element and break no
// tag.
TEST(EscribeXmlTicketBaiTest, DataIsWrittenAsTextAndAddsNoMarkup) {
  // The document is filled by hand, without a database, so the texts reach the writer exactly as
  // they are here, without the screening that a stored sale goes through.
  DocumentoTicketBai d;
  d.NifEmisor = "B1<2>";
  d.NombreEmisor = "Bar & Co";
  // The recipient is optional and has to be created before its fields are set; the same goes for
  // Anterior further down.
  d.Destinatario = DestinatarioTicketBai{};
  d.Destinatario->Dni = "12345678Z</NIF><Inyectado/><NIF>";
  d.Destinatario->Nombre = "Ana";
  d.Destinatario->CodigoPostal = "20<0>01";
  d.Destinatario->Direccion = "Calle \"Mayor\"";
  d.Serie = "T&A";
  d.Numero = "1";
  d.Fecha = "19-12-2026";
  d.Hora = "12:00:00";
  d.Descripcion = "TA<1>";
  d.Anterior = AnteriorTicketBai{};
  d.Anterior->Serie = "T";
  d.Anterior->Numero = "0";
  d.Anterior->Fecha = "19-12-2026";
  d.Anterior->Firma = "abc</SignatureValueFirmaFacturaAnterior><X/>";
  d.Software.Licencia = "L<1>";
  d.Software.NifDesarrollador = "N&1";
  const std::string xml = EscribeXmlTicketBai(d);
  // None of these pieces may appear as typed. The two made-up elements would change the structure,
  // and the others would break the tag that holds them.
  for (const char* crudo : {"<Inyectado/>", "<X/>", "20<0>01", "B1<2>", "T&A", "L<1>", "N&1"}) {
    EXPECT_EQ(xml.find(crudo), std::string::npos) << crudo << "\n" << xml;
  }
  // Markup characters are written as their entities, so the text reads
  // back whole.
  for (const char* texto :
       {"<NIF>12345678Z&lt;/NIF&gt;&lt;Inyectado/&gt;&lt;NIF&gt;</NIF>",
        "<CodigoPostal>20&lt;0&gt;01</CodigoPostal>", "<NIF>B1&lt;2&gt;</NIF>",
        "<Direccion>Calle &quot;Mayor&quot;</Direccion>", "<SerieFactura>T&amp;A</SerieFactura>",
        "<DescripcionFactura>TA&lt;1&gt;</DescripcionFactura>",
        "<SignatureValueFirmaFacturaAnterior>abc&lt;/SignatureValueFirmaFacturaAnterior&gt;&lt;X/"
        "&gt;</SignatureValueFirmaFacturaAnterior>",
        "<LicenciaTBAI>L&lt;1&gt;</LicenciaTBAI>", "<NIF>N&amp;1</NIF>"}) {
    EXPECT_NE(xml.find(texto), std::string::npos) << texto << "\n" << xml;
  }
  // One opening tag for each closing one: the document's shape is its own.
  size_t abre = 0;
  size_t cierra = 0;
  // The condition moves i to the next '<' and ++i steps past it, so each one is looked at once.
  // The conditional picks the counter: "</" counts as closing and anything else as opening.
  for (size_t i = 0; (i = xml.find('<', i)) != std::string::npos; ++i) {
    ++(xml.compare(i, 2, "</") == 0 ? cierra : abre);
  }
  // An XML declaration, when there is one, starts with '<' and has no closing partner, hence the
  // 1. An element of the form <X/> would also count as opening only, so one slipping in from the
  // data upsets the balance.
  EXPECT_EQ(abre, cierra + (xml.find("<?xml") != std::string::npos ? 1 : 0)) << xml;
}

}  // namespace
