/*
 * Holds separate operations of a sale: telling whether a payment is in cash, writing a sale header
 * or a top-up line, and finding the first table with a service place. The two writers fill a
 * record from the session, the settings or the entry boxes and hand it to the function that stores
 * it, letting errors through to the caller. ExistelaMesa instead logs its errors and answers with
 * what it could find.
 */
#include "tables/operaciones_venta.h"

#include <cstdint>
#include <exception>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/registros_venta.h"
#include "data/sesion_venta.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/regional.h"
#include "tables/comandos_mesa.h"

using platform::Variant;

bool EsCobroContado(const std::string& forma_pago, const std::string& forma_pago1,
                    const std::string& forma_pago2) {
  if (EsPagoMixto(forma_pago)) {
    // The two halves count only for a split payment. Otherwise they are ignored, as they may hold
    // "CON" without having been used.
    return EsPagoContado(forma_pago2) || EsPagoContado(forma_pago1);
  }
  return EsPagoContado(forma_pago);
}

void GrabaCabeceraVentaContado(Programa& p, double iva, const std::string& documento,
                               const std::string& serie, const std::string& tipo,
                               const std::string& numero, const std::string& /*no_usado*/,
                               std::string& forma_pago) {
  const SesionVenta& s = p.Parte<SesionVenta>();
  forma_pago = kFormaPagoContado;
  // The clock is read once, so the year, date and time agree even when the sale falls at midnight.
  const platform::DateTime ahora = p.Reloj().Now();
  const std::string fecha = platform::FormatDate(ahora, "dd/mm/yy");
  const std::string hora = platform::FormatDate(ahora, "hh:mm");
  CabeceraVenta c;
  c.Año = platform::FormatDate(ahora, "yy");
  c.Base = platform::CDbl(s.TotalTexto());
  c.Cliente = s.ClienteMesa();
  c.Documento = documento;
  c.Fecha = fecha;
  c.FormaPago = kFormaPagoContado;
  c.Hora = hora;
  c.Importe = s.TotalTexto();
  c.IVA = iva;
  c.Mesa = s.MesaActual();
  c.nComensales = 0;
  c.Numero = numero;
  c.Operador = s.OperadorMesa();
  c.Serie = serie;
  c.Tipo = tipo;
  c.Z = "0";
  c.Caja = p.Parte<AjustesPedidos>().CajaDefecto;
  c.CodImpresion = "0";
  c.NumImpresion = "1";
  c.Descuento = 0;
  c.ImporteDescuento = 0;
  c.DocumentoAnula = 0;
  c.FormaPago1 = kFormaPagoContado;
  c.FormaPago2 = kFormaPagoContado;
  c.Importe1 = "0";
  c.Importe2 = "0";
  c.HoraInicio = hora;
  c.DiaInicio = fecha;
  c.Devido = 0;
  GrabarCabeceraVenta(p, c);
}

void GrabaLineaVentaRecarga(Programa& p, const std::string& documento, const std::string& familia) {
  const SesionVenta& s = p.Parte<SesionVenta>();
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  std::string descripcion = frm.TxtDescripcion.Caption();
  // The boxes are compared as text, so "10" and "10.00" count as different. With a caption "X",
  // quantity 12 and price 10, the description becomes "X (12 )".
  if (frm.txtCantidad.Text() != frm.txtPrecio.Text()) {
    descripcion += " (" + frm.txtCantidad.Text() + " )";
  }
  LineaVenta l;
  l.Cantidad = "1";
  l.codigoarticulo = frm.TxtCodigo.Text();
  l.CodigoFamilia = familia;
  l.DESCRIPCION = descripcion;
  l.Documento = documento;
  l.Linea = 1;
  l.Numerico = frm.txtPrecio.Text();
  l.Operador = s.OperadorMesa();
  l.PUnitario = frm.txtPrecio.Text();
  l.TipoArticulo = "E";
  l.IvaArticulo = s.IvaArticuloActual();
  l.Caja = p.Parte<AjustesPedidos>().CajaDefecto;
  l.Recargo = 0;
  l.RecargoImporte = 0;
  GrabarLineaVenta(p, l);
}

std::string ExistelaMesa(Programa& p, const std::string& /*no_usado*/) {
  DataEnvironment1& de = DE(p);
  platform::Recordset mesas;
  int64_t cuantas = 0;
  if (!ConRegistro(p, "ExistelaMesa", [&] {
        mesas = de.Connection1().Execute("select * from defmesas");
        cuantas = mesas.RecordCount();
      })) {
    return "";
  }
  for (int64_t k = 0; k < cuantas; ++k) {
    std::string mesa;
    bool tiene_lugar = false;
    ConRegistro(p, "ExistelaMesa", [&] {
      mesa = mesas["NMesa"].AsText();
      de.Ejecuta(kMesas, {Variant(mesa)});
      platform::Recordset& rs = de.Rs(kMesas.Nombre);
      // Set before the Close, so an error while closing is logged but the table found is still
      // returned.
      tiene_lugar = !rs.Eof();
      rs.Close();
    });
    if (tiene_lugar) return mesa;
    // If the move fails the search ends, since going on would look at the same row again.
    if (!ConRegistro(p, "ExistelaMesa", [&] { mesas.MoveNext(); })) return "";
  }
  return "";
}

void OperacionVaciaLineas(const std::string& /*no_usado*/) {}
