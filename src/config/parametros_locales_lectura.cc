/*
 * Loads the per-computer parameters into the program's settings in three passes.
 * PonValoresAntesLocales first gives the settings their starting values, then LeeFila applies each
 * fetched row and records its code in CodigosLeidos, and finally AnadeLoQueFalta inserts rows for
 * codes not recorded. The passes share VariablesInicio, whose TextoPaso names the row at hand for
 * error reports. The order matters because later decisions compare settings with the markers and
 * negative numbers that mean no row has filled them. Nearly everything runs through the PasoInicio
 * object, so one failing statement does not by itself stop the rest.
 */
#include "config/parametros_locales_lectura.h"

#include "core/visor.h"

#include <initializer_list>

#include "config/ajustes_locales.h"
#include "config/parametros_locales.h"
#include "config/parametros_locales_anadidos.h"
#include "config/parametros_locales_reglas.h"
#include "config/tabla_parametros_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "platform/regional.h"

namespace {

// Marks a text setting that no row has filled. AnadeLoQueFalta compares VisorTipo, BalanzaTipo and
// BalanzaConf with it instead of looking at the codes met.
constexpr char kNada[] = "NOTENGONADADENADA";
// The recorder address the CAMARAS_IP row is added with.
constexpr char kCamarasIpDefecto[] = "192.168.1.200";

// One row to insert. The value is a std::string because some are worked out at run time, such as
// the invoice format number; the code and description are literals.
struct FilaNueva {
  const char* codigo;
  std::string valor;
  const char* descripcion;
};

// Inserts the rows in order; an error reaches the caller.
void Inserta(Programa& p, std::initializer_list<FilaNueva> filas) {
  // AñadeParametro takes the description before the value, the reverse of the field order in
  // FilaNueva.
  for (const FilaNueva& f : filas) AñadeParametro(p, f.codigo, f.descripcion, f.valor);
}

// An adder with its own silent handler: the first error ends it. True when
// every row went in, so its later assignments run.
bool InsertaEnSilencio(Programa& p, std::initializer_list<FilaNueva> filas) {
  // Rows ahead of the failing one have already been handed to AñadeParametro, and nothing here
  // takes them back.
  return IgnoraError([&] { Inserta(p, filas); });
}

// Lets a Null be joined into messages: a row with a Null value shows as "CODE = ".
std::string TextoLocal(const platform::Variant& v) { return v.IsNull() ? "" : v.AsText(); }

void PonValoresAntesLocales(Programa& p) {
  // The table's values go first, so the assignments below win wherever both touch the same
  // setting.
  PonValoresAntesDeLasFilas(p);
  auto registro = [&](const char* clave, const char* defecto) {
    return p.Ajustes().GetSetting(kAplicacionAjustes, kSeccionValoresDefecto, clave, defecto);
  };
  auto& dispositivos = p.Parte<AjustesDispositivos>();
  dispositivos.TarjetaRuta = registro("TARJETA_RUTA", "c:\\estrix\\TARJETAS\\T_ENVIO");
  dispositivos.TarjetaRutaResult = registro("TARJETA_RUTA_RESULT", "c:\\estrix\\TARJETAS\\T_RECEP");
  auto& inicio = p.Parte<VariablesInicio>();
  inicio.FechaUltimaCompactacion = registro("UltimaCompactacion", "01/01/01");
  // Emptied so that codes met by an earlier reading do not count as met in this one.
  inicio.CodigosLeidos.clear();
  // Turned true only by a PEDIDOS_MESA style row with a numeric value; while it is false, the end
  // of the reading replaces PedidosMesa with MesaDefecto.
  inicio.PedidosMesaNumerico = false;
  p.Parte<AjustesSistema>().CarpetaEmail = RutaAplicacion(p) + "\\envio";
  auto& otros = p.Parte<AjustesFijadosAlLeer>();
  otros.PausaCajon = 250;
  otros.ImpresoraSiguienteDocumento.clear();
  otros.CocinaAgrupacion = false;
  otros.CobrarCalculadora = false;
  otros.MailVentas = false;
  otros.CocinaMultDoc = false;
  otros.ImprimeModifOffice = false;
  otros.ZciegaDescuadre = false;
}

// Handles the current row in four separate steps. The two variants live outside them because the
// later steps use what the first one fetched.
void LeeFila(Programa& p, PasoInicio& paso, const platform::Recordset& filas) {
  auto& inicio = p.Parte<VariablesInicio>();
  platform::Variant codigo, valor;
  paso([&] {
    codigo = filas["Codigo"];
    valor = filas["Valor"];
  });
  paso([&] { MuestraEstadoInicio(p, TextoLocal(codigo) + " = " + TextoLocal(valor)); });
  // Has to precede the step that applies the value, so that an error raised there is reported with
  // this row's code and not the previous one's.
  paso([&] { inicio.TextoPaso = "Posible error en Parametros locales en " + TextoLocal(codigo); });
  paso([&] {
    if (codigo.IsNull()) return;
    const CodigoLocal* fila = BuscaCodigoLocal(platform::UCase(codigo.AsText()));
    // A kNoLeido code leaves before being recorded, so ParametroLocalLeido answers false for it
    // even though the store has the row.
    if (fila == nullptr || fila->Regla == Conversion::kNoLeido) return;
    // Recorded before the value is applied: a row whose conversion raises still counts as met, and
    // AnadeLoQueFalta does not add a second one.
    inicio.CodigosLeidos.emplace(fila->Codigo);
    AplicaParametroLocal(p, *fila, valor);
  });
}

// The rows of codes that the reading did not meet, in their fixed order.
void AnadeLoQueFalta(Programa& p, PasoInicio& paso) {
  // Asks about the codes LeeFila recorded, not about the store itself.
  auto falta = [&](std::string_view codigo) { return !ParametroLocalLeido(p, codigo); };
  auto& impresion = p.Parte<AjustesImpresion>();
  auto& dispositivos = p.Parte<AjustesDispositivos>();
  auto& sistema = p.Parte<AjustesSistema>();
  auto& inicio = p.Parte<VariablesInicio>();

  // Either code alone is enough to keep both rows from being added. The two inserts are separate
  // steps, so an error in the first can still let the second run.
  if (paso.Si([&] { return falta("COCINA_WINDOWS") && falta("COCINA_COD_BARRAS"); })) {
    paso([&] { Inserta(p, {{"COCINA_WINDOWS", "S", "IMPRESION COCINA WINDOWS"}}); });
    paso([&] { Inserta(p, {{"COCINA_COD_BARRAS", "N", "IMPRIME CODIGO PEDIDO"}}); });
  }
  paso([&] {
    if (falta("Z_CIEGA_AUTO_HORARIO")) {
      InsertaEnSilencio(p, {{"Z_CIEGA_AUTO_HORARIO", "sin horario",
                             "No cierra caja automatico. N para desactivar"}});
    }
  });
  paso([&] {
    if (falta("RUTA_BACKOFFICE")) CreaParametroRutaBackoffice(p);
  });
  paso([&] {
    if (falta("CARPETA_EMAIL")) AñadeParametroCarpetaEmail(p);
  });
  paso([&] {
    if (falta("IMPRIME_ENTRADAS")) {
      InsertaEnSilencio(p, {{"IMPRIME_ENTRADAS", "N", "Imprim. en tick usb fecha y Dtactil"}});
    }
  });
  paso([&] {
    if (falta("IMPRIME_ENTRADA_NVAL")) {
      InsertaEnSilencio(p, {{"IMPRIME_ENTRADA_NVAL", "N", "No valida contra el cod barras"}});
    }
  });
  paso([&] {
    if (falta("PANTALLA2_CAJON")) {
      InsertaEnSilencio(p, {{"PANTALLA2_CAJON", "N", "Activar 2 pantalla cashlogic"},
                            {"PANTALLA2_CAJON_X", "15360", "Posicion x segunda pantalla"},
                            {"PANTALLA2_CAJON_Y", "0", "Posicion Y segunda pantalla"}});
    }
  });
  paso([&] {
    if (falta("ES_TIENDA")) {
      InsertaEnSilencio(p, {{"ES_TIENDA", "N", "Para activar local tienda,mirar P.global"}});
    }
  });
  paso([&] {
    // Decided by the setting being empty, not by the code being unmet.
    if (!dispositivos.CajonAutoOn.empty()) return;
    InsertaEnSilencio(p, {{"CAJON_AUTO_ON", "S", "Esta activo el cajon"}});
    // Assigned whether or not the insert worked, unlike the camera and display settings below,
    // which wait for a true result.
    dispositivos.CajonAutoOn = "S";
  });
  paso([&] {
    // The three rows go in as a group: if one of the codes was met, none is added.
    if (falta("CAJON_SERVIDOR") && falta("CAJON_BACKGROUND") && falta("CAJON_RUTA")) {
      InsertaEnSilencio(p, {{"CAJON_SERVIDOR", "S", "Equipo server control cajon"},
                            {"CAJON_BACKGROUND", "N", "mensajes cajon background"},
                            {"CAJON_RUTA", "c:\\cash", "Ruta intercambio "}});
    }
  });
  // Evaluated when called, after the rows have been applied, so it gives the invoice format of
  // this computer's store and not the starting value.
  const auto formato_factura = [&] { return std::to_string(inicio.NumeroFormatoFactura); };
  paso([&] {
    // A negative number means no row gave a ticket format. With NumeroFormatoFactura at 3, the row
    // is stored as "3" and the setting becomes 3; a format of 0 is valid and is left alone.
    if (inicio.NumeroFormatoTicket >= 0) return;
    // This insert is not silent: if it raises, the step ends here and NumeroFormatoTicket stays
    // negative.
    Inserta(p, {{"TICKETNUMERO", formato_factura(), "N formato para imprimir tickets windows"}});
    inicio.NumeroFormatoTicket = inicio.NumeroFormatoFactura;
  });
  paso([&] {
    if (!dispositivos.CajonRutaResult.empty()) return;
    InsertaEnSilencio(p, {{"CAJON_RUTA_RESULT", "c:\\cash", "Ruta intercambio RESULTADO"}});
    dispositivos.CajonRutaResult = dispositivos.CajonRuta;
  });
  paso([&] {
    if (!falta("CAMARAS_IP") || !falta("CAMARAS_PUERTO")) return;
    if (InsertaEnSilencio(p, {{"CAMARAS_IP", kCamarasIpDefecto, "Ip servidor"},
                              {"CAMARAS_PUERTO", "6045", "Puerto Camara"}})) {
      // Reached only when both rows went in; after a failed insert the camera settings keep the
      // values they had.
      dispositivos.CamarasIp = kCamarasIpDefecto;
      dispositivos.CamarasPuerto = "6045";
    }
  });
  paso([&] {
    if (p.Parte<AjustesVisor>().VisorTipo != kNada) return;
    if (InsertaEnSilencio(p, {{"VISOR_TIPO", "0", "Disposi tivos*0 EPSON 1 TOSHIBA"},
                              {"VISOR_PUBLI", "0", "Disposi tivos*0 desactiva >0 segundos "}})) {
      p.Parte<AjustesVisor>().VisorTipo = "0";
      dispositivos.VisorPubli = 0;
    }
  });
  paso([&] {
    if (dispositivos.BalanzaTipo != kNada) return;
    if (InsertaEnSilencio(p, {{"BALANZA_TIPO", "0", "0 SOLO PESO 1 OHAUSS 2 EPELSA 5 TISA"}})) {
      dispositivos.BalanzaTipo = "0";
    }
  });
  paso([&] {
    if (dispositivos.BalanzaConf != kNada) return;
    Inserta(p, {{"BALANZA_CONF", "9600,N,8,1", "9600,N,8,1"}});
    dispositivos.BalanzaConf = "9600,N,8,1";
  });
  paso([&] {
    if (inicio.NumeroFormatoZeta >= 0) return;
    Inserta(p, {{"FACTURASNUMERO_Z", formato_factura(), "N formato para imprimir Z"}});
    inicio.NumeroFormatoZeta = inicio.NumeroFormatoFactura;
  });
  paso([&] {
    if (inicio.NumeroFormatoEmail >= 0) return;
    Inserta(p, {{"FACTURASNUMERO_EMAIL", formato_factura(), "N formato para imprimir pdf email"}});
    // Settled before the second insert, so an error while adding IMPRESORAFACTURA_PDF does not
    // undo the e-mail format; only the clearing of ImpresoraFacturaPdf is then skipped.
    inicio.NumeroFormatoEmail = inicio.NumeroFormatoFactura;
    Inserta(p, {{"IMPRESORAFACTURA_PDF", " ", "Nombre impresora pdf - email"}});
    impresion.ImpresoraFacturaPdf.clear();
  });
  paso([&] {
    // This setting has its own marker text, different from kNada, for not having been filled.
    if (impresion.PuertoOfficeExclu == "NoExiste") {
      InsertaEnSilencio(p, {{"PUERTO_OFFICE_EXCLU", "", "impresora office no imprimir"}});
    }
  });
  paso([&] {
    if (!falta("SALIR_MODO_TABLET")) return;
    // Set ahead of the insert, so the setting is false even when the row cannot be added.
    sistema.SalirModoTablet = false;
    InsertaEnSilencio(p, {{"SALIR_MODO_TABLET", "N", "Al pulsar salir , se cierra sesion"}});
  });
  paso([&] {
    if (falta("CAJON_ENVIO_ESTADO")) {
      InsertaEnSilencio(p, {{"CAJON_ENVIO_ESTADO", "0", "Envio estado cajon.0,1,2--horas"}});
    }
  });
  paso([&] {
    if (!falta("CAJON_CONTROL")) return;
    if (InsertaEnSilencio(
            p, {{"CAJON_CONTROL", "N", "Disposi tivos*Controla apertura cajon , solo OPOS"}})) {
      dispositivos.CajonControl = false;
    }
  });
  paso([&] {
    if (falta("PINCODE_DIRECCION")) CreaParametroPincodeDireccion(p);
  });
  paso([&] {
    if (falta("RUTA_SERVIDOR_SQL")) MeteMysql(p);
  });
  paso([&] {
    if (!falta("CAJA_FAMILIAS")) return;
    if (InsertaEnSilencio(
            p, {{"CAJA_FAMILIAS", "1", "Mostrar las familias como si fuese otra caja"}})) {
      p.Parte<AjustesVenta>().CajaFamilias = p.Parte<AjustesPedidos>().CajaDefecto;
    }
  });
  paso([&] {
    if (!falta("PERMITE_COMPACTAR")) return;
    // The comparison is exact: only a RutaServidor of "LOCAL" stores "S", and other server names
    // store "N".
    const bool local = p.Parte<RutasYNombreBase>().RutaServidor == "LOCAL";
    InsertaEnSilencio(
        p, {{"PERMITE_COMPACTAR", local ? "S" : "N", "Permite hacer compactacion emergencias"}});
  });
}

}  // namespace

