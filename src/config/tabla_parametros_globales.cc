/*
 * Keeps, as constant data built at compile time, what is done with each code of the
 * installation-wide parameters: which setting it fills, by which rule, and which value that
 * setting gets before the rows are read. Small builder functions start from the defaults of
 * CodigoGlobal and fill in the columns their rule needs, and ConAntes, ConAjuste2 and EsSecreto
 * each return a changed copy, so they can be chained in any order. Settings are named by accessor
 * functions that take the Programa, so building the table touches no setting. The finished table
 * is checked while compiling, and a wrong entry stops the build. Other code gets the whole table
 * as a span or one entry by its code.
 */
#include "config/tabla_parametros_globales.h"

#include <cstddef>

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "data/linea_pedido.h"

namespace {

using R = ReglaGlobal;
using N = Nulo;
using B = Blanco;
using F = FormaTexto;
using A = AceptaNumero;
using NB = NuloBandera;
using OV = OtroValor;
using RZ = Rechazo;
using CO = Comparacion;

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

// Ajuste takes a pointer to a member, and C++ has no such pointer for one element of an array, so
// the tariff names need an accessor of their own. Each N gives a separate plain function, which
// fits Acceso<std::string> like any other. Inside this template N is the number and hides the
// alias N for Nulo.
template <size_t N>
std::string& MultiTexto(Programa& p) {
  // N is used as the index with nothing subtracted: MULTI1_TEXTO reaches element 1 and
  // MULTI10_TEXTO element 10. MultiTextos must therefore have at least 11 elements, and element 0
  // is not reached from here. The index is not checked, so a new MULTI entry needs the array to be
  // large enough.
  return p.Parte<AjustesTarifasArticulos>().MultiTextos[N];
}

// A code that is met and changes nothing.
constexpr CodigoGlobal Nada(std::string_view codigo) { return {.Codigo = codigo}; }

// "S" compared as `compara` says turns the flag on; a Null and any other
// value do as `nulo` and `otro` say.
constexpr CodigoGlobal Bandera(std::string_view codigo, Acceso<bool> ajuste, NB nulo = NB::kApaga,
                               CO compara = CO::kMayusculas, OV otro = OV::kApaga) {
  // Columns not named here keep the defaults of the struct. As the parameter is an Acceso<bool>,
  // an accessor to a text or a number does not compile, and the variant takes its flag
  // alternative.
  CodigoGlobal c{.Codigo = codigo, .Regla = R::kBandera, .Ajuste = ajuste};
  // The comparison decides what counts as another value. With kMayusculas both "s" and "S" turn
  // the flag on; with kExacta, as in TEXTO_BOTON, "s" is not "S" and goes by SiOtro, which turns
  // that flag off.
  c.Compara = compara;
  // Flags have a Null column of their own, SiNuloBandera; SiNulo belongs to texts and numbers, and
  // setting it here would have no meaning for a flag. COCINA_SONIDO shows why Null and a lacking
  // row are different cases: a row with Null turns it on, while without a row it stays at the
  // false given by ConAntes.
  c.SiNuloBandera = nulo;
  c.SiOtro = otro;
  return c;
}

// The upper-cased "S" turns the flag on; any other value, Null included,
// leaves it as it is, so either layer of parameters can switch it on.
constexpr CodigoGlobal EnciendeSiS(std::string_view codigo, Acceso<bool> ajuste) {
  // Both the Null and the other-value column are kConserva, so a setting that is already on stays
  // on when the row says "N". Entries made with this builder carry no ConAntes: a false put in
  // before the rows would wipe out what the per-computer rows had switched on, and the "either
  // layer" rule would be lost.
  return Bandera(codigo, ajuste, NB::kConserva, CO::kMayusculas, OV::kConserva);
}

// The defaults describe the plain case: a blank value is handled like any other and the text is
// stored as it comes. Null has no default, so each entry must say whether it gives the constant,
// keeps the setting or fails.
constexpr CodigoGlobal Texto(std::string_view codigo, Acceso<std::string> ajuste, N nulo,
                             std::string_view constante = {}, F forma = F::kTalCual,
                             B blanco = B::kComoValor) {
  // The accessor's type already guarantees a text setting here, so for entries made with this
  // builder the later type check on Ajuste can only confirm it.
  CodigoGlobal c{.Codigo = codigo, .Regla = R::kTexto, .Ajuste = ajuste};
  c.SiNulo = nulo;
  // Used only where a column says kDa. HORARIO_CIERRE has kDa for both Null and blank, so either
  // gives "7:00"; entries with kConserva pass {} as a filler. It is a view, not a copy, so the
  // text must live as long as the table, as a string literal does.
  c.Constante = constante;
  c.Forma = forma;
  // Independent of SiNulo: the camera names need kConserva in both columns to ignore a Null and a
  // blank alike, whereas TEXTO_PRETICKET replaces a Null with "BORRADOR" but takes a blank as a
  // value.
  c.SiBlanco = blanco;
  return c;
}

// The setting is a DestinoGlobal, not one Acceso, because numbers may be uint8_t, int16_t or
// double. The parameter would thus also accept a flag or a text; that mistake is caught by
// TiposCoherentes, not here.
constexpr CodigoGlobal Numero(std::string_view codigo, DestinoGlobal ajuste, A acepta, RZ rechazo,
                              double defecto = 0, N nulo = N::kDa) {
  CodigoGlobal c{.Codigo = codigo, .Regla = R::kNumero, .Ajuste = ajuste};
  // Acepta decides which of the next columns matter. With a numeric test a Null is simply refused
  // and follows SiRechazo; with kSinPrueba nothing is refused, so SiRechazo has no effect and only
  // Null is told apart, through SiNulo.
  c.Acepta = acepta;
  c.SiRechazo = rechazo;
  // Defecto is not the value for a missing row; that one is Antes. MULTI_N_TARIFA has both: a row
  // with the text "abc" is refused and gives 10, but without any row the setting stays at 5.
  // Entries that use kConserva, such as DEVOLUCIONES_DIAS, leave this at 0 and a refused value
  // changes nothing, so 15 stays.
  c.Defecto = defecto;
  // The struct's own default is kConserva, so this must be written even for the usual kDa. It
  // counts for the entries without a test: a Null gives TIPO_MESAS its Defecto, 2, while
  // CANTIDAD_MEDIA has kFalla and reports an error instead.
  c.SiNulo = nulo;
  return c;
}

// For rules whose behaviour lies in the rule itself; the text, flag and number columns stay at
// their defaults. The order of the two settings matters: Z_CIEGA_AUTO passes the flag and then the
// timetable text, Z_CIEGA_AUTO_HORARIO the same two the other way round, and ConAntes applies to
// the first one only.
constexpr CodigoGlobal Especial(std::string_view codigo, R regla, DestinoGlobal ajuste,
                                DestinoGlobal ajuste2 = {}) {
  // Without a second setting Ajuste2 holds std::monostate, index 0, which the type check reads as
  // "none".
  return {.Codigo = codigo, .Regla = regla, .Ajuste = ajuste, .Ajuste2 = ajuste2};
}

// The order of the entries is free for the lookup, since codes are unique; the grouping only helps
// the reader. An entry without ConAntes leaves its setting as earlier code left it, so adding or
// removing ConAntes changes what happens when the row is missing. Codes with Nada are listed so
// that they are found and told apart from unknown ones. Some settings are reached by two codes:
// BotonCocina is the setting of BOTONCOCINA and the second one of PEDIDOS.
constexpr CodigoGlobal kTabla[] = {
    // Kitchen and print station.
    Numero("COCINA_PERFIL", &Ajuste<&K::CocinaPerfil>, A::kNumerico, RZ::kConserva).ConAntes(0),
    Texto("COCINA_AVISADOR_TIPO", &Ajuste<&K::CocinaAvisadorTipo>, N::kDa, "0", F::kRecortada)
        .ConAntes(""),
    Bandera("COCINA_NOMBRE", &Ajuste<&K::CocinaNombre>, NB::kEnciende).ConAntes(true),
    Bandera("COCINA_LUGAR", &Ajuste<&K::CocinaLugar>, NB::kEnciende).ConAntes(true),
    Bandera("COCINA_RESPONSABLE", &Ajuste<&K::CocinaResponsable>, NB::kEnciende).ConAntes(true),
    Bandera("COCINA_DESDE", &Ajuste<&K::CocinaDesde>, NB::kEnciende).ConAntes(true),
    Texto("COCINA_LLEVAR", &Ajuste<&K::CocinaLlevar>, N::kConserva).ConAntes("Para LLEVAR"),
    Texto("COCINA_SALA", &Ajuste<&K::CocinaSala>, N::kConserva).ConAntes("En SALA"),
    Numero("TAMAÑOCOCINA", &Ajuste<&K::TamanoCocina>, A::kNumerico, RZ::kDefecto, 0).ConAntes(0),
    Bandera("IMPRIME_LOGO_COCINA", &Ajuste<&K::ImprimeLogoCocina>).ConAntes(false),
    Bandera("COCINA_AGRUPACION", &Ajuste<&FL::CocinaAgrupacion>),
    Bandera("IMPRIMIR_PLATOS_MENU", &Ajuste<&K::ImprimirPlatosMenu>).ConAntes(false),
    Bandera("IMPRIME_MODIF_OFFICE", &Ajuste<&FL::ImprimeModifOffice>),
    Bandera("COCINA_SONIDO", &Ajuste<&K::CocinaSonido>, NB::kEnciende).ConAntes(false),
    Bandera("COCINA_AUTO", &Ajuste<&K::CocinaAuto>, NB::kEnciende)
        .ConAjuste2(&Ajuste<&K::CocinaAutoActual>)
        .ConAntes(false),
    Bandera("COCINA_AUTO_BARRA", &Ajuste<&K::CocinaAutoBarra>, NB::kEnciende).ConAntes(false),
    Bandera("BOTONCOCINA", &Ajuste<&DA::BotonCocina>).ConAntes(false),
    Bandera("COCINA_MULT_DOC", &Ajuste<&FL::CocinaMultDoc>),
    Nada("IMP_MODID_COC"),
    Nada("APARCAR_COCINA"),
    Nada("CLAVEENTRADAMER"),
    Nada("MOSTRAR_SERVIDO"),
    Nada("SONIDO_AVISO"),
    Nada("PEDIDOS_SIN_REPARTO"),

    // Sales screen appearance.
    Bandera("MOSTRAR_NUEVO_ARTICU", &Ajuste<&AV::MostrarNuevoArticu>, NB::kEnciende)
        .ConAntes(false),
    Bandera("MOSTRAR_PRESUPUESTO", &Ajuste<&AV::MostrarPresupuesto>, NB::kEnciende).ConAntes(false),
    Bandera("MOSTRAR_CONFIG_MENUS", &Ajuste<&AV::MostrarConfigMenus>, NB::kEnciende).ConAntes(true),
    Bandera("MOSTRARDESACTIVAIVA", &Ajuste<&AV::MostrarDesactivaIva>).ConAntes(false),
    Bandera("ORDERNA_OPERADORES", &Ajuste<&DA::OrdernaOperadores>, NB::kConserva).ConAntes(true),
    Bandera("ORDENACION_DTACTIL", &Ajuste<&DA::OrdenacionDtactil>).ConAntes(false),
    Bandera("ORDENA_FAMILIAS", &Ajuste<&AV::OrdenaFamilias>).ConAntes(false),
    Numero("SALVAPANTALLAS", &Ajuste<&AV::Salvapantallas>, A::kNumerico, RZ::kDefecto, 0)
        .ConAntes(0),
    Bandera("PLANING_NUMERO", &Ajuste<&AV::PlaningNumero>).ConAntes(false),
    Bandera("PLANING_GRAFICO", &Ajuste<&AV::PlaningGrafico>).ConAntes(false),
    Bandera("TEXTO_BOTON", &Ajuste<&AV::TextoBoton>, NB::kApaga, CO::kExacta).ConAntes(false),
    Nada("MOSTRAR_REP_ULTIMO"),
    Nada("MOSTRAR_ASOCIA_CLIEN"),
    Nada("MOSTRAR_CALCULADORA"),
    Nada("BOTON_TIPO"),
    Nada("BOTON_COLOR"),
    Nada("BOTON_TXT_COLOR"),
    Nada("MOSTRAR_MULTIPLICAD"),
    // Converted with no test for a number.
    Numero("TIPO_MESAS", &Ajuste<&AV::TipoMesas>, A::kSinPrueba, RZ::kDefecto, 2).ConAntes(0),

    // Documents and printing.
    Texto("TEXTO_DOC_T", &Ajuste<&DO::TextoDocT>, N::kConserva, {}, F::kRecortada)
        .ConAntes("Ticket"),
    Texto("TEXTO_DOC_F", &Ajuste<&DO::TextoDocF>, N::kConserva, {}, F::kRecortada)
        .ConAntes("Factura"),
    Texto("TEXTO_DOC_A", &Ajuste<&DO::TextoDocA>, N::kConserva, {}, F::kRecortada)
        .ConAntes("Albaran"),
    Texto("TEXTO_PRETICKET", &Ajuste<&DO::TextoPreticket>, N::kDa, "BORRADOR").ConAntes("BORRADOR"),
    Texto("TEXTO_NOMB_IMPUESTO", &Ajuste<&DO::TextoNombImpuesto>, N::kDa, "IVA", F::kRecortada)
        .ConAntes("IVA"),
    Texto("TEXTO_IMPUESTOS", &Ajuste<&DO::TextoImpuestos>, N::kDa, "IVA incluido", F::kRecortada)
        .ConAntes("IVA incluido"),
    Especial("TEXTO_MENU", R::kTextoMenu, &Ajuste<&DO::TextoMenu>, &Ajuste<&DO::TextoMenuSinMen>)
        .ConAntes(""),
    Texto("T_INVITACION", &Ajuste<&DO::TInvitacion>, N::kConserva).ConAntes("Invita."),
    Texto("CON_FAST", &Ajuste<&DO::ConFast>, N::kConserva).ConAntes(" "),
    Texto("SIN_FAST", &Ajuste<&DO::SinFast>, N::kConserva).ConAntes(" "),
    Numero("DEVOLUCIONES_DIAS", &Ajuste<&DO::DevolucionesDias>, A::kNumerico, RZ::kConserva)
        .ConAntes(15),
    Bandera("TICK_VER_OPERA", &Ajuste<&DO::TickVerOpera>, NB::kApaga, CO::kExacta, OV::kConserva)
        .ConAntes(false),
    Bandera("IMPRIME_HORA", &Ajuste<&DO::ImprimeHora>).ConAntes(false),
    Bandera("IMPRIME_HORA_APER", &Ajuste<&DO::ImprimeHoraAper>).ConAntes(false),
    Bandera("IMPRIME_LUGAR", &Ajuste<&DO::ImprimeLugar>).ConAntes(false),
    // The per-computer IMPRIMIR_COMENSALES is put off again: only this row
    // counts.
    Bandera("IMPRIME_COMENSALES", &Ajuste<&I::ImprimirComensales>).ConAntes(false),
    Bandera("IMPRIME_OBSERVA", &Ajuste<&DO::ImprimeObserva>).ConAntes(false),
    Bandera("IMPRIME_FIRMA_ALB", &Ajuste<&DO::ImprimeFirmaAlb>).ConAntes(true),
    EnciendeSiS("IMPRIME_ENTRADAS", &Ajuste<&I::ImprimeEntradas>),
    Bandera("IMPRIME_ENTRADAS_COD", &Ajuste<&DO::ImprimeEntradasCod>).ConAntes(true),
    Bandera("IMPRIMIR_GRUPO", &Ajuste<&DO::ImprimirGrupo>).ConAntes(false),
    Texto("IMPRIMIR_GRUPO_1", &Ajuste<&DO::ImprimirGrupo1>, N::kFalla).ConAntes(""),
    Texto("IMPRIMIR_GRUPO_2", &Ajuste<&DO::ImprimirGrupo2>, N::kFalla).ConAntes(""),
    Texto("IMPRIMIR_GRUPO_3", &Ajuste<&DO::ImprimirGrupo3>, N::kFalla).ConAntes(""),
    Texto("IMPRIMIR_GRUPO_4", &Ajuste<&DO::ImprimirGrupo4>, N::kFalla).ConAntes(""),
    Texto("IMPRIMIR_GRUPO_5", &Ajuste<&DO::ImprimirGrupo5>, N::kFalla).ConAntes(""),
    // Also SimboloMoneda and MonedaEuro, whose values before the rows are
    // "€" and on.
    Especial("TIPO_MONEDA", R::kTipoMoneda, &Ajuste<&AN::TipoMoneda>, &Ajuste<&DO::MonedaEuro>)
        .ConAntes(""),
    Numero("IVA_VENTA", &Ajuste<&DO::IvaVenta>, A::kNumerico, RZ::kConserva).ConAntes(8),
    Nada("RECARGO_EQUIVALENCIA"),
    Texto("CODIGO_BARR_ALBA", &Ajuste<&DO::CodigoBarrAlba>, N::kDa, "26", F::kRecortada)
        .ConAntes(""),
    Texto("CODIGO_BARR_ARTI", &Ajuste<&DO::CodigoBarrArti>, N::kDa, "24", F::kRecortada)
        .ConAntes(""),
    Texto("CODIGO_BARR_DEPT", &Ajuste<&DO::CodigoBarrDept>, N::kDa, "20", F::kRecortada)
        .ConAntes(""),
    Numero("CODIGO_QR_DIMENSION", &Ajuste<&DO::CodigoQrDimension>, A::kNumerico, RZ::kDefecto, 175)
        .ConAntes(175),
    Texto("CODIGO_QR_LOCAL", &Ajuste<&DO::CodigoQrLocal>, N::kDa, "1234", F::kRecortada)
        .ConAntes(""),
    Bandera("SERIE_POR_LUGARES", &Ajuste<&DO::SeriePorLugares>, NB::kApaga, CO::kExacta)
        .ConAntes(false),
    Bandera("ALBARAN_PAGO_CONTADO", &Ajuste<&DO::AlbaranPagoContado>).ConAntes(false),
    Bandera("ACTIVARALBARANFACT", &Ajuste<&DO::ActivarAlbaranFact>).ConAntes(false),
    Nada("DOC_T_NIVEL"),
    Nada("DOC_F_NIVEL"),
    Nada("PEDIDOS_IMP_CLIEN"),
    Nada("ANULACION_OPCIONES"),
    Nada("IVATIENDA"),
    Nada("DESGLOSE_ALBARANES"),

    // Day closing, reports and mailing of sales. The per-computer row of
    // Z_CIEGA_AUTO_HORARIO is emptied again: only this table's rows count.
    Especial("Z_CIEGA_AUTO", R::kZCiegaAuto, &Ajuste<&CD::ZCiegaAuto>,
             &Ajuste<&S::ZCiegaAutoHorario>)
        .ConAntes(false),
    Especial("Z_CIEGA_AUTO_HORARIO", R::kZCiegaAutoHorario, &Ajuste<&S::ZCiegaAutoHorario>,
             &Ajuste<&CD::ZCiegaAuto>)
        .ConAntes(""),
    Texto("HORARIO_CIERRE", &Ajuste<&CD::HorarioCierre>, N::kDa, "7:00", F::kRecortada, B::kDa)
        .ConAntes(""),
    Texto("ENVIO_HORARIO_CAJAS", &Ajuste<&AN::EnvioHorarioCajas>, N::kDa, "").ConAntes("-"),
    Especial("ENVIO_TIEMPO_CAJAS", R::kTextoNumerico, &Ajuste<&AN::EnvioTiempoCajas>).ConAntes("-"),
    Texto("_CAB_LISTADO1", &Ajuste<&CD::CabListado1>, N::kDa, "", F::kTalCual, B::kDa).ConAntes(""),
    Texto("_CAB_LISTADO2", &Ajuste<&CD::CabListado2>, N::kDa, "", F::kTalCual, B::kDa).ConAntes(""),
    Texto("_CAB_LISTADO3", &Ajuste<&CD::CabListado3>, N::kDa, "", F::kTalCual, B::kDa).ConAntes(""),
    Texto("_CAB_LISTADO4", &Ajuste<&CD::CabListado4>, N::kDa, "", F::kTalCual, B::kDa).ConAntes(""),
    Texto("_CAB_LISTADO5", &Ajuste<&CD::CabListado5>, N::kDa, "", F::kTalCual, B::kDa).ConAntes(""),
    Texto("_CAB_LISTADO6", &Ajuste<&CD::CabListado6>, N::kDa, "", F::kTalCual, B::kDa).ConAntes(""),
    Texto("_CAB_LISTADO7", &Ajuste<&CD::CabListado7>, N::kDa, "", F::kTalCual, B::kDa).ConAntes(""),
    // Its value before the rows is given before the table is opened.
    Bandera("GRABA_SHADOW", &Ajuste<&CD::GrabaShadow>),
    Nada("Z_IMP_CAJON"),
    Nada("Z_IMP_VENTAS"),
    Nada("Z_IMP_LUG"),
    Nada("Z_IMP_OPER"),
    Nada("Z_IMP_FORM"),
    Nada("Z_IMP_NTICK"),
    Bandera("ZCIEGA_DESCUADRE", &Ajuste<&FL::ZciegaDescuadre>),
    Nada("ZCIEGA_?_RETIRADINER"),
    Bandera("MAIL_VENTAS", &Ajuste<&FL::MailVentas>),
    Nada("ULTIMAFECHA"),
    Bandera("Z_APAGADO_RAPIDO", &Ajuste<&CD::ZApagadoRapido>),
    Bandera("Z_IMP_DOCUM", &Ajuste<&CD::ZImpDocum>).ConAntes(false),
    Nada("MOSTRAR_ANULA_ZETA"),
    Bandera("Z_IMP_DTALL_MOV", &Ajuste<&AN::ZImpDtallMov>).ConAntes(false),
    Bandera("MAIL_DTALL_MOV", &Ajuste<&AN::MailDtallMov>).ConAntes(false),

    // Tariffs, articles, menus and combinations.
    Texto("MULTI1_TEXTO", &MultiTexto<1>, N::kDa, "Tarifa 1").ConAntes("Tarifa 1"),
    Texto("MULTI2_TEXTO", &MultiTexto<2>, N::kDa, "Tarifa 2").ConAntes("Tarifa 2"),
    Texto("MULTI3_TEXTO", &MultiTexto<3>, N::kDa, "Tarifa 3").ConAntes("Tarifa 3"),
    Texto("MULTI4_TEXTO", &MultiTexto<4>, N::kDa, "Tarifa 4").ConAntes("Tarifa 4"),
    Texto("MULTI5_TEXTO", &MultiTexto<5>, N::kDa, "Tarifa 5").ConAntes("Tarifa 5"),
    Texto("MULTI6_TEXTO", &MultiTexto<6>, N::kDa, "Tarifa 6").ConAntes("Tarifa 6"),
    Texto("MULTI7_TEXTO", &MultiTexto<7>, N::kDa, "Tarifa 7").ConAntes("Tarifa 7"),
    Texto("MULTI8_TEXTO", &MultiTexto<8>, N::kDa, "Tarifa 8").ConAntes("Tarifa 8"),
    Texto("MULTI9_TEXTO", &MultiTexto<9>, N::kDa, "Tarifa 9").ConAntes("Tarifa 9"),
    Texto("MULTI10_TEXTO", &MultiTexto<10>, N::kDa, "Tarifa 10").ConAntes("Tarifa 10"),
    Numero("MULTI_N_TARIFA", &Ajuste<&TA::MultiNTarifa>, A::kNumericoHasta10, RZ::kDefecto, 10)
        .ConAntes(5),
    Bandera("MULTI_TARIFA", &Ajuste<&TA::MultiTarifa>).ConAntes(false),
    Texto("TRASPASO_MESA_PVP", &Ajuste<&AN::TraspasoMesaPvp>, N::kDa, "S").ConAntes(""),
    Bandera("ARTICULO_EDICION", &Ajuste<&TA::ArticuloEdicion>, NB::kApaga, CO::kExacta)
        .ConAntes(false),
    Bandera("ARTICULO_NUEVO_FAM", &Ajuste<&TA::ArticuloNuevoFam>, NB::kApaga, CO::kExacta)
        .ConAntes(false),
    Bandera("ARTICULO_NUEVO_AUTO", &Ajuste<&TA::ArticuloNuevoAuto>, NB::kApaga, CO::kExacta)
        .ConAntes(false),
    Texto("FAMILIA_DEFECTO", &Ajuste<&V::FamiliaDefecto>, N::kConserva, {}, F::kTalCual,
          B::kConserva),
    Bandera("CONTROL_STOCK_DIA", &Ajuste<&TA::ControlStockDia>).ConAntes(false),
    Bandera("ARTICULOS_TEMPORAL", &Ajuste<&TA::ArticulosTemporal>).ConAntes(false),
    Texto("CONCEPTO_TIEMPO", &Ajuste<&TA::ConceptoTiempo>, N::kDa, "").ConAntes(""),
    Texto("MENU_LINEA_PVP10", &Ajuste<&AN::MenuLineaPvp10>, N::kDa, "N", F::kRecortadaMayusculas),
    Numero("BOTELLAS_VIP", &Ajuste<&TA::BotellasVip>, A::kNumerico, RZ::kDefecto, 0).ConAntes(0),
    Texto("BOTELLAS_VIP_TIPO", &Ajuste<&TA::BotellasVipTipo>, N::kDa, "0", F::kRecortada, B::kDa)
        .ConAntes("0"),
    Nada("MULTITARIFA_PERSIS"),
    // Converted although nothing uses it.
    Numero("SALTO_HORARIO", &Ajuste<&TA::SaltoHorario>, A::kNumericoNoCero, RZ::kDefecto, 0)
        .ConAntes(0),
    Nada("FAMILIA_CALIFICADOR1"),
    Nada("FAMILIA_CALIFICADOR2"),
    Nada("FAMILIA_CALIFICADOR3"),
    Nada("CODIGO_CUBIERTO"),
    Nada("MENU_MULTI_SEL"),
    Nada("UNION_CHUPITO"),
    Nada("UNION_COPALICOR"),
    Nada("UNION_AUXLICOR"),
    Nada("UNION_COMBINADO"),
    Nada("COMBI_VENDEBOTELLA"),
    Nada("BOTELLAS_FAM"),
    Especial("ACTIVAR_NOCTURNA_FIN", R::kApaga, &Ajuste<&TA::ActivarNocturna>).ConAntes(false),
    Texto("ORDERMAN_ART_BLOQUE", &Ajuste<&AN::OrdermanArtBloque>, N::kDa, "").ConAntes(""),
    Texto("COMBI_VER_PVP", &Ajuste<&TA::CombiVerPvp>, N::kDa, "").ConAntes(""),

    // Offers, discounts, vouchers and quantities.
    Bandera("USAR_OFERTAS", &Ajuste<&OB::UsarOfertas>).ConAntes(false),
    Bandera("DESCUENTOLINEA", &Ajuste<&OB::DescuentoLinea>, NB::kEnciende).ConAntes(false),
    Bandera("USO_BONOS", &Ajuste<&OB::UsoBonos>).ConAntes(false),
    Especial("TARJETA_PUNTOS", R::kBanderaSiYa, &Ajuste<&V::TarjetaPuntos>),
    Especial("MODIFICA_CAN", R::kNumeroInicial, &Ajuste<&OB::ModificaCan>).ConAntes(0),
    Nada("OFERTAS_PRECIO_0"),
    Nada("DTO_GAS_DESCRIP"),
    Nada("DTO_LIMITE_01"),
    Nada("DTO_GAS_01"),
    Nada("DTO_LIMITE_02"),
    Nada("DTO_GAS_02"),
    Nada("BONO_BOT_MAX"),
    Bandera("COBRAR_CALCULADORA", &Ajuste<&FL::CobrarCalculadora>),
    Nada("MODIFICA_T"),
    Nada("MODIFICA_F"),
    Nada("CANTIDAD_0020"),
    Nada("CANTIDAD_0021"),
    Nada("CANTIDAD_0022"),
    Nada("CANTIDAD_0023"),
    Nada("CANTIDAD_0024"),
    Nada("CANTIDAD_0025"),
    // Converted with no test first.
    Numero("CANTIDAD_MEDIA", &Ajuste<&OB::CantidadMedia>, A::kSinPrueba, RZ::kDefecto, 0, N::kFalla)
        .ConAntes(0),
    Numero("CANTIDAD_0005", &Ajuste<&OB::Cantidad0005>, A::kSinPrueba, RZ::kDefecto, 0, N::kFalla)
        .ConAntes(0),
    Numero("CANTIDAD_0006", &Ajuste<&OB::Cantidad0006>, A::kSinPrueba, RZ::kDefecto, 0, N::kFalla)
        .ConAntes(0),
    Numero("CANTIDAD_0007", &Ajuste<&OB::Cantidad0007>, A::kSinPrueba, RZ::kDefecto, 0, N::kFalla)
        .ConAntes(0),

    // Tables, operators and working modes. ES_TIENDA, COBRAR_PLANING and
    // ACTIVAR_PARA_LLEVAR cannot switch off what the per-computer rows
    // switched on.
    EnciendeSiS("ES_TIENDA", &Ajuste<&S::EsTienda>),
    Bandera("TIENDA_OPER_MESA", &Ajuste<&MT::TiendaOperMesa>, NB::kApaga, CO::kExacta)
        .ConAntes(false),
    Bandera("ES_HOSPITAL", &Ajuste<&MT::EsHospital>).ConAntes(false),
    Bandera("ES_PELUQUERIA", &Ajuste<&MT::EsPeluqueria>).ConAntes(false),
    Bandera("CAJA_LUGAR", &Ajuste<&AN::CajaLugar>).ConAntes(false),
    Bandera("USA_MULTI_OPER", &Ajuste<&MT::UsaMultiOper>).ConAntes(false),
    Bandera("CAMBIA_OPER_ABRE", &Ajuste<&MT::CambiaOperAbre>).ConAntes(false),
    Bandera("PARKING_AUTO", &Ajuste<&MT::ParkingAuto>).ConAntes(false),
    Bandera("PARKING_SEPARA2_CAJA", &Ajuste<&MT::ParkingSepara2Caja>).ConAntes(false),
    EnciendeSiS("COBRAR_PLANING", &Ajuste<&V::CobrarPlaning>),
    EnciendeSiS("ACTIVAR_PARA_LLEVAR", &Ajuste<&V::ActivarParaLlevar>),
    // Also BotonCocina, and the orders' service place.
    Especial("PEDIDOS", R::kPedidos, &Ajuste<&DA::PedidosActivos>, &Ajuste<&DA::BotonCocina>)
        .ConAntes(false),
    Nada("PARKING_MOSTRAR"),
    Nada("PARKING_SEPARADOS"),
    Nada("FICHAROPERADORES"),
    Nada("RESPONSABLE_LUGAR"),
    Nada("COMISIONES_A_CAJA"),
    Nada("IMPRIME_COMISIONES"),
    Nada("TIEMPOAPERTURAMESA"),
    Nada("CIERRE_MESAS_ABIERTA"),

    // Access codes: these switches only add to what the per-computer rows
    // asked for, except PERMITE_BORRADO, whose row decides.
    EnciendeSiS("CLAVE_ABRIR_MESA", &Ajuste<&V::ClaveAbrirMesa>),
    EnciendeSiS("CLAVEBORRARLINEA", &Ajuste<&V::ClaveBorraLinea>),
    EnciendeSiS("CLAVEMODIFICACANT", &Ajuste<&V::ClaveModificaCant>),
    EnciendeSiS("CLAVEDESCUENTO", &Ajuste<&V::ClaveDescuento>),
    EnciendeSiS("CLAVENUEVOPRECIO", &Ajuste<&V::ClaveNuevoPrecio>),
    EnciendeSiS("CLAVECAJON", &Ajuste<&V::ClaveCajon>),
    Bandera("PERMITE_BORRADO", &Ajuste<&V::PermiteBorrado>),
    Texto("CLAVE_CONEXION", &Ajuste<&CG::ClaveConexion>, N::kDa, "4719").ConAntes("").EsSecreto(),
    Bandera("CLAVE_ENTRADA$", &Ajuste<&AN::ClaveEntrada>).ConAntes(false),
    Bandera("CLAVE_SALIDA$", &Ajuste<&AN::ClaveSalida>).ConAntes(false),
    Nada("CLAVEREPETICION"),
    Nada("CLAVETRAERDATOS"),
    Nada("CLAVEANULACIONES"),

    // Devices, cameras, mail, hotel and network. CajonTipo and
    // CamaraSegurTipo get their values before the rows from the start form.
    Especial("CAJON_TIPO", R::kCajonTipo, &Ajuste<&DG::CajonTipo>),
    Bandera("CAJON_IMP_COBRO", &Ajuste<&DG::CajonImpCobro>, NB::kEnciende, CO::kExacta)
        .ConAntes(true),
    Numero("TIEMPO_RESP_SCANER", &Ajuste<&DG::TiempoRespScaner>, A::kNumericoMasDe100, RZ::kDefecto,
           750)
        .ConAntes(750),
    Numero("PINCODE_ACTUALIZA", &Ajuste<&DG::PincodeActualiza>, A::kSinPrueba, RZ::kDefecto, 0)
        .ConAntes(0),
    Texto("CAM_01_NOMBRE", &Ajuste<&DG::Cam01Nombre>, N::kConserva, {}, F::kTalCual, B::kConserva)
        .ConAntes(""),
    Texto("CAM_02_NOMBRE", &Ajuste<&DG::Cam02Nombre>, N::kConserva, {}, F::kTalCual, B::kConserva)
        .ConAntes(""),
    Texto("CAM_03_NOMBRE", &Ajuste<&DG::Cam03Nombre>, N::kConserva, {}, F::kTalCual, B::kConserva)
        .ConAntes(""),
    Texto("CAM_04_NOMBRE", &Ajuste<&DG::Cam04Nombre>, N::kConserva, {}, F::kTalCual, B::kConserva)
        .ConAntes(""),
    Texto("CAM_05_NOMBRE", &Ajuste<&DG::Cam05Nombre>, N::kConserva, {}, F::kTalCual, B::kConserva)
        .ConAntes(""),
    Texto("CAM_06_NOMBRE", &Ajuste<&DG::Cam06Nombre>, N::kConserva, {}, F::kTalCual, B::kConserva)
        .ConAntes(""),
    Numero("CAMARA_SEGUR_TIPO", &Ajuste<&DG::CamaraSegurTipo>, A::kNumerico, RZ::kDefecto, 0),
    Numero("CAMARA_LINEAS_TXT", &Ajuste<&DG::CamaraLineasTxt>, A::kNumerico, RZ::kConserva)
        .ConAntes(27),
    Numero("CAMARA_ANCHO_TXT", &Ajuste<&DG::CamaraAnchoTxt>, A::kNumerico, RZ::kConserva)
        .ConAntes(22),
    Bandera("CAMARA_BORRA_LINEA", &Ajuste<&DG::CamaraBorraLinea>).ConAntes(false),
    Texto("MAIL_SERVI", &Ajuste<&DG::MailServi>, N::kDa, "").ConAntes(""),
    Texto("MAIL_USER", &Ajuste<&DG::MailUser>, N::kDa, "").ConAntes(""),
    Especial("MAIL_CLAVE", R::kClaveCorreo, &Ajuste<&DG::MailClave>).ConAntes("").EsSecreto(),
    Texto("MAIL_POP3", &Ajuste<&DG::MailPop3>, N::kDa, "").ConAntes(""),
    Texto("MAIL_TIPO_AUTO", &Ajuste<&DG::MailTipoAuto>, N::kDa, "3").ConAntes(""),
    Texto("MAIL_DESTINATARIO", &Ajuste<&DG::MailDestinatario>, N::kDa, "").ConAntes(""),
    Bandera("MUSICA", &Ajuste<&DG::Musica>).ConAntes(false),
    Numero("SALTOMUSICA", &Ajuste<&DG::SaltoMusica>, A::kNumericoMasDe4, RZ::kDefecto, 10)
        .ConAntes(10),
    Texto("HOTEL_TIPO", &Ajuste<&DG::HotelTipo>, N::kDa, "0").ConAntes(""),
    Texto("HOTEL_TRANSPASO", &Ajuste<&DG::HotelTranspaso>, N::kDa, "").ConAntes(""),
    Texto("HOTEL_TRANSPASO2", &Ajuste<&DG::HotelTranspaso2>, N::kDa, "").ConAntes(""),
    Texto("HOTEL_TRANSPASO3", &Ajuste<&DG::HotelTranspaso3>, N::kDa, "").ConAntes(""),
    Texto("HOTEL_TRANSPASO4", &Ajuste<&DG::HotelTranspaso4>, N::kDa, "").ConAntes(""),
    Texto("HOTEL_TRANSPASO5", &Ajuste<&DG::HotelTranspaso5>, N::kDa, "").ConAntes(""),
    Bandera("COMUNICA", &Ajuste<&DG::Comunica>).ConAntes(false),
    Texto("_CODIGO_DISTRIB", &Ajuste<&DG::CodigoDistrib>, N::kDa, "").ConAntes(""),
};

// Gives the position of a setting's type in DestinoGlobal, so the checks below can name types and
// not bare numbers. With the present order std::string is 1, bool 2, uint8_t 3, int16_t 4 and
// double 5. A type that is no alternative of the variant does not compile.
template <class X>
constexpr size_t Indice() {
  // The cast gives the null pointer its exact accessor type, which selects the alternative; a bare
  // nullptr would fit several of them. Only the index is read and the accessor is never called, so
  // null does no harm.
  DestinoGlobal d = static_cast<Acceso<X>>(nullptr);
  return d.index();
}

// The kind of setting a rule writes, for Ajuste and for Ajuste2 (0: none;
// 99: any number).
constexpr bool TiposCoherentes(const CodigoGlobal& c) {
  // Taken from the type, so these two follow the variant if its alternatives are reordered. The
  // literal 0 used below is std::monostate and relies on that one staying first.
  const size_t texto = Indice<std::string>(), bandera = Indice<bool>();
  const size_t a = c.Ajuste.index(), a2 = c.Ajuste2.index();
  switch (c.Regla) {
    case R::kNada:
      // An entry that sets nothing must name no setting, which catches a setting given without a
      // rule.
      return a == 0 && a2 == 0;
    case R::kBandera:
      // The second flag is optional: COCINA_AUTO adds CocinaAutoActual through ConAjuste2, and
      // most flags have none. If present it must be a flag too, because it receives the same value
      // as the first.
      return a == bandera && (a2 == 0 || a2 == bandera);
    case R::kBanderaSiYa:
    case R::kApaga:
      return a == bandera && a2 == 0;
    case R::kTexto:
    case R::kTextoNumerico:
    case R::kClaveCorreo:
    case R::kCajonTipo:
      return a == texto && a2 == 0;
    case R::kNumero:
      // Works as a range, 3 to 5 at present, only while the numeric alternatives stand together
      // with uint8_t first and double last. A new numeric type belongs between them; placed
      // elsewhere it would be refused here, and a type of another kind placed between them would
      // be let through.
      return a >= Indice<uint8_t>() && a <= Indice<double>() && a2 == 0;
    case R::kNumeroInicial:
      // Narrower than kNumero: the setting must be exactly int16_t, so giving MODIFICA_CAN a
      // setting of another numeric type also means changing this case.
      return a == Indice<int16_t>() && a2 == 0;
    case R::kTextoMenu:
    case R::kTipoMoneda:
    case R::kZCiegaAutoHorario:
      // These three rules write a text first and a flag second, and both are required. Swapping
      // the two arguments of such an Especial entry therefore stops the build.
      return a == texto && a2 == bandera;
    case R::kZCiegaAuto:
    case R::kPedidos:
      // Both rules start with a flag but differ in the second setting: PEDIDOS needs another flag,
      // Z_CIEGA_AUTO a text.
      return a == bandera && a2 == (c.Regla == R::kPedidos ? bandera : texto);
  }
  // Reached by a rule that has no case above. The switch has no default on purpose of this result:
  // a newly added rule is refused from the first entry that uses it until its types are stated
  // here.
  return false;
}

// Compares the kind of the starting value with the kind of the setting, not its size, so a
// starting number must be chosen to fit the setting's type. Entries made with Nada have no
// setting, index 0, and so can carry no starting value.
constexpr bool AntesCoherente(const CodigoGlobal& c) {
  const size_t a = c.Ajuste.index();
  switch (c.Antes.index()) {
    case 0:
      // No ConAntes was given, which is right for any kind of setting.
      return true;
    case 1:
      return a == Indice<bool>();
    case 2:
      // One numeric kind of starting value serves all three numeric settings, hence the same range
      // as for kNumero and the same dependence on the order of the variant.
      return a >= Indice<uint8_t>() && a <= Indice<double>();
    default:
      // Every index after the first three is taken as a text. If ValorAntes gets another
      // alternative, it needs a case of its own here, and the numbered cases must follow the order
      // of its alternatives.
      return a == Indice<std::string>();
  }
}

// Every entry writes the kind of setting its rule gives, and the codes are
// upper case and unique.
constexpr bool TablaCoherente() {
  // Looks at each entry once and compares its code with those before it, so 241 entries take at
  // most 241 * 240 / 2 = 28920 comparisons, all during compilation.
  for (size_t i = 0; i < std::size(kTabla); ++i) {
    const CodigoGlobal& c = kTabla[i];
    if (!TiposCoherentes(c) || !AntesCoherente(c)) return false;
    for (char letra : c.Codigo) {
      // Only the letters a to z are refused; digits, "_", "$" and "?" pass, and so do the bytes of
      // the "Ñ" in TAMAÑOCOCINA. A lower-case "ñ" would not be noticed, so accented letters have
      // to be checked by eye.
      if (letra >= 'a' && letra <= 'z') return false;
    }
    for (size_t j = 0; j < i; ++j) {
      // The lookup returns the first match, so a second entry with the same code would never be
      // used by it. Starting j below i avoids comparing an entry with itself.
      if (kTabla[j].Codigo == c.Codigo) return false;
    }
  }
  return true;
}
// The function gives a plain yes or no, so after a failure look at the entries just changed: kind
// of setting, starting value, lower-case letters or a repeated code.
static_assert(TablaCoherente());
// Guards against an entry lost or added by accident, for instance in a merge. The codes that set
// nothing count too. Change the number together with the table when an entry is added or removed
// deliberately.
static_assert(std::size(kTabla) == 241);

}  // namespace

// The span refers to the constant array itself, which lives as long as the program, so callers may
// keep it and must not free anything.
std::span<const CodigoGlobal> TablaParametrosGlobales() { return kTabla; }

// Goes through the table from the start until the code matches. The caller must upper-case the
// code and remove surrounding blanks first: "cocina_auto" or "COCINA_AUTO " gives nullptr.
const CodigoGlobal* BuscaCodigoGlobal(std::string_view codigo) {
  for (const CodigoGlobal& c : kTabla) {
    // Compares whole codes byte by byte: the "?" in ZCIEGA_?_RETIRADINER is an ordinary character,
    // not a wildcard, and "Ñ" matches only in the encoding used for the table. As c is a
    // reference, the address is that of the table's own entry and stays valid after the return.
    if (c.Codigo == codigo) return &c;
  }
  // Means that the code is unknown. A known code that sets nothing returns its entry with kNada
  // instead, so callers must test the pointer before reading the rule.
  return nullptr;
}
