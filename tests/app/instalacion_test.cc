#include "app/instalacion.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "cobro/estado_cobro.h"
#include "comms/email.h"
#include "comun/programa_prueba.h"
#include "comun/puertos_prueba.h"
#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "config/emergencia_inicio.h"
#include "config/horarios_tarifa.h"
#include "config/hotel_inicio.h"
#include "config/pago_tarjetas.h"
#include "config/parametros_globales.h"
#include "core/clave.h"
#include "core/conexiones_programa.h"
#include "core/dialogos.h"
#include "core/ejecucion.h"
#include "core/familias.h"
#include "core/mensajes.h"
#include "core/navegacion_familias.h"
#include "core/puerto_com.h"
#include "core/ranura.h"
#include "core/temporizador.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/conexion.h"
#include "data/emergencia_access.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/frm_inicio.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa_sql.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"
#include "dialogos/combinado_tienda.h"
#include "dialogos/listado_mesa.h"
#include "dialogos/platos.h"
#include "documentos/diseno_formatos.h"
#include "documentos/primitivas_pagina.h"
#include "documentos/rejilla_documento.h"
#include "entry/caja_codigo.h"
#include "entry/combinados.h"
#include "entry/comida_rapida.h"
#include "entry/licores.h"
#include "entry/menus.h"
#include "entry/varios_operadores.h"
#include "entry/verifica_tactil.h"
#include "fiscal/documento_ticketbai.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/numeracion_documentos.h"
#include "keyboard/clic_linea.h"
#include "keyboard/graba_linea.h"
#include "keyboard/modifica_linea.h"
#include "keyboard/paginas_articulos.h"
#include "keyboard/paginas_familias.h"
#include "keyboard/platos_menu.h"
#include "keyboard/rejilla_lineas.h"
#include "keyboard/tarjeta_cliente.h"
#include "keyboard/teclas_articulos.h"
#include "keyboard/teclas_laterales.h"
#include "kitchen/estado_envio.h"
#include "mainwindow/auditoria.h"
#include "mainwindow/balanza.h"
#include "mainwindow/bandeja_ventana.h"
#include "mainwindow/camaras_documentos.h"
#include "mainwindow/config_cajon.h"
#include "mainwindow/fin_dia.h"
#include "mainwindow/lectores_serie.h"
#include "mainwindow/panel_estacion.h"
#include "mainwindow/procesos_companeros.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_cobro.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/puerto_comunicaciones.h"
#include "mainwindow/puerto_dialogos.h"
#include "mainwindow/puerto_documentos.h"
#include "mainwindow/puerto_entrada.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/salida_ventana.h"
#include "mainwindow/teclas_ventana.h"
#include "mainwindow/temporizadores_ventana.h"
#include "mainwindow/ventana_ventas.h"
#include "masterdata/articulos_memoria.h"
#include "masterdata/cajon_automatico.h"
#include "masterdata/combinados.h"
#include "masterdata/contadores_documento.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/formas_pago.h"
#include "masterdata/horarios.h"
#include "masterdata/ofertas.h"
#include "masterdata/tipos_iva.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/tarifas.h"
#include "startup/apagar.h"
#include "startup/inicio.h"
#include "startup/inicio_acceso.h"
#include "startup/inicio_botones.h"
#include "startup/inicio_copia_unica.h"
#include "startup/inicio_estado.h"
#include "startup/inicio_soporte.h"
#include "startup/procesos.h"
#include "startup/servicios_apagado.h"
#include "station/avisos_cocina.h"
#include "station/carga_impresoras.h"
#include "station/ciclo.h"
#include "station/comanda.h"
#include "station/estado_estacion.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"
#include "station/impresoras_lotes.h"
#include "station/perfiles.h"
#include "station/texto_impresora.h"
#include "tables/etiquetas_mesa.h"
#include "tables/menu_opciones.h"
#include "tables/operador.h"
#include "tables/preticket_pedidos.h"
#include "tables/traspaso_lineas.h"
#include "tables/traspaso_mesa.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

