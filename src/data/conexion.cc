#include "data/conexion.h"

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/msgbox.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/credenciales.h"
#include "data/entorno_datos.h"
#include "platform/event_loop.h"
#include "platform/regional.h"

namespace {

// Sets the string and opens, then closes, sets and opens again, each step
// on its own: an open connection ends up reopened on the new string, a
// closed one opened, an unreachable one closed.
void AbreDosVeces(platform::Connection& c, const std::string& cadena) {
  IgnoraError([&] { c.SetConnectionString(cadena); });
  IgnoraError([&] { c.Open(); });
  IgnoraError([&] { c.Close(); });
  IgnoraError([&] { c.SetConnectionString(cadena); });
  IgnoraError([&] { c.Open(); });
}

}  // namespace

std::string LeerPrimeraLinea(Programa& p, const std::string& ruta, const std::string& defecto) {
  if (ExisteFichero(p, ruta).empty()) return defecto;
  std::string linea = LeeFichero(p, ruta);
  return linea.empty() ? defecto : linea;
}

void ConectarBaseDatos(Programa& p, const std::string& cadena) {
  auto& estado = p.Parte<EstadoConexion>();
  std::string usada = cadena;
  if (!cadena.empty()) {
    estado.UltimaCadenaConexion = cadena;
  } else {
    usada = estado.UltimaCadenaConexion;
  }
  AbreDosVeces(DE(p).Connection1(), usada);
}

void ConectarParametrosLocales(Programa& p, const std::string& cadena) {
  platform::Connection& c = DE(p).Connection2();
  IgnoraError([&] {
    if (c.State() != 0) c.Close();
  });
  AbreDosVeces(c, cadena);
}

void CerrarConexion(Programa& p) {
  IgnoraError([&] { DE(p).Connection1().Close(); });
}

void LiberaConexion(Programa& p) {
  IgnoraError([&] { DE(p).Connection1().Release(); });
}

bool ProbarConexion(Programa& p) {
  return IgnoraError([&] { DE(p).Connection1().Execute("select * from equiposred"); });
}

void EsperaBaseDatos(Programa& p, int64_t ms) {
  const std::function<void()>& parada = p.Parte<EstadoConexion>().ParadaPedida;
  if (p.Bucle().RunTasksFor(ms, [&parada] { return static_cast<bool>(parada); })) parada();
}

bool ConectarConReintentos(Programa& p, const std::string& cadena) {
  int fallos = 0;
  while (true) {
    ConectarBaseDatos(p, cadena);
    if (ProbarConexion(p)) return true;
    EsperaBaseDatos(p, 1000);
    if (fallos < 10) {
      ++fallos;
      EscribeLog(p, "No puedo conectar ...");
      EscribeLog(p, CadenaSinClave(cadena));
    }
  }
}

namespace {

// Reconectar's loop; with `conserva`, its first attempt takes a connection
// already on UltimaCadenaConexion as it is.
void ReconectaDesde(Programa& p, bool conserva) {
  while (true) {
    const platform::Connection& c = DE(p).Connection1();
    const bool tal_cual = conserva && c.State() != 0 &&
                          c.ConnectionString() == p.Parte<EstadoConexion>().UltimaCadenaConexion;
    conserva = false;
    if (!tal_cual) ConectarBaseDatos(p, "");
    if (ProbarConexion(p)) return;
    platform::ListBox& lista = p.Parte<VentanaPrincipal>().Frm().List1;
    lista.Clear();
    lista.AddItem("Reconectando ...");
    // The daily log keeps a line repeated at once only the first time, so
    // an outage leaves one line there for a run nobody watches.
    EscribeLog(p, "Reconectando ...");
    EsperaBaseDatos(p, 5000);
  }
}

}  // namespace

void Reconectar(Programa& p) { ReconectaDesde(p, false); }

void ReconectarConservando(Programa& p) { ReconectaDesde(p, true); }

std::string InstanciaSqlServer(Programa& p) {
  const std::string ruta = RutaAplicacion(p) + "\\SQL_INSTANCIA.DAT";
  std::string instancia;
  if (!ExisteFichero(p, ruta).empty()) {
    instancia = platform::UCase(LeerPrimeraLinea(p, ruta, "SQLEXPRESS"));
  }
  if (!instancia.empty() && instancia[0] == '\\') return instancia;
  if (instancia.empty()) return "\\SQLEXPRESS";
  return "\\" + instancia;
}

std::string CadenaMaster(Programa& p, const std::string& servidor) {
  return "Provider=SQLOLEDB.1;Password=" + ClaveSql(p) +
         ";Persist Security Info=True;User ID=" + UsuarioSql(p) +
         ";Initial Catalog='master';Data Source=" + servidor;
}

std::string CadenaCatalogo(Programa& p, const std::string& servidor, const std::string& catalogo) {
  return "Provider=SQLOLEDB.1;Password=" + ClaveSql(p) +
         ";Persist Security Info=True;User ID=" + UsuarioSql(p) + ";Initial Catalog='" + catalogo +
         "';Data Source=" + servidor;
}

void ConectarSqlServer(Programa& p, const std::string& servidor, const std::string& catalogo) {
  bool encontrado = false;
  try {
    ConectarBaseDatos(p, CadenaMaster(p, servidor));
    // Opened once more when it did not open, so that its own error is known.
    platform::Connection& c = DE(p).Connection1();
    if (c.State() == 0) c.Open();
    platform::Recordset rs = c.Execute("select * from sys.databases");
    const std::string buscado = platform::UCase(catalogo);
    for (int64_t i = 1; i <= rs.RecordCount(); ++i) {
      if (platform::UCase(rs["Name"].AsText()) == buscado) {
        encontrado = true;
        break;
      }
      rs.MoveNext();
    }
  } catch (const std::exception& e) {
    // The lost network drive is the caller's: its handler goes on from the
    // secondary path.
    if (NumeroError(e) == platform::kErr80040200) throw;
    EscribeLog(p, "Fallo de conexion al servidor  " + servidor + "\r" +
                      "Compruebe el nombre del servidor y que tenga permisos de acceso");
    EscribeLog(p, "No se puede arrancar el Zovedadoz");
    p.Terminar(1, "");
  }
  if (encontrado) {
    ConectarConReintentos(p, CadenaCatalogo(p, servidor, catalogo));
    return;
  }
  MsgBox(p, "La base de datos " + catalogo + " no existe en " + servidor, vbOKOnly + vbCritical,
         "No puede arrancar Zovedadoz");
  p.Terminar(1, "");
}
