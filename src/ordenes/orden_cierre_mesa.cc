#include "ordenes/paso_ordenes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cobro/orden_cierre.h"
#include "core/programa.h"
#include "core/registro.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/regional_text.h"
#include "station/ciclo_panel.h"

// A close order (kind 2): its table collected and closed with the order's
// payment data, and the reading of its Lineas and Clientes.

namespace {

std::vector<std::string> Trozos(const std::string& texto, char separador) {
  std::vector<std::string> r;
  if (texto.empty()) return r;
  size_t desde = 0;
  for (;;) {
    const size_t hasta = texto.find(separador, desde);
    r.push_back(texto.substr(desde, hasta - desde));
    if (hasta == std::string::npos) return r;
    desde = hasta + 1;
  }
}

[[noreturn]] void Rechaza(const std::string& que, const std::string& entrada) {
  throw platform::Error(platform::kTypeMismatch,
                        "No coinciden los tipos en " + que + ": '" + entrada + "'");
}

// A number as another till writes it into a close order: digits with at
// most one decimal point, an optional sign.
bool EsNumeroConPunto(const std::string& t) {
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  bool digito = false;
  bool punto = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digito = true;
    } else if (t[i] == '.' && !punto) {
      punto = true;
    } else {
      return false;
    }
  }
  return digito;
}

bool EsEntero(const std::string& t) {
  return EsNumeroConPunto(t) && t.find('.') == std::string::npos;
}

// A station that cannot sign cannot close a document, but another station
// of the installation can: the order waits for it, untouched. Said once
// for the spell, not at every pass.
void CedeCierre(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa) {
  if (paso.ordenes.CierresCedidos) return;
  paso.ordenes.CierresCedidos = true;
  const std::string aviso = "No podemos cerrar el documento faltan datos de f.certificada";
  AnotaEnPanel(paso.p, aviso);
  AnotaEnPanel(paso.p, "Ordenes de cierre pendientes para otro puesto");
  EscribeLog(paso.p, aviso + ": la orden " + std::to_string(f.nlinea) + " de la mesa " + mesa +
                         " y las demas ordenes de cierre quedan pendientes para otro puesto");
}

}  // namespace

bool EjecutaCierreMesa(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa) {
  if (paso.fiscal.FacturacionCertificada && paso.fiscal.BloqueoCierreDocumentos) {
    CedeCierre(paso, f, mesa);
    return false;
  }
  if (!paso.rutas.CierraMesa) return false;
  if (MesaDesconocida(paso, f, mesa)) return true;
  if (!TipoDocumentoOrdenCierre(*f.Tipodocumento)) {
    RechazaOrden(paso, f, mesa, "tipo de documento \"" + *f.Tipodocumento + "\" desconocido");
    return true;
  }
  // The sale is recorded on the ordering till: one the installation has.
  if (paso.c.Execute("select ncaja from cajas where ncaja=?", {*f.Caja}).Eof()) {
    RechazaOrden(paso, f, mesa, "caja " + std::to_string(*f.Caja) + " desconocida");
    return true;
  }
  // Everything the collection takes from the row is read and checked
  // before anything is written.
  OrdenCierre orden{.Numero = f.nlinea,
                    .Clientes = *f.Clientes,
                    .FormaPago = f.Formapago,
                    .FormaPago1 = f.FormaPago1Cobro,
                    .FormaPago2 = *f.FormaPago2,
                    .Importe1 = 0,
                    .Importe2 = 0,
                    .TipoDocumento = *f.Tipodocumento,
                    .Caja = std::to_string(*f.Caja),
                    .Lineas = LineasDeOrdenCierre(*f.Lineas),
                    // Chosen below, before the table is loaded.
                    .Impresoras = std::nullopt,
                    // The order's own table is left once sold: it need
                    // not be read back.
                    .MuestraMesa = false};
  const std::vector<std::string> entradas = ClientesDeOrdenCierre(orden.Clientes);
  // The split's amounts are taken only from an order that pays over two
  // forms: what another till left in them otherwise is none of its data.
  bool dividida = EsPagoMixto(orden.FormaPago);
  for (const std::string& e : entradas) dividida = dividida || e.ends_with("#XXX");
  if (dividida) {
    orden.Importe1 = *f.Importe1;
    orden.Importe2 = *f.Importe2;
  }
  // The profile of the table is chosen before anything is loaded: its
  // ticket printer must take the tickets the close prints.
  orden.Impresoras = PerfilDeLaMesa(paso, mesa);
  if (orden.TipoDocumento == "T" && !ImpresoraTicketLista(paso, orden.Impresoras->Ticket)) {
    return false;
  }
  AnotaEnPanel(paso.p, "Cerrar nmesa CODIGO " + mesa);
  EnvioCocinaCeroAntes(paso, mesa);
  // The order's own table, with only the lines the order names.
  MesaEnCurso& propia = CargaMesaDeLaOrden(paso, mesa, orden.Lineas);
  if (!f.operador.empty()) CambiaOperadorMesa(paso.p, mesa, f.operador);
  platform::Connection& c = paso.c;
  const int64_t nlinea = f.nlinea;
  bool tomada = false;
  bool reclamada = false;
  const bool vendida = paso.rutas.CierraMesa(propia, orden, [&c, nlinea, &tomada, &reclamada] {
    tomada = !Reclama(c, nlinea);
    reclamada = !tomada;
    return reclamada;
  });
  if (tomada) {
    TomadaPorOtro(paso, f, mesa);
    return true;
  }
  // The close is done once, whatever the collection achieved. An order its
  // sale claimed and committed is marked already; one never claimed, or
  // whose claim was undone with the sale, is marked now.
  if (!reclamada || !vendida) Marca(c, nlinea);
  return true;
}

std::vector<std::string> LineasDeOrdenCierre(const std::string& lineas) {
  std::vector<std::string> entradas = Trozos(lineas, ',');
  for (const std::string& entrada : entradas) {
    const std::vector<std::string> campos = Trozos(entrada, '#');
    if (campos.size() != 2 || !EsNumeroConPunto(platform::Trim(campos[0])) ||
        !EsEntero(platform::Trim(campos[1]))) {
      Rechaza("Lineas", entrada);
    }
  }
  return entradas;
}

std::vector<std::string> ClientesDeOrdenCierre(const std::string& clientes) {
  if (clientes.find('#') == std::string::npos) return {clientes};
  std::vector<std::string> entradas = Trozos(clientes, ',');
  for (const std::string& entrada : entradas) {
    const std::vector<std::string> campos = Trozos(entrada, '#');
    if (campos.size() < 5 || !EsNumeroConPunto(platform::Trim(campos[0])) ||
        !EsEntero(platform::Trim(campos[3]))) {
      Rechaza("Clientes", entrada);
    }
  }
  return entradas;
}
