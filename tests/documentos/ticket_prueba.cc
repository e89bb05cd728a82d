/*
 * Builds one known sale and sends its printer output to a plain file, so that a ticket can be
 * compared byte for byte. The constructor points COM3 at that file, fills the database, and then
 * sets the header texts, the document, the VAT rows and the current table, in figures that agree
 * with each other. A test changes what it needs through p() or ConCliente, prints, and calls
 * Bytes, which also empties the file for the next print. The free functions compose expected bytes
 * from the same texts, so the constructor's header data and those functions must change together.
 */
#include "documentos/ticket_prueba.h"

#include <string>

#include "comun/lugar_mesa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/datetime.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "ticketprinter/bytes_control.h"

namespace {

LineaPedido Linea(const std::string& descripcion, double cantidad, double punitario, double iva,
                  int32_t puntos) {
  LineaPedido l;
  l.Codigo = descripcion.substr(0, 3);
  l.Descripcion = descripcion;
  l.Cantidad = cantidad;
  l.Punitario = punitario;
  // Precio is the amount of the whole line: 0.5 Vino at 8.00 gives 4.00, while Punitario stays at
  // 8.00.
  l.Precio = cantidad * punitario;
  l.TipoArticulo = "N";
  l.IvaArticulo = iva;
  l.Puntos = puntos;
  return l;
}

TotalesIva Iva(double tipo, double base, double cuota) {
  TotalesIva t;
  t.CodigoIva = tipo;
  t.Base = base;
  t.Cuota = cuota;
  t.Total = base + cuota;
  return t;
}

}  // namespace

LineaCabeceraTicket LineaTexto(const std::string& lugar, const std::string& texto, bool expandido,
                               bool negrita, bool mostrar) {
  LineaCabeceraTicket l;
  l.CodigoLugar = lugar;
  l.Texto = texto;
  l.Expandido = expandido;
  l.Negrita = negrita;
  l.Mostrar = mostrar;
  return l;
}

// The length has to be given because the last byte is zero: built from the literal alone, the
// string would stop there and hold six bytes.
const std::string kEuroTicket("\x1b\x74\x13\xd5\x1b\x74\x00", 7);

std::string E(unsigned char n) { return std::string{'\x1b', '!', static_cast<char>(n)}; }
std::string R(const std::string& fila) { return fila + "\r\n"; }
std::string Cv(const std::string& utf8) { return ConvertirAcentosImpresora(utf8); }
std::string Bs(std::initializer_list<unsigned char> codigos) {
  std::string s;
  // Appending one by one keeps zero codes too, which a C string would end at.
  for (unsigned char c : codigos) s.push_back(static_cast<char>(c));
  return s;
}

std::string CabeceraAncha() {
  return R(E(32) + "  Casa Pepe " + E(0)) + R(E(8) + "CIF B999" + E(0)) + R("Calle Sol 3");
}
std::string CabeceraEstrecha() {
  // Each row goes back to mode 1, the narrow ticket's base mode. The wide header goes back to 0
  // and leaves its plain row without mode bytes.
  return R(E(29) + "  Casa Pepe " + E(1)) + R(E(9) + "CIF B999" + E(1)) +
         R(E(1) + "Calle Sol 3" + E(1));
}
// The two empty rows match LineasFinTicket = 2 in the constructor.
std::string FinTicket() { return R("") + R("") + Bs({27, 105}); }

TicketPrueba::TicketPrueba() {
  const std::string puerto = base_.prueba().Fichero("com3.bin");
  EscribirTodo(puerto, "");
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM3", puerto);
  AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
  impresion.PuertoTicket = "COM3";
  impresion.ImpresoraTicket = "EPSON";
  impresion.LineasFinTicket = 2;
  impresion.ImprimirComensales = true;
  impresion.ImprimirAtendido = true;

  base_.Ejecuta(
      "INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES ('S', 'Salon', 1)");
  base_.Ejecuta(
      "INSERT INTO DefMesas (nMesa, Descripcion, Lugar, hora, NPedido) "
      "VALUES (5, 'Mesa 5', 'S', '13:00', '0')");
  base_.Ejecuta(
      "INSERT INTO Operadores (Codigo, Nombre, Activo, Reparto) VALUES ('3', 'Lucía Gómez', 1, 0)");
  base_.Ejecuta(
      "INSERT INTO Clientes (CodInterno, Nombre, Dni, Telefono, Direccion, poblacion, "
      "CodigoPostal, provincia, Puntos, SaldoActual) VALUES ('7', 'Peña Ñu', 'B123', "
      "'600111222', 'C/ Mayor 1', 'León', '24001', 'Castilla', 120, 12.5)");
  base_.Ejecuta(
      "INSERT INTO Clientes (CodInterno, Nombre, Dni, Telefono, Direccion, poblacion, "
      "CodigoPostal, provincia, Puntos, SaldoActual) VALUES ('8', 'Ana', NULL, NULL, "
      "'Plaza 2', NULL, '24002', NULL, NULL, 30)");
  // Runs after the inserts, so that the table and its place already exist in the database.
  CargaMesas(p());

  TextosTicket& textos = p().Parte<TextosTicket>();
  textos.LineasCabeceraTicket[0] = LineaTexto("", "  Casa Pepe ", true, true);
  textos.LineasCabeceraTicket[1] = LineaTexto("", "CIF B999", false, true);
  textos.LineasCabeceraTicket[2] = LineaTexto("", "Calle Sol 3", false, false);
  textos.LineasCabeceraTicket[3] = LineaTexto("", "Oculta", false, false, false);

  DocumentoImpresion& doc = p().Parte<DocumentoImpresion>();
  doc.TipoDocumento = "T";
  doc.NumeroDocumento = "0000000000042";
  doc.FechaDocumento = "15/12/26";
  // Only the time matters here; the day is the zero date that such time-only values carry.
  doc.HoraDocumento = platform::DateTime::FromCivil(1899, 12, 30, 10, 30);
  doc.MesaDocumento = "5";
  doc.ComensalesDocumento = "4";
  doc.OperadorDocumento = "3";
  doc.FormaPagoVenta = "CON";
  // Element 0 is a blank placeholder and the sold lines start at 1. Their amounts, 3.00 + 12.00 +
  // 4.00, make the 19 given to TotalCalculado below.
  doc.LineasImpresion = {LineaPedido(), Linea("Caña", 2, 1.5, 10, 1),
                         Linea("Menú día", 1, 12, 10, 0), Linea("Vino", 0.5, 8, 21, 2)};
  // Element 0 is blank here as well. Rate 4 has no amounts, so that tests can see that it prints
  // no rows.
  p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria = {TotalesIva(), Iva(4, 0, 0),
                                                    Iva(10, 13.64, 1.36), Iva(21, 3.31, 0.69)};

  SesionVenta& mesa = p().Parte<SesionVenta>();
  mesa.HazMesaActual("5");
  // Code 0 stands for no customer, so the ticket has no customer block until ConCliente is called.
  mesa.ClienteElegido("0");
  CargaLugarCon(mesa, [&](LugarMesa& l) { l.LugarServicioMesa = "S"; });
  mesa.TotalCalculado(19);
}

void TicketPrueba::ConCliente(const std::string& codigo) {
  p().Parte<SesionVenta>().ClienteElegido(codigo);
}

std::string TicketPrueba::Bytes() {
  const std::string puerto = base_.prueba().Fichero("com3.bin");
  const std::string bytes = LeerTodo(puerto);
  EscribirTodo(puerto, "");
  return bytes;
}
