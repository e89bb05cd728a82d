// Under certified invoicing on the real program, with the signing stand-in
// running, the documents the invoicing regulation refuses are refused
// before a number is taken: a table whose lines add up below 0 (a return
// line that corrects nothing), a ticket above 3.000,00 euros and an invoice
// to a customer whose NIF or NIE has a wrong check letter. Each is said
// with its reason, on the screen of the till that asked (the station's
// panel for another till's close order, which is marked done) and in the
// daily log; nothing of it is recorded, chained or numbered, and its table
// keeps its lines. The documents that may be issued take the first numbers
// of their series, and above the ceiling the payment form's "Factura"
// makes the invoice the customer is owed.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cobro/formularios_cobro.h"
#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/cp1252.h"

namespace {

using std::chrono::seconds;

// One line another terminal put on the table: `cantidad` at `precio`.
void LineaSueltaRechazos(InstalacionReal& inst, int mesa, const std::string& descripcion,
                         double cantidad, double precio) {
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "Ivaarticulo) VALUES ('" +
      std::to_string(mesa) + "', '2', '101', '" + descripcion + "', " + std::to_string(cantidad) +
      ", " + std::to_string(precio) + ", " + std::to_string(cantidad * precio) +
      ", '4', 'COCINA', '01', '1', date('now'), '13:31:00', '0', 0, 1, 0, 0, 0, 0, 0, 0, 'N', "
      "10); UPDATE DefMesas SET MesaAbierta = 1, NPedido = '0', Operador = '1' WHERE nMesa = " +
      std::to_string(mesa) + ";");
}

std::string LineasMesaRechazos(InstalacionReal& inst, int mesa) {
  return inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '" + std::to_string(mesa) + "'");
}

// Till 2's close order of the whole table in cash; its nlinea.
std::string CierreCajaDosRechazos(InstalacionReal& inst, int mesa, const std::string& tipo,
                                  const std::string& cliente) {
  std::string nlinea = inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (" +
      std::to_string(mesa) + ", 0, 2, 2, 'CON', 'CON', '', '" + tipo + "', '', '" + cliente +
      "', ''); SELECT max(nlinea) FROM OrdenesImpresion;");
  while (!nlinea.empty() && nlinea.back() == '\n') nlinea.pop_back();
  return nlinea;
}

// The tables each certified document refuses: a return line alone (3), a
// banquet of 3.300,00 (4) and an ordinary dish (5), refused only by whom
// it is invoiced to.
void TresMesasRechazables(InstalacionReal& inst) {
  LineaSueltaRechazos(inst, 3, "Agua", -1, 2.2);
  LineaSueltaRechazos(inst, 4, "Banquete", 110, 30);
  LineaSueltaRechazos(inst, 5, "Ensalada", 1, 8.5);
}

bool RegistradoRechazo(const InstalacionReal& inst, const std::string& texto) {
  // The daily log is written in the Windows code page.
  const std::string buscado = platform::ToCp1252(texto);
  for (const std::string& l : inst.Log()) {
    if (l.find(buscado) != std::string::npos) return true;
  }
  return false;
}

bool ListadoRechazo(const Json& estado, const std::string& texto) {
  for (const std::string& m : PuertaWeb::Mensajes(estado, kVentana)) {
    if (m.find(texto) != std::string::npos) return true;
  }
  return false;
}

// Waits until the signer's row of every one of `documentos` is there.
bool FirmadosRechazos(InstalacionReal& inst, const std::string& documentos, int cuantos) {
  return EsperaHasta(
      [&] {
        return inst.Sql("SELECT count(*) FROM FCertificadaDocumento WHERE Doc IN (" + documentos +
                        ")") == std::to_string(cuantos) + "\n";
      },
      seconds(60));
}

const char kRechazoNoRectifica[] =
    " y no rectifica ningún documento: corrija las líneas o anule el documento que corrige";
const char kRechazoSobreTope[] =
    "Un ticket no puede pasar de 3.000,00 euros (este suma 3.300,00): "
    "cobre con Factura a un cliente";

