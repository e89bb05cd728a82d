/*
 * Frees a table in the store and in the session, and answers whether a table is empty. CierraMesa
 * runs its statements through TrampaPasos, whose result decides whether to go on, and clears the
 * session's marks only after the commit; CierraMesaCobrada does that last part alone. TavaciaMesa
 * asks the store, while estalamesavacia and EstaMesaEnviadaCocina look only at LineasMesa in
 * memory, whose entry 0 is not a line. CierraMesa and TavaciaMesa can both reload the table
 * through CargarMesa.
 */
#include "tables/cierre_mesa.h"

#include "config/ajustes_globales.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/consultas.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lineas_mesa_sql.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "tables/carga_mesa.h"
#include "tables/comandos_mesa.h"
#include "tables/contadores_apertura.h"
#include "tables/trampa_mesa.h"

namespace {

using platform::Variant;

Variant Bandera(Programa& p, const char* valor) {
  return ValorColumna(p, valor, TipoColumna::kBit);
}

}  // namespace

bool CierraMesa(Programa& p, const std::string& mesa) {
  return CierraMesa(p, p.Parte<SesionVenta>(), mesa);
}

bool CierraMesa(Programa& p, MesaEnCurso& s, const std::string& mesa) {
  DataEnvironment1& de = DE(p);
  TrampaPasos paso(
      [&p](const std::exception&) {
        DetieneTemporizadorVentana(p);
        RecuperaConexion(p);
      },
      [&p](const std::exception& e) {
        DetieneTemporizadorVentana(p);
        EscribeLog(p, "cierra mesa" + DescripcionError(e));
      });
  // The table is freed in one transaction that first reads whether the
  // store holds a line of it: one another terminal put on it since this
  // screen read it keeps it open. A way out before the commit undoes it.
  platform::Connection& c = de.Connection1();
  bool abierta_tx = false;
  // Declared after the flag it refers to, so it is destroyed first and still sees a live value at
  // every return. IgnoraError keeps a failing rollback from throwing out of the destructor.
  struct Deshace {
    platform::Connection& c;
    bool& abierta_tx;
    ~Deshace() {
      if (abierta_tx) IgnoraError([&] { c.RollbackTrans(); });
    }
  } deshace{c, abierta_tx};
  if (!paso([&] {
        c.BeginTrans();
        abierta_tx = true;
      })) {
    return false;
  }
  bool con_lineas = true;
  if (!paso([&] { con_lineas = LineasEnBase(p, mesa); })) return false;
  if (con_lineas) {
    // Cleared before the explicit rollback so that the destructor does not roll back a second
    // time. The transaction ends here, ahead of the reload below, which reads the store again.
    abierta_tx = false;
    IgnoraError([&] { c.RollbackTrans(); });
    EscribeLog(p, "Mesa " + mesa + kAvisoMesaSigueAbierta);
    // The screen that showed it shows it as the store holds it.
    if (s.MesaActual() == mesa) {
      // The closed recordset makes CargarMesa read the printed state itself instead of taking it
      // from a header row.
      paso([&] { CargarMesa(p, s, mesa, {}, platform::Recordset()); });
      if (EsMesaDePantalla(p, s)) paso([&] { p.Parte<PuertoTeclado>().Cargagrid(); });
      paso([&] { s.CursorTrasUltima(); });
    }
    return false;
  }
  const Variant codigo(mesa);
  if (!paso([&] { de.Ejecuta(kMesas, {codigo}); })) return false;
  bool abierta = false;
  if (!paso([&] { abierta = Columna(de.Rs(kMesas.Nombre), "MesaAbierta").AsBool(); })) {
    return false;
  }
  if (abierta) {
    // The clock is read once, so the date and the time written come from the same instant even
    // around midnight.
    const platform::DateTime ahora = p.Reloj().Now();
    if (!paso([&] {
          de.Ejecuta(kModificaMesas,
                     {Bandera(p, "0"), Variant(s.OperadorMesa()),
                      Variant(platform::FormatDate(ahora, "dd/mm/yy")),
                      Variant(platform::FormatDate(ahora, "hh:mm")), Bandera(p, "0"), codigo});
        })) {
      return false;
    }
    // With ArticulosTemporal off the statement is skipped and the && makes the whole test false,
    // so the closing goes on.
    if (p.Parte<AjustesTarifasArticulos>().ArticulosTemporal && !paso([&] {
          de.Ejecuta(kMeteHoraSalida, {Variant("SinHora"), Bandera(p, "0"), codigo});
        })) {
      return false;
    }
  }
  if (!paso([&] { de.Ejecuta(kMetePedidoEnMesa, {Variant("0"), codigo}); })) return false;
  if (!paso([&] {
        de.Ejecuta(kCambiaClienteMesa, {Variant("0"), NumeroParametro(p, "0"), codigo});
      })) {
    return false;
  }
  if (!paso([&] { MarcarMesaModificada(p, "0", mesa); })) return false;
  if (!paso([&] { de.Ejecuta(kQuitaIvaMesa, {Bandera(p, "0"), codigo}); })) return false;
  // The result is ignored on purpose: failing to close the recordset does not stop the commit.
  paso([&] {
    if (de.Rs(kMesas.Nombre).State() == 1) de.Rs(kMesas.Nombre).Close();
  });
  if (!paso([&] {
        c.CommitTrans();
        // Reached only if CommitTrans did not throw; after a failed commit the flag is still set
        // and the destructor rolls back.
        abierta_tx = false;
      })) {
    return false;
  }
  // Memory changes only now, so a closing that failed earlier leaves these session marks as they
  // were.
  s.SinHoraPreparacion();
  s.MesaCerrada();
  return true;
}

