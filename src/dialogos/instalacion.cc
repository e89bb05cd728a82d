#include "dialogos/instalacion.h"

#include <memory>
#include <string>
#include <string_view>

#include "core/dialogos.h"
#include "core/programa.h"
#include "dialogos/aviso_tiempo.h"
#include "dialogos/avisos_platos.h"
#include "dialogos/botella_vip.h"
#include "dialogos/buscador_articulos.h"
#include "dialogos/calificadores.h"
#include "dialogos/camareros_multi.h"
#include "dialogos/combinacion.h"
#include "dialogos/combinado_tienda.h"
#include "dialogos/comida_rapida.h"
#include "dialogos/importe_preticket.h"
#include "dialogos/lineas_traspaso.h"
#include "dialogos/listado_mesa.h"
#include "dialogos/menu_platos.h"
#include "dialogos/opciones.h"
#include "dialogos/operador_fotos.h"
#include "dialogos/operador_teclado.h"
#include "dialogos/plano_grafico.h"
#include "dialogos/plano_lista.h"
#include "dialogos/plano_numero.h"
#include "dialogos/platos.h"
#include "dialogos/pregunta_serie_x.h"
#include "dialogos/presupuestos.h"
#include "dialogos/reservas.h"
#include "dialogos/resumen_caja.h"
#include "dialogos/teclado_numerico.h"
#include "dialogos/tipo_repetir.h"
#include "dialogos/zeta_ciega.h"
#include "entry/combinados.h"
#include "entry/comida_rapida.h"
#include "entry/licores.h"
#include "entry/menus.h"
#include "entry/pasos_linea.h"
#include "mainwindow/puerto_dialogos.h"
#include "mainwindow/teclas_ventana.h"
#include "tables/dinero_inicio.h"
#include "tables/menu_opciones.h"
#include "tables/operador.h"
#include "tables/plano_mesas.h"
#include "tables/preticket_pedidos.h"
#include "tables/teclas_mesa.h"
#include "tables/tiempo_mesa.h"
#include "tables/trae_documentos.h"
#include "tables/traspaso_mesa.h"

