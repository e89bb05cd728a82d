#ifndef ZOV_TESTS_TICKETPRINTER_DOCUMENTO_FIN_PRUEBA_H_
#define ZOV_TESTS_TICKETPRINTER_DOCUMENTO_FIN_PRUEBA_H_

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/lugar_mesa_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/hotel_inicio.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/cp1252.h"
#include "platform/raw_spooler.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/pagina_impresora.h"
#include "ticketprinter/salidas_impresora.h"

// The state the first half of a customer document hands to the second: a
// ticket TA/42 of table 4 (place 1) for customer 7, three lines at two VAT
// rates, a 10 % discount, 12,5 points earned, paid in cash; printers: the
// folder printers of <program folder>/colas with the queue TICKET1, and the
// OPOS agent's folder <program folder>/agente. Everything that would print
// besides the totals and the end is off, so that a case switches on what it
// looks at.
inline void PreparaDocumentoFin(Programa& p, const std::string& carpeta) {
  std::filesystem::create_directories(carpeta + "/colas/TICKET1");
  std::filesystem::create_directories(carpeta + "/agente");
  MapaImpresoras& mapa = p.Parte<MapaImpresoras>();
  mapa.spooler = platform::NewFolderRawSpooler(carpeta + "/colas");
  mapa.DestinoOpos = carpeta + "/agente";

  DocumentoImpresion& doc = p.Parte<DocumentoImpresion>();
  doc.TipoDocumento = "T";
  doc.CodigoDocumento = "TA";
  doc.NumeroDocumento = "42";
  doc.FechaDocumento = "15/12/26";
  doc.HoraDocumento = platform::DateTime::FromCivil(1899, 12, 30, 10, 30);
  doc.MesaDocumento = "4";
  doc.OperadorDocumento = "1";
  doc.FormaPagoDocumento = "Forma de cobro EFECTIVO";
  doc.ImporteDocumento = 24.75;
  doc.AnchoUtilTicket = 40;
  LineaPedido vacia;
  LineaPedido cana;
  cana.Descripcion = "Caña";
  cana.DescripcionTactil = "Caña";
  cana.Cantidad = 2;
  cana.Punitario = 2.5;
  cana.Precio = 5;
  cana.TipoArticulo = "N";
  LineaPedido menu = cana;
  menu.Descripcion = menu.DescripcionTactil = "Menú del día";
  menu.Cantidad = 1;
  menu.Punitario = menu.Precio = 12;
  LineaPedido vino = menu;
  vino.Descripcion = vino.DescripcionTactil = "Vino";
  vino.Punitario = vino.Precio = 10.5;
  doc.LineasImpresion = {vacia, cana, menu, vino};

  SesionVenta& mesa = p.Parte<SesionVenta>();
  mesa.HazMesaActual("4");
  mesa.ClienteElegido("7");
  CargaLugarCon(mesa, [&](LugarMesa& l) { l.LugarServicioMesa = "1"; });
  mesa.CargaDescuento(10);
  mesa.DescuentoCalculado(2.75);
  mesa.TotalCalculado(24.75);

  TotalesIva diez;
  diez.CodigoIva = 10;
  diez.Base = 13.91;
  diez.Cuota = 1.39;
  TotalesIva veintiuno;
  veintiuno.CodigoIva = 21;
  veintiuno.Base = 7.81;
  veintiuno.Cuota = 1.64;
  p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria = {TotalesIva{}, diez, veintiuno};

  p.Parte<AjustesVenta>().Serie = "A";
  p.Parte<AjustesCierreDia>().HorarioCierre = "05:00";
  p.Parte<EstadoHotel>().HotelActivo = false;
  p.Parte<AjustesDocumentos>().ImprimeFirmaAlb = false;

  std::vector<RegistroCamarero>& camareros = p.Parte<CamarerosMemoria>().CamarerosPorCodigo;
  camareros.assign(2, RegistroCamarero{"...", "", "SINFOTO", false, false, "", ""});
  camareros[1] = RegistroCamarero{"Ana", "1", "SINFOTO", true, false, "", ""};
}

// Test bytes: the text in the printer's code page, and the same with CR LF
// after it.
inline std::string Cp(const std::string& utf8) { return TextoImpresora(utf8); }
inline std::string Ln(const std::string& utf8) { return Cp(utf8) + "\r\n"; }
// A field of printer bytes in the raw styles: 1 bold, 2 large, 3
// underlined.
inline std::string Negrita(const std::string& campo) {
  return std::string("\x1b\x21\x08", 3) + campo + std::string("\x1b\x21\x00", 3);
}
inline std::string Grande(const std::string& campo) {
  return std::string("\x1b\x21\x14", 3) + campo + std::string("\x1b\x21\x00", 3);
}
inline std::string Subrayado(const std::string& campo) {
  return std::string("\x1b\x21\x80", 3) + campo + std::string("\x1b\x21\x00", 3);
}
inline std::string Blancos(size_t n) { return std::string(n, ' '); }

#endif  // ZOV_TESTS_TICKETPRINTER_DOCUMENTO_FIN_PRUEBA_H_
