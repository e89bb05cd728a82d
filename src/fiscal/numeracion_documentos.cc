/*
 * Hands out sale document numbers that several tills share, by taking a lock row in the database,
 * reading a counter, and later storing the number used and freeing the lock. A reservation leaves
 * the lock held and remembers its token, the counter code and the text read in
 * EstadoNumeracionDocumentos; the store checks all three before it writes. The order is therefore
 * reserve, write the document, store, and one reservation must be stored or released before the
 * next. The transaction functions at the end let a document and its number stand or fall together.
 */
#include "fiscal/numeracion_documentos.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/pago_tarjetas.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/ticketbai_utiles.h"
#include "masterdata/contadores_documento.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/claves_documento.h"
#include "startup/inicio_estado.h"

int64_t FilasCambiadas(Programa& p, const ComandoAlmacenado& comando,
                       const std::vector<platform::Variant>& valores) {
  DE(p).Ejecuta(comando, valores);
  return DE(p).Rs(comando.Nombre).RecordsAffected();
}

std::string TitularBloqueo(Programa& p) {
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT Numero FROM ContadorDocumentos WHERE codigo='BL'");
  // The creation inserts only if the row is still absent, so two tills can both get here. "0" is
  // returned without a second reading because the take compares it with the row anyway and fails
  // if another till was quicker.
  if (rs.State() != 1 || rs.RecordCount() == 0) {
    DE(p).Ejecuta(kCreaBloqueo, {});
    return "0";
  }
  // The text goes back exactly as stored, since the take matches on text and not on its numeric
  // value. "0" for Null agrees with the COALESCE in kTomaBloqueo.
  return rs["Numero"].IsNull() ? "0" : rs["Numero"].AsText();
}

bool TomaBloqueo(Programa& p, const std::string& visto) {
  auto& estado = p.Parte<EstadoNumeracionDocumentos>();
  if (estado.SerieTestigo < 0) {
    // Nine digits of the clock's milliseconds: short enough for the lock
    // column, and a till started again starts elsewhere in the count.
    estado.SerieTestigo = p.Reloj().Now().milliseconds() % 1'000'000'000;
  }
  // The till code must read as a non-zero number, because waiters judge the lock by the leading
  // number: "3:418" reads as 3, so it is held. A take that fails still uses up a serial, which
  // only leaves a gap.
  const std::string testigo =
      p.Parte<AjustesPedidos>().CajaDefecto + ":" + std::to_string(++estado.SerieTestigo);
  if (FilasCambiadas(p, kTomaBloqueo, {testigo, visto}) != 1) return false;
  // The holding is recorded only after the row changed. Clearing the counter read makes
  // GrabaSiguienteCodigo refuse to store until LeeContador has noted a new one.
  estado.Testigo = testigo;
  estado.CodigoLeido.clear();
  estado.NumeroLeido.clear();
  return true;
}

void AnotaContadorLeido(Programa& p, const std::string& codigo, const std::string& leido) {
  auto& estado = p.Parte<EstadoNumeracionDocumentos>();
  estado.CodigoLeido = codigo;
  estado.NumeroLeido = leido;
}

void SueltaBloqueo(Programa& p) {
  auto& estado = p.Parte<EstadoNumeracionDocumentos>();
  // The holding is forgotten before the statement runs, so a database error here cannot leave this
  // program believing it still has the lock. A token left in the row that way is forced out by a
  // waiter once it goes stale.
  const std::string testigo = std::move(estado.Testigo);
  estado.Testigo.clear();
  estado.CodigoLeido.clear();
  estado.NumeroLeido.clear();
  if (!testigo.empty()) DE(p).Ejecuta(kLiberaBloqueoCaducado, {testigo});
}

