/*
 * Registers the database layer's shared parts with the program, which other code then fetches by
 * type, as in p.Parte<SesionVenta>().
 */
#include "data/instalacion.h"

#include "core/programa.h"
#include "data/claves_erroneas.h"
#include "data/conexion.h"
#include "data/emergencia_access.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/lineas_mesa_sql.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"

void InstalaDatos(Programa& p) {
  p.Registra<EstadoConexion>();
  p.Registra<EntornoDatos>();
  p.Registra<ReintentosEmergencia>();
  p.Registra<EstadoEsquema>();
  p.Registra<AjustesGlobalesDatos>();
  p.Registra<SesionVenta>();
  p.Registra<UltimaSentencia>();
  p.Registra<AjustesPedidos>();
  p.Registra<RutasYNombreBase>();
  p.Registra<EstadoEmergencia>();
  // Registering opens no window: the form is built on the first Frm() call.
  p.Registra<FormularioInicio>();
  p.Registra<UsuariosGrupos>();
  p.Registra<ClavesAccesoPrograma>();
  // Runs last, once every part above is registered.
  InstalaClavesErroneas(p);
}