TEST(DocumentosRechazados, AnotherTillsCloseOrdersTheRegulationRefusesAreMarkedAndSaidUnnumbered) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  inst.Sql(
      "INSERT INTO Clientes (CodInterno, Dni, Nombre, Direccion, CodigoPostal) VALUES "
      "('9008', 'X1234567A', 'Hans', 'Calle', '20001')");
  // A return line alone; a banquet of 3.300,00, once as a ticket and once
  // as the invoice to the demo's customer; an invoice to an NIE whose
  // letter is not its number's; and an ordinary ticket.
  TresMesasRechazables(inst);
  LineaSueltaRechazos(inst, 7, "Banquete", 110, 30);
  LineasDeOtroTerminal(inst, 6);
  ProcesoHijo firmador = CertificacionReal(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  ASSERT_TRUE(PuertaWeb::Visible(
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60)),
      kVentana));

  const struct {
    int mesa;
    const char* tipo;
    const char* cliente;
    std::string rechazo;  // "" when it is recorded
  } ordenes[] = {
      {3, "T", "0", std::string("El documento suma -2,20") + kRechazoNoRectifica},
      {4, "T", "0", kRechazoSobreTope},
      {5, "F", "9008",
       "El cliente 9008 tiene en el NIF X1234567A una letra de control que no corresponde a su "
       "número: corrija su ficha y cobre de nuevo"},
      {7, "F", "0001", ""},
      {6, "T", "0", ""},
  };
  std::vector<std::string> nlineas;
  for (const auto& o : ordenes)
    nlineas.push_back(CierreCajaDosRechazos(inst, o.mesa, o.tipo, o.cliente));
  CicloEstacion(web);
  ASSERT_TRUE(FirmadosRechazos(inst, "'FA0000000000001', 'TA0000000000001'", 2))
      << RegistroTexto(inst);
  const Json estado = web.EsperaEstado(
      [&](const Json& e) { return ListadoRechazo(e, ordenes[2].rechazo); }, seconds(20));

  for (size_t i = 0; i < std::size(ordenes); ++i) {
    const auto& o = ordenes[i];
    SCOPED_TRACE("mesa " + std::to_string(o.mesa));
    // Every order is done: a refused one is not tried again.
    EXPECT_EQ(inst.Sql("SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + nlineas[i]), "1\n");
    if (o.rechazo.empty()) {
      EXPECT_EQ(LineasMesaRechazos(inst, o.mesa), "0\n");
      continue;
    }
    const std::string dicho = "Orden de cierre " + nlineas[i] + " de la mesa " +
                              std::to_string(o.mesa) + " rechazada: " + o.rechazo;
    EXPECT_TRUE(ListadoRechazo(estado, dicho))
        << ::testing::PrintToString(PuertaWeb::Mensajes(estado, kVentana));
    EXPECT_TRUE(RegistradoRechazo(inst, dicho)) << RegistroTexto(inst);
    EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Mesa = '" +
                       std::to_string(o.mesa) + "'"),
              "0\n");
    EXPECT_EQ(LineasMesaRechazos(inst, o.mesa), "1\n");
  }
  // The documents issued took the first numbers of their series: the
  // refused ones took none, and nothing of them was chained.
  EXPECT_EQ(inst.Sql("SELECT Documento, Tipo, Cliente, Importe FROM VentasSinZeta ORDER BY "
                     "Documento"),
            "FA0000000000001|F|0001|3300.0\nTA0000000000001|T|0|12.1\n");
  EXPECT_EQ(inst.Sql("SELECT Documento FROM FCertificadaConcatena ORDER BY Documento"),
            "FA0000000000001\nTA0000000000001\n");
  EXPECT_EQ(inst.Sql("SELECT Codigo, Numero FROM ContadorDocumentos WHERE Codigo IN ('TA', 'FA') "
                     "ORDER BY Codigo"),
            "FA|1\nTA|1\n");
  TerminaPrograma(web);
}

// The table made current from the hall's plan, its first line shown.
void MesaSalonRechazos(PuertaWeb& web, int mesa, const std::string& linea) {
  MesaDelPlano(web, "SALON", "Mesa " + std::to_string(mesa) + "\n");
  const Json estado = web.EsperaEstado(
      [&](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == linea; }, seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), linea) << estado.dump();
}

// "Cobrar" on the open payment form; the state once the form is gone.
Json CobrarRechazos(PuertaWeb& web) {
  auto [codigo, tras] = web.Pulsa(kFormaCobro, "CmdAceptar");
  EXPECT_EQ(codigo, 200) << tras.dump();
  return web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); },
                          seconds(30));
}

// "Factura" on the open payment form and the customer `codigo` chosen.
void FacturaClienteRechazos(PuertaWeb& web, const std::string& codigo) {
  auto [respuesta, estado] = web.Pulsa(kFormaCobro, "CmdFactura");
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kClienteFactura); },
                            seconds(20));
  const std::optional<int> tecla =
      PuertaWeb::Tecla(PuertaWeb::Forma(estado, kClienteFactura), "BtCliente", codigo);
  ASSERT_TRUE(tecla.has_value()) << estado.dump();
  std::tie(respuesta, estado) = web.Pulsa(kClienteFactura, "BtCliente", *tecla);
  std::tie(respuesta, estado) = web.Pulsa(kClienteFactura, "CmdAceptar");
  estado = web.EsperaEstado(
      [](const Json& e) {
        return PuertaWeb::Leyenda(e, kFormaCobro, "LblPago").find("Factura") != std::string::npos;
      },
      seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
}

