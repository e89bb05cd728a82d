#include "station/ciclo.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "fiscal/cierre_fiscal.h"
#include "platform/datetime.h"
#include "startup/inicio_estado.h"
#include "station/avisos_cocina.h"
#include "station/ciclo_panel.h"
#include "station/comanda.h"
#include "station/descartes.h"
#include "station/estado_estacion.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"
#include "station/impresoras_lotes.h"
#include "station/lectura_aviso.h"
#include "station/marcado.h"
#include "station/perfiles.h"
#include "station/texto_cocina.h"
#include "station/texto_impresora.h"

void CicloEstacion(Programa& p) {
  int32_t desde = -1;
  ConRegistro(p, "Timer7_Timer ", [&] {
    // Each article's kitchen text is read once per cycle; a change made
    // between cycles is seen by the next.
    const TextosCocinaDeUnCiclo textos(p.Parte<EstadoEstacion>().TextosCocina);
    ReconectarConservando(p);
    platform::ListBox& panel = ListaPanel(p);
    desde = InicioLineasPanel(panel);
    // While the database refuses the marking of a printed slip, the cycle
    // does nothing else that writes: each write would wait the busy
    // timeout again, and each slip printed meanwhile a kill would repeat.
    if (!MarcaComandaSinMarcar(p, p.Parte<ImpresorasLotes>().Retenidas)) return;
    LeeAvisosCocina(p, IngresoAvisosDe(p, panel));
    if (!ImprimeLotesCocina(p, ImpresionLotesDe(p, panel))) return;
    const auto& ordenes = p.Parte<PasosCicloEstacion>().EjecutaOrdenesImpresion;
    if (ordenes) ordenes();
  });
  if (desde >= 0) IgnoraError([&] { RegistraLineasPanel(p, desde); });
  // The signer's answers that came after a closing stopped waiting: the
  // signed copies archived, the refusals taken in, and what they held
  // back handed over.
  AtiendeRespuestasFirmador(p);
  LiberaConexion(p);
  // A refusal is said on the screen once the cycle has returned: its notice
  // waits for the waiter's key while the next cycles print on.
  p.Bucle().Post([&p] { MuestraRechazosFirma(p); });
}

EleccionPerfil EleccionPerfilDe(Programa& p) {
  return {.CocinaPerfil = p.Parte<AjustesCocinaEstacion>().CocinaPerfil,
          .guardados = p.Parte<PerfilesAvisoDatos>(),
          .impresion = p.Parte<AjustesImpresion>(),
          .arranque = p.Parte<VariablesArranque>()};
}

IngresoAvisos IngresoAvisosDe(Programa& p, platform::ListBox& panel) {
  return {.estado = p.Parte<EstadoEstacion>(),
          .cocina = p.Parte<AjustesCocinaEstacion>(),
          .documentos = p.Parte<AjustesDocumentos>(),
          .perfiles = p.Parte<PerfilesAvisoDatos>(),
          .impresion = p.Parte<AjustesImpresion>(),
          .arranque = p.Parte<VariablesArranque>(),
          .impresoras = p.Parte<ImpresorasLotes>(),
          .panel = panel};
}

DatosComanda DatosComandaDe(Programa& p) {
  return {.cocina = p.Parte<AjustesCocinaEstacion>(),
          .documentos = p.Parte<AjustesDocumentos>(),
          .globales = p.Parte<AjustesGlobalesDatos>(),
          .fijados = p.Parte<AjustesFijadosAlLeer>(),
          .grupos = p.Parte<GruposPlatoDatos>(),
          .envio = p.Parte<EnvioCocinaVentana>(),
          .textos = p.Parte<TextosImpresora>()};
}

ImpresionLotes ImpresionLotesDe(Programa& p, platform::ListBox& panel) {
  return {.impresoras = p.Parte<ImpresorasLotes>(),
          .pagina = p.Parte<ImpresoraPagina>(),
          .comanda = DatosComandaDe(p),
          .panel = panel};
}

