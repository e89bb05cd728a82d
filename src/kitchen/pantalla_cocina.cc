/*
 * Queues avisococina rows for the lines of a table that belong to one preparation place and are
 * still unsent. The two shorter overloads fill in the take-away answer and the current sale's
 * table, and end in the third, which does the work. That one first looks for a line to send, then
 * reads the values shared by the rows, copies the lines into the send's CopiaLineasMesa and
 * inserts row by row. Lookups go through Paso after their variable has been given a default, so a
 * failed one costs a detail of the row and not the row itself.
 */
#include "kitchen/pantalla_cocina.h"

#include <array>
#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/sesion_venta.h"
#include "kitchen/entregas_cocina.h"
#include "kitchen/estado_envio.h"
#include "kitchen/fallos_cocina.h"
#include "kitchen/insercion_aviso.h"
#include "kitchen/lugares_cocina.h"
#include "platform/regional.h"
#include "platform/variant.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/para_llevar.h"
#include "station/texto_cocina.h"

namespace {

constexpr char kRegistroPantalla[] = "imprimirCocina pantalla";

// A line whose state cannot be read goes to the display: a doubled row is
// seen and struck off there, a missing one is a dish never cooked.
bool SinEnviar(Programa& p, const std::string& mesa, const std::string& nlinea) {
  try {
    return !EstaEnCocina(p, mesa, nlinea);
  } catch (const std::exception& e) {
    EscribeLog(p, kRegistroPantalla + DescripcionError(e));
    return true;
  }
}

// The ingredient's text: ConFast and a blank become "+ ", else SinFast and
// a blank become "- ", each at its first occurrence.
std::string TextoIngrediente(Programa& p, const std::string& descripcion) {
  // With ConFast "CON", the text "CON QUESO" becomes "+ QUESO". The blank belongs to the searched
  // text, so a longer word that merely begins with the setting is not cut, and a text without a
  // match comes back unchanged.
  const AjustesDocumentos& d = p.Parte<AjustesDocumentos>();
  auto cambia = [&](const std::string& palabra, const std::string& por) {
    const std::string buscado = palabra + " ";
    const size_t donde = descripcion.find(buscado);
    if (donde == std::string::npos) return descripcion;
    return descripcion.substr(0, donde) + por + descripcion.substr(donde + buscado.size());
  };
  if (descripcion.compare(0, d.ConFast.size(), d.ConFast) == 0) return cambia(d.ConFast, "+ ");
  // This also takes texts that start with neither word: with SinFast "SIN", "POLLO SIN SAL"
  // becomes "POLLO - SAL".
  return cambia(d.SinFast, "- ");
}

// Each step assigns its result as its last act, so an error leaves the caller's variable as it was
// before the call.
template <class F>
void Paso(Programa& p, F&& sentencia) {
  ConRegistro(p, kRegistroPantalla, std::forward<F>(sentencia));
}

}  // namespace

bool ImprimirCocinaPantalla(Programa& p, const std::string& Lugar,
                            const std::string& NombreImpresora) {
  return ImprimirCocinaPantalla(p, Lugar, NombreImpresora, ParaLlevarDe(p));
}

bool ImprimirCocinaPantalla(Programa& p, const std::string& Lugar,
                            const std::string& NombreImpresora, const ParaLlevarEnvio& llevar) {
  return ImprimirCocinaPantalla(p, p.Parte<SesionVenta>(), Lugar, NombreImpresora, llevar);
}

