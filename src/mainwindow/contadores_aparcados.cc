/*
 * Counts parked orders and parked tickets by their distinct parking numbers and shows the results
 * on the sales window. The two counting functions query the database and share CuentaNumeros; the
 * two refresh functions call them first and touch the labels only when the window exists.
 */
#include "mainwindow/contadores_aparcados.h"

#include <string>

#include "config/ajustes_globales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/variant.h"

namespace {

constexpr int kRecuperacionesContador = 3;

// The distinct consecutive parking numbers of rows read in their order.
int32_t CuentaNumeros(platform::Recordset& rs) {
  int32_t cuenta = 0;
  std::string anterior;
  bool primero = true;
  for (; !rs.Eof(); rs.MoveNext()) {
    const platform::Variant& v = rs["Aparcado"];
    const std::string numero = v.IsNull() ? std::string() : v.AsText();
    // Compares neighbours only, so the query must sort by number: 7, 7, 9 counts 2, but 7, 9, 7
    // would count 3. The flag primero lets a first row with a Null or empty number count, though
    // it equals the initial anterior.
    if (primero || numero != anterior) ++cuenta;
    primero = false;
    anterior = numero;
  }
  return cuenta;
}

}  // namespace

int32_t HayAlgoEnParkingPedidos(Programa& p) {
  // Up to 3 recoveries, so the query runs 4 times at most; a connection lost on the last run is
  // logged and answers 0.
  for (int recuperaciones = 0;; ++recuperaciones) {
    try {
      platform::Recordset rs = DE(p).Connection1().Execute(
          "SELECT Aparcado, Cantidad, Descripcion, Impreso, Norden, Precio, Hora, NMESA, NPedido, "
          "Clientes, Operador, Cocina FROM AparcadosPedidos ORDER BY Aparcado");
      const int32_t cuenta = CuentaNumeros(rs);
      rs.Close();
      if (cuenta >= 1 && p.Parte<VentanaPrincipal>().Existe()) {
        p.Parte<VentanaPrincipal>().Frm().Command3.SetEnabled(true);
      }
      return cuenta;
    } catch (const std::exception& e) {
      // Wrapped so that an error while stopping the timer cannot prevent the recovery or the
      // logging below.
      IgnoraError([&] { DetieneTemporizadorVentana(p); });
      if (recuperaciones < kRecuperacionesContador && EsConexionPerdida(e)) {
        EscribeLog(p, "HayAlgoEnParkingPedidos" + DescripcionError(e));
        RecuperaConexion(p);
        continue;
      }
      EscribeLog(p, "Error parking " + DescripcionError(e));
      return 0;
    }
  }
}

int32_t HayAlgoEnParking(Programa& p) {
  // Declared outside the trapped block, so a failed query still has 0 to answer.
  int32_t cuenta = 0;
  ConRegistro(p, "HayAlgoEnParking", [&] {
    platform::Recordset rs =
        p.Parte<AjustesModosTrabajo>().ParkingSepara2Caja
            ? DE(p).Connection1().Execute(
                  "SELECT aparcado FROM Aparcados WHERE CAJA = ? ORDER BY APARCADO,HORA",
                  {platform::Variant(p.Parte<AjustesPedidos>().CajaDefecto)})
            : DE(p).Connection1().Execute("SELECT aparcado FROM Aparcados ORDER BY APARCADO,HORA");
    cuenta = CuentaNumeros(rs);
    rs.Close();
  });
  return cuenta;
}

void RefrescaPedidosAparcados(Programa& p) {
  const int32_t n = HayAlgoEnParkingPedidos(p);
  if (!p.Parte<VentanaPrincipal>().Existe()) return;
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  TeclasVentana::MuestraContador(frm.Label3, n);
  // Must follow MuestraContador, because the caption it leaves decides whether the key is
  // disabled.
  if (frm.Label3.Caption().empty()) frm.Command3.SetEnabled(false);
}

void RefrescaTicketsAparcados(Programa& p) {
  const int32_t n = HayAlgoEnParking(p);
  if (!p.Parte<VentanaPrincipal>().Existe()) return;
  TeclasVentana::MuestraContador(p.Parte<VentanaPrincipal>().Frm().Label4, n);
}
