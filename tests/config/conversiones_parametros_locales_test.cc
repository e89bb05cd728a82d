// The conversion rules of the local parameter codes, each kind of rule one
// table of the examples its codes are known by. Every case is a row of the
// store read by a normal start; cases of different codes share a start.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "config/almacen_local_prueba.h"
#include "config/parametros_locales_reglas.h"
#include "config/tabla_parametros_locales.h"
#include "core/programa.h"
#include "core/visor.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "platform/error.h"

namespace {

using I = AjustesImpresion;
using D = AjustesDispositivos;
using S = AjustesSistema;
using V = AjustesVenta;
using F = VariablesInicio;

// The value of a case's row: a text, Null, or no row at all.
constexpr const char* kValorNulo = nullptr;
// The marker is recognised by its address, not by its text, so cases must use kValorSinFila.
// Another literal with the same characters need not compare equal.
constexpr char kSinFilaTexto[] = "<sin fila>";
constexpr const char* kValorSinFila = kSinFilaTexto;

// Names a case in failure messages. The null test has to come first, because building a
// std::string from a null pointer is undefined.
std::string Nombre(const char* valor) {
  if (valor == kValorNulo) return "Null";
  if (valor == kValorSinFila) return "no row";
  return "\"" + std::string(valor) + "\"";
}

// Runs the cases in as few starts as their codes allow (one row per code
// and start, on the filler rows of the other codes) and checks each against
// the start that read it.
template <class Caso, class Prepara, class Comprueba>
void PorArranquesLocales(const std::vector<Caso>& casos, Prepara prepara, Comprueba comprueba) {
  // Round n holds the n-th case of each code that has that many. The pointers refer to the
  // elements of `casos`, which outlives the function's work and is not changed.
  std::vector<std::vector<const Caso*>> rondas;
  std::map<std::string, size_t> vistas;
  for (const Caso& c : casos) {
    // The count read before the increment is the round. FACTURASSLIP has six cases in the flag
    // table and takes rounds 0 to 5, while the two of BOTON_IMPRIMIR share rounds 0 and 1, so the
    // number of starts is that of the code with the most cases.
    size_t ronda = vistas[c.codigo]++;
    // Grows by one round at most, since a code's n-th case comes after its earlier ones, which
    // have already made the rounds before.
    if (rondas.size() <= ronda) rondas.resize(ronda + 1);
    rondas[ronda].push_back(&c);
  }
  for (const auto& ronda : rondas) {
    std::vector<ArranquePrueba::Fila> filas;
    std::set<std::string> nombrados;
    for (const Caso* c : ronda) {
      // Must stay above the `continue`: a code without a row still has to be named, or ConRelleno
      // would supply its filler row and the case would test that value instead of a missing row.
      nombrados.insert(c->codigo);
      if (c->valor == kValorSinFila) continue;
      // A null pointer in the table stands for a row that exists and holds Null, which many rules
      // treat differently from a row that is absent.
      filas.push_back({c->codigo, c->valor == kValorNulo ? platform::Variant::Null()
                                                         : platform::Variant(c->valor)});
    }
    ArranquePrueba a(ConRelleno(filas, nombrados));
    // Runs between the making of the program and the reading, so a value set here is the one a
    // rule finds when it keeps what was there before.
    prepara(a.p());
    // One reading serves the whole round. Codes that write or use the same setting can therefore
    // affect each other within a round, and the order of cases in a table matters for them.
    a.Lee();
    for (const Caso* c : ronda) {
      SCOPED_TRACE(std::string(c->codigo) + " " + Nombre(c->valor));
      comprueba(a, *c);
    }
  }
}

// For tables whose expected values start from the program's own defaults.
void NadaQuePreparar(Programa&) {}

template <class Caso>
void CompruebaFallo(ArranquePrueba& a, const Caso& c, bool falla) {
  // Counts the errors noted while TextoPaso named this code. A case that is not marked as failing
  // must have none, so an error that happens to leave the right value is still caught.
  EXPECT_EQ(a.FallosDe(c.codigo).size(), falla ? 1u : 0u);
}

TEST(ConversionesTest, FlagRules) {
  struct Caso {
    const char* codigo;
    const char* valor;
    // The accessor that reads the setting from the program after the start; it lets one table
    // cover settings of different parts.
    Acceso<bool> ajuste;
    bool esperado;
    // Marks rows whose reading raises an error. The expected value is then what the setting holds
    // after the step has gone on.
    bool falla = false;
  };
  // Null and a missing row differ: BOTON_IMPRIMIR is false for Null but keeps its default true
  // without a row. TACTIL ends true even where "abc" or Null raises an error. DESACTIVACOBAR and
  // DESACTIVA_COBRAR write the same setting and meet in round 0, where "S" and "s" both give
  // false; putting the "N" case first would set them against each other.
  const std::vector<Caso> casos = {
      // Upper-cased value "S".
      {"FACTURASSLIP", "S", &Ajuste<&I::FacturasSlip>, true},
      {"FACTURASSLIP", "s", &Ajuste<&I::FacturasSlip>, true},
      {"FACTURASSLIP", "SI", &Ajuste<&I::FacturasSlip>, false},
      {"FACTURASSLIP", "N", &Ajuste<&I::FacturasSlip>, false},
      {"FACTURASSLIP", "1", &Ajuste<&I::FacturasSlip>, false},
      {"FACTURASSLIP", kValorNulo, &Ajuste<&I::FacturasSlip>, false},
      {"BOTON_IMPRIMIR", kValorNulo, &Ajuste<&I::BotonImprimir>, false},
      {"BOTON_IMPRIMIR", kValorSinFila, &Ajuste<&I::BotonImprimir>, true},
      {"OPERADOR_GRAFICO", kValorSinFila, &Ajuste<&V::OperadorGrafico>, true},
      {"CAJON_SERVIDOR", "SI", &Ajuste<&D::CajonServidor>, false},
      {"CAJON_SERVIDOR", kValorSinFila, &Ajuste<&D::CajonServidor>, true},
      {"LLAVE_DALLAS", kValorNulo, &Ajuste<&D::LlaveDallas>, false},
      {"CLAVEBORRALINEA", "s", &Ajuste<&V::ClaveBorraLinea>, true},
      {"NEGRITALETRAFAMILIA", "S", &Ajuste<&V::NegritaLetraFamilia>, true},
      {"ESTILOBOTONFAN", "N", &Ajuste<&V::EstiloBotonFan>, false},
      // The value exactly as stored.
      {"COCINA_WINDOWS", "S", &Ajuste<&I::CocinaWindows>, true},
      {"COCINA_WINDOWS", "s", &Ajuste<&I::CocinaWindows>, false},
      {"COCINA_WINDOWS", " S", &Ajuste<&I::CocinaWindows>, false},
      {"CAJON_CONTROL", "s", &Ajuste<&D::CajonControl>, false},
      {"CAJON_CONTROL", kValorNulo, &Ajuste<&D::CajonControl>, false},
      // The value trimmed, case as stored.
      {"SIGUI_PLATOSOFFICE", " S ", &Ajuste<&I::SiguiPlatosOffice>, true},
      {"SIGUI_PLATOSOFFICE", "s", &Ajuste<&I::SiguiPlatosOffice>, false},
      {"SIGUI_PLATOSOFFICE", kValorNulo, &Ajuste<&I::SiguiPlatosOffice>, false},
      // Inverted: the two codes of one switch.
      {"DESACTIVACOBAR", "S", &Ajuste<&V::CobrarActivo>, false},
      {"DESACTIVACOBAR", "N", &Ajuste<&V::CobrarActivo>, true},
      {"DESACTIVACOBAR", kValorNulo, &Ajuste<&V::CobrarActivo>, true},
      {"DESACTIVA_COBRAR", "s", &Ajuste<&V::CobrarActivo>, false},
      // False only for "N".
      {"MOSTRAR_TOD_FAM", "n", &Ajuste<&V::MostrarTodFam>, false},
      {"MOSTRAR_TOD_FAM", "S", &Ajuste<&V::MostrarTodFam>, true},
      {"MOSTRAR_TOD_FAM", " N", &Ajuste<&V::MostrarTodFam>, true},
      {"MOSTRAR_TOD_FAM", kValorNulo, &Ajuste<&V::MostrarTodFam>, true},
      // Fixed values.
      {"ACTIVAR_NOCTURNA", "S", &Ajuste<&V::ActivarNocturnaLocal>, false},
      {"TACTIL", "1", &Ajuste<&V::Tactil>, true},
      {"TACTIL", "false", &Ajuste<&V::Tactil>, true},
      {"TACTIL", "abc", &Ajuste<&V::Tactil>, true, true},
      {"TACTIL", kValorNulo, &Ajuste<&V::Tactil>, true, true},
  };
  PorArranquesLocales(casos, NadaQuePreparar, [](ArranquePrueba& a, const Caso& c) {
    EXPECT_EQ(c.ajuste(a.p()), c.esperado);
    CompruebaFallo(a, c, c.falla);
  });
}

TEST(ConversionesTest, FlagRulesThatFillTwoSettings) {
  struct Caso {
    const char* codigo;
    const char* valor;
    // The expected values of the two settings that one code governs, in the order in which they
    // are compared below.
    bool primero, segundo;
  };
  // IMPRIME_TICKET writes the ticket flag and its copy; ES_TIENDA turns the
  // breakdown of delivery notes on, and never off.
  const std::vector<Caso> casos = {
      {"IMPRIME_TICKET", "s", true, true},
      {"IMPRIME_TICKET", "SI", false, false},
      {"IMPRIME_TICKET", kValorNulo, false, false},
      {"IMPRIME_TICKET", kValorSinFila, true, true},
      {"ES_TIENDA", "s", true, true},
      {"ES_TIENDA", "SI", false, true},
      {"ES_TIENDA", kValorSinFila, false, true},
  };
  // Turned on beforehand, so the "SI" case shows that a value which is not "S" leaves the
  // breakdown on instead of clearing it.
  auto prepara = [](Programa& p) { p.Parte<S>().DesgloseAlbaranes = true; };
  PorArranquesLocales(casos, prepara, [](ArranquePrueba& a, const Caso& c) {
    // Converted to std::string so that the text is compared; two const char pointers would compare
    // addresses.
    if (std::string(c.codigo) == "IMPRIME_TICKET") {
      EXPECT_EQ(a.p().Parte<I>().ImprimeTicket, c.primero);
      EXPECT_EQ(a.p().Parte<I>().ImprimeTicketDefecto, c.segundo);
    } else {
      EXPECT_EQ(a.p().Parte<S>().EsTienda, c.primero);
      EXPECT_EQ(a.p().Parte<S>().DesgloseAlbaranes, c.segundo);
    }
  });
  // The cases above begin with the breakdown already on and cannot show that "S" turns it on. This
  // start leaves it as the program has it.
  ArranquePrueba a({{"ES_TIENDA", "S"}});
  a.Lee();
  EXPECT_TRUE(a.p().Parte<S>().DesgloseAlbaranes);
}

TEST(ConversionesTest, TextRules) {
  struct Caso {
    const char* codigo;
    const char* valor;
    Acceso<std::string> ajuste;
    // For a failing row this is the value left standing: Null for NOMBRE_BASE raises an error and
    // leaves "Base2003.mdb".
    const char* esperado;
    bool falla = false;
  };
  // Watch the order where codes depend on each other. CAJON_RUTA_RESULT " " takes over the request
  // folder, so it shares round 0 with the CAJON_RUTA case that leaves c:\cash. CAJA_DEFECTO " 2"
  // is also in round 0, so CAJA_FAMILIAS may fall back to till "4" only from round 1 on. The
  // widths and the orders table keep their blanks, as " 40" and " 98" show, and BALANZA_CONF gives
  // different texts for a blank value and for a missing row.
  const std::vector<Caso> casos = {
      // Printer rule: trimmed and upper-cased; Null fails.
      {"PUERTOTICKET", "  com2 ", &Ajuste<&I::PuertoTicket>, "COM2"},
      {"PUERTOTICKET", kValorNulo, &Ajuste<&I::PuertoTicket>, "", true},
      {"IMPRESORAFACTURA", "epson tm", &Ajuste<&I::ImpresoraFactura>, "EPSON TM"},
      {"IMPRESORAFACTURA_PDF", " pdf ", &Ajuste<&I::ImpresoraFacturaPdf>, "PDF"},
      // Server-folder rule.
      {"RUTA_SERVIDOR", "local", &Ajuste<&RutasYNombreBase::RutaServidor>, "LOCAL"},
      {"RUTA_SERVIDOR", " \\\\srv\\datos\\ ", &Ajuste<&RutasYNombreBase::RutaServidor>,
       "\\\\SRV\\DATOS\\"},
      {"RUTA_SERVIDOR", kValorNulo, &Ajuste<&RutasYNombreBase::RutaServidor>, "", true},
      // Upper-case rule: blanks kept; Null fails.
      {"PUERTOANULACION", "  com2 ", &Ajuste<&I::PuertoAnulacion>, "  COM2 "},
      {"PUERTOANULACION", kValorNulo, &Ajuste<&I::PuertoAnulacion>, "", true},
      {"RUTASECUNDARIA", " \\\\srv\\c\\ ", &Ajuste<&RutasYNombreBase::RutaSecundaria>,
       " \\\\SRV\\C\\ "},
      {"ALMACENDEFECTO", "central", &Ajuste<&S::AlmacenDefecto>, "CENTRAL"},
      // As stored; Null fails.
      {"NOMBRE_BASE", "Zup.mdb", &Ajuste<&RutasYNombreBase::NombreBase>, "Zup.mdb"},
      {"NOMBRE_BASE", kValorSinFila, &Ajuste<&RutasYNombreBase::NombreBase>, "Base2003.mdb"},
      {"NOMBRE_BASE", kValorNulo, &Ajuste<&RutasYNombreBase::NombreBase>, "Base2003.mdb", true},
      {"CAJA_DEFECTO", " 2", &Ajuste<&AjustesPedidos::CajaDefecto>, " 2"},
      {"MESA_DEFECTO", kValorNulo, &Ajuste<&V::MesaDefecto>, "5", true},
      {"SERIE", "b", &Ajuste<&V::Serie>, "b"},
      {"OPERADOR", " 1 ", &Ajuste<&V::OperadorDefecto>, " 1 "},
      // Non-blank rule: Null or blank leave the value before.
      {"IMPRESORATICKET", " ", &Ajuste<&I::ImpresoraTicket>, "EPSON"},
      {"IMPRESORATICKET", kValorNulo, &Ajuste<&I::ImpresoraTicket>, "EPSON"},
      {"IMPRESORATICKET", "star ", &Ajuste<&I::ImpresoraTicket>, "STAR "},
      {"CAMARAS_PUERTO", "6046", &Ajuste<&D::CamarasPuerto>, "6046"},
      {"CAJON_RUTA", " ", &Ajuste<&D::CajonRuta>, "c:\\cash"},
      {"CAJON_RUTA", "d:\\cash", &Ajuste<&D::CajonRuta>, "D:\\CASH"},
      {"PUERTOBALANZA", " 3 ", &Ajuste<&D::PuertoBalanza>, "3"},
      {"PUERTOSCANER", " com4 ", &Ajuste<&D::PuertoScaner>, "COM4"},
      {"PUERTOSCANER", " ", &Ajuste<&D::PuertoScaner>, ""},
      // Blank-empties and exclusion rules: Null or blank give empty.
      {"IMPRESORAPEDIDOS", " ", &Ajuste<&I::ImpresoraPedidos>, ""},
      {"IMPRESORAPEDIDOS", "barra", &Ajuste<&I::ImpresoraPedidos>, "BARRA"},
      {"INIC_IMP_REMOT", " ", &Ajuste<&I::InicImpRemot>, ""},
      {"PUERTO_OFFICE_EXCLU", kValorSinFila, &Ajuste<&I::PuertoOfficeExclu>, "NoExiste"},
      {"PUERTO_OFFICE_EXCLU", " ", &Ajuste<&I::PuertoOfficeExclu>, ""},
      {"PUERTO_OFFICE_EXCLU", "1, 2", &Ajuste<&I::PuertoOfficeExclu>, "1, 2"},
      {"BALANZA_TIPO", " ", &Ajuste<&D::BalanzaTipo>, ""},
      {"BALANZA_TIPO", kValorSinFila, &Ajuste<&D::BalanzaTipo>, "0"},
      {"BALANZA_CONF", " ", &Ajuste<&D::BalanzaConf>, "9600,8,N,1"},
      {"BALANZA_CONF", "4800,e,7,1", &Ajuste<&D::BalanzaConf>, "4800,E,7,1"},
      {"BALANZA_CONF", kValorSinFila, &Ajuste<&D::BalanzaConf>, "9600,N,8,1"},
      // Kept-case and trimmed rules.
      {"TICKET_NOMBRE_WIN2", " Ticket ", &Ajuste<&I::TicketNombreWin2>, "Ticket"},
      {"TICKET_NOMBRE_WIN2", kValorNulo, &Ajuste<&I::TicketNombreWin2>, ""},
      {"PINCODE_DIRECCION", "  http://pin  ", &Ajuste<&S::PincodeDireccion>, "http://pin"},
      {"PINCODE_DIRECCION", kValorNulo, &Ajuste<&S::PincodeDireccion>, ""},
      {"Z_CIEGA_AUTO_HORARIO", " 20:00-05:00 ", &Ajuste<&S::ZCiegaAutoHorario>, "20:00-05:00"},
      {"Z_CIEGA_AUTO_HORARIO", kValorNulo, &Ajuste<&S::ZCiegaAutoHorario>, "sin horario"},
      {"PUERTOCAJON", " Cajon1 ", &Ajuste<&D::PuertoCajon>, "Cajon1"},
      {"PUERTOCAJON", kValorNulo, &Ajuste<&D::PuertoCajon>, ""},
      {"VISOR_TIPO", " 1 ", &Ajuste<&AjustesVisor::VisorTipo>, "1"},
      {"VISOR_TIPO", kValorNulo, &Ajuste<&AjustesVisor::VisorTipo>, "0"},
      // Null-empties and Null-keeps rules.
      {"RUTA_HOTEL", kValorNulo, &Ajuste<&S::RutaHotel>, ""},
      {"NOMBRE_HOTEL", " Datos.mdb", &Ajuste<&S::NombreHotel>, " Datos.mdb"},
      {"TIEMPO_COMPACTA", kValorNulo, &Ajuste<&F::DiasCompactacion>, "0"},
      {"TIEMPO_COMPACTA", "7", &Ajuste<&F::DiasCompactacion>, "7"},
      {"RUTA_BACKOFFICE", kValorNulo, &Ajuste<&S::RutaBackoffice>,
       "C:\\Program Files\\CashGuard\\BackOffice\\BackOffice.exe"},
      {"RUTA_BACKOFFICE", "d:\\bo.exe\"", &Ajuste<&S::RutaBackoffice>, "d:\\bo.exe\""},
      {"CAJON_AUTO_ON", "s", &Ajuste<&D::CajonAutoOn>, "s"},
      {"CAJON_AUTO_ON", kValorNulo, &Ajuste<&D::CajonAutoOn>, "S"},
      // Family rule.
      {"FAMILIA_DEFECTO", " ", &Ajuste<&V::FamiliaDefecto>, ""},
      {"FAMILIA_DEFECTO", "r", &Ajuste<&V::FamiliaDefecto>, "r"},
      {"FAMILIA_DEFECTO", " 12 ", &Ajuste<&V::FamiliaDefecto>, " 12 "},
      {"FAMILIA_DEFECTO", kValorNulo, &Ajuste<&V::FamiliaDefecto>, ""},
      // Width rule: "48" unless a number, which stays as stored.
      {"PUERTOTICKET_W", kValorSinFila, &Ajuste<&I::PuertoTicketW>, "48"},
      {"PUERTOTICKET_W", "4a", &Ajuste<&I::PuertoTicketW>, "48"},
      {"PUERTOTICKET_W", "40", &Ajuste<&I::PuertoTicketW>, "40"},
      {"PUERTOTICKET_W", " 40", &Ajuste<&I::PuertoTicketW>, " 40"},
      {"IMPRESORAFACTURA_W", kValorNulo, &Ajuste<&I::ImpresoraFacturaW>, "48"},
      // Euro rule.
      {"PAGINACODIGOEURO", "abc", &Ajuste<&I::PaginaCodigoEuro>, "0"},
      {"PAGINACODIGOEURO", " ", &Ajuste<&I::PaginaCodigoEuro>, "1"},
      {"PAGINACODIGOEURO", "9", &Ajuste<&I::PaginaCodigoEuro>, "9"},
      {"PAGINACODIGOEURO", "27,116,19,213", &Ajuste<&I::PaginaCodigoEuro>, "27,116,19,213"},
      {"PAGINACODIGOEURO", "27,,5", &Ajuste<&I::PaginaCodigoEuro>, "27,,5"},
      {"PAGINACODIGOEURO", "27,a", &Ajuste<&I::PaginaCodigoEuro>, "0"},
      // Numeric-or-zero and the second drawer screen.
      {"CAJON_ENVIO_ESTADO", "2", &Ajuste<&D::CajonEnvioEstado>, "2"},
      {"CAJON_ENVIO_ESTADO", "x", &Ajuste<&D::CajonEnvioEstado>, "0"},
      {"CAJON_ENVIO_ESTADO", kValorNulo, &Ajuste<&D::CajonEnvioEstado>, "0"},
      {"CAJON_ENVIO_ESTADO", kValorSinFila, &Ajuste<&D::CajonEnvioEstado>, ""},
      {"PANTALLA2_CAJON", "s", &Ajuste<&D::Pantalla2Cajon>, "S"},
      {"PANTALLA2_CAJON", "x", &Ajuste<&D::Pantalla2Cajon>, "N"},
      {"PANTALLA2_CAJON", kValorNulo, &Ajuste<&D::Pantalla2Cajon>, ""},
      {"PANTALLA2_CAJON_X", "abc", &Ajuste<&D::Pantalla2CajonX>, "15360"},
      {"PANTALLA2_CAJON_X", "1024", &Ajuste<&D::Pantalla2CajonX>, "1024"},
      {"PANTALLA2_CAJON_Y", "abc", &Ajuste<&D::Pantalla2CajonY>, "0"},
      // Background rule: "S" means no background messages.
      {"CAJON_BACKGROUND", "S", &Ajuste<&D::CajonBackground>, "0"},
      {"CAJON_BACKGROUND", "s", &Ajuste<&D::CajonBackground>, "0"},
      {"CAJON_BACKGROUND", "N", &Ajuste<&D::CajonBackground>, "1"},
      {"CAJON_BACKGROUND", kValorNulo, &Ajuste<&D::CajonBackground>, "1"},
      // Result-folder rule: the request folder read so far, or the value.
      {"CAJON_RUTA_RESULT", " ", &Ajuste<&D::CajonRutaResult>, "c:\\cash"},
      {"CAJON_RUTA_RESULT", "e:\\res", &Ajuste<&D::CajonRutaResult>, "E:\\RES"},
      // The auxiliary invoice printer.
      {"IMPRESORAFACTURAAUX", " ", &Ajuste<&I::ImpresoraFacturaAux>, "SINIMPRESORA"},
      {"IMPRESORAFACTURAAUX", kValorNulo, &Ajuste<&I::ImpresoraFacturaAux>, "SINIMPRESORA"},
      {"IMPRESORAFACTURAAUX", "aux", &Ajuste<&I::ImpresoraFacturaAux>, "AUX"},
      // Numeric rule of the orders table; letters give the default table.
      {"PEDIDOS_MESA", "999", &Ajuste<&AjustesPedidos::PedidosMesa>, "999"},
      {"PEDIDOS_MESA", " 98", &Ajuste<&AjustesPedidos::PedidosMesa>, " 98"},
      {"PEDIDOS_MESA", "9a9", &Ajuste<&AjustesPedidos::PedidosMesa>, "5"},
      {"PEDIDOS_MESA", kValorNulo, &Ajuste<&AjustesPedidos::PedidosMesa>, "5"},
      // Till-number rule.
      {"CAJA_FAMILIAS", " 3 ", &Ajuste<&V::CajaFamilias>, " 3 "},
      {"CAJA_FAMILIAS", " ", &Ajuste<&V::CajaFamilias>, "4"},
      {"CAJA_FAMILIAS", "abc", &Ajuste<&V::CajaFamilias>, "4"},
  };
  // The default table and till that stand in after the rows.
  auto prepara = [](Programa& p) {
    // The table that PEDIDOS_MESA falls back to: "9a9" is no number, so the setting ends as "5".
    // MESA_DEFECTO with Null shows the same value because its failed reading leaves it in place.
    p.Parte<V>().MesaDefecto = "5";
    // The till that CAJA_FAMILIAS falls back to for a blank or for letters, as in "abc" giving
    // "4".
    p.Parte<AjustesPedidos>().CajaDefecto = "4";
  };
  // Compares the text of each setting exactly, so blanks and letter case that a rule keeps or
  // changes are part of the check.
  PorArranquesLocales(casos, prepara, [](ArranquePrueba& a, const Caso& c) {
    EXPECT_EQ(c.ajuste(a.p()), c.esperado);
    CompruebaFallo(a, c, c.falla);
  });
}

// Reads a number setting and widens it to int64_t, so that settings of different number types fit
// one function pointer type and one column of the table.
template <auto Miembro>
int64_t Numero(Programa& p) {
  return Ajuste<Miembro>(p);
}

TEST(ConversionesTest, NumberRules) {
  struct Caso {
    const char* codigo;
    const char* valor;
    // A plain function pointer; each row names the instance of Numero for its own setting.
    int64_t (*ajuste)(Programa&);
    // Wide enough for the result of any row. On a failing row it is the value the setting ends
    // with, such as 0 for FACTURASNUMERO "300".
    int64_t esperado;
    bool falla = false;
  };
  // Halves round to the even number: "2,5" gives 2 and "3,5" gives 4. PAUSA_IMP "3000000000" is
  // above 2147483647, the largest 32-bit signed integer, so it fails and ends at 2500. Similar
  // codes differ for negatives: NFACTURAS_EMITIR "-1" fails and stays 0, while NFACTURAS_EMITIRF1
  // "-2" gives 1. For TAMAÑOLETRAARTICULO a failing "abc" ends at 8 but a missing row at 0.
  const std::vector<Caso> casos = {
      // Layout numbers: Null or letters give 2; out of range fails.
      {"TICKETNUMERO", kValorNulo, &Numero<&F::NumeroFormatoTicket>, 2},
      {"TICKETNUMERO", "x1", &Numero<&F::NumeroFormatoTicket>, 2},
      {"TICKETNUMERO", "4", &Numero<&F::NumeroFormatoTicket>, 4},
      {"FACTURASNUMERO_EMAIL", "2,5", &Numero<&F::NumeroFormatoEmail>, 2},
      {"FACTURASNUMERO_Z", "3,5", &Numero<&F::NumeroFormatoZeta>, 4},
      // The invoice layout: Null gives 1; letters and 300 fail.
      {"FACTURASNUMERO", kValorNulo, &Numero<&F::NumeroFormatoFactura>, 1},
      {"FACTURASNUMERO", "3", &Numero<&F::NumeroFormatoFactura>, 3},
      {"FACTURASNUMERO", "abc", &Numero<&F::NumeroFormatoFactura>, 0, true},
      {"FACTURASNUMERO", "300", &Numero<&F::NumeroFormatoFactura>, 0, true},
      // Copies: 0 and letters give 1.
      {"NFACTURAS_EMITIR", "0", &Numero<&I::NFacturasEmitir>, 1},
      {"NFACTURAS_EMITIR", "abc", &Numero<&I::NFacturasEmitir>, 1},
      {"NFACTURAS_EMITIR", "2", &Numero<&I::NFacturasEmitir>, 2},
      {"NFACTURAS_EMITIR", kValorSinFila, &Numero<&I::NFacturasEmitir>, 0},
      {"NFACTURAS_EMITIR", "-1", &Numero<&I::NFacturasEmitir>, 0, true},
      // Positive copies: the default row "0" gives 1.
      {"NFACTURAS_EMITIRF1", "0", &Numero<&I::NFacturasEmitirF1>, 1},
      {"NFACTURAS_EMITIRF1", "-2", &Numero<&I::NFacturasEmitirF1>, 1},
      {"NFACTURAS_EMITIRF1", "3", &Numero<&I::NFacturasEmitirF1>, 3},
      {"NFACTURAS_EMITIRF1", "abc", &Numero<&I::NFacturasEmitirF1>, 1},
      {"NTICKET_EMITIR", "2", &Numero<&I::NTicketEmitir>, 2},
      // Logos, feed, pause.
      {"LOGOALBARAN", "2", &Numero<&I::LogoAlbaran>, 2},
      {"LOGOALBARAN", "abc", &Numero<&I::LogoAlbaran>, 1},
      {"LOGOTICKET", kValorNulo, &Numero<&I::LogoTicket>, 1},
      {"LINEASFINTICKET", kValorNulo, &Numero<&I::LineasFinTicket>, 4},
      {"LINEASFINTICKET", "6", &Numero<&I::LineasFinTicket>, 6},
      {"PAUSA_IMP", "0", &Numero<&I::PausaImp>, 2500},
      {"PAUSA_IMP", "-5", &Numero<&I::PausaImp>, 2500},
      {"PAUSA_IMP", "100", &Numero<&I::PausaImp>, 100},
      {"PAUSA_IMP", "3000000000", &Numero<&I::PausaImp>, 2500, true},
      // Office size: a byte, or "S" for 2.
      {"OFFICE_GRANDE", "S", &Numero<&I::OfficeGrande>, 2},
      {"OFFICE_GRANDE", "s", &Numero<&I::OfficeGrande>, 2},
      {"OFFICE_GRANDE", "1", &Numero<&I::OfficeGrande>, 1},
      {"OFFICE_GRANDE", "N", &Numero<&I::OfficeGrande>, 0},
      {"OFFICE_GRANDE", "300", &Numero<&I::OfficeGrande>, 0, true},
      // Key effects 0 to 4, else 1; nothing read leaves 0.
      {"EFECTOFAMILIAS", "4", &Numero<&V::EfectoFamilias>, 4},
      {"EFECTOFAMILIAS", "5", &Numero<&V::EfectoFamilias>, 1},
      {"EFECTOFAMILIAS", "-1", &Numero<&V::EfectoFamilias>, 1},
      {"EFECTOFAMILIAS", "abc", &Numero<&V::EfectoFamilias>, 1},
      {"EFECTOFAMILIAS", kValorNulo, &Numero<&V::EfectoFamilias>, 1},
      {"EFECTOARTICULOS", kValorSinFila, &Numero<&V::EfectoArticulos>, 0},
      {"EFECTOTODOSBOTONES", "0", &Numero<&V::EfectoTodosBotones>, 0},
      // Caption sizes stored as points.
      {"TAMAÑOLETRAARTICULO", "3", &Numero<&V::TamañoLetraArticulo>, 11},
      {"TAMAÑOLETRAARTICULO", "5", &Numero<&V::TamañoLetraArticulo>, 6},
      {"TAMAÑOLETRAARTICULO", "1", &Numero<&V::TamañoLetraArticulo>, 9},
      {"TAMAÑOLETRAARTICULO", "6", &Numero<&V::TamañoLetraArticulo>, 9},
      {"TAMAÑOLETRAARTICULO", kValorNulo, &Numero<&V::TamañoLetraArticulo>, 9},
      {"TAMAÑOLETRAARTICULO", "abc", &Numero<&V::TamañoLetraArticulo>, 8, true},
      {"TAMAÑOLETRAARTICULO", kValorSinFila, &Numero<&V::TamañoLetraArticulo>, 0},
      {"TAMAÑOLETRAFAMILIA", "3", &Numero<&V::TamañoLetraFamilia>, 9},
      {"TAMAÑOLETRAFAMILIA", "0", &Numero<&V::TamañoLetraFamilia>, 8},
      {"TAMAÑOLETRAFAMILIA", "2", &Numero<&V::TamañoLetraFamilia>, 10},
      {"VISOR_PUBLI", "abc", &Numero<&D::VisorPubli>, 0},
      {"VISOR_PUBLI", "30", &Numero<&D::VisorPubli>, 30},
  };
  // No preparation is needed: the defaults in this table, such as 2500 for the pause or 4 for the
  // feed lines, come from the rules themselves.
  PorArranquesLocales(casos, NadaQuePreparar, [](ArranquePrueba& a, const Caso& c) {
    EXPECT_EQ(c.ajuste(a.p()), c.esperado);
    CompruebaFallo(a, c, c.falla);
  });
}

TEST(ConversionesTest, ListRulesTreatBlanksDifferently) {
  using Lista = std::vector<std::string>;
  // Both codes yield a list of names cut at the commas, so one table can set their treatment of
  // blanks side by side.
  struct Caso {
    const char* codigo;
    const char* valor;
    Lista esperado;
    bool falla = false;
  };
  // PUERTOOFFICE keeps blanks as stored, so "BARRA, COCINA" gives " COCINA" with its leading
  // blank. SIGUIENTESPLATOS only trims a single name, leaving "COCINA 2" whole, but drops the
  // blanks inside names once there is a comma: "COCINA 2,BARRA" gives "COCINA2". Null fails for
  // PUERTOOFFICE.
  const std::vector<Caso> casos = {
      {"PUERTOOFFICE", "COCINA", {"COCINA"}},
      {"PUERTOOFFICE", "BARRA, COCINA", {"BARRA", " COCINA"}},
      {"PUERTOOFFICE", " OFICINA 1 ", {" OFICINA 1 "}},
      {"PUERTOOFFICE", "A,", {"A", ""}},
      {"PUERTOOFFICE", kValorNulo, {}, true},
      {"SIGUIENTESPLATOS", "BARRA, COCINA", {"BARRA", "COCINA"}},
      {"SIGUIENTESPLATOS", " COCINA 2 ", {"COCINA 2"}},
      {"SIGUIENTESPLATOS", "COCINA 2,BARRA", {"COCINA2", "BARRA"}},
      {"SIGUIENTESPLATOS", "a,", {"a", ""}},
      {"SIGUIENTESPLATOS", kValorSinFila, {}},
  };
  PorArranquesLocales(casos, NadaQuePreparar, [](ArranquePrueba& a, const Caso& c) {
    // Binds to the program's own list without copying it; both branches have the same type, and
    // `a` lives until the check is over.
    const Lista& lista = std::string(c.codigo) == "PUERTOOFFICE"
                             ? a.p().Parte<I>().PuertoOffice
                             : a.p().Parte<I>().SiguientesPlatos;
    EXPECT_EQ(lista, c.esperado);
    CompruebaFallo(a, c, c.falla);
  });
}

TEST(ConversionesTest, CustomerDisplayRule) {
  // One code fills two settings, the display's port and whether it is in use, so a row carries an
  // expected value for each.
  struct Caso {
    const char* codigo;
    const char* valor;
    const char* visor;
    bool activo;
  };
  // "COM5" is kept as the port and turns the display on; a single blank, Null or a missing row
  // leaves it off.
  const std::vector<Caso> casos = {
      {"VISOR", " ", "", false},           {"VISOR", "", "", true},
      {"VISOR", "COM5", "COM5", true},     {"VISOR", kValorNulo, "", false},
      {"VISOR", kValorSinFila, "", false},
  };
  // These rows all have the same code, so each gets a start of its own and none can see the
  // display state left by another.
  PorArranquesLocales(casos, NadaQuePreparar, [](ArranquePrueba& a, const Caso& c) {
    EXPECT_EQ(a.p().Parte<AjustesVisor>().Visor, c.visor);
    EXPECT_EQ(a.p().Parte<AjustesVisor>().VisorActivo, c.activo);
  });
}

TEST(ConversionesTest, ServerNameRule) {
  struct Caso {
    const char* codigo;
    const char* valor;
    const char* instancia;  // SQL_INSTANCIA.DAT, nullptr for none
    const char* puerto;     // SQL_PUERTO.DAT, nullptr for none
    const char* servidor;
    // Whether EsSqlServer is still set after the reading; it is set by hand before, so false means
    // that the rule cleared it.
    bool sql_server;
  };
  const std::vector<Caso> casos = {
      {"RUTA_SERVIDOR_SQL", "127.0.0.1", nullptr, nullptr, "CAJA1\\SQLEXPRESS", true},
      {"RUTA_SERVIDOR_SQL", " local ", nullptr, nullptr, "CAJA1\\SQLEXPRESS", true},
      {"RUTA_SERVIDOR_SQL", "servidor", nullptr, nullptr, "SERVIDOR\\SQLEXPRESS", true},
      {"RUTA_SERVIDOR_SQL", "192.168.1.20", nullptr, nullptr, "192.168.1.20,1433", true},
      {"RUTA_SERVIDOR_SQL", "srv.casa", nullptr, "1500\r\n", "SRV.CASA,1500", true},
      {"RUTA_SERVIDOR_SQL", "127.0.0.1", "zup\r\n", nullptr, "CAJA1\\ZUP", true},
      {"RUTA_SERVIDOR_SQL", " ", nullptr, nullptr, "", false},
      {"RUTA_SERVIDOR_SQL", kValorNulo, nullptr, nullptr, "", false},
  };
  // Each case needs its own files: one start per case.
  for (const Caso& c : casos) {
    SCOPED_TRACE(Nombre(c.valor) + (c.instancia ? " instancia" : "") + (c.puerto ? " puerto" : ""));
    // The server row is the only one given; the filler rows keep the reading from adding others to
    // the store.
    ArranquePrueba a(ConRelleno({{c.codigo, c.valor == kValorNulo ? platform::Variant::Null()
                                                                  : platform::Variant(c.valor)}}));
    // Written after the program exists, because its folder is needed for the path, and before
    // Lee(), which has to find them.
    if (c.instancia) EscribirTodo(a.prueba().Fichero("SQL_INSTANCIA.DAT"), c.instancia);
    if (c.puerto) EscribirTodo(a.prueba().Fichero("SQL_PUERTO.DAT"), c.puerto);
    // The name put in place of a local address. It must be set before the reading, which builds
    // the server name from it.
    a.p().Nucleo().NombreEquipo = "CAJA1";
    // Settled later from the server name; the rule itself only clears it.
    a.p().Nucleo().EsSqlServer = true;
    a.Lee();
    EXPECT_EQ(a.p().Parte<S>().RutaServidorSql, c.servidor);
    // Checked besides the name, because a start without a server name must not go on as if it had
    // SQL Server.
    EXPECT_EQ(a.p().Nucleo().EsSqlServer, c.sql_server);
  }
}

TEST(ConversionesTest, DrawerCodesAreMirroredIntoTheRegistry) {
  struct Caso {
    const char* codigo;
    const char* valor;
    // The registry key, which is not always the code: PANTALLA2_CAJON is written as
    // SEGUNDAPANTALLA_CAJON.
    const char* clave;
    const char* escrito;  // nullptr: nothing written
  };
  // The background flag is written inverted: "S" in the store gives "N" in the registry. Folders
  // are written in capitals, and a number that cannot be read is written as its default, so "abc"
  // gives 15360. A blank or Null folder writes nothing. TARJETA_RUTA is the counterexample, a code
  // with a value that is not mirrored.
  const std::vector<Caso> casos = {
      {"CAJON_BACKGROUND", "S", "CAJON_BACKGROUND", "N"},
      {"CAJON_BACKGROUND", "s", "CAJON_BACKGROUND", "N"},
      {"CAJON_BACKGROUND", "N", "CAJON_BACKGROUND", "S"},
      {"CAJON_BACKGROUND", kValorNulo, "CAJON_BACKGROUND", "S"},
      {"CAJON_RUTA", "d:\\caja", "CAJON_RUTA", "D:\\CAJA"},
      {"CAJON_RUTA", " ", "CAJON_RUTA", nullptr},
      {"CAJON_RUTA", kValorNulo, "CAJON_RUTA", nullptr},
      {"CAJON_RUTA_RESULT", "e:\\res", "CAJON_RUTA_RESULT", "E:\\RES"},
      {"CAJON_RUTA_RESULT", " ", "CAJON_RUTA_RESULT", nullptr},
      {"PANTALLA2_CAJON", "s", "SEGUNDAPANTALLA_CAJON", "S"},
      {"PANTALLA2_CAJON", kValorNulo, "SEGUNDAPANTALLA_CAJON", nullptr},
      {"PANTALLA2_CAJON_X", "abc", "SEGUNDAPANTALLA_CAJON_X", "15360"},
      {"PANTALLA2_CAJON_X", kValorNulo, "SEGUNDAPANTALLA_CAJON_X", nullptr},
      {"PANTALLA2_CAJON_Y", "768", "SEGUNDAPANTALLA_CAJON_Y", "768"},
      {"TARJETA_RUTA", "e:\\t", "TARJETA_RUTA", nullptr},
  };
  PorArranquesLocales(casos, NadaQuePreparar, [](ArranquePrueba& a, const Caso& c) {
    // Get() hands back an optional, so a key that was not written can be told from one written
    // with a value. Each round has a new program, so a key cannot be left over from an earlier
    // case.
    auto escrito = a.p().Ajustes().Get(kAplicacionAjustes, kSeccionValoresDefecto, c.clave);
    if (c.escrito) {
      EXPECT_EQ(escrito, std::optional<std::string>(c.escrito));
    } else {
      EXPECT_EQ(escrito, std::nullopt);
    }
  });
}

TEST(ConversionesTest, PictureRuleLoadsOnlyAPictureThatExists) {
  struct Caso {
    const char* valor;  // "<carpeta>" stands for the test's program folder
    // Makes the replaced loader throw, as for a file that exists but holds no picture.
    bool carga_falla;
    const char* foto;
    bool cargada;
    bool falla;
  };
  // The third row names a file that does not exist: its path is kept, nothing is loaded and no
  // error is noted. The last two use the same existing file and differ only in whether loading it
  // works.
  const Caso casos[] = {
      {"SINFOTO", false, "SINFOTO", false, false},
      {kValorNulo, false, "SINFOTO", false, false},
      {"c:\\fotos\\no.bmp", false, "c:\\fotos\\no.bmp", false, false},
      {"<carpeta>/FOTO.BMP", false, "<carpeta>/FOTO.BMP", true, false},
      // A file that is no picture: FotoLocal keeps the path.
      {"<carpeta>/FOTO.BMP", true, "<carpeta>/FOTO.BMP", false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(Nombre(c.valor));
    // Started without a photo row, because the row's path depends on the program's folder, which
    // is known only once the program exists.
    ArranquePrueba a(ConRelleno({}));
    // Puts the real folder in place of the placeholder, whose length is the 9 passed to substr:
    // "<carpeta>/FOTO.BMP" becomes the folder followed by "/FOTO.BMP". Texts without the
    // placeholder come back unchanged, so inputs and expected values can both go through it.
    auto en_carpeta = [&](std::string texto) {
      if (texto.rfind("<carpeta>", 0) == 0) texto = a.prueba().carpeta() + texto.substr(9);
      return texto;
    };
    // The file has to exist for the rule to try loading it. Its content does not matter, since the
    // loader is replaced below.
    EscribirTodo(a.prueba().Fichero("FOTO.BMP"), "BM");
    EscribeFilaLocal(
        a.prueba(), "FOTO_LOCAL",
        c.valor == kValorNulo ? platform::Variant::Null() : platform::Variant(en_carpeta(c.valor)));
    std::vector<std::string> cargadas;
    // Must be set before Lee(). It throws before noting the path, so a failed load leaves
    // `cargadas` without an entry.
    a.p().Parte<F>().CargaImagenResta = [&](const std::string& ruta) {
      if (c.carga_falla) throw platform::Error(481, "Invalid picture");
      cargadas.push_back(ruta);
    };
    a.Lee();
    // The path is kept whether the picture was loaded, was missing or failed to load; Null gives
    // "SINFOTO".
    EXPECT_EQ(a.p().Parte<F>().FotoLocal, en_carpeta(c.foto));
    // Comparing the whole list also catches a picture loaded twice, or a load attempted for
    // "SINFOTO" or a missing file.
    EXPECT_EQ(cargadas, c.cargada ? std::vector<std::string>{en_carpeta(c.foto)}
                                  : std::vector<std::string>{});
    EXPECT_EQ(a.FallosDe("FOTO_LOCAL").size(), c.falla ? 1u : 0u);
  }
}

}  // namespace
