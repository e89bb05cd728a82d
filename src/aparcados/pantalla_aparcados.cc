/*
 * Brackets a parking on the sales screen and then brings the session and the window back into line
 * with the stored table. EmpiezaAparcar and AcabaAparcar belong together around the database work,
 * on the error road too, or TmrTarifa stays off. The session is updated whether or not the main
 * window exists.
 */
#include "aparcados/pantalla_aparcados.h"

#include <string>

#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "keyboard/rejilla_lineas.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/screen.h"
#include "salesrules/mesas_camareros.h"
#include "tables/carga_mesa.h"

bool MesaConLineas(const SesionVenta& s) {
  // A negative cursor counts as row 0, and the size check then covers an empty table: cursor -1
  // with no lines gives 0 < 0, so false.
  const size_t i = static_cast<size_t>(s.LineaActualGrid() < 0 ? 0 : s.LineaActualGrid());
  return i < s.LineasMesa.size() && !s.LineasMesa[i].Nlinea.empty();
}

void EmpiezaAparcar(Programa& p) {
  if (p.Parte<VentanaPrincipal>().Existe()) {
    FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
    if (auto* teclas = frm.Handler<TeclasVentana>()) teclas->MuestraBotonTotal(false);
    frm.TmrTarifa.SetEnabled(false);
  }
  p.Pantalla().SetMousePointer(platform::kPointerHourglass);
}

void AcabaAparcar(Programa& p) {
  p.Pantalla().SetMousePointer(platform::kPointerDefault);
  if (p.Parte<VentanaPrincipal>().Existe()) {
    p.Parte<VentanaPrincipal>().Frm().TmrTarifa.SetEnabled(true);
  }
}

void RecargaTrasAparcar(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  // The lines must be loaded before the grid is filled from them, and the cursor is placed on what
  // was loaded.
  cargarMesadespuesParking(p, s.MesaActual());
  Cargagrid(p);
  s.CursorTrasUltima();
  Colocacursor(p);
}

void MuestraOperadorMesa(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const RegistroNombre operador = DameNombreFotoCamarero(p, s.OperadorMesa());
  // Set before the window check, so the session has the right name even without a window.
  s.NombreDelOperador(operador.Nombre);
  if (!p.Parte<VentanaPrincipal>().Existe()) return;
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  frm.Label2.SetCaption(operador.Nombre);
  // Without a photo or its file, the key keeps the picture it had.
  if (operador.Detalle != "SINFOTO" && !ExisteFichero(p, operador.Detalle).empty()) {
    frm.CmdOperador.SetPicture(operador.Detalle);
  }
}

void MensajeAparcados(Programa& p, const std::string& texto) {
  p.Nucleo().TipoMensaje = 1;
  p.Nucleo().TextoMensaje = texto;
  AgregaMensajeLista(p);
}