template <class... T>
std::vector<std::string> SinRegistrar(Programa& p) {
  std::vector<std::string> faltan;
  ((p.Registrada<T>() ? void() : faltan.push_back(typeid(T).name())), ...);
  return faltan;
}

// Every part a folder keeps, folder by folder in building order.
std::vector<std::string> PartesSinRegistrar(Programa& p) {
  return SinRegistrar<
      Ejecucion, ConexionesPrograma, FamiliasMemoria, PilaFamiliasParte, PuertosSerie,
      EnlacesTemporizador, AjustesVisor, DialogosMensaje, DialogoClave, AnfitrionDialogos,
      VentanaPrincipal, EstadoFacturacionCertificada, EstadoPagoTarjetas, EstadoConexion,
      EntornoDatos, ReintentosEmergencia, EstadoEsquema, AjustesGlobalesDatos, SesionVenta,
      UltimaSentencia, AjustesPedidos, RutasYNombreBase, EstadoEmergencia, FormularioInicio,
      UsuariosGrupos, ClavesAccesoPrograma, AjustesSistema, AjustesDispositivos, AjustesImpresion,
      AjustesVenta, AjustesFijadosAlLeer, VariablesInicio, AjustesParametrosGlobales,
      AjustesAspectoVentas, AjustesCierreDia, AjustesClavesGlobales, AjustesCocinaEstacion,
      AjustesDispositivosGlobales, AjustesDocumentos, AjustesModosTrabajo, AjustesOfertasBonos,
      AjustesTarifasArticulos, AjustesGlobalesAnadidos, ServiciosParametrosGlobales,
      ServiciosPasoInicio, EstadoCorreo, GruposImpresionMemoria, EstadoEmergenciasInicio,
      HorariosTarifaMemoria, EstadoHotel, ArticulosMemoria, CombinadosMemoria, FormasPagoMemoria,
      HorariosMemoria, OfertasMemoria, TiposIvaMemoria, TextosTicket, ArranqueDriversCajon,
      MesasMemoria, CamarerosMemoria, VariablesArranque, ServiciosArranque, CopiaUnica,
      VentanaSoporte, InterruptoresServicios, FormularioApagar, ServiciosApagado, EstadoEstacion,
      ImpresorasLotes, PerfilesImpresorasDatos, PerfilesAvisoDatos, GruposPlatoDatos,
      TextosImpresora, ImpresoraPagina, EnvioCocinaVentana, PasosCicloEstacion, BandejaSistema,
      UltimaConfigCajon, PuertoMesas, PuertoTeclado, TotalesMesaMemoria, TarifaVigente,
      DocumentoImpresion, EstadoNumeracionDocumentos, EstadoTicketBai, CorreoSaliente,
      MapaImpresoras, EstadoSpooler, PuertosAbiertos, RedPrograma, EstadoCamaras, EstadoFinDia,
      ServiciosLectores, EstadoBalanza,
      // The exit and the window's timers, the main window's keys.
      EstadoSalida, EstadoTemporizadores, EstadoTeclasVentana, EstadoFinSesion,
      // The ticket grid's line click.
      DatosModificarLinea,
      // The touch entry's dialog state.
      EstadoEntradaTactil,
      // The combination dialog's type letter.
      SeleccionCombinado,
      // The side keys' weekend flag, the top-up and voucher-card forms'
      // members.
      FinSemanaTarifas, DatosRecargaTarjeta, DatosCrearBono,
      // The menu slot arrays.
      PlatosMenu,
      // The article keys' pages and the article-maintenance window's
      // property.
      PaginasArticulos, DatosEdicionArticulo,
      // The family keys' pages.
      PaginasFamilias,
      // The menu-courses dialog's hand-over.
      DialogoMenu,
      // The liquor roads' hand-over to the size-and-colour form.
      ServiciosLicores,
      // The fast-food dialog's inputs.
      DialogoComidaRapida,
      // The table transfer's state and the line-transfer form's properties.
      EstadoTraspaso, DatosTraspasoLineas,
      // The list of visible tables.
      ListaMesasMemoria,
      // The options pop-up's switch.
      EstadoMenuOpciones,
      // The members of the forms the pre-bill of customer orders addresses.
      DatosPreticketPedidos,
      // The kitchen send's working state.
      EstadoEnvioCocina,
      // The designed layouts, their drawing and the text-grid document.
      FormatosDocumento, EstadoPrimitivas, RejillasDocumento,
      // What the line editor hands the document list of the table's operator.
      DatosListadoMesa,
      // The ports of the customer documents, the parked orders and the
      // collection.
      PuertoDocumentos, PuertoAparcados, PuertoCobro,
      // The collection in hand.
      EstadoCobro,
      // The restaurant's counts of wrong codes.
      ClavesErroneasCompartidas>(p);
}

