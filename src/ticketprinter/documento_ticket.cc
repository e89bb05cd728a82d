/*
 * Makes the data of one customer document and prints it through the raw spooler or as an OPOS job.
 * The gathering half binds references to the program's own parts and then reads the customers'
 * rows, the card balance and the order number, in that order, since the balance depends on the
 * rows. Both printing functions build one ImpresionDocumento over that data and run its first half
 * and then its second half on it, so what the first half leaves in the object reaches the second.
 */
#include "ticketprinter/documento_ticket.h"

#include <string>

#include "config/ajustes_globales.h"
#include "config/conexion_inicio.h"
#include "core/programa.h"
#include "data/cliente_mesa_actual.h"
#include "data/entorno_datos.h"
#include "data/sesion_venta.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/tipos_iva.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/comandos_busqueda.h"
#include "salesrules/documento_impresion.h"
#include "ticketprinter/documento_ticket_secciones.h"
#include "ticketprinter/salidas_impresora.h"

// The first four members are references into the program's parts, so what the sections write while
// printing lands in the live document; NumerarAlCobrar is copied as it stands now.
DatosDocumentoTicket DatosDocumentoEnCurso(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  DatosDocumentoTicket datos{p.Parte<DocumentoImpresion>(),
                             s,
                             p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria,
                             p.Parte<GruposImpresionMemoria>().GruposImpresion,
                             p.Parte<EstadoFacturacionCertificada>().NumerarAlCobrar,
                             {},
                             {},
                             {}};
  LeeDelDocumento(p, s, datos);
  return datos;
}

void LeeDelDocumento(Programa& p, const CabeceraMesa& mesa, DatosDocumentoTicket& datos) {
  DataEnvironment1& de = DE(p);
  // This has to come first: SaldoTarjetaDe looks into these rows to decide whether a balance is
  // needed.
  datos.clientes = ClientesDocumentoDe(de, mesa);
  datos.saldo_tarjeta = SaldoTarjetaDe(de, datos.clientes, mesa.ClienteMesa(),
                                       p.Parte<AjustesParametrosGlobales>().TarjetaEmpresaActiva);
  datos.numero_pedido =
      NumeroPedidoDe(de, mesa.MesaActual(), p.Parte<AjustesGlobalesDatos>().PedidosActivos);
}

Leida<double> SaldoTarjetaDe(DataEnvironment1& de, const ClientesDocumento& clientes,
                             const std::string& cliente, bool tarjeta_empresa) {
  bool sin_columna = false;
  if (!cliente.empty() && cliente != "0") {
    try {
      // Filas raises for a reading that failed or was never made. The flag then stays false, so
      // without `tarjeta_empresa` such a customer gets no balance.
      sin_columna = clientes.Filas(cliente).FieldIndex("SaldoActual") < 0;
    } catch (const std::exception&) {
      // A customer whose rows could not be read prints no balance of them.
    }
  }
  if (!tarjeta_empresa && !sin_columna) return {};
  return Leida<double>(cliente, [&] { return DameSaldoTarjeta(de, cliente); });
}

Leida<std::string> NumeroPedidoDe(DataEnvironment1& de, const std::string& mesa,
                                  bool pedidos_activos) {
  if (!pedidos_activos) return {};
  return Leida<std::string>(mesa, [&] { return DameNumeroPedidoMesa(de, mesa); });
}

ClientesDocumento ClientesDocumentoDe(DataEnvironment1& de, const ClienteMesaActual& cliente) {
  ClientesDocumento clientes;
  const std::string& mesa = cliente.ClienteMesa();
  const std::string& documento = cliente.ClienteDocumento();
  // Comparing addresses tells the second code from the first, so equal codes are read once: "12"
  // and "12" make one query, "0" and "15" read only "15".
  for (const std::string* codigo : {&mesa, &documento}) {
    if (codigo->empty() || *codigo == "0" || (codigo == &documento && documento == mesa)) continue;
    try {
      de.Ejecuta(kBuscaCliente, {platform::Variant(*codigo)});
      platform::Recordset& rs = de.Rs(kBuscaCliente.Nombre);
      clientes.Guarda(*codigo, rs);
      rs.Close();
    } catch (...) {
      // The catch sits inside the loop so that a failure on the table's customer still lets the
      // document's customer be read.
      clientes.GuardaFallo(*codigo, std::current_exception());
    }
  }
  return clientes;
}

void ImprimirDocumentoHibrido(const AjustesDocumentoTicket& ajustes, ServiciosImpresion& servicios,
                              const DatosDocumentoTicket& datos, TrabajoSpooler& trabajo,
                              bool IvaIncluido, bool Pre, const std::string& NombreImpresora) {
  // The document empties the cancelled number and the room-charge texts as
  // it prints them; a copy the printer lost gives them back, so that the
  // copy printed again is the whole document.
  DocumentoImpresion& doc = datos.doc;
  // These are copies, not references, because the sections clear the originals.
  const std::string anulado = doc.DocumentoAnulado;
  const std::string cargo = doc.NombreHuespedCargo;
  const std::string huesped = doc.NombreHuespedHotel;
  const std::string habitacion = doc.HabitacionCargo;
  try {
    ImpresionDocumento d(ajustes, servicios, datos, IvaIncluido, Pre, NombreImpresora, &trabajo);
    ImprimeInicioDocumento(d);
    ImprimeFinDocumento(d);
  } catch (...) {
    // Only these four texts go back. The time added to FechaDocumento and the "PP" marks stay, and
    // a second copy prints the same with them: FechaConHora adds no second time, and a "PP" line
    // has already passed the test for dishes without a price.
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
  // The second half hands over the job file whose name the first half took, so both must run on
  // this same object.
  ImprimeInicioDocumento(d);
  ImprimeFinDocumento(d);
}
