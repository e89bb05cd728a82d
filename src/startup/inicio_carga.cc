// The start form's load and its loader.

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "config/interruptores_dispositivos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/paso_inicio.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/version.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/recupera_conexion.h"
#include "data/usuarios.h"
#include "masterdata/claves_acceso.h"
#include "masterdata/combinados.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/esquema_articulos_mesas.h"
#include "masterdata/familias_articulos.h"
#include "masterdata/formas_pago.h"
#include "masterdata/horarios.h"
#include "masterdata/impresoras_cocina.h"
#include "masterdata/ofertas.h"
#include "masterdata/tipos_iva.h"
#include "masterdata/tipos_mov_caja.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/mesas_camareros.h"
#include "startup/inicio.h"
#include "startup/inicio_acceso.h"
#include "startup/inicio_copia_unica.h"
#include "startup/inicio_estado.h"

namespace {

// Runs the service when its subsystem has set it.
void Servicio(const std::function<void()>& servicio) {
  // Calling an empty std::function throws, so a service nobody has set is skipped.
  if (servicio) servicio();
}

// A record set of its own with the rows and fields of rs, on its first
// row, as a clone is; rs is left on its first row too.
platform::Recordset Clona(platform::Recordset& rs) {
  // The field names are taken before the rows are looked at, so an empty record set still gives a
  // copy with its columns.
  std::vector<std::string> campos;
  for (int i = 0; i < rs.FieldCount(); ++i) campos.push_back(rs.FieldName(i));
  std::vector<std::vector<platform::Variant>> filas;
  if (rs.RecordCount() > 0) {
    // The caller may have left rs on any row; without this the rows before it would be missing
    // from the copy.
    rs.MoveFirst();
    while (!rs.Eof()) {
      std::vector<platform::Variant> fila;
      for (int i = 0; i < rs.FieldCount(); ++i) fila.push_back(rs.Field(i));
      filas.push_back(std::move(fila));
      rs.MoveNext();
    }
    // The loop ends past the last row, so rs is put back on a row that can be read.
    rs.MoveFirst();
  }
  return platform::Recordset(std::move(campos), std::move(filas));
}

// The start values the load gives before anything is read.
void ValoresIniciales(Programa& p) {
  // These defaults hold until a later step replaces them. They must be set before CargaInicio, or
  // they would overwrite what it has read.
  VariablesArranque& v = p.Parte<VariablesArranque>();
  AjustesDispositivosGlobales& dispositivos = p.Parte<AjustesDispositivosGlobales>();
  v.UnTimerActivo = false;
  v.MargenIzquierdoTicket = "0";
  v.ModoDocumentoCertificado = false;
  v.ContadorErroresPerifericos = 0;
  v.IpPublica = "127.0.0.1";
  v.ContadorErroresBalanza = 0;
  dispositivos.CajonTipo = "1";
  v.RedondearImportes = true;
  v.ForzarTipoFactura = true;
  p.Parte<AjustesDispositivos>().CajonRuta = "c:\\cash";
  ApagaMarcaPedido(p);
  dispositivos.CamaraSegurTipo = 0;
  v.UltimoDocumentoGrabado.clear();
}

}  // namespace

