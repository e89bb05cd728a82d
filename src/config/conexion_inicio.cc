#include "config/conexion_inicio.h"

#include <optional>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/emergencia_inicio.h"
#include "config/horarios_tarifa.h"
#include "config/hotel_inicio.h"
#include "config/parametros_globales.h"
#include "config/parametros_locales.h"
#include "config/parametros_locales_lectura.h"
#include "config/puertos_inicio.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/credenciales.h"
#include "data/entorno_datos.h"
#include "data/mantenimiento_sql.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "platform/database_router.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

constexpr char kImposibleArrancar[] =
    "\r\rIMPOSIBLE ARRANCAR LA APLICACION\r\rContacte con su proveedor";

// The important message that comes before the program's end, and the end.
[[noreturn]] void TerminaConAviso(Programa& p, const std::string& texto) {
  AvisaImportante(p, texto);
  p.Terminar(1, "");
}

// The network drive of the main database is lost: its Access file on the
// secondary folder, or the end.
PasoInicio::Respuesta RutaSecundariaPrincipal(Programa& p) {
  RutasYNombreBase& rutas = p.Parte<RutasYNombreBase>();
  const std::string aviso =
      "Se ha perdido la unidad de red, Se tratara de conectar con la ruta "
      "secundaria " +
      std::string(kCR) + rutas.RutaSecundaria + rutas.NombreBase;
  const std::string fichero = rutas.RutaSecundaria + rutas.NombreBase;
  if (ExisteFichero(p, fichero).empty()) {
    Avisa(p, aviso);
    TerminaConAviso(
        p, std::string("No se puede conectar con la ruta secundaria ") + kImposibleArrancar);
  }
  rutas.RutaServidor = rutas.RutaSecundaria;
  platform::Connection& c = DE(p).Connection1();
  // Down while the main database changes files, up once the secondary one
  // is open; an open that fails leaves it down.
  p.Nucleo().HayConexion = false;
  // CadenaConexion keeps the server's string; UltimaCadenaConexion takes
  // the secondary one, since every later reconnection (the station's cycle,
  // the recovery) opens it and the server's drive is the one lost.
  const std::string cadena = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + fichero + ";" +
                             " Jet OLEDB:DataBase Password=" + ClaveAccess(p);
  try {
    c.SetConnectionString(cadena);
    p.Parte<EstadoConexion>().UltimaCadenaConexion = cadena;
    c.Open();
  } catch (const std::exception&) {
    Avisa(p, aviso);
    throw;
  }
  // The secondary file is an Access one: every later statement is written
  // in its dialect.
  p.Nucleo().EsSqlServer = false;
  p.Parte<EstadoConexion>().EnRutaSecundaria = true;
  p.Nucleo().HayConexion = true;
  // Listed once the copy is open (or its open failed): the list's first
  // use makes the main window, whose load starts the station on the main
  // database.
  Avisa(p, aviso);
  return PasoInicio::kSigue;
}

void Puntero(Programa& p, int16_t puntero) { p.Pantalla().SetMousePointer(puntero); }

// Runs the service when the start-up subsystem has set it.
void Servicio(const std::function<void()>& servicio) {
  if (servicio) servicio();
}

// Steps 2 to 5: the dialect, the silent end without a SQL Server main
// database, and the connection.
void ConectaBasePrincipal(Programa& p, PasoInicio& paso) {
  AjustesSistema& sistema = p.Parte<AjustesSistema>();
  RutasYNombreBase& rutas = p.Parte<RutasYNombreBase>();
  bool& es_sql_server = p.Nucleo().EsSqlServer;
  paso([&] { Puntero(p, platform::kPointerHourglass); });
  paso([&] { MuestraEstadoInicio(p, "Buscando la base de datos..."); });
  if (paso.Si([&] { return sistema.RutaServidorSql.empty(); })) {
    paso([&] { es_sql_server = false; });
  } else {
    paso([&] { rutas.NombreBase = platform::UCase(rutas.NombreBase); });
    paso([&] { es_sql_server = rutas.NombreBase.find(".MDB") == std::string::npos; });
  }
  // The print station works only on SQL Server. A fresh store ends here
  // too, so the installer gets one log line saying why.
  if (paso.Si([&] { return !es_sql_server; })) {
    paso([&] { p.Terminar(1, MotivoSinBaseSqlServer(p)); });
  }
  // A catalog folder on a network file system ends the program before
  // anything opens it. ConectarSqlServer returns only once the catalog
  // answers (or ends the program): from then on the main window's timers
  // may work.
  paso([&] {
    RehusaCatalogoEnRed(p, sistema.RutaServidorSql);
    ConectarSqlServer(p, sistema.RutaServidorSql, rutas.NombreBase);
    p.Nucleo().HayConexion = true;
  });
  paso([&] { Puntero(p, platform::kPointerHourglass); });
}

