/*
 * Brings Connection1 back after the main database is lost, by repeated attempts that each take one
 * of three roads: SQL Server, an Access file on a network folder, or one in the program folder.
 * The roads answer through HayConexion, which RecuperaConexion sets to false at the start and its
 * loop reads after each attempt; an Access road just leaves it alone when it fails. Once
 * connected, the users are read again through the new connection. The Access roads also delete the
 * table lines whose code begins with "#".
 */
#include "data/recupera_conexion.h"

#include <filesystem>

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/base_datos_valida.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/usuarios.h"
#include "platform/regional.h"

namespace {

constexpr int16_t kVerdadero = -1;
constexpr int kUltimoIntentoSinPregunta = 5;

// The line table of a table in the Access layout, named after the table's
// code, as a quoted name; "" for a code that cannot name a Jet table (those
// tables cannot exist, and the code must not reach the statement's text).
std::string TablaLineasMesa(const std::string& codigo) {
  if (codigo.empty()) return "";
  // Bytes are read as unsigned, so an accented letter is not taken for a control character where
  // char is signed.
  for (unsigned char c : codigo) {
    // A backquote would end the quoted name early. The code "12" gives a name in backquotes; "1.2"
    // gives "" and BorraLineasAlmohadilla skips it.
    if (c < 0x20 || c == '`' || c == '[' || c == ']' || c == '!' || c == '.') return "";
  }
  return "`" + codigo + "`";
}

void Anota(Programa& p, const std::string& texto) {
  p.Nucleo().TextoMensaje = texto;
  AnotaMensaje(p);
}

void CierraConexion1SiAbierta(Programa& p) {
  platform::Connection& c1 = DE(p).Connection1();
  if (c1.State() != 0) c1.Close();
}

// Sets Connection1 on the Access file and opens it; errors reach the
// caller.
void AbreAccess(Programa& p, const std::string& fichero) {
  platform::Connection& c1 = DE(p).Connection1();
  c1.SetConnectionString(CadenaJetLocal(p, fichero));
  c1.Open();
}

void IntentaSqlServer(Programa& p) {
  EstadoNucleo& n = p.Nucleo();
  // The folder is tested first because Reconectar waits until the server answers; with the folder
  // out of reach the attempt ends at once.
  if (CarpetaDatosAccesible(p, p.Parte<RutasYNombreBase>().RutaServidor)) {
    CerrarConexion(p);
    Reconectar(p);
    n.HayConexion = ProbarConexion(p);
  } else {
    n.HayConexion = false;
  }
}

void IntentaAccessEnRed(Programa& p) {
  EstadoNucleo& n = p.Nucleo();
  RutasYNombreBase& rutas = p.Parte<RutasYNombreBase>();
  const std::string principal = rutas.RutaServidor + rutas.NombreBase;
  if (!ExisteFichero(p, principal).empty()) {
    CierraConexion1SiAbierta(p);
    AbreAccess(p, principal);
    n.HayConexion = true;
    BorraLineasAlmohadilla(p);
    return;
  }
  const std::string secundaria = rutas.RutaSecundaria + rutas.NombreBase;
  Anota(p, "Se ha perdido la unidad de red, Se tratara de conectar con la ruta secundaria " +
               std::string(kCR) + secundaria);
  CierraConexion1SiAbierta(p);
  if (ExisteFichero(p, secundaria).empty()) {
    OpcionesDeUnMensaje una(p);
    una.tiempo.MasTiempo = kVerdadero;
    Anota(p, "no se encuentra la ruta secundaria " + std::string(kCR) + secundaria);
    return;
  }
  // A secondary file that cannot be opened has put its own message on the
  // list.
  if (!BaseDatosValida(p, secundaria)) return;
  // Changed after the file has passed BaseDatosValida, so a bad secondary file leaves the main
  // folder as the first choice of the next attempt.
  rutas.RutaServidor = rutas.RutaSecundaria;
  n.TipoMensaje = 1;
  Anota(p, "Conectando con la ruta secundaria");
  AbreAccess(p, secundaria);
  BorraLineasAlmohadilla(p);
  n.HayConexion = true;
}

void IntentaAccessLocal(Programa& p) {
  EstadoNucleo& n = p.Nucleo();
  const std::string local = RutaAplicacion(p) + "\\" + p.Parte<RutasYNombreBase>().NombreBase;
  if (BaseDatosValida(p, local)) {
    CierraConexion1SiAbierta(p);
    n.TipoMensaje = 1;
    Anota(p, "Reconexion con la base");
    AbreAccess(p, local);
    n.HayConexion = true;
    BorraLineasAlmohadilla(p);
    return;
  }
  n.TipoMensaje = 1;
  n.TextoMensaje = "la base de datos local esta defectuosa" + std::string(kCR) +
                   "Pruebe a reiniciar el equipo y entrar en Emergencias";
  OpcionesDeUnMensaje una(p);
  una.mensaje.EsImportante = kVerdadero;
  AnotaMensaje(p);
}

// One attempt; leaves HayConexion true when Connection1 is back.
void IntentaReconexion(Programa& p) {
  if (p.Nucleo().EsSqlServer) {
    IntentaSqlServer(p);
  } else if (p.Parte<RutasYNombreBase>().RutaServidor != "LOCAL") {
    IntentaAccessEnRed(p);
  } else {
    IntentaAccessLocal(p);
  }
}

}  // namespace

