#include "station/ciclo.h"

#include <exception>
#include <string>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/datetime.h"
#include "station/avisos_cocina.h"
#include "station/ciclo_panel.h"
#include "station/impresion_lotes.h"

void CicloEstacion(Programa& p) {
  int32_t desde = -1;
  ConRegistro(p, "Timer7_Timer ", [&] {
    Reconectar(p);
    desde = InicioLineasPanel(p);
    LeeAvisosCocina(p);
    ImprimeLotesCocina(p);
    const auto& ordenes = p.Parte<PasosCicloEstacion>().EjecutaOrdenesImpresion;
    if (ordenes) ordenes();
  });
  if (desde >= 0) IgnoraError([&] { RegistraLineasPanel(p, desde); });
  CerrarConexion(p);
}

void PurgaColasAntiguas(Programa& p) {
  const platform::DateTime limite = p.Reloj().Now().AddDays(-5);
  platform::Connection& c = DE(p).Connection1();
  bool hay_antiguas = true;
  IgnoraError([&] {
    platform::Recordset rs =
        c.Execute("select * from avisococina where FECHAHORA < ? ", {platform::Variant(limite)});
    hay_antiguas = !rs.Eof();
  });
  if (!hay_antiguas) return;
  IgnoraError([&] { c.Execute("delete from avisococina where FECHAHORA < ?", {limite}); });
  IgnoraError([&] { c.Execute("delete from ordenesimpresion where impreso=1"); });
}

void BorraColasPendientes(Programa& p) {
  Reconectar(p);
  DE(p).Connection1().Execute("delete from avisococina");
  DE(p).Connection1().Execute("delete from ordenesimpresion");
}