// A refused collection at the till: the reason in the message dialog over
// the table, "Cobro no grabado" under it, until the waiter accepts it; on
// its message list and in the log, nothing recorded, the table on the
// screen with its line.
void RechazadaEnCajaRechazos(InstalacionReal& inst, PuertaWeb& web, int mesa,
                             const std::string& linea, const std::string& rechazo) {
  Json estado = web.EsperaEstado(
      [&](const Json& e) {
        return PuertaWeb::Visible(e, "FrmMensaje") &&
               PuertaWeb::Leyenda(e, "FrmMensaje", "LblMensaje") == rechazo;
      },
      seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, "FrmMensaje")) << estado.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "LblMensaje"), rechazo);
  EXPECT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "Label2"), "Cobro no grabado");
  const auto [codigo, tras] = web.Pulsa("FrmMensaje", "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado(
      [&](const Json& e) {
        return !PuertaWeb::Visible(e, "FrmMensaje") && ListadoRechazo(e, rechazo);
      },
      seconds(20));
  EXPECT_TRUE(ListadoRechazo(estado, rechazo))
      << ::testing::PrintToString(PuertaWeb::Mensajes(estado, kVentana));
  EXPECT_TRUE(RegistradoRechazo(
      inst, "Cobro de la mesa " + std::to_string(mesa) + " rechazado: " + rechazo))
      << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "0\n");
  EXPECT_EQ(LineasMesaRechazos(inst, mesa), "1\n");
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), linea) << estado.dump();
}

TEST(DocumentosRechazados, TheTillRefusesThemBeforeANumberAndAboveTheCeilingMakesTheInvoice) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  inst.Sql(
      "INSERT INTO Clientes (CodInterno, Dni, Nombre, Direccion, CodigoPostal) VALUES "
      "('9007', '12345678-a', 'Luis', 'Calle', '20001')");
  TresMesasRechazables(inst);
  ProcesoHijo firmador = CertificacionReal(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  ASSERT_TRUE(PuertaWeb::Visible(
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60)),
      kVentana));

  {
    SCOPED_TRACE("a return line alone");
    MesaSalonRechazos(web, 3, "Agua");
    ASSERT_TRUE(PuertaWeb::Visible(AbreFormaCobroPorLaPuerta(web, "-2,20"), kFormaCobro));
    CobrarRechazos(web);
    RechazadaEnCajaRechazos(inst, web, 3, "Agua",
                            std::string("El documento suma -2,20") + kRechazoNoRectifica);
  }
  {
    SCOPED_TRACE("an invoice to a NIF whose letter is not its number's");
    MesaSalonRechazos(web, 5, "Ensalada");
    ASSERT_TRUE(PuertaWeb::Visible(AbreFormaCobroPorLaPuerta(web, "8,50"), kFormaCobro));
    FacturaClienteRechazos(web, "9007");
    CobrarRechazos(web);
    RechazadaEnCajaRechazos(inst, web, 5, "Ensalada",
                            "El cliente 9007 tiene en el NIF 12345678A una letra de control que no "
                            "corresponde a su número: corrija su ficha y cobre de nuevo");
  }
  {
    SCOPED_TRACE("a ticket above the ceiling");
    MesaSalonRechazos(web, 4, "Banquete");
    ASSERT_TRUE(PuertaWeb::Visible(AbreFormaCobroPorLaPuerta(web, "3.300,00"), kFormaCobro));
    // "Cobrar" on the ticket is refused on the form, which stays for the
    // invoice the customer is owed.
    auto [codigo, estado] = web.Pulsa(kFormaCobro, "CmdAceptar");
    ASSERT_EQ(codigo, 200) << estado.dump();
    estado = web.EsperaEstado(
        [](const Json& e) { return !PuertaWeb::Leyenda(e, kFormaCobro, "LblAviso").empty(); },
        seconds(20));
    ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
    EXPECT_EQ(PuertaWeb::Leyenda(estado, kFormaCobro, "LblAviso"),
              "Un ticket no puede pasar de 3.000,00 €: pulse Factura");
    EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "0\n");
    FacturaClienteRechazos(web, "0001");
    const Json cobrado = CobrarRechazos(web);
    ASSERT_FALSE(PuertaWeb::Visible(cobrado, kFormaCobro)) << cobrado.dump();
    ASSERT_TRUE(FirmadosRechazos(inst, "'FA0000000000001'", 1)) << RegistroTexto(inst);
  }
  // The invoice took the first number of its series; the refused
  // documents took none, and nothing of them was chained.
  EXPECT_EQ(inst.Sql("SELECT Documento, Tipo, Cliente, Importe, Mesa FROM VentasSinZeta"),
            "FA0000000000001|F|0001|3300.0|4\n");
  EXPECT_EQ(inst.Sql("SELECT Documento FROM FCertificadaConcatena"), "FA0000000000001\n");
  EXPECT_EQ(inst.Sql("SELECT Codigo, Numero FROM ContadorDocumentos WHERE Codigo IN ('TA', 'FA') "
                     "ORDER BY Codigo"),
            "FA|1\nTA|0\n");
  EXPECT_EQ(LineasMesaRechazos(inst, 4), "0\n");
  TerminaPrograma(web);
}

}  // namespace
