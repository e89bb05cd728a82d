/*
 * Turns a till document into text lines and sends them to a CCTV recorder over one TCP link.
 * EnviarDocumentoCamaras picks the road by CamaraSegurTipo: mode 3 gathers its texts in the shared
 * TextosCamara and sends them joined as one event, while the other modes send a header and then
 * one event per text. Both roads, and the cancellation, end in EnviaEventoCamaras, which opens the
 * link on demand, has LineasEventoCamaras build the lines and traps its own errors.
 * MarcaFallosCamaras and PurgaCamaras use neither the link nor those texts: they work on the table
 * EventosCamaras.
 */
#include "mainwindow/camaras_documentos.h"

#include <exception>
#include <string>
#include <utility>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "mainwindow/procesos_companeros.h"
#include "platform/cp1252.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/claves_documento.h"
#include "salesrules/comandos_busqueda.h"
#include "startup/servicios_apagado.h"

namespace {

constexpr char kCR_LF[] = "\r\n";
constexpr int kEsperaEnlaceMs = 1000;
// Counted from the clock reading taken before the connection attempt, not from the moment it
// failed.
constexpr int64_t kPausaTrasFalloMs = 30000;
// The width of a line's quantity and description in camera mode 3.
constexpr size_t kAnchoLineaModo3 = 25;
constexpr char kFormaCobroCredito[] = "Forma de cobro CREDITO";

bool EmpiezaPor(const std::string& texto, const std::string& prefijo) {
  return texto.compare(0, prefijo.size(), prefijo) == 0;
}

// Opens the recorder link and registers it as the camera connection.
void AbreEnlace(Programa& p, EstadoCamaras& estado) {
  const AjustesDispositivos& ajustes = p.Parte<AjustesDispositivos>();
  const double puerto = platform::CDbl(ajustes.CamarasPuerto);
  estado.Enlace = p.Parte<RedPrograma>().Red->Connect(ajustes.CamarasIp, static_cast<int>(puerto),
                                                      kEsperaEnlaceMs);
  // Reached only once Connect has succeeded. Both functions look at the state's Enlace and not at
  // one particular stream, so they stay right after the link is dropped and opened again.
  p.Parte<InterruptoresServicios>().ConexionCamaras = {
      [&estado]() -> int32_t { return estado.Enlace ? 1 : 0; },
      [&estado] { estado.Enlace.reset(); }};
}

// The customer's name from BuscaCliente; a code without a row raises
// kNoCurrentRecord. A Null name is "" when nulo_vacio, else raises
// kInvalidUseOfNull.
std::string NombreCliente(Programa& p, const std::string& cliente, bool nulo_vacio) {
  DataEnvironment1& de = DE(p);
  platform::Recordset& rs = de.Rs(kBuscaCliente.Nombre);
  // The raises below leave this recordset open, so a call after a failed one finds it at State 1
  // and has to close it before the command runs again.
  if (rs.State() == 1) rs.Close();
  de.Ejecuta(kBuscaCliente, {platform::Variant(cliente)});
  platform::Recordset& filas = de.Rs(kBuscaCliente.Nombre);
  if (filas.Eof()) platform::Raise(platform::kNoCurrentRecord);
  const platform::Variant& nombre = filas["Nombre"];
  if (nombre.IsNull() && !nulo_vacio) platform::Raise(platform::kInvalidUseOfNull);
  // The text is copied out before Close, because nombre refers to the current row.
  std::string texto = nombre.IsNull() ? std::string() : nombre.AsText();
  filas.Close();
  return texto;
}

bool HayCliente(const DocumentoCamaras& d) {
  return !d.ClienteMesa.empty() && d.ClienteMesa != "0";
}

// The order number of the current table when customer orders are in use
// and it has one; "" otherwise.
std::string NumeroPedido(Programa& p) {
  if (!p.Parte<AjustesGlobalesDatos>().PedidosActivos) return "";
  std::string numero = DameNumeroPedidoMesa(p, p.Parte<SesionVenta>().MesaActual());
  // The number "0" stands for a table without an order, so callers need only test for an empty
  // text.
  return numero == "0" ? "" : numero;
}

bool ConComensales(Programa& p, const DocumentoCamaras& d) {
  return platform::Val(d.ComensalesDocumento) > 1 && p.Parte<AjustesImpresion>().ImprimirComensales;
}

// The quantity and description cut or padded to the width, a blank and
// the amount to two decimals.
std::string TextoLineaModo3(const LineaPedido& linea) {
  // The width counts the quantity, the blank after it and the description together: 2 of "Agua"
  // gives "2 Agua", 6 characters, padded with 19 blanks to 25 before the amount is added.
  std::string texto = platform::CStr(linea.Cantidad) + " " + linea.Descripcion;
  texto.resize(kAnchoLineaModo3, ' ');
  return texto + " " + platform::CStr(RedondeaImporte(linea.Precio));
}

// Nothing is sent until the last statement, so an error on the way, such as a customer code
// without a row, leaves the recorder without any text of this document.
void EnviaDocumentoModo3(Programa& p, const DocumentoCamaras& d, bool pre) {
  std::vector<std::string>& textos = p.Parte<EstadoCamaras>().TextosCamara;
  // Drops the texts of the previous document and leaves the empty entry 0, so that the first
  // AnadeTextoCamara lands at index 1, where the joining below starts.
  textos.assign(1, std::string());
  const std::string n = NumeroCortoDocumento(d.CodigoDocumento);
  const std::string& op = d.NombreOperadorDocumento;
  const std::string& codigo = d.CodigoDocumento;
  std::string cabecera;
  // Each branch prepares the same heading twice: with the short number and the operator as the
  // first text, and with the full document code in cabecera, which opens the second half.
  if (d.TipoDocumento == "A") {
    AnadeTextoCamara(p, (pre ? "PRE Albaran " : "Albaran ") + n + " " + op + " ");
    cabecera = (pre ? "PRE Albaran " : "Albaran ") + codigo;
  } else if (d.TipoDocumento == "T") {
    AnadeTextoCamara(p, (pre ? "PRE Ticket " : "Ticket ") + n + " " + op);
    cabecera = (pre ? "PRE Ticket " : "Ticket ") + codigo;
  } else if (d.TipoDocumento == "F") {
    AnadeTextoCamara(p, (pre ? "PRE Factura:" : "Factura ") + n + " " + op);
    cabecera = (pre ? "PRE Factura " : "Factura ") + codigo;
  } else {
    AnadeTextoCamara(p, "Recibo mesa " + op + " ");
    cabecera = "Recibo mesa";
  }
  const std::string pedido = NumeroPedido(p);
  if (!pedido.empty()) AnadeTextoCamara(p, "N pedido: " + pedido);
  if (HayCliente(d)) {
    AnadeTextoCamara(
        p, "Cliente " + NombreCliente(p, d.ClienteMesa, true) + " cod cliente " + d.ClienteMesa);
  }
  if (ConComensales(p, d)) AnadeTextoCamara(p, "COMENSALES " + d.ComensalesDocumento);
  if (!pre) {
    for (size_t i = 1; i < d.LineasImpresion.size(); ++i) {
      AnadeTextoCamara(p, TextoLineaModo3(d.LineasImpresion[i]));
    }
    const std::string& forma = d.FormaPagoDocumento;
    // The exact credit text is sent for every document type. Any other form goes only when it does
    // not contain "CREDITO" and the document is no delivery note: "EFECTIVO" is sent for "T" but
    // not for "A".
    if (forma == kFormaCobroCredito ||
        (forma.find("CREDITO") == std::string::npos && d.TipoDocumento != "A")) {
      AnadeTextoCamara(p, "FORMA PAGO " + forma);
    }
  }
  // The first text is only in the first half, and is followed there by
  // two bars.
  std::string primera = textos.size() > 1 ? textos[1] + "|" : std::string();
  std::string segunda = cabecera;
  // With the texts "Ticket T1123 Ana" and "N pedido: 7", the first half becomes "Ticket T1123
  // Ana||N pedido: 7" and the second "Ticket T10000000000123|N pedido: 7"; a "#" then joins them.
  for (size_t i = 2; i < textos.size(); ++i) {
    primera += "|" + textos[i];
    segunda += "|" + textos[i];
  }
  const std::string& mesa = p.Parte<SesionVenta>().MesaActual();
  EnviaEventoCamaras(p, kEventoTextoPreparado, "0", "0", "0", "0", primera + "#" + segunda,
                     d.NombreOperadorActual, mesa, mesa, p.Parte<AjustesPedidos>().CajaDefecto,
                     "Apertura Cajon");
}

void EnviaDocumentoPorEventos(Programa& p, const DocumentoCamaras& d, bool pre) {
  const std::string n = NumeroCortoDocumento(d.CodigoDocumento);
  const std::string& op = d.NombreOperadorDocumento;
  const std::string& mesa = d.MesaDocumento;
  const std::string& caja = p.Parte<AjustesPedidos>().CajaDefecto;
  std::string etiqueta;
  // LineasEventoCamaras recognises a pre-bill by the "PRE" at the start of this label and leaves
  // its total out, so the prefix cannot change here alone.
  if (d.TipoDocumento == "A") etiqueta = pre ? "PRE Albaran:" : "Albaran:";
  if (d.TipoDocumento == "T") etiqueta = pre ? "PRE Ticket:" : "Ticket:";
  if (d.TipoDocumento == "F") etiqueta = pre ? "PRE Factura:" : "Factura:";
  // A type other than "A", "T" or "F" leaves the label empty and goes out as free text, which
  // never carries a "TOTAL" line.
  if (!etiqueta.empty()) {
    EnviaEventoCamaras(p, kEventoCabecera, d.CodigoDocumento, platform::CStr(d.ImporteDocumento),
                       "-", "-", etiqueta + n, op, mesa, mesa, caja, "-");
  } else {
    EnviaEventoCamaras(p, kEventoTextoLibre, "0", "0", "0", "0", "Recibo mesa", op, mesa, mesa,
                       caja, "-");
  }
  auto libre = [&](const std::string& texto) {
    EnviaEventoCamaras(p, kEventoTextoLibre, d.CodigoDocumento, "0", "0", "0", texto, op, mesa,
                       mesa, caja, "-");
  };
  const std::string pedido = NumeroPedido(p);
  if (!pedido.empty()) libre("N pedido: " + pedido);
  // Unlike mode 3, a Null name raises here. The header and order number are already sent by then,
  // and the diners and payment form are not sent.
  if (HayCliente(d)) libre(NombreCliente(p, d.ClienteMesa, false));
  if (ConComensales(p, d)) libre("COMENSALES " + d.ComensalesDocumento);
  if (!pre && d.FormaPagoDocumento == kFormaCobroCredito)
    libre("FORMA PAGO " + d.FormaPagoDocumento);
}

}  // namespace

