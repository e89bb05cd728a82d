// zovmuestra: the program's dialogs in a browser, one after the other, for
// a person or a browser test to look at. The program of an installation is
// built as zovedadoz builds it and installed whole, without its start-up;
// each dialog named on the command line is prepared by its row of
// kMuestras and shown modally through the dialog host.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "aparcados/seleccion_aparcados.h"
#include "app/instalacion.h"
#include "app/plataforma.h"
#include "config/ajustes_globales.h"
#include "config/conexion_inicio.h"
#include "core/ajustes_instalacion.h"
#include "core/dialogos.h"
#include "core/encriptado.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "devices/estado_dispositivos.h"
#include "devices/frm_tarjetas_vuviz.h"
#include "devices/frm_xml.h"
#include "dialogos/avisos_platos.h"
#include "dialogos/combinado_tienda.h"
#include "dialogos/menu_platos.h"
#include "dialogos/reservas.h"
#include "dialogos/zeta_ciega.h"
#include "editor/bonos.h"
#include "editor/descriptores.h"
#include "entry/combinados.h"
#include "entry/comida_rapida.h"
#include "entry/licores.h"
#include "entry/menus.h"
#include "entry/pasos_linea.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/firmador.h"
#include "fiscal/frm_version.h"
#include "fiscal/tablas_certificacion.h"
#include "keyboard/clic_linea.h"
#include "keyboard/platos_menu.h"
#include "mainwindow/teclas_ventana.h"
#include "masterdata/familias_articulos.h"
#include "masterdata/progreso_carga.h"
#include "platform/error.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "platform/web_door.h"
#include "salesrules/mesas_camareros.h"
#include "station/grupos_plato.h"
#include "tables/menu_opciones.h"
#include "tables/mesa_actual.h"
#include "tables/operador.h"
#include "tables/plano_mesas.h"
#include "tables/preticket_pedidos.h"
#include "tables/teclas_mesa.h"
#include "tables/tiempo_mesa.h"
#include "tables/trae_documentos.h"
#include "tables/traspaso_mesa.h"

namespace {

// A dialog the program can show here: what it finds in the exchange record
// when it opens (the inputs its callers set), and the keys a person presses
// to close it, in order, each "Control" or "Control(index)" (`--lista`
// tells them to the browser test).
struct Muestra {
  const char* nombre;
  void (*prepara)(Programa& p);
  const char* teclas;
};

// The master data loads report to the start form's bar; here nobody looks.
class ProgresoSilencioso final : public ProgresoCarga {
 public:
  void MuestraEstado(const std::string& /*texto*/) override {}
  int32_t Max() const override { return max_; }
  void SetMax(int32_t valor) override { max_ = valor; }
  int32_t Value() const override { return valor_; }
  void SetValue(int32_t valor) override { valor_ = valor; }

 private:
  int32_t max_ = 100;
  int32_t valor_ = 0;
};

// The demo's open table the main window shows.
constexpr char kMesaMuestra[] = "14";

// The line editor opened by ANA on the demo open table's line of that
// article, as the sales screen hands a line over.
void EditorEnMesaMuestra(Programa& p, const char* codigo) {
  Reconectar(p);
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT Nlinea, DESCRIPCION FROM mesas WHERE NMESA = ? AND CODIGO = ?",
      {platform::Variant(kMesaMuestra), platform::Variant(codigo)});
  DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
  editor.Mesa = kMesaMuestra;
  editor.CodigoInterno = rs.Eof() ? "" : rs["Nlinea"].AsText();
  editor.Producto = rs.Eof() ? "" : rs["DESCRIPCION"].AsText();
  editor.CamareroActual = "ANA";
  editor.AuxDefinicionMesaActual = "Mesa 14";
  editor.AuxLugarServicio = "Terraza";
}

// Parked rows in `tabla` for the choice forms to list: numbers 1 to 3 of
// the bar's table 16 (two lines each), unless there are some already.
void AparcadosMuestra(Programa& p, const std::string& tabla) {
  Reconectar(p);
  platform::Connection& c = DE(p).Connection1();
  if (!c.Execute("SELECT Aparcado FROM " + tabla).Eof()) return;
  const char* lineas[][3] = {{"401", "Caña", "1.8"}, {"201", "Paella", "14.5"}};
  for (int n = 1; n <= 3; ++n) {
    for (const auto& l : lineas) {
      c.Execute(
          "INSERT INTO " + tabla +
              " (Aparcado, Caja, Codigo, Descripcion, Cantidad, Precio, Punitario, Cocina, "
              "Impreso, NMESA, Norden, Operador, Clientes, Npedido) VALUES (?, '1', ?, ?, 1, ?, "
              "?, 1, 0, '16', '0', '1', '0', ?)",
          {platform::Variant(n), platform::Variant(l[0]), platform::Variant(l[1]),
           platform::Variant(std::stod(l[2])), platform::Variant(std::stod(l[2])),
           platform::Variant(std::to_string(40 + n))});
    }
  }
}

