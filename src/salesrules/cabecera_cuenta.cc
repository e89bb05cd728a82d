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
  const platform::DateTime ahora = p.Reloj().Now();
  const platform::DateTime fecha = hora_apertura ? s.FechaAperturaMesa() : ahora;
  const platform::DateTime hora = hora_apertura ? s.HoraAperturaMesa() : ahora;
  doc.FechaDocumento = platform::FormatDate(fecha, "dd/mm/yy");
  doc.HoraDocumento = platform::DateTime::FromCivil(1899, 12, 30, hora.Hour(), hora.Minute());
  doc.MesaDocumento = s.MesaActual();
  doc.NumeroDocumento = numero;
  doc.TipoDocumento = doc.TipoDocumentoVenta;
  doc.FormaPagoDocumento.clear();
  doc.ImporteEntregado.clear();
  doc.ImporteDevolucion.clear();
  doc.DescuentoDocumento = s.PorcentajeDescuento();
  doc.ImporteDescuentoDocumento = s.ImporteDescuentoMesa();
  if (codigo) doc.CodigoDocumento = *codigo;

  doc.LineasImpresion.assign(s.LineasMesa.size(), LineaPedido{});
  for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
    doc.LineasImpresion[i] = CopiaImpresion(s.LineasMesa[i]);
  }
  if (p.Parte<AjustesAspectoVentas>().OrdenaFamilias) OrdenaLineasPorFamilia(doc.LineasImpresion);
}