// The clock sync with the computer of the main database's folder: the
// secondary folder once the handler has switched to it, the program folder
// for "LOCAL". Nothing in emergency mode: the server is out of reach.
void SincronizaFechaServidor(Programa& p, PasoInicio& paso) {
  const std::function<void(const std::string&)>& sincroniza =
      p.Parte<ServiciosPasoInicio>().SincronizaHoraServidor;
  if (!sincroniza || p.Parte<EstadoEmergencia>().ModoEmergencia) return;
  const std::string& ruta = p.Parte<RutasYNombreBase>().RutaServidor;
  const std::string carpeta = ruta == "LOCAL" ? RutaAplicacion(p) : ruta;
  paso([&] { MuestraEstadoInicio(p, "Sincronizando la fecha con " + carpeta); });
  paso([&] { sincroniza(carpeta); });
}

// Steps 9 to 15: the installation-wide parameters and what follows from
// them.
void AjustesInstalacion(Programa& p, PasoInicio& paso) {
  ServiciosPasoInicio& servicios = p.Parte<ServiciosPasoInicio>();
  paso([&] { Puntero(p, platform::kPointerDefault); });
  paso([&] { LeerparametrosGlobales(p); });
  paso([&] { ComprobarNormalizacionSql(p); });
  paso([&] { Servicio(servicios.CArgaComboMovCAjaBelmo); });

  auto& camaras = p.Parte<AjustesDispositivosGlobales>();
  if (paso.Si([&] { return camaras.CamaraSegurTipo == 3; })) {
    paso([&] { camaras.CamaraBorraLinea = false; });
  }
  auto& ofertas = p.Parte<AjustesOfertasBonos>();
  if (paso.Si([&] { return p.Parte<AjustesSistema>().EsTienda; })) {
    paso([&] { p.Parte<AjustesGlobalesDatos>().BotonCocina = false; });
    paso([&] { ofertas.UsoBonos = true; });
  }
  if (paso.Si([&] { return ofertas.ModificaCan >= 1; })) {
    paso([&] { MuestraEstadoInicio(p, "Pb"); });
    paso([&] { p.Parte<VariablesInicio>().TextoPaso = "CP"; });
    paso([&] { Servicio(servicios.CargaPatrones); });
  }
  // A scale type that is no number is not type 5.
  if (paso.Si([&] {
        const std::string& tipo = p.Parte<AjustesDispositivos>().BalanzaTipo;
        return platform::IsNumeric(tipo) && platform::CDbl(tipo) == 5;
      })) {
    paso([&] {
      DE(p).Connection1().Execute(
          "update MaestroArticulos set pararcantidad='-1' where stockmax = 1");
    });
  }
  if (paso.Si([&] { return !ParametroLocalLeido(p, "SIGUI_PLATOSOFFICE"); })) {
    paso([&] { AñadeParametro(p, "SIGUI_PLATOSOFFICE", "IMP.SIGPLATOS", "N"); });
  }
  const AjustesDocumentos& documentos = p.Parte<AjustesDocumentos>();
  if (paso.Si([&] { return documentos.ImprimirGrupo; })) {
    std::vector<LineaPedido>& grupos = p.Parte<GruposImpresionMemoria>().GruposImpresion;
    paso([&] { grupos.assign(6, LineaPedido{}); });
    const std::string* nombres[] = {&documentos.ImprimirGrupo1, &documentos.ImprimirGrupo2,
                                    &documentos.ImprimirGrupo3, &documentos.ImprimirGrupo4,
                                    &documentos.ImprimirGrupo5};
    for (size_t i = 1; i <= 5; ++i) paso([&] { grupos.at(i).Descripcion = *nombres[i - 1]; });
  }
}

