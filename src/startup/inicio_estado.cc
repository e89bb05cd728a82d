/*
 * Looks the start code up in the installation settings on each call, passing the built-in constant
 * as the value for when none is set.
 */
#include "startup/inicio_estado.h"

#include "config/conexion_inicio.h"
#include "config/parametros_globales.h"
#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "data/credenciales.h"
#include "masterdata/cajon_automatico.h"
#include "masterdata/contadores_documento.h"
#include "startup/procesos.h"

namespace {

constexpr char kClaveInicioDefecto[] = "3150927846";

}  // namespace

std::string ClaveInicio(Programa& p) {
  return AjusteInstalacion(p, "ClaveInicio", kClaveInicioDefecto);
}