// A card terminal on loopback that takes every connection and never
// answers (the system accepts them into the queue; nobody reads it), and
// the sale's fields pointed at it.
void TerminalMudo(Programa& p) {
  static int escucha = -1;
  sockaddr_in direccion{};
  direccion.sin_family = AF_INET;
  direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t largo = sizeof direccion;
  if (escucha < 0) {
    escucha = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (escucha < 0 || ::bind(escucha, reinterpret_cast<sockaddr*>(&direccion), largo) != 0 ||
        ::listen(escucha, 4) != 0) {
      throw platform::Error(platform::kEFail, "zovmuestra: no terminal on loopback");
    }
  }
  ::getsockname(escucha, reinterpret_cast<sockaddr*>(&direccion), &largo);
  p.Parte<EstadoTarjeta>().CamposTarjeta = {"127.0.0.1",
                                            std::to_string(ntohs(direccion.sin_port)),
                                            "V",
                                            "74200018",
                                            "2560",
                                            "TA0000000000017",
                                            "7",
                                            "PAYTEF",
                                            "28223 MADRID",
                                            ""};
}

// A levels reply of the recycler in the installation's reply folder, and a
// reader that stops its own timer and reads it at once.
void RespuestaNivelesMuestra(Programa& p) {
  const std::string ruta = "C:\\cash\\resp\\I15122026_103001.OK";
  const std::string host = p.Rutas().ToHost(ruta);
  std::filesystem::create_directories(std::filesystem::path(host).parent_path());
  std::ofstream(host, std::ios::binary)
      << "<Niveles>\n <Nivel><Pieza>500</Pieza><Cantidad>2</Cantidad></Nivel>\n"
         " <Nivel><Pieza>1000</Pieza><Cantidad>1</Cantidad></Nivel>\n"
         " <ImporteCassette>3000</ImporteCassette>\n</Niveles>\n";
  EstadoCajonAutomatico& e = p.Parte<EstadoCajonAutomatico>();
  e.CajonXmlFichero = ruta;
  e.CajonXmlConsulta = "NIVELES";
  p.Pantalla().user().When(kFrmXml, [](platform::Form& f) {
    FrmXml& frm = static_cast<FrmXml&>(f);
    frm.Timer1.SetEnabled(false);
    frm.Command1.Click();
  });
}

