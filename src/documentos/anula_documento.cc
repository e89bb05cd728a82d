// The cancellation of a recorded document of the open day: the cancelling
// document recorded, the cash given back by the recycler, the ticket.
#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/registros_venta.h"
#include "data/sesion_venta.h"
#include "devices/cajon_reciclador.h"
#include "devices/deshace_cobro.h"
#include "devices/documentos_tratados.h"
#include "documentos/anulacion.h"
#include "documentos/repite_documento.h"
#include "fiscal/cierre_fiscal.h"
#include "fiscal/numeracion_documentos.h"
#include "mainwindow/auditoria.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "platform/variant.h"
#include "salesrules/claves_documento.h"

namespace {

using platform::Variant;

constexpr char kRegistroAnula[] = "Anula doc ";

void AvisaAnula(Programa& p, const std::string& texto) { AvisaYRegistra(p, kRegistroAnula, texto); }

// The number without its zeros; "" when it is no number.
std::string NumeroAnula(const std::string& numero) {
  if (numero.empty() || numero.size() > 18) return "";
  for (char ch : numero) {
    if (ch < '0' || ch > '9') return "";
  }
  return std::to_string(std::stoll(numero));
}

// The cancellation ticket has a port of its own (PuertoAnulacion).
bool PuertoAnulacionAnula(Programa& p) {
  const std::string puerto = platform::Left(p.Parte<AjustesImpresion>().PuertoAnulacion, 3);
  return puerto == "COM" || puerto == "LPT";
}

// Numbers and records the cancelling document in one transaction with the
// counter, its fiscal chain row, the audit row and, without a port of the
// cancellation tickets, its owed paper; the new code. A failure rolls
// everything back, frees the counter lock and raises: no number is given
// without its document.
std::string RegistraAnulacion(Programa& p, const std::string& clave, double importe) {
  const std::string serie = p.Parte<AjustesVenta>().Serie;
  IniciaTransaccion(p);
  std::string nueva;
  try {
    nueva = GrabaDocumentoAnulacion(p, clave, serie, p.Parte<AjustesPedidos>().CajaDefecto);
    GrabaAnulaDoc(p, clave + " anulado con " + nueva, FormatoImporte(importe));
    // Printed where the sale's ticket prints, by the owed-print pass.
    if (!PuertoAnulacionAnula(p)) AnotaImpresionPendiente(p, nueva);
    // The commit's own failure is this road's: nothing was recorded.
    p.Parte<EstadoNumeracionDocumentos>().TransaccionTicketBaiAbierta = false;
    DE(p).Connection1().CommitTrans();
    EscribeLog(p, "Transaccion ok");
  } catch (...) {
    DeshaceTransaccion(p);
    IgnoraError([&] { SueltaBloqueo(p); });
    throw;
  }
  return nueva;
}

// The cash part of the cancelled sale paid out by the recycler.
void DevuelveEfectivoAnula(Programa& p, const std::string& tipo, const std::string& serie,
                           const std::string& numero, const std::string& clave) {
  if (!p.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo) return;
  std::string efectivo = "0";
  bool pagado = false;
  const bool leido = ConRegistro(p, kRegistroAnula, [&] {
    efectivo = DameEfectivoDocumento(p, tipo, serie, numero);
    pagado =
        platform::CDbl(efectivo) == 0 || PagaDevolucionCajon(p, efectivo, tipo + serie + numero);
  });
  if (!leido || !pagado) {
    AvisaAnula(p, "El cajon no ha devuelto " + efectivo + " del documento " + clave);
  }
}

// The cancellation ticket of the loaded sale, numbered `nueva`, on the
// port PuertoAnulacion (narrow with TicketCorto); without that port the
// owed-print pass prints the cancelling document instead.
void ImprimeAnulacion(Programa& p, CopiaDocumento& c, const std::string& nueva) {
  c.doc.DocumentoAnulado = c.doc.CodigoDocumento;
  c.doc.NumeroDocumento = NumeroAnula(PartesClaveDocumento(nueva).numero);
  c.doc.CodigoDocumento = nueva;
  c.doc.OperadorDocumento = p.Parte<SesionVenta>().OperadorMesa();
  CalculaIvaRepeticion(p, c, c.doc.IvaDocumento == 0);
  if (!PuertoAnulacionAnula(p)) return;
  const bool estrecho = p.Parte<AjustesImpresion>().TicketCorto;
  ImprimeDocumentoCargado(
      p, c, [estrecho](DocumentoCliente& d) { return ImprimirAnulacionPuerto(d, estrecho); });
}

}  // namespace

bool DocumentoNoAnulable(Programa& p, const std::string& tipo, const std::string& serie,
                         const std::string& numero) {
  if (!p.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo) return false;
  bool ocupado = true;
  if (!ConRegistro(p, kRegistroAnula, [&] { ocupado = CajonOcupado(p); }) || ocupado) {
    AvisaAnula(p, "El cajon esta procesando otra operación\rintentelo de nuevo");
    return true;
  }
  const std::string documento = tipo + serie + numero;
  if (EstadoDocumentoCajon(p, documento) != 1) {
    GrabaIntentoAnulacion(p, documento);
    AvisaAnula(p, "El cajon no ha validado el documento " + documento);
    return true;
  }
  return false;
}

std::string AnulaDocumento(Programa& p, const std::string& codigo) {
  const PartesDocumento partes = PartesClaveDocumento(codigo);
  const std::string& tipo = partes.tipo;
  const std::string& serie = partes.serie;
  const std::string numero = NumeroAnula(partes.numero);
  try {
    if (!partes.valido || numero.empty()) {
      AvisaAnula(p, "No existe el Ticket nº " + codigo + ".");
      return "";
    }
    if (DocumentoNoAnulable(p, tipo, serie, numero)) return "";
    CopiaDocumento c(p);
    if (!CargaDocumentoSinZeta(p, tipo, serie, numero, c)) {
      AvisaAnula(p, "No existe el Ticket nº " + numero + ".");
      return "";
    }
    const std::string clave = c.doc.CodigoDocumento;
    // A document is cancelled once, and a cancellation is not cancelled.
    if (const std::string otro = DocumentoQueAnula(p, clave); !otro.empty()) {
      AvisaAnula(p, "El documento " + clave + " ya está anulado por " + otro);
      return "";
    }
    if (c.doc.DocumentoAnulado != "0") {
      AvisaAnula(p, "El documento " + clave + " es una anulación");
      return "";
    }
    const std::string nueva = RegistraAnulacion(p, clave, c.doc.ImporteDocumento);
    EscribeLog(p, kRegistroAnula + clave + " con " + nueva);
    // Recorded: what follows reports its own failures and the
    // cancellation stands.
    DeclaraCierreFiscal(p, nueva);
    DevuelveEfectivoAnula(p, tipo, serie, numero, clave);
    ImprimeAnulacion(p, c, nueva);
    return nueva;
  } catch (const std::exception& e) {
    const std::string fallo = "Fallo al anular " + codigo + " ,";
    IgnoraError([&] { ListaMensaje(p, fallo + MotivoLlano(e)); });
    EscribeLog(p, kRegistroAnula + fallo + DescripcionError(e));
    return "";
  }
}