// The order matters: the check for a second copy comes before anything is shown or loaded, and the
// access step comes last because it may unload this very form.
void CargadorInicio::Form_Load() {
  teclado_.IntentosAcceso = 0;
  if (HayOtraCopia(p_)) {
    // The keypad's OnUnload handler cancels every unload until this has been called, so the Unload
    // below would otherwise be refused.
    teclado_.DejaCerrar();
    frm_.Unload();
    p_.Terminar(1, "Ya hay otra copia del programa en esta carpeta");
  }
  EscribeLog(p_, "Arrancamos");
  ValoresIniciales(p_);
  // Lets other code put a picture on this form without knowing the form. The function holds a
  // reference to the image control, so it must not be run once the form is gone.
  p_.Parte<VariablesInicio>().CargaImagenResta =
      [&imagen = frm_.ImagenResta](const std::string& ruta) { imagen.SetPicture(ruta); };

  p_.Pantalla().SetMousePointer(platform::kPointerHourglass);
  frm_.Show();
  frm_.Refresh();
  Form_Resize();

  ComprobarParametrosLocales(p_);
  // Finds the ProgresoInicio that AcoplaInicio attached. Without it there is nothing to report
  // progress on, and the load stops with an error before the loader starts.
  ProgresoCarga* progreso = frm_.Handler<ProgresoCarga>();
  if (progreso == nullptr) platform::Raise(platform::kObjectRequired);
  // Coming back from here does not mean that everything was loaded: failed steps are reported and
  // passed over. What the program cannot do without is therefore tested below.
  CargaInicio(*progreso);

  if (!p_.Nucleo().EsSqlServer && !p_.Parte<EstadoConexion>().EnRutaSecundaria) {
    // The print station works only on SQL Server; the emergency Access
    // database ends here too. The secondary path's copy of the catalog,
    // its server's drive lost, is the one Access file it works on.
    p_.Terminar(1, "La base de datos principal " + p_.Parte<RutasYNombreBase>().NombreBase +
                       " no es de SQL Server: el programa no puede trabajar con ella");
  }
  frm_.Label3.SetCaption("Servidor: " + p_.Parte<AjustesSistema>().RutaServidorSql +
                         " NombreBase: " + p_.Parte<RutasYNombreBase>().NombreBase);
  p_.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = false;
  LeeInterruptoresDispositivos(p_);
  Servicio(p_.Parte<ServiciosArranque>().PreparaTicketBai);
  // The program enters the start code itself, so an ordinary start needs nobody at the keypad.
  // ValidaAcceso asks for a number before it compares codes: a start code that is not numeric is
  // only selected in the box, and the form stays waiting.
  frm_.txtCantidad.SetText(ClaveInicio(p_));
  teclado_.ValidaAcceso();
}