const Muestra kMuestras[] = {
    {"FrmClave",
     [](Programa& p) {
       p.Nucleo().TextoMensaje = "Introduzca la clave de encargado";
       p.Nucleo().ValorIntroducido.clear();
     },
     "Numeros(4) Numeros(2) Aceptarr(0)"},
    {"FRmCambioFechaHora", [](Programa&) {}, "Command1"},
    {"FrmSeleccTipoRepetir", [](Programa&) {}, "Command2"},
    {"FrmCamareroGraficoMulti",
     [](Programa& p) {
       Reconectar(p);
       CargaCamareros(p);
     },
     "Nombres(0) Nombres(2) Command3"},
    {"FrmPlatos",
     [](Programa& p) {
       cargagrupoplatos(p);
       p.Parte<SesionVenta>().ActivaGrupoPlatos(true);
     },
     "Command1"},
    {"FRmCambioPlatos",
     [](Programa& p) {
       cargagrupoplatos(p);
       p.Nucleo().TextoMensaje = "Entrecot";
       p.Nucleo().ParametroDialogo = "4";
     },
     "MsAnulacion"},
    {"FrmCombinadoTienda",
     [](Programa& p) {
       ProgresoSilencioso progreso;
       Reconectar(p);
       CargaFamiliasArticulos(p, progreso);
       auto& d = p.Parte<DatosCombinadoTienda>();
       d.CodigoArticulo = "501";
       d.DescripcionArticuloMaster = "Camiseta de la casa";
       d.CantidadArticulo = 2;
       d.TarifaAplicar = "1";
     },
     "SonicClickUltra2"},
    // The table plans, on the demo's open table 14: the number plan takes
    // table 2, the list plan the first table of its zone.
    {"FrmPlaningNumero",
     [](Programa& p) {
       Reconectar(p);
       CargaMesas(p);
       p.Nucleo().ValorIntroducido = kMesaMuestra;
     },
     "Numeros(2) Aceptarr(0)"},
    {"FrmPlaningLista", [](Programa& p) { p.Nucleo().ValorIntroducido = kMesaMuestra; },
     "BtMesa(0)"},
    {kPlanoGrafico,
     [](Programa& p) {
       Reconectar(p);
       p.Nucleo().ValorIntroducido = kMesaMuestra;
     },
     "BtMesa(0)"},
    // The operator key's two choosers, the table's operator ANA preset.
    {kTecladoCamarero,
     [](Programa& p) {
       Reconectar(p);
       CargaCamareros(p);
       p.Parte<SesionVenta>().CargaOperadorMesa("1");
     },
     "Numeros(2) Aceptarr(0)"},
    {kElegirCamareroGrafico,
     [](Programa& p) {
       Reconectar(p);
       CargaCamareros(p);
       p.Nucleo().ValorIntroducido = "1";
     },
     "Nombres(1)"},
    // No demo table has booked time: the warning lists none.
    {kAvisoTiempoMesas, [](Programa& p) { Reconectar(p); }, "CmdSeguir"},
    // The diners of the demo's open table.
    {kTecladoComensales,
     [](Programa& p) {
       p.Nucleo().TextoMensaje = "Comensales";
       p.Nucleo().ValorIntroducido = "2";
       p.Nucleo().ParametroDialogo = TeclasMesa::kModoComensales;
     },
     "Numeros(4) Aceptarr(0)"},
    // The open table's lines offered to the free table 11; left with
    // nothing moved.
    {kTraspasoLineas,
     [](Programa& p) {
       Reconectar(p);
       auto& d = p.Parte<DatosTraspasoLineas>();
       d.Origen = kMesaMuestra;
       d.CajaOrigen = "1";
       d.Destino = "11";
     },
     "BtLinea(0) CmdSalir"},
    {kCajonAutomatico,
     [](Programa& p) {
       Reconectar(p);
       p.Parte<SesionVenta>().NombreDelOperador("ANA");
     },
     "CmdSalir"},
    {kCierreCaja,
     [](Programa& p) {
       Reconectar(p);
       p.Parte<SesionVenta>().NombreDelOperador("ANA");
     },
     "CmdSalir"},
    {kSelectorPresupuestos, [](Programa& p) { Reconectar(p); }, "BtPresupuesto(0) CmdSalir"},
    // The orders' pre-bill of the open table: a ticket, the place's series A.
    {kFormSerieX,
     [](Programa& p) {
       Reconectar(p);
       auto& d = p.Parte<DatosPreticketPedidos>();
       d.EsTicket = true;
       d.MiNserie = "A";
     },
     "CmdSerieLugar"},
    {kFormImporteSinIva, [](Programa& p) { p.Parte<DatosPreticketPedidos>().ImporteSinIva = 67.6; },
     "CmdAceptar"},
    {kMenuOpciones,
     [](Programa& p) {
       Reconectar(p);
       p.Nucleo().TextoMensaje = kMesaMuestra;
     },
     "CmdSalir"},
    {kZetaCiega, [](Programa&) {}, "CmdAceptar"},
    // The version screen of an installation under certified invoicing: its
    // settings row, one signed document the tax servers have not answered.
    {kFrmVersion,
     [](Programa& p) {
       Reconectar(p);
       ActualizaEsquemaCertificacion(p);
       platform::Connection& c = DE(p).Connection1();
       // The installer's key, which this demo has none of.
       p.Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "ClaveCertificacion",
                        "Demo4Tbai9");
       const std::string clave = ClaveCertificacion(p);
       c.Execute(
           "INSERT INTO FCertificada (Activo, TipoCertificado, Territorio, FechaAlta, UrlFacturas, "
           "UrlAnulaciones, UrlVerificacion, NombreComercial, Cif) SELECT 1, 'TBAI', 'Gipuzkoa', "
           "'2026-01-01', UrlFacturas, UrlAnulaciones, UrlVerificacion, ?, ? FROM "
           "OrganismoCertificacion WHERE Territorio = 'Gipuzkoa'",
           {EncriptaTexto("Bar Zazpi", clave), EncriptaTexto("B95123456", clave)});
       c.Execute("INSERT INTO FCertificadaDocumento (Doc, Huella) VALUES ('TA0000000000001', 'x')");
       p.Parte<EstadoFacturacionCertificada>().RutaProgramaFirma = LeeRutaFirmador(p);
     },
     "CmdAceptar"},
    {kBuscadorArticulos,
     [](Programa& p) {
       ProgresoSilencioso progreso;
       Reconectar(p);
       CargaFamiliasArticulos(p, progreso);
     },
     "CmdSalir"},
    // No demo reservation is for today: the window lists none.
    {kVentanaReservas, [](Programa& p) { Reconectar(p); }, "CmdCerrar"},
    // The article entry's choice dialogs, on the demo's articles: the
    // modifiers, the menu of the day for two, the combination of the day
    // of two units, the burger menu at tariff 1, a liquor's VIP bottle.
    {kDialogoCalificadores,
     [](Programa& p) {
       Reconectar(p);
       p.Parte<VentanaPrincipal>().Frm().TxtDescripcion.SetCaption("Entrecot");
     },
     "BtCalificador(0) CmdAceptar"},
    {kDialogoMenu,
     [](Programa& p) {
       Reconectar(p);
       p.Nucleo().ValorIntroducido = "901";
       p.Nucleo().ParametroDialogo = "Menú del día";
       p.Nucleo().TextoMensaje = "2";
     },
     "BtPlato(0) BtPlato(1) CmdAceptar"},
    {kDialogoCombinacion,
     [](Programa& p) {
       Reconectar(p);
       p.Nucleo().TextoMensaje = "Combinado del dia";
       p.Nucleo().ParametroDialogo = "CB1";
       p.Nucleo().ValorIntroducido = "2";
     },
     "BtFamilia(1) BtArticulo(0) BtArticulo(1)"},
    {kDialogoComidaRapida,
     [](Programa& p) {
       Reconectar(p);
       auto& d = p.Parte<DialogoComidaRapida>();
       d.CodigoArticuloEscandallar = "3101";
       d.PvpAplicar = "1";
       d.CantidadAplicar = "1";
       d.PvpBasico = "9.5";
       p.Nucleo().TextoMensaje = "1";
       p.Nucleo().ParametroDialogo = "Menu hamburguesa";
     },
     "BtComponente(0) CmdAceptar"},
    {kDialogoBotellaVip, [](Programa& p) { p.Parte<AjustesTarifasArticulos>().BotellasVip = 3; },
     "CmdAceptar"},
    // The voucher window over the open table's waters, as the line
    // editor's key opens it, and the list of the demo's cards.
    {kBuscaCodigoBono,
     [](Programa& p) {
       Reconectar(p);
       auto& d = p.Parte<DatosBuscaCodigoBono>();
       d.Codigo = "403";
       d.CodigoInterno = "6";
       d.Producto = "Agua";
       d.Cantidad = 2;
       d.Punitario = "1,8";
       d.Mesa = kMesaMuestra;
       d.SoloConsulta = false;
     },
     "Command1"},
    {kListaBonos, [](Programa& p) { Reconectar(p); }, "CmdSalir"},
    // The line editor's forms on the demo's open table 14: the rare
    // entrecot's descriptors, the menu of the day changed, and the calls to
    // the kitchen about the dishes it has, opened on the salad.
    {kDescriptores,
     [](Programa& p) {
       EditorEnMesaMuestra(p, "202");
       p.Nucleo().ValorIntroducido = p.Parte<DatosModificarLinea>().CodigoInterno;
     },
     "BtCalificador(0) CmdCancelar"},
    {kMenuPlatosEditor,
     [](Programa& p) {
       Reconectar(p);
       HuecosMenu& huecos = p.Parte<PlatosMenu>().PlatosPendientesMenu;
       huecos.Vacia();
       const char* platos[][3] = {
           {"101", "1", "Menú Ensalada"}, {"203", "2", "Menú Merluza"}, {"302", "3", "Menú Flan"}};
       for (int32_t g = 1; g <= 3; ++g) {
         LineaPedido& l = huecos(g, 1);
         l.Codigo = platos[g - 1][0];
         l.Grupo = platos[g - 1][1];
         l.Descripcion = platos[g - 1][2];
         l.Cantidad = 1;
         l.TipoArticulo = "P";
       }
       p.Parte<DialogoMenu>().PlatosPendientes = true;
       p.Nucleo().ValorIntroducido = "901";
       p.Nucleo().ParametroDialogo = "Menú del día";
       p.Nucleo().TextoMensaje = "1";
     },
     "CmdAceptar"},
    // The parking roads' choice forms on three parked tickets and two parked
    // customer orders of the demo's bar, and the demo's customers.
    {kSeleccionAparcado, [](Programa& p) { AparcadosMuestra(p, "Aparcados"); }, "CmdSalir"},
    {kSeleccionPedidoAparcado, [](Programa& p) { AparcadosMuestra(p, "AparcadosPedidos"); },
     "BtPedido(0) CmdSalir"},
    {kSeleccionCliente, [](Programa& p) { Reconectar(p); }, "BtCliente(0) CmdCancelar"},
    {kSiguientesPlatos,
     [](Programa& p) {
       cargagrupoplatos(p);
       EditorEnMesaMuestra(p, "101");
     },
     "BtLinea(1) CmdSalir"},
    {kReclamarPlatos,
     [](Programa& p) {
       cargagrupoplatos(p);
       EditorEnMesaMuestra(p, "101");
     },
     "CmdSalir"},
    // The card terminal's window on a sale of 25,60 to a terminal that
    // takes the request and never answers: it waits until it is cancelled.
    {kFrmTarjetasVuviz, TerminalMudo, "Command1"},
    // The recycler's XML reader on a levels reply, held open once it has
    // read it so that it can be seen; its total closes it.
    {kFrmXml, RespuestaNivelesMuestra, "Command2"},
};

