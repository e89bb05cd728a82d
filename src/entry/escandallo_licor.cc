/*
 * Turns the first optional row of a liquor's recipe into a zero-quantity line on the current
 * table. The work runs as a chain of trapped steps sharing one error policy: query the recipe,
 * build the line twice (text fields for the store, typed fields for the session), insert it, then
 * show it. A failed query, build or insert ends the call, while a failed display reloads the
 * table, since by then the row exists in the store.
 */
#include "entry/escandallo_licor.h"

#include <cstddef>
#include <exception>
#include <string>

#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/compactacion.h"
#include "data/lineas_mesa.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "keyboard/graba_linea.h"
#include "keyboard/linea_entrada.h"
#include "keyboard/linea_grid.h"
#include "keyboard/rejilla_lineas.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/variant.h"
#include "tables/carga_mesa.h"
#include "tables/trampa_mesa.h"

namespace {

// Opens every log entry of this function, with the error text joined straight on. It is spelled
// with "ñ" where the function name has "n", so search the log for this form.
constexpr char kRegistroEscandallo[] = "BuscamosUañadimosEscandallosLicor";

// The recipe quantity as the line's description shows it between braces.
std::string TextoCantidadReceta(const platform::Variant& cantidad) {
  // Null is tested before the number is read and leaves the braces empty.
  return cantidad.IsNull() ? std::string() : platform::CStr(cantidad.AsDouble());
}

}  // namespace

void BuscamosUanadimosEscandallosLicor(Programa& p, const std::string& codigo) {
  SesionVenta& sesion = p.Parte<SesionVenta>();
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  // The first handler serves a lost connection and ends by recovering it, so the step can run
  // again; the second only stops the timer and logs.
  TrampaPasos paso(
      [&p](const std::exception& e) {
        DetieneTemporizadorVentana(p);
        ComprobarBloqueoServidor(p, p.Parte<RutasYNombreBase>().RutaServidor);
        EscribeLog(p, kRegistroEscandallo + DescripcionError(e));
        RecuperaConexion(p);
      },
      [&p](const std::exception& e) {
        DetieneTemporizadorVentana(p);
        EscribeLog(p, kRegistroEscandallo + DescripcionError(e));
      });
  // Runs ahead of the query, so it takes effect even when the recipe turns out to have no optional
  // line.
  sesion.LineaKEntrada();

  platform::Recordset receta;
  if (!paso([&] {
        DataEnvironment1& de = DE(p);
        platform::Recordset& rs = de.Rs(kDameEscandalloOpcional.Nombre);
        // State 1 is an open recordset. It may be left from an earlier call or from a first try of
        // this same step, and is closed before the command runs again.
        if (rs.State() == 1) rs.Close();
        de.Ejecuta(kDameEscandalloOpcional, {platform::Variant(codigo)});
        receta = TomaFilas(p, kDameEscandalloOpcional.Nombre);
      })) {
    return;
  }
  // Only the row the cursor stands on is used; further optional rows are ignored.
  if (receta.State() != 1 || receta.Eof()) return;

  // Everything the line needs is read before it is written, so a row that
  // cannot be read leaves the table as it was.
  ValoresLineaMesa v;
  LineaPedido linea;
  // Read once, outside the step, so the stored row and the session line carry the same moment even
  // if the step is repeated.
  const platform::DateTime ahora = p.Reloj().Now();
  if (!paso([&] {
        PreciosTarifa precios;
        for (size_t i = 0; i < precios.size(); ++i) {
          // Index 0 holds Pvp1 and index 9 Pvp10; a Null price counts as 0.
          const platform::Variant& pvp = Columna(receta, "Pvp" + std::to_string(i + 1));
          precios[i] = platform::CStr(pvp.IsNull() ? 0.0 : pvp.AsDouble());
        }
        const double punitario = platform::CDbl(PrecioTarifaEntrada(p, precios));
        const std::string componente = TextoColumna(receta, "descripcion");
        // A quantity of 5 and a component "Tonica" give "{5} Tonica".
        const std::string descripcion =
            "{" + TextoCantidadReceta(Columna(receta, "cantidad")) + "} " + componente;
        const double iva = Columna(receta, "ivaarticulo").AsDouble();
        v.Caja = p.Parte<AjustesPedidos>().CajaDefecto;
        v.Cantidad = "0";
        v.Codigo = TextoColumna(receta, "cod");
        v.CodigoFamilia = TextoColumna(receta, "familia");
        v.Descripcion = descripcion;
        v.Fecha = platform::FormatDate(ahora, "dd/mm/yy");
        v.Grupo = "0";
        v.Hora = platform::FormatDate(ahora, "hh:mm:ss");
        v.IvaArticulo = platform::CStr(iva);
        v.LugarPreparacion = "0";
        v.NMESA = sesion.MesaActual();
        // The operator set for the current line wins; without one, the table's operator is taken.
        v.Operador = sesion.OperadorLineaActual().value_or(sesion.OperadorMesa());
        v.Precio = "0";
        v.Punitario = platform::CStr(punitario);
        v.TipoArticulo = "K";
        v.puntos = "0";
        linea.Codigo = v.Codigo;
        linea.Descripcion = descripcion;
        linea.Cantidad = 0;
        linea.Punitario = punitario;
        linea.Precio = 0;
        linea.LugarPreparacion = "0";
        linea.CodigoFamilia = v.CodigoFamilia;
        linea.TipoArticulo = "K";
        linea.IvaArticulo = iva;
        linea.DescripcionTactil = componente;
        linea.Operador = sesion.OperadorLineaActual().value_or(sesion.OperadorMesa());
        linea.Puntos = 0;
        // Date and time share one field here, with a four-digit year, unlike the separate
        // two-digit-year Fecha of the stored row.
        linea.FechaHora = platform::FormatDate(ahora, "dd/mm/yyyy") + "-" +
                          platform::FormatDate(ahora, "hh:mm:ss");
        linea.Grupo = "0";
      })) {
    return;
  }

  // The number the store gives this very insert, never the table's highest
  // one, which another till may have taken a moment later.
  if (!paso([&] { linea.Nlinea = InsertarLineaMesa(p, v); })) return;
  // Kept apart from the insert, so repeating the display cannot write a second row.
  const bool mostrada = paso([&] {
    // Must come before SiguienteLinea is read below, which gives the position where the line is
    // placed.
    sesion.SiguienteParaGrabar(sesion.LineasMesa.size());
    sesion.LineasMesa.Pon(static_cast<size_t>(sesion.SiguienteLinea()), linea);
    MuestraLineaGrabada(p, frm, sesion);
  });
  if (mostrada) return;
  // The line is in the store but not on the screen: the store decides.
  ConRegistro(p, kRegistroEscandallo, [&] {
    Avisa(p, "No se ha podido mostrar la linea " + linea.Descripcion + "; se recarga la mesa");
    // The session's lines are reloaded first, because the grid is then filled again from them.
    CargarMesa(p, sesion.MesaActual());
    Cargagrid(p);
  });
}