std::string LineasEventoCamaras(int16_t modo, int16_t codigo, const std::string& importe,
                                const std::string& cantidad, const std::string& texto) {
  if (codigo == kEventoTextoPreparado) return texto + kCR_LF;
  if (codigo == kEventoLineaAnulada) {
    return "ANULADO " + cantidad + " " + texto + " " + importe + kCR_LF;
  }
  std::string lineas = texto + kCR_LF;
  // A header "Ticket:T1123" with amount "12" gives two lines in mode 2, the second "TOTAL 12"; in
  // mode 1, or as "PRE Ticket:T1123", it gives the first line alone.
  if (codigo == kEventoCabecera && modo != 1 && !EmpiezaPor(texto, "PRE")) {
    lineas += "TOTAL " + importe + kCR_LF;
  }
  return lineas;
}

void EnviaEventoCamaras(Programa& p, int16_t codigo, const std::string& /*documento*/,
                        const std::string& importe, const std::string& cantidad,
                        const std::string& /*precio*/, const std::string& texto,
                        const std::string& /*operador*/, const std::string& /*mesa*/,
                        const std::string& /*descripcion_mesa*/, const std::string& /*caja*/,
                        const std::string& /*extra*/) {
  EstadoCamaras& estado = p.Parte<EstadoCamaras>();
  const int64_t ahora = p.Reloj().MonotonicMs();
  // During the pause events are dropped without a log line. A connection that failed at 5000 ms
  // sets the limit to 35000, and the first event from then on tries again.
  if (!estado.Enlace && ahora < estado.ReintentoEnlaceMs) return;
  try {
    if (!estado.Enlace) {
      // Only a failed connection starts the pause. When Send fails the outer handler just drops
      // the link, so the next event reconnects at once.
      try {
        AbreEnlace(p, estado);
      } catch (const std::exception&) {
        estado.ReintentoEnlaceMs = ahora + kPausaTrasFalloMs;
        throw;
      }
    }
    const int16_t modo = p.Parte<AjustesDispositivosGlobales>().CamaraSegurTipo;
    estado.Enlace->Send(
        platform::ToCp1252(LineasEventoCamaras(modo, codigo, importe, cantidad, texto)));
  } catch (const std::exception& e) {
    estado.Enlace.reset();
    EscribeLog(p, "EnviaEventoCamaras " + DescripcionError(e));
  }
}

