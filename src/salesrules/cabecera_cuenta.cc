/*
 * Fills the print document with a table's bill: first the header fields, then a separate list of
 * lines that can be sorted without disturbing the table's own. What the document held before
 * matters in two places: TipoDocumentoVenta is read from it, and CodigoDocumento survives when no
 * code is given.
 */
#include "salesrules/cabecera_cuenta.h"

#include <cstddef>
#include <optional>
#include <string>

#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "platform/regional.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"

void RellenaCuentaMesa(Programa& p, MesaEnCurso& s, DocumentoImpresion& doc,
                       const std::string& numero, const std::optional<std::string>& codigo,
                       bool hora_apertura) {
  doc.NombreOperadorDocumento = DameNombreFotoCamarero(p, s.OperadorActual()).Nombre;
  doc.OperadorDocumento = s.OperadorActual();
  doc.ComensalesDocumento = s.ComensalesMesa();
  s.ClienteDeCuenta();
  // Dated when printed; the opening, asked for, is a line of its own.
  const platform::DateTime ahora = p.Reloj().Now();
  doc.FechaDocumento = platform::FormatDate(ahora, "dd/mm/yy");
  // 30 December 1899 is day zero, which leaves a bare time of day: 21:47:35 is kept as 21:47.
  doc.HoraDocumento = platform::DateTime::FromCivil(1899, 12, 30, ahora.Hour(), ahora.Minute());
  doc.AperturaDocumento =
      hora_apertura ? AperturaImpresa(s.FechaAperturaMesa(), s.HoraAperturaMesa()) : "";
  doc.MesaDocumento = s.MesaActual();
  doc.NumeroDocumento = numero;
  doc.TipoDocumento = doc.TipoDocumentoVenta;
  doc.FormaPagoDocumento.clear();
  doc.ImporteEntregado.clear();
  doc.ImporteDevolucion.clear();
  doc.DescuentoDocumento = s.PorcentajeDescuento();
  doc.ImporteDescuentoDocumento = s.ImporteDescuentoMesa();
  if (codigo) doc.CodigoDocumento = *codigo;

  // Replaces the lines of any earlier print; entry 0 stays blank, so the indexes match those of
  // LineasMesa until the sort.
  doc.LineasImpresion.assign(s.LineasMesa.size(), LineaPedido{});
  for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
    doc.LineasImpresion[i] = CopiaImpresion(s.LineasMesa[i]);
  }
  if (p.Parte<AjustesAspectoVentas>().OrdenaFamilias) OrdenaLineasPorFamilia(doc.LineasImpresion);
}

std::string AperturaImpresa(const platform::DateTime& fecha, const platform::DateTime& hora) {
  return platform::FormatDate(fecha, "dd/mm/yy") + " " + platform::FormatDate(hora, "hh:mm");
}