namespace {

// The letter of the counter a type takes, and the letter whose documents
// the skipping looks for ("" for none).
struct LetrasTipo {
  std::string contador;
  std::string omision;
};

LetrasTipo LetrasDeTipo(Programa& p, const std::string& tipo) {
  if (tipo == "0" || tipo == "F") return {"F", "F"};
  if (tipo == "1" || tipo == "T") return {"T", "T"};
  if (tipo == "2" || tipo == "A") return {"A", "A"};
  // Type "3" shares the P counter but has no letter to look for, so SiguienteNumeroDocumento skips
  // no numbers for it.
  if (tipo == "3") return {"P", ""};
  if (tipo == "4" || tipo == "P") return {"P", "P"};
  if (tipo == "5" || tipo == "X") return {"X", "X"};
  const std::string& ultimo = p.Parte<VariablesArranque>().UltimoDocumentoGrabado;
  return {ultimo.empty() ? "T" : platform::Left(ultimo, 1), ""};
}

// Runs one statement of the reservation; a lost connection is logged,
// recovered and the statement run again.
template <class F>
auto ConReconexion(Programa& p, F&& paso) {
  // There is no limit on the retries, and `paso` may run more than once, so it must be a step that
  // can be repeated. An error raised by RecuperaConexion itself leaves the loop.
  for (;;) {
    try {
      return paso();
    } catch (const platform::Error& e) {
      if (!EsConexionPerdida(e)) throw;
      EscribeLog(p, "error obtener documento " + DescripcionError(e));
      RecuperaConexion(p);
    }
  }
}

// The counter of the code plus one, read under this till's holding; a
// missing row is created at 0.
std::string LeeContador(Programa& p, const std::string& codigo) {
  platform::Recordset& rs = DE(p).Rs(kSiguienteCodigo.Nombre);
  // The recordset is shared under the command's name, so one left open by an earlier reading is
  // closed first.
  if (rs.State() == 1) rs.Close();
  DE(p).Ejecuta(kSiguienteCodigo, {codigo});
  std::string leido = "0";
  if (rs.State() == 1 && rs.RecordCount() > 0) {
    const platform::Variant& valor = rs["Numero"];
    if (!valor.IsNull()) leido = valor.AsText();
  } else {
    DE(p).Ejecuta(kCreaContadorSiFalta, {codigo, codigo});
  }
  if (rs.State() == 1) rs.Close();
  // The raw text is kept for the later comparison while the result is numeric: a stored "00041" is
  // remembered as "00041" and gives "42".
  AnotaContadorLeido(p, codigo, leido);
  return std::to_string(static_cast<int64_t>(platform::Val(leido)) + 1);
}

std::string Siguiente(const std::string& numero) {
  return std::to_string(static_cast<int64_t>(platform::Val(numero)) + 1);
}

bool EstaEnVentasSinZeta(Programa& p, const std::string& id) {
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT Documento FROM VentasSinZeta WHERE Documento = ?", {id});
  return rs.State() == 1 && rs.RecordCount() > 0;
}

// Turns a letter into a type that LetrasDeTipo maps back to the same letter, so the counter
// reserved is the one ResuelveColisionDocumento then stores. P passes through unchanged, being
// accepted as a type itself.
std::string CodigoDeLetra(const std::string& letra) {
  if (letra == "T") return "1";
  if (letra == "F") return "0";
  if (letra == "A") return "2";
  if (letra == "X") return "5";
  return letra;
}

}  // namespace

// Not reentrant: called while this program still holds the lock, it waits for its own token to go
// stale like any other.
std::string ReservaNumeroDocumento(Programa& p, const std::string& serie, const std::string& tipo) {
  platform::Clock& reloj = p.Reloj();
  const auto& tiempos = p.Parte<EstadoNumeracionDocumentos>();
  std::string anterior;
  int64_t visto_desde = 0;
  bool tomado = false;
  try {
    for (;;) {
      const std::string titular = ConReconexion(p, [&] { return TitularBloqueo(p); });
      if (platform::Val(titular) == 0) {
        // A free reading ends the run of readings of one holding.
        anterior.clear();
        tomado = ConReconexion(p, [&] { return TomaBloqueo(p, titular); });
        if (tomado) {
          const std::string codigo = LetrasDeTipo(p, tipo).contador + serie;
          return ConReconexion(p, [&] { return LeeContador(p, codigo); });
        }
        // Another till took it between the reading and the take.
        continue;
      }
      // The time runs per token, not per till. If "3:418" is first seen at 1000 ms, it is forced
      // out from 6000 ms on; if "3:419" shows up at 3000 ms, the count starts again from there.
      if (titular != anterior) {
        anterior = titular;
        visto_desde = reloj.MonotonicMs();
      } else {
        if (reloj.MonotonicMs() - visto_desde >= tiempos.BloqueoCaducadoMs) {
          // The row count is ignored: zero means the holder or another waiter freed it first, and
          // the next reading shows the result. Restarting the time spaces out further attempts.
          ConReconexion(p, [&] { return FilasCambiadas(p, kLiberaBloqueoCaducado, {titular}); });
          visto_desde = reloj.MonotonicMs();
        }
        p.Nucleo().TextoMensaje = "Espere por favor ...";
        AnotaMensaje(p);
      }
      reloj.Sleep(tiempos.PausaBloqueoMs);
    }
  } catch (const std::exception& e) {
    // A number this reservation hands out no longer holds the lock.
    if (tomado) IgnoraError([&] { SueltaBloqueo(p); });
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
    p.Nucleo().TipoMensaje = 1;
    const std::string fallo = "Error al asignar nº de " + p.Parte<AjustesDocumentos>().TextoDocF;
    p.Nucleo().TextoMensaje = fallo + " \r" + MotivoLlano(e);
    EscribeLog(p, fallo + " " + DescripcionError(e));
    AgregaMensajeLista(p);
    return "";
  }
}

std::string SiguienteNumeroDocumento(Programa& p, const std::string& serie,
                                     const std::string& tipo) {
  for (;;) {
    std::string numero = ReservaNumeroDocumento(p, serie, tipo);
    // An empty number means the reservation holds no lock, so the whole sequence starts afresh,
    // without a limit on attempts.
    if (numero.empty()) {
      p.Reloj().Sleep(10);
      RecuperaConexion(p);
      continue;
    }
    const std::string letra = LetrasDeTipo(p, tipo).omision;
    if (p.Parte<EstadoFacturacionCertificada>().FacturacionCertificada && !letra.empty()) {
      try {
        // With the counter at 41 and documents 42 and 43 present, this returns 44. The value
        // remembered stays 41, so the later store still matches the row.
        while (DocumentoYaExiste(p, numero, serie, letra)) {
          numero = Siguiente(numero);
          EscribeLog(p, "Colision temporal " + letra + serie + numero);
        }
      } catch (const std::exception&) {
        // No caller stores a number it was not given.
        IgnoraError([&] { SueltaBloqueo(p); });
        throw;
      }
    }
    return numero;
  }
}