void AnadeTextoCamara(Programa& p, const std::string& texto) {
  std::vector<std::string>& textos = p.Parte<EstadoCamaras>().TextosCamara;
  // Keeps entry 0 empty even when no document has prepared the list yet.
  if (textos.empty()) textos.emplace_back();
  textos.push_back(texto);
}

std::string NumeroCortoDocumento(const std::string& codigo) { return CodigoCortoDocumento(codigo); }

void EnviarDocumentoCamaras(Programa& p, const DocumentoCamaras& documento, bool pre) {
  // EnviaEventoCamaras lets no link error out, so what ends up in this log entry comes from
  // preparing the texts, such as the customer lookup.
  ConRegistro(p, "error camaras ", [&] {
    if (p.Parte<AjustesDispositivosGlobales>().CamaraSegurTipo == 3) {
      EnviaDocumentoModo3(p, documento, pre);
    } else {
      EnviaDocumentoPorEventos(p, documento, pre);
    }
  });
}

void EnviarAnulacionCamaras(Programa& p, const DocumentoCamaras& d) {
  ConRegistro(p, "error camaras ", [&] {
    // Checked by hand because dividing a double by zero would give infinity or NaN instead of an
    // error.
    if (d.PartesDocumento == 0) platform::Raise(platform::kDivisionByZero);
    const double partes = d.PartesDocumento;
    for (size_t i = 1; i < d.LineasImpresion.size(); ++i) {
      const LineaPedido& linea = d.LineasImpresion[i];
      const std::string cantidad = d.PartesDocumento <= 1
                                       ? platform::CStr(linea.Cantidad)
                                       : platform::CStr(RedondeaImporte(linea.Cantidad / partes));
      // The quantity is read back from its rounded text so that the unit price matches the
      // quantity sent. A line of 1 at 3.00 split in 3 parts gives quantity 0.33, amount 1.00 and
      // unit price 1 / 0.33, about 3.03. A quantity that rounds to 0 raises and ends the loop,
      // with the earlier lines already sent.
      const double valor_cantidad = platform::CDbl(cantidad);
      if (valor_cantidad == 0) platform::Raise(platform::kDivisionByZero);
      const double importe = linea.Precio / partes;
      EnviaEventoCamaras(p, kEventoLineaAnulada, d.CodigoDocumento, FormatoImporte(importe),
                         cantidad, FormatoImporte(importe / valor_cantidad), linea.Descripcion,
                         linea.Operador, d.MesaDocumento, d.MesaDocumento, d.CajaDocumento, "");
    }
  });
}

// --- The upkeep of the recorder's event queue. ---

void MarcaFallosCamaras(Programa& p) {
  ConRegistro(p, "MarcaFallosCamaras ", [&p] {
    // The comparison is strict: at 12:01:00 an event of 12:00:00 is still left waiting, and one of
    // 11:59:59 is marked.
    const platform::DateTime limite = p.Reloj().Now().AddSeconds(-kPlazoEventoCamarasSegundos);
    DE(p).Connection1().Execute(
        AdaptarSql(p,
                   "UPDATE EventosCamaras SET Fallido = true "
                   "WHERE Enviado = false AND Fallido = false AND FechaHora < ?"),
        {limite});
  });
}

void PurgaCamaras(Programa& p) {
  // It traps its own errors, so a failed marking does not stop the deletion.
  MarcaFallosCamaras(p);
  ConRegistro(p, "PurgaCamaras ", [&p] {
    // The time is cut off before the day is subtracted: a run on the 10th at 15:00 deletes what is
    // older than the 9th at 00:00.
    const platform::DateTime ayer = p.Reloj().Now().DateOnly().AddDays(-1);
    DE(p).Connection1().Execute("DELETE FROM EventosCamaras WHERE FechaHora < ?", {ayer});
  });
}