bool ImprimirCocinaPantalla(Programa& p, const MesaEnCurso& s, const std::string& Lugar,
                            const std::string& NombreImpresora, const ParaLlevarEnvio& llevar) {
  // A reference into the send's shared state, so the marks set below outlive this call.
  std::vector<LineaPedido>& copia = p.Parte<EstadoEnvioCocina>().CopiaLineasMesa;

  bool hay = false;
  // Lines start at index 1; slot 0 is not read. The place is tested first, so the store is asked
  // only about lines of this place, and the search stops at the first hit.
  for (size_t i = 1; i < s.LineasMesa.size() && !hay; ++i) {
    hay = LugarEnLista(s.LineasMesa[i].LugarPreparacion, Lugar) &&
          SinEnviar(p, s.MesaActual(), s.LineasMesa[i].Nlinea);
  }
  // Leaving here keeps CopiaLineasMesa as the caller had it.
  if (!hay) return false;

  const bool para_llevar = llevar.Activar && llevar.Llevar;
  // The order's number and diners, the same on every row.
  double numero_pedido = 0;
  Paso(p, [&] { numero_pedido = platform::Val(DameNumeroPedidoMesa(p, s.MesaActual())); });
  // A diners count out of range is logged and sent as 0: the dish still
  // reaches the kitchen.
  int32_t comensales = 0;
  Paso(p, [&] { comensales = platform::CLng(platform::Val(s.ComensalesMesa())); });
  copia = s.LineasMesa;
  // Indexes of extras already folded into a menu. The store's mark alone would not do: if writing
  // it failed, SinEnviar would still report the extra as unsent and it would get a second showing
  // as its own row.
  std::set<size_t> plegadas;
  bool informado = false;
  for (size_t i = 1; i < copia.size(); ++i) {
    if (plegadas.count(i) != 0) continue;
    const LineaPedido linea = copia[i];
    if (!LugarEnLista(linea.LugarPreparacion, Lugar) ||
        !SinEnviar(p, s.MesaActual(), linea.Nlinea)) {
      continue;
    }

    const std::string descripcion = TextoCocinaLinea(p, linea);
    std::string calificadores[5];
    const std::array<int16_t, 5> codigos = CalificadoresDe(linea);
    // Texts keep the position of their code: codes 4, 0, 7, 0, 0 fill the first and third and
    // leave the others empty. BuscaFilaCocina later compares Calificador1 to 5 by position, so
    // they must not be closed up.
    for (int k = 0; k < 5; ++k) {
      if (codigos[k] != 0) {
        Paso(p, [&] { calificadores[k] = DameDescripcionCalificador(p, codigos[k]); });
      }
    }
    std::string extras;
    if (linea.TipoArticulo == "F") {
      // Only the unbroken run after the menu is taken, whatever the place of those lines: in F, W,
      // W, I, W the last W is not folded. Two extras give a text such as "+ QUESO#- SAL".
      for (size_t j = i + 1; j < copia.size() && copia[j].TipoArticulo == "W"; ++j) {
        if (!extras.empty()) extras += "#";
        extras += TextoIngrediente(p, copia[j].Descripcion);
        copia[j].Cocina = true;
        plegadas.insert(j);
        Paso(p, [&] { MarcarLineaCocina(p, s.MesaActual(), true, copia[j].Nlinea); });
      }
    }
    std::string operador = "...";
    Paso(p, [&] { operador = DameNombreFotoCamarero(p, linea.Operador).Nombre; });

    try {
      using platform::Variant;
      // The values follow the parameter order of kInsertaAvisoCocina, which
      // EnviarModificacionPantallaCocina also uses, so a change of order must reach both. The
      // order type is 5 for an "I" line and 0 otherwise, and the 0 after it says that no earlier
      // row is replaced.
      DE(p).Connection1().Execute(kInsertaAvisoCocina, {Variant(platform::Val(linea.Nlinea)),
                                                        Variant(s.MesaActual()),
                                                        Variant(descripcion),
                                                        Variant(linea.Cantidad),
                                                        Variant(linea.Grupo),
                                                        Variant(linea.LugarPreparacion),
                                                        Variant(operador),
                                                        Variant(p.Reloj().Now()),
                                                        Variant(calificadores[0]),
                                                        Variant(calificadores[1]),
                                                        Variant(calificadores[2]),
                                                        Variant(calificadores[3]),
                                                        Variant(calificadores[4]),
                                                        Variant(linea.TipoArticulo),
                                                        Variant(Lugar),
                                                        Variant(s.DefinicionMesaActual()),
                                                        Variant(s.LugarServicio()),
                                                        Variant(linea.TipoArticulo == "I" ? 5 : 0),
                                                        Variant(0),
                                                        Variant(0.0),
                                                        Variant(numero_pedido),
                                                        Variant(0),
                                                        Variant(p.Reloj().Now()),
                                                        Variant(comensales),
                                                        Variant(para_llevar ? 1 : 0),
                                                        Variant(extras),
                                                        Variant(linea.Codigo),
                                                        Variant(0)});
    } catch (const std::exception& e) {
      // A row the screen never got leaves its line unsent for the next
      // send, and reaches the message list, once per call, so the kitchen
      // is told.
      LineaNoEntregada(p, linea);
      if (informado) {
        EscribeLog(p, kRegistroPantalla + DescripcionError(e));
      } else {
        informado = true;
        AvisaFalloImpresora(p, kRegistroPantalla,
                            NombreImpresora.empty() ? "PANTALLA" : NombreImpresora, s.MesaActual(),
                            e);
      }
    }
  }
  // True means the place had something to send, even if every insert failed.
  return true;
}
