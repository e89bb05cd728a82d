/*
 * Sets up a complete ticket for tests of the document's first half and prints it, giving the
 * result line by line. The constructor fills the database, the header texts, the settings, the
 * document and the current table, which have to agree with each other on table 5, customer 7,
 * operator 3 and place S. A test may then change the state, for instance through Lineas, and call
 * Raw for a spooler queue or Opos for the agent's file. Both leave the printed document in
 * ultimo_.
 */
#include "ticketprinter/documento_prueba.h"

#include <filesystem>
#include <memory>

#include "comun/lugar_mesa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "masterdata/definicion_ticket.h"
#include "platform/datetime.h"
#include "platform/raw_spooler.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

// A CR LF at the end adds no empty line, but blank lines inside stay: "A\r\n\r\nB" gives "A", ""
// and "B". Bytes after the last CR LF, such as a closing command, become a line of their own.
std::vector<std::string> PartePorLineas(const std::string& bytes) {
  std::vector<std::string> lineas;
  size_t inicio = 0;
  while (inicio < bytes.size()) {
    const size_t fin = bytes.find("\r\n", inicio);
    if (fin == std::string::npos) {
      lineas.push_back(bytes.substr(inicio));
      break;
    }
    lineas.push_back(bytes.substr(inicio, fin - inicio));
    inicio = fin + 2;
  }
  return lineas;
}

LineaCabeceraTicket Cabecera(const std::string& texto, bool expandido, bool negrita,
                             bool mostrar = true) {
  LineaCabeceraTicket l;
  l.Texto = texto;
  l.Expandido = expandido;
  l.Negrita = negrita;
  l.Mostrar = mostrar;
  return l;
}

}  // namespace

// Lets a test write its expected text in UTF-8 and compare it with printed bytes.
std::string Conv(const std::string& utf8) { return ConvertirAcentosImpresora(utf8); }

// The line's amount is derived from quantity and unit price, so 0.5 at 8 gives 4. The operator is
// the one the constructor stores in the database.
LineaPedido DocumentoPrueba::Linea(const std::string& descripcion, double cantidad,
                                   double punitario, const std::string& tipo, int32_t puntos) {
  LineaPedido l;
  l.Descripcion = descripcion;
  l.DescripcionTactil = descripcion;
  l.Cantidad = cantidad;
  l.Punitario = punitario;
  l.Precio = cantidad * punitario;
  l.TipoArticulo = tipo;
  l.Puntos = puntos;
  l.Operador = "3";
  return l;
}

DocumentoPrueba::DocumentoPrueba() {
  const std::string colas = base_.prueba().Fichero("colas");
  std::filesystem::create_directories(colas + "/TICKET1");
  p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(colas);

  base_.Ejecuta(
      "INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES ('S', 'Salon', 1)");
  base_.Ejecuta(
      "INSERT INTO DefMesas (nMesa, Descripcion, Lugar, hora, NPedido) "
      "VALUES (5, 'Mesa 5', 'S', '13:00', '0')");
  base_.Ejecuta(
      "INSERT INTO Operadores (Codigo, Nombre, Activo, Reparto) VALUES ('3', 'Lucía Gómez', 1, 0)");
  base_.Ejecuta(
      "INSERT INTO Clientes (CodInterno, Nombre, Dni, Telefono, Direccion, poblacion, "
      "CodigoPostal, provincia, Puntos, SaldoActual, Observaciones) VALUES ('7', 'Peña Ñu', "
      "'B123', '600111222', 'C/ Mayor 1', 'León', '24001', 'Castilla', 120, 12.5, 'Llamar antes')");
  // Must follow the inserts, so that table 5 exists when the tables are loaded.
  CargaMesas(p());

  TextosTicket& textos = p().Parte<TextosTicket>();
  textos.LineasCabeceraTicket[0] = Cabecera("  Casa Pepe ", true, true);
  textos.LineasCabeceraTicket[1] = Cabecera("CIF B999", false, true);
  textos.LineasCabeceraTicket[2] = Cabecera("Calle Sol 3", false, false);
  textos.LineasCabeceraTicket[3] = Cabecera("Oculta", false, false, false);

  AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
  impresion.ImprimirComensales = true;
  impresion.ImprimirAtendido = true;

  DocumentoImpresion& doc = p().Parte<DocumentoImpresion>();
  doc.TipoDocumento = "T";
  doc.CodigoDocumento = "TA";
  doc.NumeroDocumento = "000042";
  doc.FechaDocumento = "15/12/26";
  doc.HoraDocumento = platform::DateTime::FromCivil(2026, 12, 15, 10, 30);
  doc.MesaDocumento = "5";
  doc.ComensalesDocumento = "4";
  doc.OperadorDocumento = "3";
  // The first entry is an empty line because the real ones start at index 1; index 3 below is
  // therefore the wine.
  Lineas() = {LineaPedido(), Linea("Caña", 2, 1.5, "N", 1), Linea("Menú día", 1, 12),
              Linea("Vino", 0.5, 8, "N", 2)};
  Lineas()[3].IvaArticulo = 21;

  SesionVenta& mesa = p().Parte<SesionVenta>();
  mesa.HazMesaActual("5");
  mesa.ClienteElegido("7");
  CargaLugarCon(mesa, [&](LugarMesa& l) { l.LugarServicioMesa = "S"; });
  mesa.CargaDescuento(10);
  // Discount and total are given, not computed, and have to match the lines: 3 + 12 + 4 = 19, ten
  // percent is 1.9, and 17.1 remains. A test that changes the lines and looks at totals must set
  // these as well.
  mesa.DescuentoCalculado(1.9);
  mesa.TotalCalculado(17.1);
}

std::vector<LineaPedido>& DocumentoPrueba::Lineas() {
  return p().Parte<DocumentoImpresion>().LineasImpresion;
}

std::vector<std::string> DocumentoPrueba::Raw(bool pre) {
  const std::string cola = base_.prueba().Fichero("colas") + "/TICKET1";
  // Empties the queue so that a second call does not return the first call's bytes too.
  std::filesystem::remove_all(cola);
  std::filesystem::create_directories(cola);
  {
    TrabajoSpooler trabajo(p(), "TICKET1");
    ultimo_ =
        std::make_unique<ImpresionDocumento>(impresion_.Documento(true, pre, "TICKET1", &trabajo));
    ImprimeInicioDocumento(*ultimo_);
    // The job is closed before its files are read below, so that all its bytes are in the queue.
    trabajo.Cerrar();
    // The job dies at the end of this block while ultimo_ lives on, so its pointer is cleared to
    // keep it from dangling.
    ultimo_->trabajo = nullptr;
  }
  std::string bytes;
  // Joins all files in directory order, which is unspecified; the result is dependable as long as
  // one print leaves one file.
  for (const auto& f : std::filesystem::directory_iterator(cola)) bytes += LeerTodo(f.path());
  return PartePorLineas(bytes);
}

// Takes no job and so has no pointer to clear. Only the file named by this document is read, so
// earlier prints need no clearing.
std::vector<std::string> DocumentoPrueba::Opos(bool pre) {
  ultimo_ =
      std::make_unique<ImpresionDocumento>(impresion_.Documento(true, pre, "CAJA_OPOS", nullptr));
  ImprimeInicioDocumento(*ultimo_);
  return PartePorLineas(LeerTodo(base_.prueba().Fichero(ultimo_->fichero_opos)));
}