void RecuperaConexion(Programa& p) {
  EstadoNucleo& n = p.Nucleo();
  EscribeLog(p, "perdida la base de datos");
  n.HayConexion = false;
  n.TipoMensaje = 1;
  {
    OpcionesDeUnMensaje una(p);
    una.tiempo.MasTiempo = kVerdadero;
    Anota(p, "Se ha perdidos la conexion con el servidor " + std::string(kCR) +
                 p.Parte<RutasYNombreBase>().RutaServidor);
  }
  EsperaBaseDatos(p, 1000);
  n.TipoMensaje = 1;
  Anota(p, "Reconexion con la base");

  int16_t intentos = 0;
  bool abandona = false;
  do {
    EsperaBaseDatos(p, 1000);
    IntentaReconexion(p);
    // `intentos` is 0 on the first attempt and 6 on the seventh, the first to pass this test, so
    // six failures go by without a question. A yes sets it to 1, the increment below makes it 2,
    // and the fifth attempt after that asks again.
    if (intentos > kUltimoIntentoSinPregunta) {
      if (n.HayConexion) {
        EscribeLog(p, "se reconecto y continuamos");
      } else {
        // Only the message list gets the question: nobody answers it, so
        // an answer an earlier dialog left behind cannot keep the loop going.
        abandona = !PreguntaEnLista(p, "No se encuentra la base de datos" + std::string(kCR) +
                                           "¿desea intentar buscarla otra vez?" + kCR +
                                           "Si selecciona no , el programa se apagara");
        if (!abandona) {
          n.TipoMensaje = 1;
          Anota(p, "Reconexion con la base");
          intentos = 1;
        }
      }
    }
    ++intentos;
  } while (!n.HayConexion && !abandona);

  // The query below needs an open connection, so giving up has to end the program here.
  if (abandona) p.Terminar(1, "Reiniciamos porque no encontramos la base");

  UsuariosGrupos& usuarios = p.Parte<UsuariosGrupos>();
  usuarios.RsUsuariosGrupos() = DE(p).Connection1().Execute(kConsultaUsuarios);
  CargaUsuarios(p, usuarios.RsUsuariosGrupos());
}

bool RutaDatosAccesible(Programa& p) {
  try {
    RutasYNombreBase& rutas = p.Parte<RutasYNombreBase>();
    const std::string principal = rutas.RutaServidor != "LOCAL"
                                      ? rutas.RutaServidor + rutas.NombreBase
                                      : RutaAplicacion(p) + "\\" + rutas.NombreBase;
    if (!ExisteFichero(p, principal).empty()) return true;
    return !ExisteFichero(p, rutas.RutaSecundaria + rutas.NombreBase).empty();
  } catch (const std::exception&) {
    return false;
  }
}

bool CarpetaDatosAccesible(Programa& p, const std::string& ruta) {
  try {
    if (platform::UCase(ruta) == "LOCAL") return true;
    if (ruta.empty()) return false;
    std::error_code ec;
    // With `ec` a failed lookup gives false instead of throwing; the catch is for the path
    // conversion.
    return std::filesystem::is_directory(p.Rutas().ToHost(ruta), ec);
  } catch (const std::exception&) {
    return false;
  }
}

void BorraLineasAlmohadilla(Programa& p) {
  if (p.Nucleo().EsSqlServer) return;
  IgnoraError([&] {
    platform::Connection& c1 = DE(p).Connection1();
    platform::Recordset mesas = c1.Execute("select * from defmesas");
    const int64_t cuenta = mesas.RecordCount();
    // Counted rather than run to the end of the records, so the loop finishes even if MoveNext
    // keeps failing.
    for (int64_t i = 1; i <= cuenta; ++i) {
      // Trapped per table: one without a line table fails its delete and the rest still go on.
      // MoveNext has a trap of its own, so that failure does not hold the loop on the same row.
      IgnoraError([&] {
        const std::string tabla = TablaLineasMesa(mesas["nMesa"].AsText());
        // Jet's LIKE takes "#" for any digit, so the first character is compared through mid:
        // "#12" goes, "12#" stays.
        if (!tabla.empty()) c1.Execute("DELETE FROM " + tabla + " where mid(codigo,1,1)='#'");
      });
      IgnoraError([&] { mesas.MoveNext(); });
    }
  });
}