TEST(InstalacionTest, TheWholeProgramRegistersEveryPart) {
  ProgramaPrueba prueba(platform::DateTime::FromCivil(2026, 12, 15, 10, 30, 0), Capa::kOrdenes);
  EXPECT_EQ(PartesSinRegistrar(prueba.p()), std::vector<std::string>{});
}

TEST(InstalacionTest, AFolderInstallsOnlyItselfAndTheFoldersBeforeIt) {
  ProgramaPrueba prueba(platform::DateTime::FromCivil(2026, 12, 15, 10, 30, 0), Capa::kDatos);
  EXPECT_TRUE(prueba.p().Registrada<VentanaPrincipal>());
  EXPECT_TRUE(prueba.p().Registrada<EntornoDatos>());
  EXPECT_FALSE(prueba.p().Registrada<AjustesSistema>());
  EXPECT_FALSE(prueba.p().Registrada<EstadoEstacion>());
  // Nobody fills the slots of the later folders yet.
  EXPECT_TRUE(prueba.p().Parte<FormularioInicio>().acopladores.empty());
  EXPECT_TRUE(prueba.p().Parte<VentanaPrincipal>().acopladores.empty());
}

TEST(InstalacionTest, EverySlotWhoseServiceExistsIsFilled) {
  ProgramaPrueba prueba(platform::DateTime::FromCivil(2026, 12, 15, 10, 30, 0), Capa::kOrdenes);
  Programa& p = prueba.p();
  {
    // The attachers give a main window the station's panel, the tray icon
    // and the sales screen.
    FrmVentasTactilSuper frm(p);
    for (const VentanaPrincipal::Acoplador& acopla : p.Parte<VentanaPrincipal>().acopladores) {
      acopla(p, frm);
    }
    EXPECT_NE(frm.Handler<PanelEstacion>(), nullptr);
    EXPECT_NE(frm.Handler<BandejaVentana>(), nullptr);
    EXPECT_NE(frm.Handler<VentanaVentas>(), nullptr);
    EXPECT_NE(frm.Handler<LectoresSerie>(), nullptr);
    EXPECT_NE(frm.Handler<Balanza>(), nullptr);
    EXPECT_NE(frm.Handler<SalidaVentana>(), nullptr);
    EXPECT_NE(frm.Handler<TemporizadoresVentana>(), nullptr);
    // The ticket grid's keys and its line click.
    EXPECT_NE(frm.Handler<RejillaLineas>(), nullptr);
    EXPECT_NE(frm.Handler<ClicLinea>(), nullptr);
    // The code box's keys.
    EXPECT_NE(frm.Handler<CajaCodigo>(), nullptr);
    // The keyboard's side keys.
    EXPECT_NE(frm.Handler<TeclasLaterales>(), nullptr);
    // The line-modify key.
    EXPECT_NE(frm.Handler<ModificaLinea>(), nullptr);
    // The orders key.
    EXPECT_NE(frm.Handler<TeclaPedidos>(), nullptr);
    // The table transfer key.
    EXPECT_NE(frm.Handler<TraspasoMesa>(), nullptr);
    // The operator key and the table labels.
    EXPECT_NE(frm.Handler<TeclaOperador>(), nullptr);
    EXPECT_NE(frm.Handler<EtiquetasMesa>(), nullptr);
    // The options key.
    EXPECT_NE(frm.Handler<MenuOpciones>(), nullptr);
  }
  {
    // And the start form its progress, loader, keypad and buttons.
    frmInicio frm(p);
    for (const auto& acopla : p.Parte<FormularioInicio>().acopladores) acopla(p, frm);
    EXPECT_NE(frm.Handler<ProgresoInicio>(), nullptr);
    EXPECT_NE(frm.Handler<CargadorInicio>(), nullptr);
    EXPECT_NE(frm.Handler<TecladoInicio>(), nullptr);
    EXPECT_NE(frm.Handler<BotonesInicio>(), nullptr);
  }
  EXPECT_TRUE(p.Parte<ServiciosArranque>().IniciaImpresorasLotes);
  EXPECT_TRUE(p.Parte<ServiciosPasoInicio>().ComprobarContadorDocumento);
  EXPECT_TRUE(p.Parte<ServiciosPasoInicio>().CargaPatrones);
  EXPECT_TRUE(p.Parte<ServiciosParametrosGlobales>().IniciarCajonAutomatico);
  EXPECT_TRUE(p.Parte<ServiciosParametrosGlobales>().CreaContadoresSeries);
  const ArranqueDriversCajon& drivers = p.Parte<ArranqueDriversCajon>();
  EXPECT_TRUE(drivers.ArrancarControlCashlogic);
  EXPECT_TRUE(drivers.ArrancarControlCashguard);
  EXPECT_TRUE(drivers.ArrancarControlGlory);
  EXPECT_TRUE(p.Parte<ServiciosArranque>().CompruebaInternet);
  // The designed layout sets.
  EXPECT_TRUE(p.Parte<ServiciosArranque>().CargaFormatoFactura);
  EXPECT_TRUE(p.Parte<ServiciosArranque>().CargaFormatoMenu);
  EXPECT_EQ(p.Parte<PuertoComunicaciones>().MuestraEmail.LlenadaPor(), "comms");
  // The restaurant's counts of wrong codes, in the main database.
  const ClavesErroneasCompartidas& erroneas = p.Parte<ClavesErroneasCompartidas>();
  EXPECT_EQ(erroneas.Suma.LlenadaPor(), "data");
  EXPECT_EQ(erroneas.Lee.LlenadaPor(), "data");
  EXPECT_EQ(erroneas.Olvida.LlenadaPor(), "data");
  // The day-end jobs' callers: the clock sync and the transfer's schedule.
  EXPECT_TRUE(p.Parte<ServiciosPasoInicio>().SincronizaHoraServidor);
  EXPECT_TRUE(p.Parte<ServiciosApagado>().ProgramaEnvioDatos);
  // Every slot of the tables' and the article keyboard's doors, filled by
  // its folder.
  for (const RanuraBase* ranura : p.Parte<PuertoMesas>().Ranuras()) {
    EXPECT_EQ(ranura->LlenadaPor(), "tables") << ranura->Nombre();
  }
  for (const RanuraBase* ranura : p.Parte<PuertoTeclado>().Ranuras()) {
    EXPECT_EQ(ranura->LlenadaPor(), "keyboard") << ranura->Nombre();
  }
  // The kitchen send, by its key and automatically; the customer order's
  // pre-bill and parking it calls belong to folders still to come.
  EXPECT_EQ(p.Parte<PuertoCocina>().CmdCocina_Click.LlenadaPor(), "kitchen");
  EXPECT_EQ(p.Parte<PuertoCocina>().Autococina.LlenadaPor(), "kitchen");
  // The station's cycle carries out the print orders.
  EXPECT_TRUE(p.Parte<PasosCicloEstacion>().EjecutaOrdenesImpresion);
  // Certified invoicing's start-up step, the surcharge upkeep and the version screen.
  EXPECT_TRUE(p.Parte<ServiciosArranque>().PreparaTicketBai);
  EXPECT_TRUE(p.Parte<ServiciosParametrosGlobales>().ActualizaEsquemaRecargo);
  EXPECT_TRUE(p.Parte<AnfitrionDialogos>().Existe("FrmVersion"));
  // The collection and the parked orders fill their ports.
  // The customer documents fill their slots; the app-payment notices still
  // wait for their folder. The port
  // holds only what the folders before documentos/ call: the collection
  // and the print orders call its prints directly.
  std::vector<std::string> documentos;
  for (const RanuraBase* ranura : p.Parte<PuertoDocumentos>().Ranuras()) {
    documentos.push_back(ranura->Nombre());
  }
  EXPECT_EQ(documentos,
            (std::vector<std::string>{"ImprimirFacturaPdf", "CmdF1_Click", "ImprimirPreticket",
                                      "ImprimirDocumentoEn", "MuestraAvisosZazare",
                                      "REpiteUltimoDoc", "UltimoDocumentoCaja"}));
  for (const RanuraBase* ranura : p.Parte<PuertoDocumentos>().Ranuras()) {
    const std::string nombre = ranura->Nombre();
    const std::string por = nombre == "MuestraAvisosZazare" ? "" : "documentos";
    EXPECT_EQ(ranura->LlenadaPor(), por) << nombre;
    EXPECT_EQ(ranura->Pendiente(), std::string("documentos")) << nombre;
  }
  // The collection's port keeps only what the main window and the tables
  // call (the charge on account, a taken-back ticket's owed paper): the
  // later folders call the collection itself.
  std::vector<std::string> cobro;
  for (const RanuraBase* ranura : p.Parte<PuertoCobro>().Ranuras()) {
    cobro.push_back(ranura->Nombre());
    EXPECT_EQ(ranura->LlenadaPor(), "cobro") << ranura->Nombre();
  }
  EXPECT_EQ(cobro, (std::vector<std::string>{"CobraMesaCredito", "ImprimeDocumentoPendiente"}));
  for (const RanuraBase* ranura : p.Parte<PuertoAparcados>().Ranuras()) {
    EXPECT_EQ(ranura->LlenadaPor(), "aparcados") << ranura->Nombre();
  }
  // The dialogs' windows are there; the guest internet codes are not built.
  EXPECT_EQ(p.Parte<PuertoDialogos>().MuestraReservas.LlenadaPor(), "dialogos");
  EXPECT_EQ(p.Parte<PuertoDialogos>().MuestraZetaCiega.LlenadaPor(), "dialogos");
  EXPECT_FALSE(p.Parte<PuertoComunicaciones>().RellenaCodigosInternet.Llenada());
  // The typed-code road and the code handed in from outside.
  EXPECT_TRUE(p.Parte<ServiciosLectores>().VerificaCodigo);
  EXPECT_EQ(p.Parte<PuertoEntrada>().PasameElcodigoARticulo.LlenadaPor(), "entry");
  // The touch entry and the code look-up of shop mode.
  EXPECT_TRUE(p.Parte<ServiciosLectores>().VerificaCodigoTactil);
  EXPECT_TRUE(p.Parte<ServiciosLectores>().LeeEtiquetaBalanza);
  // The entry for several operators and the orders key that starts it;
  // the customer-orders flow is not built yet.
  EXPECT_TRUE(p.Parte<ServiciosLectores>().VerificaCodigoTactilMulti);
  // The liquor's hand-over to the size-and-colour form.
  ASSERT_TRUE(p.Parte<ServiciosLicores>().PreparaCombinadoTienda);
  p.Parte<ServiciosLicores>().PreparaCombinadoTienda("3", "Ginebra", "801", 2);
  const DatosCombinadoTienda& tienda = p.Parte<DatosCombinadoTienda>();
  EXPECT_EQ(tienda.TarifaAplicar, "3");
  EXPECT_EQ(tienda.DescripcionArticuloMaster, "Ginebra");
  EXPECT_EQ(tienda.CodigoArticulo, "801");
  EXPECT_EQ(tienda.CantidadArticulo, 2);
}

}  // namespace