// Each statement is a step of its own, so an error costs that statement and not the ones after it.
// Statements put together in one step would be lost together from the first error on.
void CargadorInicio::CargaInicio(ProgresoCarga& progreso) {
  Programa& p = p_;
  std::string paso_actual;
  // The handler holds paso_actual by reference and so reports the name current when the error
  // happens. The log gets the full description, the message list the plain reason.
  PasoInicio paso([&](const std::exception& e) {
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
    p.Nucleo().TipoMensaje = 1;
    EscribeLog(p, "Errores al inicializar " + DescripcionError(e) + " . " + paso_actual);
    p.Nucleo().TextoMensaje = "Errores al inicializar " + MotivoLlano(e) + " . " + paso_actual;
    AgregaMensajeLista(p);
    return PasoInicio::kSigue;
  });
  // A name stays until the next one is set, so a step without its own is reported under the last:
  // an error in CargaFestivos shows "Carga tabla rapidos".
  const auto nombre = [&](const char* texto) { paso([&] { paso_actual = texto; }); };
  const auto estado = [&](const char* texto) { paso([&] { progreso.MuestraEstado(texto); }); };
  // SetValue raises an error for a value outside the bar's range; run as a step, that is reported
  // and the load goes on.
  const auto barra = [&](int32_t valor) { paso([&] { progreso.SetValue(valor); }); };
  ServiciosArranque& servicios = p.Parte<ServiciosArranque>();

  // Rows 1 to 3.
  paso([&] { Servicio(servicios.IniciaImpresorasLotes); });
  paso([&] { frm_.lblVersion.SetCaption(std::string("Versión ") + kVersion); });
  // The test runs as a step as well, because reaching the connection can itself raise an error.
  if (paso.Si([&] { return DE(p).Connection3().State() == 1; })) {
    paso([&] { DE(p).Connection3().Close(); });
  }
  if (paso.Si([&] { return DE(p).Connection1().State() == 1; })) {
    paso([&] { DE(p).Connection1().Close(); });
  }

  // Rows 4 and 5: the local parameters, the connection and the global ones.
  barra(0);
  estado("Leer parametros locales ...");
  barra(25);
  nombre("Paramatros Locales");
  paso([&] { LeerParametrosLocales(p); });
  // Copied only after the local parameters have been read; any earlier, the default would keep the
  // port that was there before.
  paso([&] {
    p.Parte<VariablesArranque>().ImpresoraTicketDefecto = p.Parte<AjustesImpresion>().PuertoTicket;
  });
  paso([&] {
    p.Parte<VariablesArranque>().ImpresoraFacturaDefecto =
        p.Parte<AjustesImpresion>().ImpresoraFactura;
  });

  // Rows 6 and 7: users and access codes.
  barra(50);
  estado("Carga usuarios ...");
  UsuariosGrupos& usuarios = p.Parte<UsuariosGrupos>();
  // A record set still open from an earlier run is closed before its command is run again.
  if (paso.Si([&] { return DE(p).Rs(kComandoUsuarios.Nombre).State() == 1; })) {
    paso([&] { DE(p).Rs(kComandoUsuarios.Nombre).Close(); });
  }
  paso([&] { DE(p).Ejecuta(kComandoUsuarios, {}); });
  // The users keep a copy of their own, so moving or closing the command's record set later does
  // not disturb them. CargaUsuarios works on this copy, which must therefore be made first.
  paso([&] { usuarios.RsUsuariosGrupos() = Clona(DE(p).Rs(kComandoUsuarios.Nombre)); });
  paso([&] { CargaUsuarios(p, usuarios.RsUsuariosGrupos()); });
  estado("Carga Claves ...");
  paso([&] { CargaClaves(p); });

  // Rows 8 and 9: the document layouts.
  barra(60);
  estado("Carga formato factura ...");
  nombre("Cabecera Pie");
  paso([&] { CargaDefinicionTicket(p); });
  barra(70);
  nombre("Cabecera Pie Factura");
  paso([&] { Servicio(servicios.CargaFormatoFactura); });
  paso([&] { Servicio(servicios.CargaFormatoMenu); });

  // Rows 10 to 13: tables and operators; tariffs and zones load nothing.
  barra(75);
  estado("Carga todas las zonas ...");
  nombre("Carga Zonas y mesas");
  paso([&] { CargaMesas(p); });
  estado("carga Operadores ...");
  nombre("Carga Operadores");
  paso([&] { CargaCamareros(p); });
  barra(80);
  estado("carga tarifas ...");
  nombre("Carga Tarifas");
  barra(85);
  estado("carga zonas 2 ...");
  nombre("Carga Zonas 2");

  // Rows 14 to 19.
  barra(90);
  nombre("Carga Ivas");
  paso([&] { CargaTiposIva(p); });
  barra(95);
  estado("");
  nombre("Carga combinados");
  paso([&] { CargaCombinados(p); });
  nombre("Carga Horarios Des");
  paso([&] { CargaHorariosDescuento(p); });
  nombre("Carga Formas Cobro");
  paso([&] { CargaFormasPago(p); });
  nombre("Carga Movimientos");
  paso([&] { CompruebaTiposMovCaja(p); });
  // With offers switched off the whole group is skipped, and the status line and step name stay as
  // they were.
  if (paso.Si([&] { return p.Parte<AjustesOfertasBonos>().UsarOfertas; })) {
    estado("carga Ofertas ...");
    nombre("Carga Ofertas");
    paso([&] { CargaOfertasInicio(p); });
  }

  // Rows 20 to 22.
  nombre("Cocina");
  estado("Carga impresoras remotas ...");
  nombre("Carga impresoras remotas");
  paso([&] { ActualizarImpresorasCocina(p); });
  nombre("Carga tabla rapidos");
  paso([&] { CargaHorarioRapidos(p); });
  paso([&] { CargaFestivos(p); });
  paso([&] { ActualizarEsquemaArticulosMesas(p); });
  estado("Carga Familias y articulos en memoria ...");
  nombre("Carga arti y famili tienda");
  // Takes the progress object itself and not the barra helper, so that it can report its own
  // advance while it loads.
  paso([&] { CargaFamiliasArticulos(p, progreso); });

  // Rows 23 and 24.
  barra(100);
  estado("Carga Completa.");
  paso([&] {
    p.Parte<VariablesArranque>().FechaRegistroEquipo =
        platform::FormatDate(p.Reloj().Now(), "DD/MM/YY");
  });
  paso([&] { EscribeLog(p, "load"); });
  // Needed for a load without errors; after a failed step the handler has already put the default
  // pointer back.
  paso([&] { p.Pantalla().SetMousePointer(platform::kPointerDefault); });
}