namespace {

// Deletes the rows by their stored ids, a few hundred per statement; for
// each id, whether its statement ran.
std::vector<bool> BorraAvisos(platform::Connection& c, const std::vector<platform::Variant>& ids) {
  constexpr size_t kPorSentencia = 200;
  std::vector<bool> borrado(ids.size(), false);
  for (size_t desde = 0; desde < ids.size(); desde += kPorSentencia) {
    const size_t hasta = std::min(ids.size(), desde + kPorSentencia);
    std::string marcas;
    for (size_t i = desde; i < hasta; ++i) marcas += i == desde ? "?" : ", ?";
    const std::vector<platform::Variant> tramo(ids.begin() + static_cast<ptrdiff_t>(desde),
                                               ids.begin() + static_cast<ptrdiff_t>(hasta));
    const bool bien = IgnoraError(
        [&] { c.Execute("delete from avisococina where id in (" + marcas + ")", tramo); });
    std::fill(borrado.begin() + static_cast<ptrdiff_t>(desde),
              borrado.begin() + static_cast<ptrdiff_t>(hasta), bien);
  }
  return borrado;
}

}  // namespace

void PurgaColasAntiguas(Programa& p) {
  const platform::DateTime limite = p.Reloj().Now().AddDays(-5);
  platform::Connection& c = DE(p).Connection1();
  // Other stations store FechaHora in whatever form they write it (a date,
  // a day-first text ...): the age is the row reader's date, never the
  // stored text compared with another text.
  std::vector<platform::Variant> antiguas;
  // The rows that never printed, with their place among the old ones.
  std::vector<std::pair<size_t, FilaAvisoCocina>> pendientes;
  std::vector<std::string> sin_fecha;
  // A date the program writes is stored as its canonical text, and those
  // texts sort as their dates: the recent ones lie between the limit and
  // the start of the year after next, and the index skips them, so a start
  // costs the same with a million printed rows of the last hour. A number,
  // a day-first date, a time or a blank never sorts there (each sorts
  // before any year or, from its second or third character, after the
  // year after next), so those rows are still read and judged below.
  const platform::DateTime tope = platform::DateTime::FromCivil(limite.Year() + 2, 1, 1);
  IgnoraError([&] {
    platform::Recordset rs = c.Execute(
        "select * from avisococina where fechahora < ? or fechahora >= ? or fechahora is null",
        {platform::Variant(limite), platform::Variant(tope)});
    using C = ColumnasAvisoCocina::Columna;
    const ColumnasAvisoCocina columnas(rs);
    for (; !rs.Eof(); rs.MoveNext()) {
      const std::optional<platform::DateTime> fecha = FechaDeCola(columnas[C::kFechaHora]);
      if (!fecha) {
        sin_fecha.push_back(TextoDeCola(columnas[C::kId], 20));
        continue;
      }
      if (!(*fecha < limite)) continue;
      std::optional<FilaAvisoCocina> fila = LeeFilaAvisoCocina(columnas, limite);
      if (fila && !fila->Impreso) pendientes.emplace_back(antiguas.size(), std::move(*fila));
      antiguas.push_back(columnas[C::kId]);
    }
  });
  for (const std::string& id : sin_fecha) {
    EscribeLog(p, "Aviso de cocina " + id + " sin fecha legible: no se purga");
  }
  if (antiguas.empty()) return;
  // The rows that never printed leave a trace once they are gone.
  const std::vector<bool> borrado = BorraAvisos(c, antiguas);
  for (const auto& [i, fila] : pendientes) {
    if (borrado[i]) RegistraAvisoDescartado(p, fila, "sin imprimir tras cinco dias");
  }
  IgnoraError([&] { c.Execute("delete from ordenesimpresion where impreso=1"); });
}

void BorraColasPendientes(Programa& p) {
  Reconectar(p);
  DE(p).Connection1().Execute("delete from avisococina");
  DE(p).Connection1().Execute("delete from ordenesimpresion");
}
