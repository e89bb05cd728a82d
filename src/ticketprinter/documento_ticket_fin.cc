// The second half of the customer document: from the payment form to the
// end of the job, in the raw rendering and, where d.Opos(), as OPOS
// elements. Each section keeps both renderings' differences inside it.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/hotel_inicio.h"
#include "core/formato.h"
#include "data/servicios_inicio.h"
#include "data/sesion_venta.h"
#include "fiscal/qr_ticketbai.h"
#include "masterdata/codigos_forma_pago.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/error.h"
#include "platform/page_printer.h"
#include "platform/regional.h"
#include "platform/sql_dialect_dates.h"
#include "salesrules/claves_documento.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/franjas_horarias.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"
#include "startup/servicios_apagado.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/documento_ticket_secciones.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/qr_documento.h"
#include "ticketprinter/qr_ticket_certificado.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

constexpr char kConsumoPropio[] = "Forma de cobro CONSUMO PROPIO";

bool Contiene(const std::string& texto, const std::string& parte) {
  return texto.find(parte) != std::string::npos;
}

std::string Recorta(const std::string& texto) {
  const size_t inicio = texto.find_first_not_of(' ');
  if (inicio == std::string::npos) return "";
  return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

bool HayCliente(const std::string& cliente) { return !cliente.empty() && cliente != "0"; }

// The style of a header or footer line in the raw rendering: "2" large,
// "1" bold, else `plano`.
std::string EstiloRaw(const LineaCabeceraTicket& l, const char* plano) {
  if (l.Expandido) return "2";
  if (l.Negrita) return "1";
  return plano;
}

// The rows of a set by place, customer or pre-bill: the last entry is the
// empty one after the rows read.
size_t FilasLeidas(const std::vector<LineaCabeceraTicket>& filas) {
  return filas.empty() ? 0 : filas.size() - 1;
}

// The percentage written as the runtime writes a number, and an amount.
std::string Numero(double valor) { return platform::CStr(valor); }

// "Base " and the tax name with its rate, each with its amount, in 20
// characters; the raw rendering prints them as plain lines.
std::string FilaBase(const TotalesIva& fila) {
  return RellenaDerecha("Base ", 9) + RellenaIzquierda(FormatoImporte(fila.Base), 11);
}
std::string FilaCuota(const AjustesDocumentos& documentos, const TotalesIva& fila) {
  return RellenaDerecha(documentos.TextoNombImpuesto + " " + Numero(fila.CodigoIva) + "%", 9) +
         RellenaIzquierda(FormatoImporte(fila.Cuota), 11);
}

struct Totales {
  double porcentaje = 0;
  std::string descuento;  // the discount text, "" when no discount
};

// 11. The payment form.
void FormaPago(ImpresionDocumento& d) {
  DocumentoImpresion& doc = d.datos.doc;
  const bool contado = d.ajustes.documentos.AlbaranPagoContado;
  const bool imprimir = d.ajustes.impresion.ImprimirFCobro;
  auto fila_pago = [](const std::string& nombre, const std::string& importe) {
    return RellenaDerecha(nombre, 16) +
           RellenaIzquierda(FormatoImporte(platform::CDbl(importe)), 11);
  };
  if (doc.TipoDocumento != "A" || contado) {
    if (doc.PagoMixto) {
      const std::string primera = fila_pago(doc.NombrePago1, doc.ImportePago1);
      const std::string segunda = fila_pago(doc.NombrePago2, doc.ImportePago2);
      if (d.Opos()) {
        d.Elemento(2, 1, 2, TextoTicket::Acentos(primera));
        d.Elemento(2, 1, 2, TextoTicket::Acentos(segunda));
      } else {
        d.Plana(primera);
        d.Plana(segunda);
        d.Blanco();
      }
    } else if (imprimir) {
      if (d.Opos()) {
        d.Elemento(2, 1, 2, TextoTicket::Acentos(RellenaDerecha(doc.FormaPagoDocumento, 16)));
      } else {
        d.Plana(RellenaDerecha(
            doc.FormaPagoDocumento.empty() ? "Pendiente de Cobro" : doc.FormaPagoDocumento, 16));
      }
    }
  } else if (!d.Opos() && imprimir && !MencionaContado(doc.FormaPagoDocumento)) {
    d.Plana(RellenaDerecha(doc.FormaPagoDocumento, 16));
  }
}

// 12. The totals and the VAT breakdown. The OPOS rendering takes the
// closing's discount when the table has none, for this document alone: the
// table's own percentage is not overwritten by a print.
void TotalesDocumento(ImpresionDocumento& d) {
  CabeceraMesa& mesa = d.datos.mesa;
  const AjustesDocumentos& ajustes = d.ajustes.documentos;
  const std::vector<TotalesIva>& filas = d.datos.tipos_iva;
  double porcentaje = mesa.PorcentajeDescuento();
  if (d.Opos() && porcentaje == 0) porcentaje = d.datos.doc.DescuentoDocumento;
  const std::string descuento = d.etiqueta_descuento + Numero(porcentaje) + "% " +
                                FormatoImporte(-mesa.ImporteDescuentoMesa());
  const std::string importe = FormatoImporte(mesa.TotalMesa());

  if (d.Opos()) {
    const TextoTicket euro = TextoTicket::Control(EuroOpos(d.ajustes.Bytes()));
    const int alineacion = d.IvaIncluido ? 2 : 3;
    auto elemento_descuento = [&] {
      if (porcentaje != 0) d.Elemento(2, 1, alineacion, descuento);
    };
    if (d.IvaIncluido) {
      elemento_descuento();
      d.Elemento(4, 3, 3,
                 TextoTicket::Texto("Total " + ajustes.TextoImpuestos + " " + importe) + euro);
      d.BlancoOpos();
      for (size_t i = 1; i < filas.size(); ++i) {
        if (!FilaIvaImprimible(filas[i])) continue;
        d.Elemento(2, 1, 2, FilaBase(filas[i]));
        d.Elemento(2, 1, 2, FilaCuota(ajustes, filas[i]));
      }
    } else {
      for (size_t i = 1; i < filas.size(); ++i) {
        if (!FilaIvaImprimible(filas[i])) continue;
        d.Elemento(2, 1, 3,
                   RellenaIzquierda("Base     ", 10) +
                       RellenaIzquierda(FormatoImporte(filas[i].Base), 11));
        d.Elemento(2, 1, 3,
                   RellenaIzquierda(
                       ajustes.TextoNombImpuesto + " " + Numero(filas[i].CodigoIva) + " %  ", 10) +
                       RellenaIzquierda(FormatoImporte(filas[i].Cuota), 11));
      }
      elemento_descuento();
      d.Elemento(4, 3, 3, TextoTicket::Texto("Total  " + importe) + euro);
    }
    d.BlancoOpos();
    return;
  }

  const std::string total = "Total " + ajustes.TextoImpuestos + "#" + importe + "€";
  if (d.IvaIncluido) {
    if (porcentaje != 0) d.Compuesta(descuento, "2", "1");
    d.Compuesta(total, "2#2", "1#2");
    d.Blanco();
    for (size_t i = 1; i < filas.size(); ++i) {
      if (!FilaIvaImprimible(filas[i])) continue;
      d.Plana(FilaBase(filas[i]));
      d.Plana(FilaCuota(ajustes, filas[i]));
    }
    d.Blanco();
  } else {
    for (size_t i = 1; i < filas.size(); ++i) {
      if (!FilaIvaImprimible(filas[i])) continue;
      d.Compuesta("Base#" + FormatoImporte(filas[i].Base), "2#2", "1#1");
      d.Compuesta(ajustes.TextoNombImpuesto + " " + Numero(filas[i].CodigoIva) + " %#" +
                      FormatoImporte(filas[i].Cuota),
                  "2#2", "1#1");
    }
    d.Compuesta("__________", "2", "1");
    if (porcentaje != 0) d.Compuesta(descuento, "2", "1");
    d.Compuesta(total, "1#2", "1#2");
  }
}

// 13. The equivalence surcharge, only when some rate carries one.
void RecargoEquivalencia(ImpresionDocumento& d) {
  const std::vector<TotalesIva>& filas = d.datos.tipos_iva;
  bool alguno = false;
  for (size_t i = 1; i < filas.size(); ++i) alguno = alguno || filas[i].CuotaRecargo > 0;
  if (!alguno) return;
  if (d.Opos()) {
    d.Elemento(2, 1, 3, "Recargo equivalencia ");
  } else {
    d.Compuesta("Recargo equivalencia ", "0", "");
  }
  for (size_t i = 1; i < filas.size(); ++i) {
    if (filas[i].CuotaRecargo <= 0) continue;
    const std::string fila = RellenaDerecha(" " + Numero(filas[i].CodigoRecargo) + "%", 9) +
                             RellenaIzquierda(FormatoImporte(filas[i].CuotaRecargo), 11);
    if (d.Opos()) {
      d.Elemento(2, 1, 3, fila);
    } else {
      d.Plana(fila);
    }
  }
}

// 14. Payment on credit.
void PagoCredito(ImpresionDocumento& d) {
  const std::string& forma = d.datos.doc.FormaPagoDocumento;
  if (d.Opos()) {
    if (forma == "Forma de cobro CREDITO") d.Elemento(2, 1, 2, forma);
  } else if (!d.Pre && Contiene(forma, "CREDITO")) {
    d.Compuesta(forma, "0", "1");
  }
}

// 15. The points the lines earned and the prepaid card's balance.
void PuntosSaldo(ImpresionDocumento& d) {
  if (d.puntos > 0 && d.ajustes.venta.TarjetaPuntos) {
    const std::string texto = "Ha obtenido " + Numero(d.puntos) + " Puntos";
    if (d.Opos()) {
      d.Elemento(1, 1, 2, texto);
    } else {
      d.Plana(texto);
    }
  }
  if (!d.ajustes.parametros.TarjetaEmpresaActiva) return;
  const double saldo = d.datos.saldo_tarjeta.De(d.datos.mesa.ClienteMesa());
  if (saldo == 0) return;
  const std::string texto = " ** Saldo tarjeta prepago " + FormatoImporte(saldo) + " **";
  if (d.Opos()) {
    d.BlancoOpos();
    d.Elemento(1, 1, 2, texto);
  } else {
    d.Blanco();
    d.Plana(texto);
  }
}

// 16. The room charge (the guest signs in the space left) or, without the
// hotel link, the delivery note's signature box.
void CargoHabitacionFirma(ImpresionDocumento& d) {
  DocumentoImpresion& doc = d.datos.doc;
  if (d.ajustes.hotel.HotelActivo) {
    if (!HayCliente(doc.NombreHuespedCargo)) return;
    const std::string huesped = doc.NombreHuespedHotel == "0" ? "" : doc.NombreHuespedHotel;
    const std::string cliente = "Cliente   : " + doc.NombreHuespedCargo + " " + huesped;
    const std::string habitacion = "Habitacion: " + doc.HabitacionCargo;
    if (d.Opos()) {
      d.BlancoOpos();
      d.ReglaOpos();
      d.Elemento(1, 1, 1, TextoTicket::Acentos(cliente));
      d.Elemento(1, 1, 1, TextoTicket::Acentos(habitacion));
      for (int i = 0; i < 5; ++i) d.BlancoOpos();
      d.ReglaOpos();
      for (int i = 0; i < 4; ++i) d.BlancoOpos();
    } else {
      d.Blanco();
      d.Regla();
      d.Plana(cliente);
      d.Plana(habitacion);
      for (int i = 0; i < 5; ++i) d.Blanco();
      d.Regla();
      for (int i = 0; i < 4; ++i) d.Blanco();
    }
    doc.NombreHuespedCargo.clear();
    doc.NombreHuespedHotel.clear();
    doc.HabitacionCargo.clear();
    return;
  }
  if (doc.TipoDocumento != "A" || d.Pre || !d.ajustes.documentos.ImprimeFirmaAlb) return;
  if (d.Opos()) {
    d.ReglaOpos();
    d.Elemento(1, 1, 1, "Firma");
    for (int i = 0; i < 5; ++i) d.BlancoOpos();
    d.ReglaOpos();
  } else {
    d.Compuesta("FIRMA", "1", "1");
    d.Regla();
    for (int i = 0; i < 4; ++i) d.Blanco();
    d.Regla();
  }
}

// 17. The footer lines of the ticket's texts.
void LineasPie(ImpresionDocumento& d) {
  const auto& lineas = d.ajustes.textos.LineasCabeceraTicket;
  if (d.Opos()) {
    d.BlancoOpos();
  } else {
    d.Blanco();
  }
  for (size_t i = 6; i <= 10; ++i) {
    const LineaCabeceraTicket& l = lineas[i];
    if (!l.Mostrar) continue;
    if (d.Opos()) {
      d.Elemento(1, l.Expandido ? 4 : (l.Negrita ? 2 : 1), 1, TextoTicket::Acentos(l.Texto));
    } else {
      d.Compuesta(Recorta(l.Texto), "1", EstiloRaw(l, "0"), TextoTicket::Clase::kAcentos);
    }
  }
}

// The document's EAN-13 barcode (GS k, system 2, the digits, NUL); the
// OPOS agent draws it from the digits.
void CodigoBarras(ImpresionDocumento& d) {
  DocumentoImpresion& doc = d.datos.doc;
  const std::string digitos = d.servicios.CodigoBarrasDocumento(
      doc.TipoDocumento, d.datos.mesa.SerieDocumentos(d.ajustes.venta.Serie), doc.NumeroDocumento);
  if (d.Opos()) {
    d.Elemento(5, 1, 1, digitos);
  } else {
    d.Plana(TextoTicket::Control(std::string("\x1d\x6b\x02", 3)) + TextoTicket::Texto(digitos) +
            TextoTicket::Control(std::string(1, '\0')));
  }
}

// The entrance tickets' day: the document's date, or the day before when it
// was made before the business day changed.
std::string FechaValidez(ServiciosImpresion& servicios, const DocumentoImpresion& doc) {
  platform::DateTextRules reglas;
  reglas.two_digit_pivot = 30;
  const std::optional<platform::DateTime> fecha =
      platform::ParseDateText(doc.FechaDocumento, reglas);
  if (!fecha) platform::Raise(platform::kTypeMismatch);
  platform::DateTime dia = fecha->DateOnly();
  if (servicios.AntesCambioDia(doc.HoraDocumento)) dia = dia.AddDays(-1);
  return platform::FormatDate(dia, "ddd dd MMM YYYY");
}

// 18. Entrance tickets: every line of the document, whatever its type,
// under the heading of the tickets.
void Entradas(ImpresionDocumento& d) {
  DocumentoImpresion& doc = d.datos.doc;
  if (!d.ajustes.impresion.ImprimeEntradas || !HayLineaTipoG(doc.LineasImpresion)) return;
  const std::string fecha = FechaValidez(d.servicios, d.datos.doc);
  if (d.Opos()) {
    d.BlancoOpos();
    d.ReglaOpos();
    d.BlancoOpos();
    for (size_t i = 1; i < doc.LineasImpresion.size(); ++i) {
      d.Elemento(1, 3, 1, doc.LineasImpresion[i].DescripcionTactil);
    }
    d.BlancoOpos();
    d.Elemento(1, 1, 1, "V A L I D O");
    d.Elemento(1, 1, 1, fecha);
  } else {
    d.Blanco();
    d.Regla();
    d.Blanco();
    for (size_t i = 1; i < doc.LineasImpresion.size(); ++i) {
      d.Compuesta(doc.LineasImpresion[i].DescripcionTactil, "1", "3", TextoTicket::Clase::kAcentos);
    }
    d.Blanco();
    d.Compuesta("V A L I D O", "1", "3");
    d.Compuesta(fecha, "1", "1", TextoTicket::Clase::kAcentos);
  }
  if (d.ajustes.documentos.ImprimeEntradasCod && doc.NumeroDocumento != "0") {
    CodigoBarras(d);
  }
}

// 19. The voucher's barcode.
void CodigoBarrasVale(ImpresionDocumento& d) {
  DocumentoImpresion& doc = d.datos.doc;
  const bool vale = d.Opos() ? d.vale_opos : doc.ImprimirCodigoBarrasVale;
  if (vale && doc.NumeroDocumento != "0") CodigoBarras(d);
}

// 20. The texts of the table's service place (a row's place field may list
// several places) and those printed for a customer.
void TextosLugarCliente(ImpresionDocumento& d) {
  const TextosTicket& textos = d.ajustes.textos;
  const CabeceraMesa& mesa = d.datos.mesa;
  if (textos.HayLineasPieLugar) {
    for (size_t i = 0; i < FilasLeidas(textos.LineasPieLugar); ++i) {
      const LineaCabeceraTicket& l = textos.LineasPieLugar[i];
      if (!Contiene(l.CodigoLugar, mesa.LugarServicioMesa())) continue;
      if (d.Opos()) {
        d.Elemento(1, l.Expandido ? 4 : (l.Negrita ? 2 : 1), 1, TextoTicket::Acentos(l.Texto));
      } else {
        d.Compuesta(Recorta(l.Texto), "1", EstiloRaw(l, "0"), TextoTicket::Clase::kAcentos);
      }
    }
  }
  if (!HayCliente(mesa.ClienteMesa()) || !textos.HayLineasCliente) return;
  for (size_t i = 0; i < FilasLeidas(textos.LineasCliente); ++i) {
    const LineaCabeceraTicket& l = textos.LineasCliente[i];
    if (d.Opos()) {
      if (l.Expandido) {
        d.Elemento(1, 4, 1, TextoTicket::Acentos(l.Texto));
      } else if (l.Negrita) {
        d.Elemento(1, 3, 1, TextoTicket::Acentos(l.Texto));
      } else {
        d.Elemento(2, 1, 1, TextoTicket::Acentos(l.Texto));
      }
    } else {
      d.Compuesta(Recorta(l.Texto), "1", EstiloRaw(l, ""), TextoTicket::Clase::kAcentos);
    }
  }
}

// 21. The pre-bill texts, or on the emergency database the OPOS notice
// that the document is no invoice.
void TextosPreticket(ImpresionDocumento& d) {
  if (d.Opos() && d.ajustes.emergencia.ModoEmergencia) {
    d.Elemento(2, 1, 1, "Por problemas informaticos este documento ");
    d.Elemento(2, 1, 1, "        carece de valor como factura");
    d.Elemento(2, 1, 1, "Solicite una copia de factura oficial en");
    d.Elemento(2, 1, 1, "caja central");
    return;
  }
  const TextosTicket& textos = d.ajustes.textos;
  if (!TextosPieAntesQr(d.datos.NumerarAlCobrar, d.Pre, d.cliente, textos.HayLineasPreticket,
                        d.ajustes.sistema.EsTienda)) {
    return;
  }
  for (size_t i = 0; i < FilasLeidas(textos.LineasPreticket); ++i) {
    const LineaCabeceraTicket& l = textos.LineasPreticket[i];
    if (d.Opos()) {
      if (l.Expandido) {
        d.Elemento(1, 4, 1, l.Texto);
      } else if (l.Negrita) {
        d.Elemento(1, 3, 1, l.Texto);
      } else {
        d.Elemento(2, 1, 1, l.Texto);
      }
    } else {
      d.Compuesta(l.Texto, "1", EstiloRaw(l, ""), TextoTicket::Clase::kAcentos);
    }
  }
}

// The fiscal identifier and its QR under certified invoicing, on the
// ticket's own paper: the raw job gets the printer's raster picture, the
// OPOS job a picture element of a file kept for this document (the agent
// reads it after the hand-over, when the generator's picture is gone).
void FinCertificadoDocumento(ImpresionDocumento& d) {
  const DocumentoImpresion& doc = d.datos.doc;
  // The agent lays an element out at its own width.
  const FinCertificado fin =
      d.servicios.FinCertificadoDe(doc, d.Opos() ? 0 : doc.AnchoUtilTicket, d.Pre);
  for (const std::string& fila : fin.filas) {
    if (d.Opos()) {
      d.Elemento(2, 1, 1, fila);
    } else {
      EscribirLineaHibrido(d.trabajo->Estado(), TextoTicket::Texto(fila));
    }
  }
  if (fin.raster.empty()) return;
  if (!d.Opos()) {
    d.trabajo->Estado().Escribe(fin.raster);
    return;
  }
  const std::string ruta =
      d.servicios.RutaAplicacion() + kCarpetaQrTbai + "\\opos\\" + doc.CodigoDocumento + ".bmp";
  d.servicios.ConRegistro("QR certificado ", [&] {
    const std::filesystem::path host = d.servicios.RutaHost(ruta);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream f(host, std::ios::binary | std::ios::trunc);
    f << fin.imagen;
    f.close();
    if (!f) platform::Raise(platform::kPathFileAccessError);
    d.Elemento(8, 4, 1, ruta);
  });
}

// 22. The end: the fiscal identifier and QR, the QR picture from the
// generator, or the feed and cut; the raw job is closed (its close reports
// any loss) and the OPOS job handed over.
void FinDocumento(ImpresionDocumento& d) {
  DocumentoImpresion& doc = d.datos.doc;
  FinCertificadoDocumento(d);
  bool con_qr = false;
  if (doc.TipoDocumento != "A" && d.ajustes.interruptores.GeneradorQrActivo &&
      doc.ImporteDocumento > 0) {
    ServiciosImpresion& s = d.servicios;
    s.GeneraDatosQr(doc.CodigoDocumento, Numero(doc.ImporteDocumento), doc.MesaDocumento,
                    s.NombreCamarero(doc.OperadorDocumento));
    const std::string imagen = s.RutaAplicacion() + "\\qr\\qr.bmp";
    con_qr = !s.ExisteFichero(imagen).empty();
    if (!con_qr && d.Opos()) d.Elemento(8, 4, 1, imagen);
  }
  auto imprime_qr = [&] {
    std::unique_ptr<platform::PagePrinter> propia;
    d.servicios.ImprimeQr(d.impresora_pagina != nullptr ? *d.impresora_pagina : propia,
                          d.NombreImpresora);
  };
  if (d.Opos()) {
    if (con_qr) {
      imprime_qr();
    } else {
      d.Elemento(99, 4, 1, "");
    }
    doc.DocumentoAnulado = "0";
    d.servicios.EntregaOpos(d.fichero_opos, d.ajustes.mapa.DestinoOpos);
    return;
  }
  if (con_qr) {
    d.trabajo->Cerrar();
    imprime_qr();
    return;
  }
  for (int i = 0; i < d.ajustes.impresion.LineasFinTicket; ++i) d.Blanco();
  CortarPapelHibrido(d.trabajo->Estado());
  d.trabajo->Cerrar();
}

}  // namespace

void ImprimeFinDocumento(ImpresionDocumento& d) {
  const std::string& forma = d.datos.doc.FormaPagoDocumento;
  FormaPago(d);
  TotalesDocumento(d);
  RecargoEquivalencia(d);
  PagoCredito(d);
  PuntosSaldo(d);
  CargoHabitacionFirma(d);
  // Own consumption prints no footers; the raw rendering leaves out the
  // tickets, barcodes and texts by place and customer too.
  const bool consumo_propio = forma == kConsumoPropio;
  if (!consumo_propio) LineasPie(d);
  if (!consumo_propio || d.Opos()) {
    Entradas(d);
    CodigoBarrasVale(d);
    TextosLugarCliente(d);
  }
  TextosPreticket(d);
  FinDocumento(d);
}
