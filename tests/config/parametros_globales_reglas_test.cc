// The read rules of the installation-wide parameter codes, each kind of rule
// one table of the examples its codes are known by. Every case is a row of
// Parametros read by a normal start; cases of different codes share a
// start.

#include "config/parametros_globales_reglas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/parametros_globales_prueba.h"
#include "config/tabla_parametros_globales.h"
#include "data/linea_pedido.h"

namespace {

using platform::Variant;

using K = AjustesCocinaEstacion;
using AV = AjustesAspectoVentas;
using DO = AjustesDocumentos;
using CD = AjustesCierreDia;
using TA = AjustesTarifasArticulos;
using OB = AjustesOfertasBonos;
using MT = AjustesModosTrabajo;
using CG = AjustesClavesGlobales;
using DG = AjustesDispositivosGlobales;
using AN = AjustesGlobalesAnadidos;
using DA = AjustesGlobalesDatos;
using FL = AjustesFijadosAlLeer;
using I = AjustesImpresion;
using S = AjustesSistema;
using V = AjustesVenta;

// The value of a case's row: a text, Null, or (kSinFila) no row at all.
const Variant kNulo = Variant::Null();
// A default-built Variant is empty, a third state beside Null and the text "". PorArranques writes
// a row for Null and for "" but none for the empty one, so a case can tell a missing row from a
// row without a value.
const Variant kSinFila{};

std::string Nombre(const Variant& v) {
  if (v.IsNull()) return "Null";
  if (v.IsEmpty()) return "no row";
  return "\"" + v.AsText() + "\"";
}

// Plays the part of Ajuste for one element of MultiTextos: the index is a template argument, so
// &Tarifa<3> fits the same Acceso field. The index counts from 1 as the codes do, MULTI3_TEXTO
// filling element 3, and it is not range-checked here.
template <size_t N>
std::string& Tarifa(Programa& p) {
  return p.Parte<TA>().MultiTextos[N];
}

// Runs the cases in as few starts as their codes allow (one row per code
// and start) and checks each against the start that read it.
template <class Caso, class Prepara, class Comprueba>
void PorArranques(const std::vector<Caso>& casos, Prepara prepara, Comprueba comprueba) {
  // Each inner vector is one start. The pointers refer to elements of casos, which the caller
  // keeps alive and unchanged for the whole call.
  std::vector<std::vector<const Caso*>> rondas;
  // Counts the cases already placed for each code, from 0. Codes are compared letter for letter
  // here, while the key of Parametros ignores case, so a table must spell a code the same way in
  // all its cases, or two rows of one start would collide.
  std::map<std::string, size_t> vistas;
  for (const Caso& c : casos) {
    // The nth case of a code goes to the nth round, so no round holds a code twice. The seven
    // MULTI_N_TARIFA cases take rounds 0 to 6, and the two of TAMAÑOCOCINA share rounds 0 and 1
    // with them: the number of starts is the largest number of cases of one code, not the sum.
    const size_t ronda = vistas[c.codigo]++;
    if (rondas.size() <= ronda) rondas.resize(ronda + 1);
    rondas[ronda].push_back(&c);
  }
  for (const auto& ronda : rondas) {
    std::vector<ArranqueGlobal::Fila> filas;
    for (const Caso* c : ronda) {
      // A case with no row still keeps its place in the round, so that no other case of its code
      // can write the row whose absence it checks.
      if (!c->valor.IsEmpty()) filas.push_back({c->codigo, c->valor});
    }
    // The rows of the whole round are in one table, so each case is read in the company of the
    // others. A code that also moves another code's setting, as PEDIDOS does with BotonCocina,
    // would disturb cases that share its start.
    ArranqueGlobal a(filas);
    // The earlier values go in after the start is built and before Lee, because the rules that
    // combine a row with the value already there must find it. All are set first, since one
    // reading serves the whole round.
    for (const Caso* c : ronda) prepara(a, *c);
    a.Lee();
    for (const Caso* c : ronda) {
      SCOPED_TRACE(c->codigo + " = " + Nombre(c->valor));
      comprueba(a, *c);
    }
  }
}

// One row of Parametros and the setting it should leave. Code and setting are given separately, so
// one code can be checked on several settings, as COCINA_AUTO is on CocinaAuto and
// CocinaAutoActual. T must be the setting's own type, because previo is assigned through the
// accessor.
template <class T>
struct CasoGlobal {
  std::string codigo;
  Variant valor;
  Acceso<T> ajuste;
  T esperado;
  // The setting's value before the reading, as the per-computer
  // parameters or the start form leave it.
  std::optional<T> previo = {};
};

// T has to be written at the call, since it cannot be deduced from a braced list of cases. A value
// that its rule rejects does not belong in these tables, because a logged failure breaks the check
// on the log for its whole round; such values are gathered in ValuesThatTheirRuleCannotTake.
template <class T>
void CompruebaCasos(const std::vector<CasoGlobal<T>>& casos) {
  PorArranques(
      casos,
      [](ArranqueGlobal& a, const CasoGlobal<T>& c) {
        if (c.previo) c.ajuste(a.p()) = *c.previo;
      },
      [](ArranqueGlobal& a, const CasoGlobal<T>& c) {
        EXPECT_EQ(c.ajuste(a.p()), c.esperado);
        EXPECT_EQ(a.Log(), "");
      });
}

// A Null and a missing row are separate cases: COCINA_SONIDO is on for a Null but off without a
// row, and GRABA_SHADOW is the reverse. The lower-case "s" tells the rules that upper-case the
// value from those that want the exact "S", so it is the sample to include for a new code.
TEST(ReglasParametrosGlobalesTest, Flags) {
  // No code has more than four cases, so the whole table is done in four starts. The last value,
  // where given, is the flag before the reading. ES_TIENDA then behaves as an OR of both layers
  // (true with "N" stays true), PERMITE_BORRADO as a replacement (true with "N" gives false) and
  // TARJETA_PUNTOS as an AND (false with "S" stays false).
  CompruebaCasos<bool>({
      // Upper-cased "S"; a Null turns it on.
      {"COCINA_NOMBRE", kNulo, &Ajuste<&K::CocinaNombre>, true},
      {"COCINA_NOMBRE", "", &Ajuste<&K::CocinaNombre>, false},
      {"COCINA_NOMBRE", "s", &Ajuste<&K::CocinaNombre>, true},
      {"COCINA_NOMBRE", kSinFila, &Ajuste<&K::CocinaNombre>, true},
      {"COCINA_SONIDO", kNulo, &Ajuste<&K::CocinaSonido>, true},
      {"COCINA_SONIDO", kSinFila, &Ajuste<&K::CocinaSonido>, false},
      {"MOSTRAR_CONFIG_MENUS", "N", &Ajuste<&AV::MostrarConfigMenus>, false},
      {"MOSTRAR_CONFIG_MENUS", kNulo, &Ajuste<&AV::MostrarConfigMenus>, true},
      {"DESCUENTOLINEA", kSinFila, &Ajuste<&OB::DescuentoLinea>, false},
      {"DESCUENTOLINEA", kNulo, &Ajuste<&OB::DescuentoLinea>, true},
      {"DESCUENTOLINEA", "s", &Ajuste<&OB::DescuentoLinea>, true},
      {"DESCUENTOLINEA", "N", &Ajuste<&OB::DescuentoLinea>, false},
      {"COCINA_AUTO", kNulo, &Ajuste<&K::CocinaAuto>, true},
      {"COCINA_AUTO", kNulo, &Ajuste<&K::CocinaAutoActual>, true},
      {"COCINA_AUTO", "N", &Ajuste<&K::CocinaAutoActual>, false},
      // Upper-cased "S"; a Null turns it off.
      {"IMPRIME_LOGO_COCINA", "s", &Ajuste<&K::ImprimeLogoCocina>, true},
      {"IMPRIME_LOGO_COCINA", kNulo, &Ajuste<&K::ImprimeLogoCocina>, false},
      {"BOTONCOCINA", "S", &Ajuste<&DA::BotonCocina>, true},
      {"BOTONCOCINA", kNulo, &Ajuste<&DA::BotonCocina>, false},
      {"CAMARA_BORRA_LINEA", "s", &Ajuste<&DG::CamaraBorraLinea>, true},
      {"CAMARA_BORRA_LINEA", kNulo, &Ajuste<&DG::CamaraBorraLinea>, false},
      {"ES_HOSPITAL", "S", &Ajuste<&MT::EsHospital>, true},
      {"CLAVE_ENTRADA$", "s", &Ajuste<&AN::ClaveEntrada>, true},
      {"CLAVE_SALIDA$", kNulo, &Ajuste<&AN::ClaveSalida>, false},
      {"COCINA_AGRUPACION", "S", &Ajuste<&FL::CocinaAgrupacion>, true},
      {"ZCIEGA_DESCUADRE", "s", &Ajuste<&FL::ZciegaDescuadre>, true},
      {"GRABA_SHADOW", kNulo, &Ajuste<&CD::GrabaShadow>, false},
      {"GRABA_SHADOW", kSinFila, &Ajuste<&CD::GrabaShadow>, true},
      // A Null leaves it.
      {"ORDERNA_OPERADORES", kNulo, &Ajuste<&DA::OrdernaOperadores>, true},
      {"ORDERNA_OPERADORES", "N", &Ajuste<&DA::OrdernaOperadores>, false},
      {"ORDERNA_OPERADORES", "s", &Ajuste<&DA::OrdernaOperadores>, true},
      // The exact "S".
      {"TEXTO_BOTON", "s", &Ajuste<&AV::TextoBoton>, false},
      {"TEXTO_BOTON", "S", &Ajuste<&AV::TextoBoton>, true},
      {"TICK_VER_OPERA", "s", &Ajuste<&DO::TickVerOpera>, false},
      {"TICK_VER_OPERA", "S", &Ajuste<&DO::TickVerOpera>, true},
      {"TICK_VER_OPERA", kNulo, &Ajuste<&DO::TickVerOpera>, false},
      {"SERIE_POR_LUGARES", "s", &Ajuste<&DO::SeriePorLugares>, false},
      {"ARTICULO_EDICION", "s", &Ajuste<&TA::ArticuloEdicion>, false},
      {"ARTICULO_EDICION", "S", &Ajuste<&TA::ArticuloEdicion>, true},
      {"TIENDA_OPER_MESA", "s", &Ajuste<&MT::TiendaOperMesa>, false},
      {"CAJON_IMP_COBRO", kNulo, &Ajuste<&DG::CajonImpCobro>, true},
      {"CAJON_IMP_COBRO", "s", &Ajuste<&DG::CajonImpCobro>, false},
      {"CAJON_IMP_COBRO", "S", &Ajuste<&DG::CajonImpCobro>, true},
      // Off whatever the value.
      {"ACTIVAR_NOCTURNA_FIN", "S", &Ajuste<&TA::ActivarNocturna>, false},
      // Either layer switches these on; neither switches off what the other
      // switched on.
      {"ES_TIENDA", "s", &Ajuste<&S::EsTienda>, true, false},
      {"ES_TIENDA", "N", &Ajuste<&S::EsTienda>, true, true},
      {"ES_TIENDA", kNulo, &Ajuste<&S::EsTienda>, false, false},
      {"ACTIVAR_PARA_LLEVAR", "N", &Ajuste<&V::ActivarParaLlevar>, true, true},
      {"COBRAR_PLANING", "N", &Ajuste<&V::CobrarPlaning>, true, true},
      {"COBRAR_PLANING", "s", &Ajuste<&V::CobrarPlaning>, true, false},
      {"CLAVECAJON", "N", &Ajuste<&V::ClaveCajon>, true, true},
      {"CLAVECAJON", "s", &Ajuste<&V::ClaveCajon>, true, false},
      {"CLAVE_ABRIR_MESA", kNulo, &Ajuste<&V::ClaveAbrirMesa>, true, true},
      {"CLAVEBORRARLINEA", "S", &Ajuste<&V::ClaveBorraLinea>, true, false},
      {"CLAVEMODIFICACANT", "N", &Ajuste<&V::ClaveModificaCant>, true, true},
      {"IMPRIME_ENTRADAS", "N", &Ajuste<&I::ImprimeEntradas>, true, true},
      {"IMPRIME_ENTRADAS", kNulo, &Ajuste<&I::ImprimeEntradas>, false, false},
      // The row decides when it is present.
      {"PERMITE_BORRADO", "N", &Ajuste<&V::PermiteBorrado>, false, true},
      {"PERMITE_BORRADO", kNulo, &Ajuste<&V::PermiteBorrado>, false, true},
      {"PERMITE_BORRADO", kSinFila, &Ajuste<&V::PermiteBorrado>, true, true},
      // Can switch points cards off, never on.
      {"TARJETA_PUNTOS", "S", &Ajuste<&V::TarjetaPuntos>, false, false},
      {"TARJETA_PUNTOS", "s", &Ajuste<&V::TarjetaPuntos>, true, true},
      {"TARJETA_PUNTOS", kNulo, &Ajuste<&V::TarjetaPuntos>, false, true},
      {"TARJETA_PUNTOS", kSinFila, &Ajuste<&V::TarjetaPuntos>, true, true},
      // The per-computer diners flag is put off again.
      {"IMPRIME_COMENSALES", kSinFila, &Ajuste<&I::ImprimirComensales>, false, true},
  });
}

// The blanks around the sample texts do the telling: "  Lleva  " comes back whole under an
// as-stored rule, while "  Fra  " comes back as "Fra" under a trimming one. A sample without
// blanks would pass under both.
TEST(ReglasParametrosGlobalesTest, Texts) {
  // HORARIO_CIERRE takes "7:00" from a Null or a blank row, yet is empty with no row, because that
  // default belongs to the reading of a row. For Z_CIEGA_AUTO_HORARIO the earlier "22:00-03:00"
  // must disappear when there is no row, so a value from another layer cannot survive.
  // FAMILIA_DEFECTO does the opposite and keeps its earlier "12" until a row has something in it.
  CompruebaCasos<std::string>({
      // As stored.
      {"COCINA_LLEVAR", "  Lleva  ", &Ajuste<&K::CocinaLlevar>, "  Lleva  "},
      {"COCINA_LLEVAR", kNulo, &Ajuste<&K::CocinaLlevar>, "Para LLEVAR"},
      {"T_INVITACION", " Inv ", &Ajuste<&DO::TInvitacion>, " Inv "},
      {"T_INVITACION", kNulo, &Ajuste<&DO::TInvitacion>, "Invita."},
      {"CON_FAST", kSinFila, &Ajuste<&DO::ConFast>, " "},
      {"CON_FAST", "Con", &Ajuste<&DO::ConFast>, "Con"},
      {"SIN_FAST", kSinFila, &Ajuste<&DO::SinFast>, " "},
      {"TEXTO_PRETICKET", kNulo, &Ajuste<&DO::TextoPreticket>, "BORRADOR"},
      {"TEXTO_PRETICKET", "", &Ajuste<&DO::TextoPreticket>, ""},
      {"IMPRIMIR_GRUPO_1", "Bebidas ", &Ajuste<&DO::ImprimirGrupo1>, "Bebidas "},
      {"ENVIO_HORARIO_CAJAS", kNulo, &Ajuste<&AN::EnvioHorarioCajas>, ""},
      {"ENVIO_HORARIO_CAJAS", " 08:00-02:00", &Ajuste<&AN::EnvioHorarioCajas>, " 08:00-02:00"},
      {"MULTI3_TEXTO", kNulo, &Tarifa<3>, "Tarifa 3"},
      {"MULTI3_TEXTO", "", &Tarifa<3>, ""},
      {"MULTI10_TEXTO", "Noche&2", &Tarifa<10>, "Noche&2"},
      {"TRASPASO_MESA_PVP", kNulo, &Ajuste<&AN::TraspasoMesaPvp>, "S"},
      {"TRASPASO_MESA_PVP", " s ", &Ajuste<&AN::TraspasoMesaPvp>, " s "},
      {"CONCEPTO_TIEMPO", kNulo, &Ajuste<&TA::ConceptoTiempo>, ""},
      {"CLAVE_CONEXION", "1234", &Ajuste<&CG::ClaveConexion>, "1234"},
      {"CLAVE_CONEXION", kNulo, &Ajuste<&CG::ClaveConexion>, "4719"},
      {"MAIL_SERVI", kNulo, &Ajuste<&DG::MailServi>, ""},
      {"MAIL_USER", " yo ", &Ajuste<&DG::MailUser>, " yo "},
      {"MAIL_TIPO_AUTO", kNulo, &Ajuste<&DG::MailTipoAuto>, "3"},
      {"HOTEL_TIPO", kNulo, &Ajuste<&DG::HotelTipo>, "0"},
      {"HOTEL_TRANSPASO3", kNulo, &Ajuste<&DG::HotelTranspaso3>, ""},
      {"_CODIGO_DISTRIB", "D1", &Ajuste<&DG::CodigoDistrib>, "D1"},
      // Trimmed.
      {"COCINA_AVISADOR_TIPO", " 1 ", &Ajuste<&K::CocinaAvisadorTipo>, "1"},
      {"COCINA_AVISADOR_TIPO", kNulo, &Ajuste<&K::CocinaAvisadorTipo>, "0"},
      {"COCINA_AVISADOR_TIPO", kSinFila, &Ajuste<&K::CocinaAvisadorTipo>, ""},
      {"TEXTO_DOC_F", "  Fra  ", &Ajuste<&DO::TextoDocF>, "Fra"},
      {"TEXTO_DOC_F", kNulo, &Ajuste<&DO::TextoDocF>, "Factura"},
      {"TEXTO_DOC_F", "", &Ajuste<&DO::TextoDocF>, ""},
      {"TEXTO_NOMB_IMPUESTO", " IGIC ", &Ajuste<&DO::TextoNombImpuesto>, "IGIC"},
      {"TEXTO_NOMB_IMPUESTO", kNulo, &Ajuste<&DO::TextoNombImpuesto>, "IVA"},
      {"TEXTO_IMPUESTOS", kNulo, &Ajuste<&DO::TextoImpuestos>, "IVA incluido"},
      {"CODIGO_BARR_ALBA", kNulo, &Ajuste<&DO::CodigoBarrAlba>, "26"},
      {"CODIGO_BARR_ALBA", " 27 ", &Ajuste<&DO::CodigoBarrAlba>, "27"},
      {"CODIGO_BARR_ARTI", kNulo, &Ajuste<&DO::CodigoBarrArti>, "24"},
      {"CODIGO_BARR_DEPT", kNulo, &Ajuste<&DO::CodigoBarrDept>, "20"},
      {"CODIGO_QR_LOCAL", kNulo, &Ajuste<&DO::CodigoQrLocal>, "1234"},
      {"CODIGO_QR_LOCAL", " ab ", &Ajuste<&DO::CodigoQrLocal>, "ab"},
      {"MENU_LINEA_PVP10", " s ", &Ajuste<&AN::MenuLineaPvp10>, "S"},
      {"MENU_LINEA_PVP10", kNulo, &Ajuste<&AN::MenuLineaPvp10>, "N"},
      // A blank value counts as none.
      {"HORARIO_CIERRE", " 6:00 ", &Ajuste<&CD::HorarioCierre>, "6:00"},
      {"HORARIO_CIERRE", "   ", &Ajuste<&CD::HorarioCierre>, "7:00"},
      {"HORARIO_CIERRE", kNulo, &Ajuste<&CD::HorarioCierre>, "7:00"},
      {"HORARIO_CIERRE", kSinFila, &Ajuste<&CD::HorarioCierre>, ""},
      {"_CAB_LISTADO3", "   ", &Ajuste<&CD::CabListado3>, ""},
      {"_CAB_LISTADO3", " Linea", &Ajuste<&CD::CabListado3>, " Linea"},
      {"_CAB_LISTADO3", kNulo, &Ajuste<&CD::CabListado3>, ""},
      {"BOTELLAS_VIP_TIPO", "  ", &Ajuste<&TA::BotellasVipTipo>, "0"},
      {"BOTELLAS_VIP_TIPO", " 2 ", &Ajuste<&TA::BotellasVipTipo>, "2"},
      {"BOTELLAS_VIP_TIPO", kNulo, &Ajuste<&TA::BotellasVipTipo>, "0"},
      {"CAM_01_NOMBRE", "   ", &Ajuste<&DG::Cam01Nombre>, ""},
      {"CAM_01_NOMBRE", " Caja ", &Ajuste<&DG::Cam01Nombre>, " Caja "},
      // A blank or Null value keeps the per-computer family.
      {"FAMILIA_DEFECTO", "   ", &Ajuste<&V::FamiliaDefecto>, "12", "12"},
      {"FAMILIA_DEFECTO", kNulo, &Ajuste<&V::FamiliaDefecto>, "12", "12"},
      {"FAMILIA_DEFECTO", " 5", &Ajuste<&V::FamiliaDefecto>, " 5", "12"},
      // Numeric, as stored; anything else empty.
      {"ENVIO_TIEMPO_CAJAS", "abc", &Ajuste<&AN::EnvioTiempoCajas>, ""},
      {"ENVIO_TIEMPO_CAJAS", "0", &Ajuste<&AN::EnvioTiempoCajas>, "0"},
      {"ENVIO_TIEMPO_CAJAS", " 4 ", &Ajuste<&AN::EnvioTiempoCajas>, " 4 "},
      // The password starts at the third character.
      {"MAIL_CLAVE", "abc", &Ajuste<&DG::MailClave>, ""},
      {"MAIL_CLAVE", "xx1234", &Ajuste<&DG::MailClave>, "1234"},
      {"MAIL_CLAVE", kNulo, &Ajuste<&DG::MailClave>, ""},
      // Only this table's rows count for the blind Z band.
      {"Z_CIEGA_AUTO_HORARIO", " 22:00-04:00 ", &Ajuste<&S::ZCiegaAutoHorario>, "22:00-04:00",
       "sin horario"},
      {"Z_CIEGA_AUTO_HORARIO", kNulo, &Ajuste<&S::ZCiegaAutoHorario>, "sin horario"},
      {"Z_CIEGA_AUTO_HORARIO", kSinFila, &Ajuste<&S::ZCiegaAutoHorario>, "sin horario",
       "22:00-03:00"},
  });
}

// Many samples sit on the edges of the rules. MULTI_N_TARIFA is capped, 12 giving 10, while 0 is
// kept; TIEMPO_RESP_SCANER falls back to 750 at 100 but keeps 101; SALTOMUSICA falls back to 10 at
// 4 but keeps 5. CAMARA_SEGUR_TIPO starts from 2 and "abc" gives 0, which shows a default being
// written and not an old value being left.
TEST(ReglasParametrosGlobalesTest, Numbers) {
  // The decimal mark tells two ways of reading apart. MULTI_N_TARIFA takes the comma as decimal,
  // so "2,5" is halfway and goes to the even 2. MODIFICA_CAN stops at the comma, so "2,7" is 2 and
  // not 3; with a point, "2.5" goes to 2 and "3.5" to 4, both even.
  CompruebaCasos<int16_t>({
      // A number, else unchanged.
      {"COCINA_PERFIL", "abc", &Ajuste<&K::CocinaPerfil>, 0},
      {"COCINA_PERFIL", "7", &Ajuste<&K::CocinaPerfil>, 7},
      {"DEVOLUCIONES_DIAS", " 30 ", &Ajuste<&DO::DevolucionesDias>, 30},
      {"DEVOLUCIONES_DIAS", "abc", &Ajuste<&DO::DevolucionesDias>, 15},
      {"DEVOLUCIONES_DIAS", kNulo, &Ajuste<&DO::DevolucionesDias>, 15},
      {"CAMARA_LINEAS_TXT", "abc", &Ajuste<&DG::CamaraLineasTxt>, 27},
      {"CAMARA_LINEAS_TXT", "30", &Ajuste<&DG::CamaraLineasTxt>, 30},
      {"CAMARA_ANCHO_TXT", kNulo, &Ajuste<&DG::CamaraAnchoTxt>, 22},
      // A number, else a default.
      {"TAMAÑOCOCINA", "abc", &Ajuste<&K::TamanoCocina>, 0},
      {"TAMAÑOCOCINA", "7", &Ajuste<&K::TamanoCocina>, 7},
      {"SALVAPANTALLAS", kNulo, &Ajuste<&AV::Salvapantallas>, 0},
      {"SALVAPANTALLAS", "120", &Ajuste<&AV::Salvapantallas>, 120},
      {"CODIGO_QR_DIMENSION", "abc", &Ajuste<&DO::CodigoQrDimension>, 175},
      {"CODIGO_QR_DIMENSION", "200", &Ajuste<&DO::CodigoQrDimension>, 200},
      {"CAMARA_SEGUR_TIPO", "abc", &Ajuste<&DG::CamaraSegurTipo>, 0, 2},
      {"CAMARA_SEGUR_TIPO", "3", &Ajuste<&DG::CamaraSegurTipo>, 3},
      // Rounded half to even.
      {"MULTI_N_TARIFA", kSinFila, &Ajuste<&TA::MultiNTarifa>, 5},
      {"MULTI_N_TARIFA", "7", &Ajuste<&TA::MultiNTarifa>, 7},
      {"MULTI_N_TARIFA", "12", &Ajuste<&TA::MultiNTarifa>, 10},
      {"MULTI_N_TARIFA", "abc", &Ajuste<&TA::MultiNTarifa>, 10},
      {"MULTI_N_TARIFA", kNulo, &Ajuste<&TA::MultiNTarifa>, 10},
      {"MULTI_N_TARIFA", "0", &Ajuste<&TA::MultiNTarifa>, 0},
      {"MULTI_N_TARIFA", "2,5", &Ajuste<&TA::MultiNTarifa>, 2},
      {"TIEMPO_RESP_SCANER", "100", &Ajuste<&DG::TiempoRespScaner>, 750},
      {"TIEMPO_RESP_SCANER", "101", &Ajuste<&DG::TiempoRespScaner>, 101},
      {"TIEMPO_RESP_SCANER", " 300 ", &Ajuste<&DG::TiempoRespScaner>, 300},
      {"TIEMPO_RESP_SCANER", "abc", &Ajuste<&DG::TiempoRespScaner>, 750},
      {"SALTOMUSICA", "4", &Ajuste<&DG::SaltoMusica>, 10},
      {"SALTOMUSICA", "5", &Ajuste<&DG::SaltoMusica>, 5},
      {"SALTO_HORARIO", "5", &Ajuste<&TA::SaltoHorario>, 5},
      // No test for a number: a Null gives the default.
      {"TIPO_MESAS", "3", &Ajuste<&AV::TipoMesas>, 3},
      {"TIPO_MESAS", " 1 ", &Ajuste<&AV::TipoMesas>, 1},
      {"TIPO_MESAS", kNulo, &Ajuste<&AV::TipoMesas>, 2},
      // 0 is the style the follow-up step replaces for the run.
      {"TIPO_MESAS", "0", &Ajuste<&AV::TipoMesas>, 2},
      {"PINCODE_ACTUALIZA", kNulo, &Ajuste<&DG::PincodeActualiza>, 0},
      {"PINCODE_ACTUALIZA", " 5 ", &Ajuste<&DG::PincodeActualiza>, 5},
      // The number the value starts with, "." as the decimal point.
      {"MODIFICA_CAN", "2,7", &Ajuste<&OB::ModificaCan>, 2},
      {"MODIFICA_CAN", "2.5", &Ajuste<&OB::ModificaCan>, 2},
      {"MODIFICA_CAN", "3.5", &Ajuste<&OB::ModificaCan>, 4},
      {"MODIFICA_CAN", "abc", &Ajuste<&OB::ModificaCan>, 0},
      {"MODIFICA_CAN", kNulo, &Ajuste<&OB::ModificaCan>, 0},
  });
  CompruebaCasos<uint8_t>({
      {"BOTELLAS_VIP", "3", &Ajuste<&TA::BotellasVip>, 3},
      {"BOTELLAS_VIP", "abc", &Ajuste<&TA::BotellasVip>, 0},
  });
  // EXPECT_EQ is exact for doubles, which works because 21.5, 8 and 1.5 have exact binary forms. A
  // sample such as "21,1" would tie the check to how the text is converted.
  CompruebaCasos<double>({
      {"IVA_VENTA", "21,5", &Ajuste<&DO::IvaVenta>, 21.5},
      {"IVA_VENTA", "abc", &Ajuste<&DO::IvaVenta>, 8},
      {"CANTIDAD_MEDIA", "1,5", &Ajuste<&OB::CantidadMedia>, 1.5},
  });
}

// Each failing value is logged with its code and the error, and its
// setting keeps its value before the rows.
TEST(ReglasParametrosGlobalesTest, ValuesThatTheirRuleCannotTake) {
  struct Fallo {
    const char* codigo;
    Variant valor;
    const char* error;
  };
  // The overflows follow from the type of the setting: 40000 is above the 32767 of int16_t, -40000
  // below its -32768, and 300 above the 255 of uint8_t. A Null and a text that is no number give
  // two other errors. Each code stands here once, because the key of Parametros allows one row per
  // code.
  const Fallo fallos[] = {
      {"COCINA_PERFIL", "40000", "Overflow"},
      {"BOTELLAS_VIP", "300", "Overflow"},
      {"MULTI_N_TARIFA", "-40000", "Overflow"},
      {"SALTO_HORARIO", "40000", "Overflow"},
      {"MODIFICA_CAN", "40000", "Overflow"},
      {"DEVOLUCIONES_DIAS", "40000", "Overflow"},
      {"CODIGO_QR_DIMENSION", "40000", "Overflow"},
      {"TIEMPO_RESP_SCANER", "40000", "Overflow"},
      {"CAMARA_SEGUR_TIPO", "40000", "Overflow"},
      {"SALTOMUSICA", "40000", "Overflow"},
      {"PINCODE_ACTUALIZA", "abc", "Type mismatch"},
      {"TIPO_MESAS", "", "Type mismatch"},
      {"CAJON_TIPO", "abc", "Type mismatch"},
      {"CANTIDAD_0005", "abc", "Type mismatch"},
      {"CANTIDAD_0006", kNulo, "Invalid use of Null"},
      {"IMPRIMIR_GRUPO_5", kNulo, "Invalid use of Null"},
  };
  std::vector<ArranqueGlobal::Fila> filas;
  for (const Fallo& f : fallos) filas.push_back({f.codigo, f.valor});
  // One start takes all sixteen rows, so a failing row that kept the later ones from being read
  // would show up as missing entries.
  ArranqueGlobal a(filas);
  a.Lee();
  const std::string log = a.Log();
  for (const Fallo& f : fallos) {
    SCOPED_TRACE(f.codigo);
    // Looks for each message on its own, so the order of the rows does not matter. The error text
    // is followed at once by the line end, which leaves no room for the value that failed.
    EXPECT_NE(log.find("Globales en " + std::string(f.codigo) +
                       "\rSE RECOMIENDA Apagar y Encender EL ORDENADOR.\r\r" + f.error + "\r\n"),
              std::string::npos);
  }
  // A message has a bare \r inside and \r\n at its end, so the newlines count the entries: sixteen
  // failures, sixteen entries, and nothing else logged.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), static_cast<long>(std::size(fallos)));
  // TipoMesas is not among the settings checked here, because a follow-up step turns its 0 into 2
  // and so hides what the failed row left.
  EXPECT_EQ(a.Parte<K>().CocinaPerfil, 0);
  EXPECT_EQ(a.Parte<TA>().BotellasVip, 0);
  EXPECT_EQ(a.Parte<TA>().MultiNTarifa, 5);
  EXPECT_EQ(a.Parte<DO>().CodigoQrDimension, 175);
  EXPECT_EQ(a.Parte<DG>().TiempoRespScaner, 750);
  EXPECT_EQ(a.Parte<DG>().SaltoMusica, 10);
  EXPECT_EQ(a.Parte<DG>().CajonTipo, "1");
  EXPECT_EQ(a.Parte<DO>().ImprimirGrupo5, "");
}

// The value gets one space added, so "Plato" becomes "Plato " and both Null and "" become a lone
// space. The second setting is false for "Menú" and "menu" and true for the other samples, so the
// case of the first letter does not count.
TEST(ReglasParametrosGlobalesTest, TheMenuPrefixAndItsMenMark) {
  struct Prueba {
    Variant valor;
    const char* menu;
    bool sin_men;
  };
  const Prueba pruebas[] = {
      {"Menú", "Menú ", false}, {"Plato", "Plato ", true}, {"menu", "menu ", false},
      {"", " ", true},          {kNulo, " ", true},
  };
  for (const Prueba& c : pruebas) {
    SCOPED_TRACE(Nombre(c.valor));
    ArranqueGlobal a({{"TEXTO_MENU", c.valor}});
    a.Lee();
    EXPECT_EQ(a.Parte<DO>().TextoMenu, c.menu);
    EXPECT_EQ(a.Parte<DO>().TextoMenuSinMen, c.sin_men);
  }
}

// The value is trimmed and upper-cased first and then compared whole. " sol " becomes "SOL" and
// takes " S/", while "sol." becomes "SOL.", does not match and takes the euro sign. An unmatched
// name such as "DOLAR" is still kept as the type; a Null is stored as "EURO".
TEST(ReglasParametrosGlobalesTest, TheCurrencySettlesItsSymbolAndSeparator) {
  struct Prueba {
    Variant valor;
    const char* tipo;
    const char* simbolo;
    bool euro;
  };
  const Prueba pruebas[] = {
      {" sol ", "SOL", " S/", false},
      {"sol.", "SOL.", "€", true},
      {kNulo, "EURO", "€", true},
      {"dolar", "DOLAR", "€", true},
  };
  for (const Prueba& c : pruebas) {
    SCOPED_TRACE(Nombre(c.valor));
    ArranqueGlobal a({{"TIPO_MONEDA", c.valor}});
    a.Lee();
    EXPECT_EQ(a.Parte<AN>().TipoMoneda, c.tipo);
    EXPECT_EQ(a.Parte<DO>().SimboloMoneda, c.simbolo);
    EXPECT_EQ(a.Parte<DO>().MonedaEuro, c.euro);
  }
}

// The flag wants the exact "S" and a band other than "sin horario"; with "s" it stays off. The
// band is not checked as a time, "noche" being enough, and it is kept even when the flag is off.
TEST(ReglasParametrosGlobalesTest, TheBlindZRunsOnlyWithItsFlagAndABand) {
  struct Prueba {
    Variant automatico, horario;
    bool activo;
    const char* banda;
  };
  const Prueba pruebas[] = {
      {"S", "22:00-04:00", true, "22:00-04:00"},    {"s", "22:00-04:00", false, "22:00-04:00"},
      {"S", "sin horario", false, "sin horario"},   {"S", "noche", true, "noche"},
      {kNulo, "23:00-03:00", false, "23:00-03:00"}, {kNulo, kSinFila, false, "sin horario"},
      {"S", kSinFila, false, "sin horario"},
  };
  for (const Prueba& c : pruebas) {
    SCOPED_TRACE(Nombre(c.automatico) + " / " + Nombre(c.horario));
    // Z_CIEGA_AUTO sorts before Z_CIEGA_AUTO_HORARIO, so the flag's row is read before the band's.
    // The result therefore cannot be settled at the flag's row alone, and both settings are
    // checked after the reading.
    std::vector<ArranqueGlobal::Fila> filas = {{"Z_CIEGA_AUTO", c.automatico}};
    if (!c.horario.IsEmpty()) filas.push_back({"Z_CIEGA_AUTO_HORARIO", c.horario});
    ArranqueGlobal a(filas);
    a.Lee();
    EXPECT_EQ(a.Parte<CD>().ZCiegaAuto, c.activo);
    EXPECT_EQ(a.Parte<S>().ZCiegaAutoHorario, c.banda);
  }
  // A Null flag with no band leaves the band "sin horario", so no band row
  // is added.
  ArranqueGlobal a({{"Z_CIEGA_AUTO", kNulo}});
  a.Lee();
  // The follow-up steps can add rows of their own, so the check looks for this one code and does
  // not expect the table unchanged.
  for (const auto& f : a.Filas()) EXPECT_NE(f.Codigo, "Z_CIEGA_AUTO_HORARIO");
}

// Every setting of an empty table after one start: its value when the
// table holds no row of its code, the rows the follow-up steps add being
// read only at the next start.
TEST(ReglasParametrosGlobalesTest, EverySettingOfAnEmptyTableHoldsItsAbsentValue) {
  ArranqueGlobal a;
  a.Lee();
  Programa& p = a.p();
  const auto& k = p.Parte<K>();
  EXPECT_EQ(k.CocinaPerfil, 0);
  EXPECT_EQ(k.CocinaAvisadorTipo, "");
  // Joined flags fail as one expression, without naming the flag that is wrong. A flag added to a
  // group must share its absent value: on with EXPECT_TRUE and &&, off with EXPECT_FALSE and ||.
  EXPECT_TRUE(k.CocinaNombre && k.CocinaLugar && k.CocinaResponsable && k.CocinaDesde);
  EXPECT_EQ(k.CocinaLlevar, "Para LLEVAR");
  EXPECT_EQ(k.CocinaSala, "En SALA");
  EXPECT_EQ(k.TamanoCocina, 0);
  EXPECT_FALSE(k.ImprimeLogoCocina || k.ImprimirPlatosMenu || k.CocinaSonido || k.CocinaAuto ||
               k.CocinaAutoActual || k.CocinaAutoBarra);
  const auto& da = p.Parte<DA>();
  EXPECT_FALSE(da.BotonCocina || da.PedidosActivos || da.OrdenacionDtactil);
  EXPECT_TRUE(da.OrdernaOperadores);
  const auto& av = p.Parte<AV>();
  EXPECT_FALSE(av.MostrarNuevoArticu || av.MostrarPresupuesto || av.MostrarDesactivaIva ||
               av.OrdenaFamilias || av.PlaningNumero || av.PlaningGrafico || av.TextoBoton);
  EXPECT_TRUE(av.MostrarConfigMenus);
  EXPECT_EQ(av.Salvapantallas, 0);
  const auto& d = p.Parte<DO>();
  EXPECT_EQ(d.TextoDocT, "Ticket");
  EXPECT_EQ(d.TextoDocF, "Factura");
  EXPECT_EQ(d.TextoDocA, "Albaran");
  EXPECT_EQ(d.TextoPreticket, "BORRADOR");
  EXPECT_EQ(d.TextoNombImpuesto, "IVA");
  EXPECT_EQ(d.TextoImpuestos, "IVA incluido");
  EXPECT_EQ(d.TInvitacion, "Invita.");
  EXPECT_EQ(d.ConFast, " ");
  EXPECT_EQ(d.SinFast, " ");
  EXPECT_EQ(d.DevolucionesDias, 15);
  EXPECT_FALSE(d.TickVerOpera || d.ImprimeHora || d.ImprimeHoraAper || d.ImprimeLugar ||
               d.ImprimeObserva || d.ImprimirGrupo || d.SeriePorLugares || d.AlbaranPagoContado ||
               d.ActivarAlbaranFact);
  EXPECT_TRUE(d.ImprimeFirmaAlb && d.ImprimeEntradasCod);
  // The sum is empty exactly when each text is, so one comparison covers the five.
  EXPECT_EQ(
      d.ImprimirGrupo1 + d.ImprimirGrupo2 + d.ImprimirGrupo3 + d.ImprimirGrupo4 + d.ImprimirGrupo5,
      "");
  EXPECT_EQ(d.SimboloMoneda, "€");
  EXPECT_TRUE(d.MonedaEuro);
  EXPECT_EQ(d.IvaVenta, 8);
  const auto& cd = p.Parte<CD>();
  EXPECT_EQ(cd.HorarioCierre, "");
  EXPECT_EQ(cd.CabListado1 + cd.CabListado4 + cd.CabListado7, "");
  EXPECT_FALSE(cd.ZImpDocum);
  const auto& ta = p.Parte<TA>();
  // The texts are numbered from 1, so element 0 is not looked at.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(ta.MultiTextos[i], "Tarifa " + std::to_string(i));
  EXPECT_EQ(ta.MultiNTarifa, 5);
  EXPECT_FALSE(ta.MultiTarifa || ta.ArticuloEdicion || ta.ArticuloNuevoFam ||
               ta.ArticuloNuevoAuto || ta.ControlStockDia || ta.ArticulosTemporal ||
               ta.ActivarNocturna);
  EXPECT_EQ(ta.ConceptoTiempo, "");
  EXPECT_EQ(ta.BotellasVip, 0);
  EXPECT_EQ(ta.BotellasVipTipo, "0");
  const auto& ob = p.Parte<OB>();
  EXPECT_FALSE(ob.UsarOfertas || ob.DescuentoLinea || ob.UsoBonos);
  EXPECT_EQ(ob.ModificaCan, 0);
  const auto& mt = p.Parte<MT>();
  EXPECT_FALSE(mt.TiendaOperMesa || mt.EsHospital || mt.EsPeluqueria || mt.UsaMultiOper ||
               mt.CambiaOperAbre || mt.ParkingAuto || mt.ParkingSepara2Caja);
  const auto& an = p.Parte<AN>();
  EXPECT_FALSE(an.CajaLugar || an.ZImpDtallMov || an.MailDtallMov);
  const auto& dg = p.Parte<DG>();
  EXPECT_EQ(dg.TiempoRespScaner, 750);
  EXPECT_EQ(dg.Cam01Nombre + dg.Cam06Nombre, "");
  EXPECT_EQ(dg.CamaraSegurTipo, 0);
  EXPECT_EQ(dg.CamaraLineasTxt, 27);
  EXPECT_EQ(dg.CamaraAnchoTxt, 22);
  EXPECT_FALSE(dg.CamaraBorraLinea || dg.Musica || dg.Comunica);
  EXPECT_EQ(dg.MailServi + dg.MailUser + dg.MailClave + dg.MailPop3 + dg.MailDestinatario, "");
  EXPECT_EQ(dg.SaltoMusica, 10);
}

// Takes the codes from the program's own table, so a code added there is covered without a change
// here. "1" passes the text rules and the number rules alike; a new rule that rejects it would
// show up in the check on the log.
TEST(ReglasParametrosGlobalesTest, EveryCodeOfTheTableIsMetWhateverItsValue) {
  std::vector<ArranqueGlobal::Fila> filas;
  for (const CodigoGlobal& c : TablaParametrosGlobales()) {
    filas.push_back({std::string(c.Codigo), "1"});
  }
  ArranqueGlobal a(filas);
  a.Lee();
  for (const CodigoGlobal& c : TablaParametrosGlobales()) {
    EXPECT_TRUE(ParametroGlobalLeido(a.p(), c.Codigo)) << c.Codigo;
  }
  // Every follow-up row's code was met, so none is added.
  EXPECT_EQ(a.Filas().size(), filas.size());
  EXPECT_EQ(a.Log(), "");
}

}  // namespace