void InstalaDialogos(Programa& p) {
  AnfitrionDialogos& anfitrion = p.Parte<AnfitrionDialogos>();
  // The choice among several operators.
  anfitrion.Registra("FrmCamareroGraficoMulti",
                     [](Programa& q) { return std::make_unique<FrmCamareroGraficoMulti>(q); });
  // The course dialogs and the line editor's flag they set.
  p.Registra<EstadoModificarLinea>();
  anfitrion.Registra("FrmPlatos", [](Programa& q) { return std::make_unique<FrmPlatos>(q); });
  anfitrion.Registra("FRmCambioPlatos",
                     [](Programa& q) { return std::make_unique<FRmCambioPlatos>(q); });
  // What the line editor hands the document list of the table's operator.
  p.Registra<DatosListadoMesa>();
  // The line editor's calls to the kitchen: the next courses and a claim.
  anfitrion.Registra(kSiguientesPlatos, [](Programa& q) {
    return std::make_unique<FrmAvisoPlatos>(q, FrmAvisoPlatos::Aviso::kSiguientes);
  });
  anfitrion.Registra(kReclamarPlatos, [](Programa& q) {
    return std::make_unique<FrmAvisoPlatos>(q, FrmAvisoPlatos::Aviso::kReclamacion);
  });
  // The shop sizes and colours, with what its callers set.
  p.Registra<DatosCombinadoTienda>();
  anfitrion.Registra("FrmCombinadoTienda",
                     [](Programa& q) { return std::make_unique<FrmCombinadoTienda>(q); });
  // The table plans by number, graphic and as a list.
  anfitrion.Registra(kPlanoNumero,
                     [](Programa& q) { return std::make_unique<FrmPlaningNumero>(q); });
  anfitrion.Registra(kPlanoGrafico,
                     [](Programa& q) { return std::make_unique<FrmPlaningGrafico>(q); });
  anfitrion.Registra(kPlanoLista, [](Programa& q) { return std::make_unique<FrmPlaningLista>(q); });
  // The repeat-type choice.
  anfitrion.Registra("FrmSeleccTipoRepetir",
                     [](Programa& q) { return std::make_unique<FrmSeleccTipoRepetir>(q); });
  // The liquor roads hand the size-and-colour form its master article.
  p.Parte<ServiciosLicores>().PreparaCombinadoTienda =
      [&p](const std::string& tarifa, const std::string& descripcion, const std::string& codigo,
           double unidades) {
        DatosCombinadoTienda& datos = p.Parte<DatosCombinadoTienda>();
        datos.TarifaAplicar = tarifa;
        datos.DescripcionArticuloMaster = descripcion;
        datos.CodigoArticulo = codigo;
        datos.CantidadArticulo = unidades;
      };
  // The operator key's two choosers and the table-time tick's warning.
  anfitrion.Registra(kElegirCamareroGrafico,
                     [](Programa& q) { return std::make_unique<FrmCamareroGrafico>(q); });
  anfitrion.Registra(kTecladoCamarero,
                     [](Programa& q) { return std::make_unique<FrmCamareroCodigo>(q); });
  anfitrion.Registra(kAvisoTiempoMesas,
                     [](Programa& q) { return std::make_unique<FrmAvisoTiempoMesas>(q); });
  // The options pop-up, the blind Z notice, the article search and the
  // reservations window.
  anfitrion.Registra(kMenuOpciones, [](Programa& q) { return std::make_unique<FrmOpciones>(q); });
  anfitrion.Registra(kZetaCiega, [](Programa& q) { return std::make_unique<FrmZetaCiega>(q); });
  p.Parte<PuertoDialogos>().MuestraZetaCiega.Llena(
      "dialogos", [&p] { p.Parte<AnfitrionDialogos>().MuestraModal(kZetaCiega); });
  anfitrion.Registra(kBuscadorArticulos,
                     [](Programa& q) { return std::make_unique<FrmBuscarArticulos>(q); });
  anfitrion.Registra(kVentanaReservas,
                     [](Programa& q) { return std::make_unique<FrmReservas>(q); });
  p.Parte<PuertoDialogos>().MuestraReservas.Llena(
      "dialogos", [&p] { p.Parte<AnfitrionDialogos>().MuestraModal(kVentanaReservas); });
  // The number keypad, the transfer's line choice and the till's session forms.
  // One number keypad serves every prompt of that name: the diners, the
  // opening cash and the entry's quantity and price stops.
  static_assert(std::string_view(kTecladoComensales) == kTecladoImporte);
  anfitrion.Registra(kTecladoComensales,
                     [](Programa& q) { return std::make_unique<FrmTecladoNumerico>(q); });
  anfitrion.Registra(kTraspasoLineas,
                     [](Programa& q) { return std::make_unique<FrmTraspasoLineas>(q); });
  anfitrion.Registra(kCajonAutomatico, [](Programa& q) {
    return std::make_unique<FrmResumenCaja>(q, kCajonAutomatico, "Cajón automático");
  });
  anfitrion.Registra(kCierreCaja, [](Programa& q) {
    return std::make_unique<FrmResumenCaja>(q, kCierreCaja, "Cierre de caja");
  });
  // The quotation chooser and the two forms of the orders' pre-bill.
  anfitrion.Registra(kSelectorPresupuestos,
                     [](Programa& q) { return std::make_unique<FrmPresupuestos>(q); });
  anfitrion.Registra(kFormSerieX,
                     [](Programa& q) { return std::make_unique<FrmPreguntaSerieX>(q); });
  anfitrion.Registra(kFormImporteSinIva,
                     [](Programa& q) { return std::make_unique<FrmImporteSinIva>(q); });
  // The article entry's choice dialogs: modifiers, menu courses,
  // combination components, fast-food components, VIP bottle.
  anfitrion.Registra(kDialogoCalificadores,
                     [](Programa& q) { return std::make_unique<FrmCalificadores>(q); });
  anfitrion.Registra(kDialogoMenu, [](Programa& q) { return std::make_unique<FrmMenus>(q); });
  // The line editor's menu change is the menu dialog on the menu's dishes.
  anfitrion.Registra(kMenuPlatosEditor,
                     [](Programa& q) { return std::make_unique<FrmMenus>(q, kMenuPlatosEditor); });
  anfitrion.Registra(kDialogoCombinacion,
                     [](Programa& q) { return std::make_unique<FrmCombinacion>(q); });
  anfitrion.Registra(kDialogoComidaRapida,
                     [](Programa& q) { return std::make_unique<FrmComidaRapida>(q); });
  anfitrion.Registra(kDialogoBotellaVip,
                     [](Programa& q) { return std::make_unique<FrmBotellaVip>(q); });
}