// Steps 25 to 27.
void AjustesFinales(Programa& p, PasoInicio& paso) {
  EstadoCorreo& correo = p.Parte<EstadoCorreo>();
  if (paso.Si([&] { return correo.EmailActivo; })) {
    paso([&] { correo.EmailPreparado = true; });
    paso([&] { correo.LineasEmail.assign(1, std::string()); });
  }
  if (paso.Si([&] { return p.Parte<AjustesGlobalesDatos>().PedidosActivos; })) {
    paso([&] { p.Parte<AjustesCocinaEstacion>().CocinaAutoActual = false; });
  } else {
    paso([&] { p.Parte<AjustesImpresion>().ImpresoraPedidos.clear(); });
  }
  paso([&] { p.Parte<VariablesInicio>().TextoPaso.clear(); });
}

}  // namespace

void ComprobarParametrosLocales(Programa& p) {
  if (!ExisteFichero(p, RutaAplicacion(p) + "\\parametroslocales.mdb").empty()) return;
  p.Terminar(1, "No existe ParametrosLocales.mdb en la carpeta del programa " + RutaAplicacion(p));
}

void RehusaCatalogoEnRed(Programa& p, const std::string& servidor) {
  const platform::DatabaseEnvironment& entorno = DE(p).Entorno();
  if (platform::OdbcConnectionText(entorno, CadenaMaster(p, servidor))) return;
  const std::string& carpeta = entorno.embedded_server_folder;
  const std::optional<std::string> red =
      platform::NetworkFileSystem(carpeta, p.Parte<ServiciosPasoInicio>().StatFs);
  if (!red) return;
  const std::string texto = "La carpeta de la base de datos " + carpeta +
                            " está en un sistema de ficheros de red (" + *red +
                            "): la base de datos debe estar en un disco de este ordenador, y las "
                            "cajas de otros equipos llegar a ella por la red";
  // The end of a server that cannot be reached (ConectarSqlServer): the
  // log says why and nothing is shown. The emergency database's road is no
  // way out here: its messages go to the main window's list, whose first
  // use loads that window, and its station would wait for the main
  // database for good.
  EscribeLog(p, texto);
  EscribeLog(p, "No se puede arrancar el Zovedadoz");
  p.Terminar(1, "");
}

PasoInicio::Respuesta ManejaErrorParametrosLocales(Programa& p, const std::exception& e) {
  switch (NumeroError(e)) {
    case platform::kEFail:
      if (p.Parte<EstadoHotel>().ConectandoHotel) return FalloHotel(p);
      return CompruebaBaseEmergencias(p);
    case platform::kErr80040200:
      return RutaSecundariaPrincipal(p);
    case platform::kBadFileNameOrNumber:
      TerminaConAviso(
          p, std::string("No se puede conectar con el servidor de datos ") + kImposibleArrancar);
    default:
      EscribeLog(p, "Fallo al iniciar parametros Locales." + std::string(kCR) +
                        p.Parte<VariablesInicio>().TextoPaso + kCR +
                        "SE RECOMIENDA Apagar y Encender EL ORDENADOR." + kCR + kCR +
                        DescripcionError(e));
      return PasoInicio::kSigue;
  }
}

void LeerParametrosLocales(Programa& p) {
  p.Parte<EstadoHotel>().ConectandoHotel = false;
  PasoInicio paso([&p](const std::exception& e) { return ManejaErrorParametrosLocales(p, e); });

  LeeFilasParametrosLocales(p, paso);
  ConectaBasePrincipal(p, paso);
  SincronizaFechaServidor(p, paso);
  CopiaEmergenciaInicio(p, paso);
  ImpresorasEmergencia(p, paso);
  AjustesInstalacion(p, paso);
  PreajustaPuertosImpresoras(p, paso);
  EnlazaHotel(p, paso);
  paso([&] { p.Parte<VariablesInicio>().TextoPaso.clear(); });
  paso([&] { MuestraEstadoInicio(p, ""); });
  SaludaVisor(p, paso);
  paso([&] { Servicio(p.Parte<ServiciosPasoInicio>().ComprobarContadorDocumento); });
  RotuloEmergencias(p, paso);
  AjustaPuertoScaner(p, paso);
  AjustaPuertoPulsera(p, paso);
  paso([&] { p.Parte<VariablesInicio>().TextoPaso = "Intentando cargar tabla horarios"; });
  CargaHorariosTarifa(p, paso);
  paso([&] { Servicio(p.Parte<ServiciosPasoInicio>().LeerPubli); });
  AjustesFinales(p, paso);
}