void LeeFilasParametrosLocales(Programa& p, PasoInicio& paso) {
  auto& inicio = p.Parte<VariablesInicio>();
  paso([&] { p.Pantalla().SetMousePointer(platform::kPointerHourglass); });
  paso([&] { MuestraEstadoInicio(p, "Cargando parametros locales ..."); });
  paso([&] { PonValoresAntesLocales(p); });
  paso([&] { inicio.TextoPaso.clear(); });

  // Comes before the rows because the server-name conversion appends PuertoSql to names that
  // contain a dot.
  paso([&] { LeePuertoSql(p); });
  platform::Connection& local = DE(p).Connection2();
  // A State other than 0 means the connection is not closed; it has to be closed before it can be
  // opened again with the string built below.
  if (paso.Si([&] { return local.State() != 0; })) paso([&] { local.Close(); });
  auto& conexion = p.Parte<EstadoConexion>();
  paso([&] { conexion.CadenaConexionLocal = CadenaParametrosLocales(p); });
  paso([&] { ConectarParametrosLocales(p, conexion.CadenaConexionLocal); });

  // The rows are fetched before the upgrade pass: what it inserts is read
  // at the next start.
  platform::Recordset filas;
  // Becomes true only after Execute has returned, so a failed query never leads to walking an
  // unopened recordset.
  bool leidas = false;
  paso([&] {
    filas = local.Execute("select * from parametroslocales ");
    leidas = true;
  });
  paso([&] { ActualizaParametrosLocales(p); });
  if (leidas) {
    // Stays 0 if RecordCount raises, and the loop then handles no row.
    int64_t cuantas = 0;
    paso([&] { cuantas = filas.RecordCount(); });
    // Bounded by the count taken beforehand, and also stopped as soon as the handler ends the
    // step.
    for (int64_t i = 1; i <= cuantas && !paso.Terminado(); ++i) {
      LeeFila(p, paso, filas);
      // A step of its own, so the cursor advances even when the row's handling failed; otherwise
      // the next turn would apply the same row again.
      paso([&] { filas.MoveNext(); });
    }
  }
  // Emptied so that errors from here on are not blamed on the last row read.
  paso([&] { inicio.TextoPaso.clear(); });

  AnadeLoQueFalta(p, paso);

  auto& venta = p.Parte<AjustesVenta>();
  auto& pedidos = p.Parte<AjustesPedidos>();
  paso([&] {
    // An empty CajaFamilias comes, for one, from a Null or blank row. The fallback waits until the
    // rows are done, so it takes CajaDefecto as they left it, whatever their order.
    if (venta.CajaFamilias.empty()) venta.CajaFamilias = pedidos.CajaDefecto;
  });
  paso([&] {
    // A PEDIDOS_MESA value that was missing or not numeric ends up here, again with MesaDefecto as
    // it stands after the last row.
    if (!inicio.PedidosMesaNumerico) pedidos.PedidosMesa = venta.MesaDefecto;
  });
  paso([&] {
    auto& impresion = p.Parte<AjustesImpresion>();
    // Worked out again from the name because the row's conversion sets the flag only when its row
    // exists.
    impresion.HayImpresoraFacturaAux = impresion.ImpresoraFacturaAux != "SINIMPRESORA";
  });
}

bool ParametroLocalLeido(Programa& p, std::string_view codigo) {
  const auto& leidos = p.Parte<VariablesInicio>().CodigosLeidos;
  return leidos.find(codigo) != leidos.end();
}

// The server name is tested first, so when both conditions hold the reason given is the missing
// server. A Null or blank server row leaves RutaServidorSql untouched, which is how it can still
// be empty here.
std::string MotivoSinBaseSqlServer(Programa& p) {
  const std::string& servidor = p.Parte<AjustesSistema>().RutaServidorSql;
  if (servidor.empty()) {
    return "Parametros locales sin RUTA_SERVIDOR_SQL: no hay servidor SQL Server de la base "
           "principal";
  }
  // Upper-cased so the test ignores case: "datos.mdb" becomes "DATOS.MDB" and matches. The
  // extension is looked for anywhere in the name, and the message shows the upper-cased form.
  const std::string base = platform::UCase(p.Parte<RutasYNombreBase>().NombreBase);
  if (base.find(".MDB") != std::string::npos) {
    return "Parametros locales con NOMBRE_BASE " + base +
           ": la base principal debe ser de SQL Server";
  }
  return "";
}
