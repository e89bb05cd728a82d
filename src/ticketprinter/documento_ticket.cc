#include "ticketprinter/documento_ticket.h"

#include <string>

#include "config/conexion_inicio.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/tipos_iva.h"
#include "salesrules/documento_impresion.h"
#include "ticketprinter/documento_ticket_secciones.h"
#include "ticketprinter/salidas_impresora.h"

DatosDocumentoTicket DatosDocumentoEnCurso(Programa& p) {
  return DatosDocumentoTicket{p.Parte<DocumentoImpresion>(), p.Parte<SesionVenta>(),
                              p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria,
                              p.Parte<GruposImpresionMemoria>().GruposImpresion,
                              p.Parte<EstadoFacturacionCertificada>().NumerarAlCobrar};
}

void ImprimirDocumentoHibrido(const AjustesDocumentoTicket& ajustes, ServiciosImpresion& servicios,
                              const DatosDocumentoTicket& datos, TrabajoSpooler& trabajo,
                              bool IvaIncluido, bool Pre, const std::string& NombreImpresora) {
  // The document empties the cancelled number and the room-charge texts as
  // it prints them; a copy the printer lost gives them back, so that the
  // copy printed again is the whole document.
  DocumentoImpresion& doc = datos.doc;
  const std::string anulado = doc.DocumentoAnulado;
  const std::string cargo = doc.NombreHuespedCargo;
  const std::string huesped = doc.NombreHuespedHotel;
  const std::string habitacion = doc.HabitacionCargo;
  try {
    ImpresionDocumento d(ajustes, servicios, datos, IvaIncluido, Pre, NombreImpresora, &trabajo);
    ImprimeInicioDocumento(d);
    ImprimeFinDocumento(d);
  } catch (...) {
    doc.DocumentoAnulado = anulado;
    doc.NombreHuespedCargo = cargo;
    doc.NombreHuespedHotel = huesped;
    doc.HabitacionCargo = habitacion;
    throw;
  }
}

void ImprimirDocumentoOpos(const AjustesDocumentoTicket& ajustes, ServiciosImpresion& servicios,
                           const DatosDocumentoTicket& datos, bool IvaIncluido, bool Pre,
                           const std::string& NombreImpresora) {
  // The set-up names the job file.
  ImpresionDocumento d(ajustes, servicios, datos, IvaIncluido, Pre, NombreImpresora, nullptr);
  ImprimeInicioDocumento(d);
  ImprimeFinDocumento(d);
}