void GrabaSiguienteCodigo(Programa& p, const std::string& numero, const std::string& codigo) {
  const auto& estado = p.Parte<EstadoNumeracionDocumentos>();
  std::exception_ptr fallo;
  try {
    // The checks in memory come first, so no statement runs without a matching holding. If this
    // till read 41, was forced out and another stored 42, the update matches no row and the number
    // is refused.
    if (estado.Testigo.empty() || estado.CodigoLeido != codigo ||
        FilasCambiadas(p, kActualizaCodigo, {numero, codigo, estado.NumeroLeido, estado.Testigo}) !=
            1) {
      throw platform::Error(platform::kApplicationDefined,
                            "Numero " + numero + " de " + codigo + " no grabado");
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "GrabaSiguienteCodigo" + DescripcionError(e));
    // The error is kept instead of thrown at once, so that the lock is freed before the caller
    // sees it.
    fallo = std::current_exception();
  }
  ConRegistro(p, "GrabaSiguienteCodigo", [&] { SueltaBloqueo(p); });
  if (fallo) std::rethrow_exception(fallo);
}

bool DocumentoYaExiste(Programa& p, const std::string& numero, const std::string& serie,
                       const std::string& letra) {
  return EstaEnVentasSinZeta(p, ClaveDocumento(letra, serie, numero));
}

std::string ResuelveColisionDocumento(Programa& p, const std::string& numero,
                                      const std::string& serie, const std::string& letra) {
  std::string id = ClaveDocumento(letra, serie, numero);
  // A new number mends only the number: a letter or series that leaves
  // every key malformed would take numbers for ever.
  if (!EsIdDocumentoValido(ClaveDocumento(letra, serie, "1"))) {
    throw platform::Error(platform::kApplicationDefined, "Identificador no valido " + id);
  }
  while (EstaEnVentasSinZeta(p, id) || !EsIdDocumentoValido(id)) {
    const std::string nuevo = SiguienteNumeroDocumento(p, serie, CodigoDeLetra(letra));
    // Storing in each round moves the counter on and frees the lock, both needed before another
    // round can reserve. For T, series A and number 42 already taken, a counter at 42 gives
    // TA0000000000043.
    GrabaSiguienteCodigo(p, nuevo, letra + serie);
    id = ClaveDocumento(letra, serie, nuevo);
    EscribeLog(p, "Colision " + numero + "->" + id);
  }
  return id;
}

void IniciaTransaccion(Programa& p) {
  p.Parte<EstadoNumeracionDocumentos>().TransaccionTicketBaiAbierta = true;
  DE(p).Connection1().BeginTrans();
  EscribeLog(p, "Transaccion Ini");
}

void DeshaceTransaccion(Programa& p) {
  // The flag is not consulted, only cleared. A failed rollback is just logged, so the error that
  // led here still reaches the caller.
  p.Parte<EstadoNumeracionDocumentos>().TransaccionTicketBaiAbierta = false;
  try {
    DE(p).Connection1().RollbackTrans();
    EscribeLog(p, "Transaccion ko");
  } catch (const std::exception& e) {
    EscribeLog(p, "Transaccion ko. Pero :" + DescripcionError(e));
  }
}

bool ConfirmaTransaccion(Programa& p) {
  auto& estado = p.Parte<EstadoNumeracionDocumentos>();
  // Without a pending transaction there is nothing to refuse, so this counts as success.
  if (!estado.TransaccionTicketBaiAbierta) return true;
  estado.TransaccionTicketBaiAbierta = false;
  try {
    DE(p).Connection1().CommitTrans();
    EscribeLog(p, "Transaccion ok");
    return true;
  } catch (const std::exception& e) {
    EscribeLog(p, "Transaccion ok. Pero :" + DescripcionError(e));
  }
  // A refused commit can leave the transaction open; nothing of it stands.
  IgnoraError([&] { DE(p).Connection1().RollbackTrans(); });
  return false;
}

void GrabaBajoBloqueo(Programa& p, const std::string& que, const std::function<void()>& graba) {
  IniciaTransaccion(p);
  try {
    graba();
  } catch (...) {
    // The rollback goes first, so that freeing the lock is not undone along with it.
    DeshaceTransaccion(p);
    IgnoraError([&] { SueltaBloqueo(p); });
    throw;
  }
  // On success the lock is not touched here; the GrabaSiguienteCodigo call inside `graba` frees
  // it.
  if (!ConfirmaTransaccion(p)) {
    IgnoraError([&] { SueltaBloqueo(p); });
    throw platform::Error(platform::kApplicationDefined, que + " sin grabar");
  }
}