void CierraMesaCobrada(Programa& p) { CierraMesaCobrada(p.Parte<SesionVenta>()); }

void CierraMesaCobrada(MesaEnCurso& m) {
  m.SinHoraPreparacion();
  m.MesaCerrada();
}

bool estalamesavacia(Programa& p) {
  const auto& lineas = p.Parte<SesionVenta>().LineasMesa;
  try {
    if (lineas.empty()) platform::Raise(platform::kSubscriptOutOfRange);
    // CargarMesa stores N lines as N + 1 entries, so a size of 1 means no lines and three lines
    // give 4.
    return lineas.size() == 1;
  } catch (const platform::Error& e) {
    EscribeLog(p, "estalamesavacia" + DescripcionError(e));
    return true;
  }
}

bool TavaciaMesa(Programa& p, const std::string& mesa,
                 const std::vector<std::string>& lineas_orden) {
  return TavaciaMesa(p, p.Parte<SesionVenta>(), mesa, lineas_orden);
}

bool TavaciaMesa(Programa& p, MesaEnCurso& s, const std::string& mesa,
                 const std::vector<std::string>& lineas_orden) {
  EstadoNucleo& n = p.Nucleo();
  TrampaPasos paso(
      [&p, &n](const std::exception& e) {
        n.TextoMensaje = DescripcionError(e);
        EscribeLog(p, "TavaciaMesa" + DescripcionError(e));
        RecuperaConexion(p);
      },
      [&p, &n, &mesa](const std::exception& e) {
        EscribeLog(p, "TavaciaMesa" + DescripcionError(e));
        n.TextoMensaje = "No se pudo leer la mesa " + mesa + ": " + MotivoLlano(e);
        n.TipoMensaje = 1;
        AgregaMensajeLista(p);
      });
  double en_pantalla = 0;
  paso([&] {
    // Starts at 1 to pass over entry 0, which holds no line.
    for (size_t k = 1; k < s.LineasMesa.size(); ++k) en_pantalla += s.LineasMesa[k].Precio;
  });
  platform::Recordset importe;
  paso([&] {
    CompruebaMesaAccess(p, mesa);
    importe = ImporteMesa(p, mesa);
  });
  bool sin_lineas = false;
  // Null is tested apart from zero: lines of 2.50 and -2.50 add up to 0 and still count as lines.
  if (!paso([&] { sin_lineas = Columna(importe, "Importe").IsNull(); })) return false;
  if (sin_lineas) return true;
  bool distinto = false;
  paso([&] {
    // Comparing the formatted texts hides binary rounding: 0.1 + 0.2 and 0.3 differ as doubles but
    // not at two decimals. If this step fails, distinto stays false and nothing is reloaded.
    distinto =
        FormatoImporte(Columna(importe, "Importe").AsDouble()) != FormatoImporte(en_pantalla);
  });
  if (distinto) {
    paso([&] { CargarMesa(p, s, mesa, lineas_orden, platform::Recordset()); });
    if (EsMesaDePantalla(p, s)) paso([&] { p.Parte<PuertoTeclado>().Cargagrid(); });
    paso([&] { s.CursorTrasUltima(); });
  }
  return false;
}

bool EstaMesaEnviadaCocina(Programa& p, const std::string& /*mesa*/) {
  const auto& lineas = p.Parte<SesionVenta>().LineasMesa;
  for (size_t k = 1; k < lineas.size(); ++k) {
    // A line with place "0" needs no sending, so it never makes the answer false.
    if (lineas[k].LugarPreparacion != "0" && !lineas[k].Cocina) return false;
  }
  return true;
}

void BorrarContenidoMesa(Programa& p, const std::string& mesa) {
  try {
    CompruebaMesaAccess(p, mesa);
    BorrarLineasMesa(p, mesa);
  } catch (const std::exception& e) {
    // The error ends here, so the caller gets no sign that the lines may still be in the store.
    EscribeLog(p, DescripcionError(e) + "-BorrarContenidoMesa");
  }
}