// The flag that shows the main window with a ticket on its grid instead of
// dialogs.
constexpr char kPrincipal[] = "--principal";

// The main window as the sales screen shows it once the demo's open table
// 14 has been made current (its header and lines read from the main
// database, the grid filled, the cursor on its last line); it stays up
// until the program is ended.
[[noreturn]] void MuestraPrincipal(Programa& p) {
  Reconectar(p);
  // The families of the tills in memory, as the start-up leaves them, so
  // the window's load lays the first family page on its keys.
  ProgresoSilencioso progreso;
  CargaFamiliasCaja(p, progreso);
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  cambiomesa(p, kMesaMuestra);
  frm.Show();
  std::printf("Ventana %s\n", frm.Name().c_str());
  std::fflush(stdout);
  while (true) p.Bucle().RunFor(60000);
}

const Muestra* BuscaMuestra(const std::string& nombre) {
  for (const Muestra& m : kMuestras) {
    if (nombre == m.nombre) return &m;
  }
  return nullptr;
}

int Uso() {
  std::string nombres;
  for (const Muestra& m : kMuestras) nombres += std::string(" ") + m.nombre;
  std::fprintf(stderr,
               "usage: zovmuestra [--carpeta DIR] --puerto-web N DIALOG...\n"
               "       zovmuestra [--carpeta DIR] --puerto-web N --principal\n"
               "       zovmuestra --lista\n"
               "dialogs:%s\n",
               nombres.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string carpeta = ".";
  int puerto_web = -1;
  std::vector<const Muestra*> muestras;
  bool principal = false;
  if (argc == 2 && std::strcmp(argv[1], "--lista") == 0) {
    for (const Muestra& m : kMuestras) std::printf("%s %s\n", m.nombre, m.teclas);
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--carpeta") == 0 && i + 1 < argc) {
      carpeta = argv[++i];
    } else if (std::strcmp(argv[i], "--puerto-web") == 0 && i + 1 < argc) {
      puerto_web = LeePuerto(argv[++i]);
      if (puerto_web < 0) return Uso();
    } else if (std::strcmp(argv[i], kPrincipal) == 0) {
      principal = true;
    } else if (const Muestra* m = BuscaMuestra(argv[i])) {
      muestras.push_back(m);
    } else {
      return Uso();
    }
  }
  if (puerto_web < 0 || (muestras.empty() == !principal)) return Uso();
  try {
    Programa programa(PlataformaInstalacion(carpeta));
    InstalaPrograma(programa);
    // Destroyed before the program, whose screen and loop it uses.
    std::unique_ptr<platform::WebDoor> puerta = AbrePuertaWeb(programa, carpeta, puerto_web);
    // The main database, as the start-up connects it, for the dialogs that
    // read master data. The print station's poll, running meanwhile, closes
    // the connection at the end of each cycle: the dialogs that read the
    // database reconnect first, as the sales screen does.
    LeerParametrosLocales(programa);
    programa.Pantalla().SetUnattended(false);
    if (principal) MuestraPrincipal(programa);
    AnfitrionDialogos& anfitrion = programa.Parte<AnfitrionDialogos>();
    for (const Muestra* m : muestras) {
      m->prepara(programa);
      // Said before it opens: the modal showing waits for the browser.
      std::printf("Dialogo %s\n", m->nombre);
      std::fflush(stdout);
      anfitrion.MuestraModal(m->nombre);
    }
  } catch (const FinPrograma& fin) {
    return fin.codigo;
  } catch (const platform::Error& e) {
    std::fprintf(stderr, "zovmuestra: %s\n", e.what());
    return 1;
  }
  return 0;
}
