// The first half of the customer document: set-up, header, order block,
// customer block, title lines, notices, column heading, item lines and
// group subtotals. One function per section; each holds both renderings,
// what they share computed once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/formato.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "masterdata/definicion_ticket.h"
#include "platform/regional.h"
#include "platform/variant.h"
#include "salesrules/claves_documento.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"
#include "startup/inicio_estado.h"
#include "ticketprinter/documento_ticket_secciones.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

using platform::Variant;
using Clase = TextoTicket::Clase;

DocumentoImpresion& Doc(ImpresionDocumento& d) { return d.datos.doc; }
CabeceraMesa& Mesa(ImpresionDocumento& d) { return d.datos.mesa; }
const AjustesDocumentos& Documentos(ImpresionDocumento& d) { return d.ajustes.documentos; }

// Being on the orders table changes three sections: the order banner, the customer's identity line
// and the title.
bool EsMesaPedidos(ImpresionDocumento& d) {
  return Mesa(d).MesaActual() == d.ajustes.pedidos.PedidosMesa;
}

// The ESC ! style of a header or text row: large, else bold, else plain.
const char* EstiloFila(const LineaCabeceraTicket& fila) {
  // Expandido wins when a row is marked both large and bold.
  if (fila.Expandido) return "2";
  return fila.Negrita ? "1" : "0";
}

// The OPOS size of a header row: 4 large, 3 bold, 1 plain.
int32_t TamanoFilaOpos(const LineaCabeceraTicket& fila) {
  if (fila.Expandido) return 4;
  return fila.Negrita ? 3 : 1;
}

// A width setting that is no number reads 48, a margin 0.
int16_t NumeroDe(const std::string& texto, int16_t si_no) {
  return platform::IsNumeric(texto) ? platform::CInt(texto) : si_no;
}

// The numeric value of a number text ("000123" is "123").
std::string ValorNumero(const std::string& texto) { return platform::CStr(platform::Val(texto)); }

std::string HoraMinutos(const platform::DateTime& hora) {
  return platform::FormatDate(hora, "hh:mm");
}

// FechaDocumento with the time of the document after a blank; a date that
// carries it already (the same document printed again) is left as it is.
std::string FechaConHora(const DocumentoImpresion& doc) {
  // With a time of 14:07 the suffix is " 14:07". A date already ending in it comes back unchanged,
  // which lets Titulo store the result in the document on each copy.
  const std::string sufijo = " " + HoraMinutos(doc.HoraDocumento);
  const std::string& fecha = doc.FechaDocumento;
  if (fecha.size() >= sufijo.size() && fecha.ends_with(sufijo)) return fecha;
  return fecha + sufijo;
}

// A field of the customer row; nullopt for a Null one.
std::optional<std::string> Campo(platform::Recordset& rs, const char* nombre) {
  // A value that is not text goes through a double, so a postal code kept as the number 28001
  // prints as "28001".
  const Variant& v = rs[nombre];
  if (v.IsNull()) return std::nullopt;
  if (v.type() == platform::VariantType::kText) return v.AsText();
  return platform::CStr(v.AsDouble());
}

// False for Null, empty and blank fields alike; callers keep the untrimmed value when it is true.
bool Relleno(const std::optional<std::string>& campo) {
  return campo && !platform::Trim(*campo).empty();
}

// Observations worth printing: not the placeholders the customer form
// leaves ("-", blanks, "Sin observaciones").
bool SonObservaciones(const std::optional<std::string>& campo) {
  // Trimming and lower case come before the comparison, so " - " and "SIN OBSERVACIONES" are both
  // left out.
  if (!Relleno(campo)) return false;
  const std::string t = platform::Trim(*campo);
  return t != "-" && platform::LCase(t) != "sin observaciones";
}

// What the customer block shows, read from the customer's row.
struct FilasCliente {
  // While this is false the other fields mean nothing, and BloqueCliente prints just its two
  // rules.
  bool encontrado = false;
  std::string nombre;
  // The tax id or the telephone line; nullopt prints none.
  std::optional<std::string> identidad;
  std::optional<std::string> direccion;
  std::optional<std::string> poblacion;
  std::optional<std::string> provincia;
  // This and the balance hold the finished line with its wording, not the bare figure.
  std::optional<std::string> puntos;
  std::optional<std::string> saldo;
  std::optional<std::string> observaciones;
};

FilasCliente LeeCliente(ImpresionDocumento& d) {
  FilasCliente f;
  const std::string& codigo = Mesa(d).ClienteMesa();
  // A reading error kept by ClientesDocumentoDe comes out here and ends the document, unlike a
  // customer without a row, which is only logged below.
  platform::Recordset rs = d.datos.clientes.Filas(codigo);
  if (rs.Eof()) {
    // The ticket still prints; the missing row is for the installer to see.
    d.servicios.Registra("BuscaCliente: no hay cliente " + codigo);
    return f;
  }
  f.encontrado = true;
  f.nombre = Campo(rs, "Nombre").value_or("");
  // An order needs a number to call, so the orders table shows the telephone instead of the Dni. A
  // Null telephone leaves no line, while a Null Dni becomes "" and still prints an empty one.
  if (EsMesaPedidos(d) && d.ajustes.globales.PedidosActivos) {
    if (auto tlf = Campo(rs, "Telefono")) f.identidad = "Tlf: " + *tlf;
  } else {
    f.identidad = Campo(rs, "Dni").value_or("");
  }
  if (auto dir = Campo(rs, "Direccion"); Relleno(dir)) f.direccion = dir;
  const auto poblacion = Campo(rs, "poblacion");
  const auto postal = Campo(rs, "CodigoPostal");
  // The town and the postal code share one line: "Sevilla" and "41001" give "Sevilla  41001". When
  // one of them is Null the other stands alone, if it is not blank.
  if (!poblacion) {
    if (Relleno(postal)) f.poblacion = postal;
  } else if (!postal) {
    if (Relleno(poblacion)) f.poblacion = poblacion;
  } else if (!platform::Trim(*postal).empty()) {
    f.poblacion = *poblacion + "  " + *postal;
  }
  if (auto prov = Campo(rs, "provincia"); Relleno(prov)) f.provincia = prov;
  // The balance is looked at only inside this test, so a row with Null points shows neither line.
  // With 0 points and a balance of 12.5, only the balance prints.
  if (d.ajustes.venta.TarjetaPuntos && !rs["Puntos"].IsNull()) {
    const double puntos = rs["Puntos"].AsDouble();
    if (puntos > 0) f.puntos = "Puntos Acumulados " + platform::CStr(puntos);
    const Variant& saldo = rs["SaldoActual"];
    if (!saldo.IsNull() && saldo.AsDouble() > 0) {
      f.saldo = "** Saldo tarjeta prepago  " + FormatoImporte(saldo.AsDouble()) + " ***";
    }
  }
  if (Documentos(d).ImprimeObserva) {
    if (auto obs = Campo(rs, "Observaciones"); SonObservaciones(obs)) f.observaciones = obs;
  }
  return f;
}

// 1. Set-up.
void Preparacion(ImpresionDocumento& d) {
  // Must run before every other section: it sets the job file, the unit price column, the paper
  // width and the discount label that the later ones read.
  DocumentoImpresion& doc = Doc(d);
  const AjustesImpresion& impresion = d.ajustes.impresion;
  if (d.Opos()) {
    // The agent's error file only warns: the document prints either way.
    d.servicios.AvisaErrorOpos(d.ajustes.mapa.CarpetaErrorOpos, d.NombreImpresora);
    d.fichero_opos = d.servicios.FicheroOpos();
    // Starts false and is raised by Avisos when the document is a voucher; the second half reads
    // it to print the barcode. The raw rendering keeps the same flag in the document.
    d.vale_opos = false;
    d.precio_unitario = d.ajustes.venta.ImprimePUnitario;
  } else {
    const std::string& tipo = doc.TipoDocumento;
    // Invoices and delivery notes have their own width setting; any other type takes the ticket
    // printer's.
    const std::string& ancho = tipo == "F"   ? impresion.ImpresoraFacturaW
                               : tipo == "A" ? impresion.ImpresoraAlbaranesW
                                             : impresion.PuertoTicketW;
    // A width of "42" and a margin of "2" leave 40; when neither is a number the result is 48 - 0
    // = 48. The second half fits the fiscal lines to this width.
    doc.AnchoUtilTicket = static_cast<int16_t>(
        NumeroDe(ancho, 48) - NumeroDe(d.ajustes.arranque.MargenIzquierdoTicket, 0));
    // The document object can outlive one copy, so a flag left by an earlier print has to be
    // cleared.
    doc.ImprimirCodigoBarrasVale = false;
    d.precio_unitario = true;
  }
  const double descuento = Mesa(d).PorcentajeDescuento();
  // The sign picks the label that TotalesDocumento puts before the percentage: 10 gives "Dto ",
  // -10 gives "Spl ", and 0 leaves the label untouched.
  if (descuento != 0) d.etiqueta_descuento = descuento > 0 ? "Dto " : "Spl ";
  if (d.Opos()) {
    if (impresion.ImprimeLogo) d.Elemento(8, 1, 1, "-");
    return;
  }
  // ESC ! 0 puts the printer back in its normal type before anything prints. The explicit length
  // of 3 is needed because the last byte is NUL, which would otherwise end the string early.
  d.Plana(TextoTicket::Control(std::string("\x1b\x21\x00", 3)));
  if (impresion.ImprimeLogo) ImprimirLogoHibrido(d.trabajo->Estado(), doc.TipoDocumento);
}

void FilaCabecera(ImpresionDocumento& d, const LineaCabeceraTicket& fila) {
  const std::string texto = platform::Trim(fila.Texto);
  if (d.Opos()) {
    d.Elemento(1, TamanoFilaOpos(fila), 1, TextoTicket::Acentos(texto));
  } else {
    d.Compuesta(texto, "1", EstiloFila(fila), Clase::kAcentos);
  }
}

// 2. Header lines, then those of the table's service place.
void Cabecera(ImpresionDocumento& d) {
  const TextosTicket& textos = d.ajustes.textos;
  // Entries 0 to 5 are the header and LineasPie prints 6 to 10 of the same list, so the list must
  // hold at least 11 entries.
  for (int i = 0; i <= 5; ++i) {
    if (textos.LineasCabeceraTicket[i].Mostrar) FilaCabecera(d, textos.LineasCabeceraTicket[i]);
  }
  if (!textos.HayLineasCabeceraLugar) return;
  for (const LineaCabeceraTicket& fila : textos.LineasCabeceraLugar) {
    // The place must match exactly here, whereas the footer texts by place accept a row that lists
    // several places.
    if (fila.CodigoLugar == Mesa(d).LugarServicioMesa()) FilaCabecera(d, fila);
  }
}

// 3. Order number and the customer-orders banner.
void BloquePedido(ImpresionDocumento& d) {
  CabeceraMesa& mesa = Mesa(d);
  // The block prints on the default table, or on any table when the document is a pre-bill.
  if (mesa.MesaActual() != d.ajustes.venta.MesaDefecto && !d.Pre) return;
  if (d.ajustes.globales.PedidosActivos) {
    // Asked for under the setting that governs its reading in NumeroPedidoDe, with the same table
    // code as key. "0" stands for a table without an order.
    const std::string pedido = d.datos.numero_pedido.De(mesa.MesaActual());
    if (pedido != "0") {
      if (d.Opos()) {
        d.BlancoOpos();
        d.Elemento(1, 3, 1, "pedido: " + pedido);
        d.BlancoOpos();
      } else {
        d.Blanco();
        d.Compuesta(platform::Trim("Nº PEDIDO " + pedido), "1", "2", Clase::kAcentos);
        d.Blanco();
      }
    }
  }
  if (!EsMesaPedidos(d)) return;
  const AjustesCocinaEstacion& cocina = d.ajustes.cocina;
  // Both choices are strings of the settings, so the reference stays valid without a copy.
  const std::string& destino =
      d.ajustes.envio.EstePedidoParaLlevar ? cocina.CocinaLlevar : cocina.CocinaSala;
  if (d.Opos()) {
    // The date and time are only composed for this line; the document's own date is changed later,
    // in Titulo.
    d.Elemento(1, 1, 1, FechaConHora(Doc(d)));
    d.Elemento(1, 3, 1, destino);
    return;
  }
  if (!mesa.HoraPreparacion().empty()) {
    d.Compuesta("Hora prepara " + mesa.HoraPreparacion(), "1", "1");
  }
  d.Compuesta(destino, "1", "2");
}

// 4. The table's customer, between two rules.
void BloqueCliente(ImpresionDocumento& d) {
  const std::string& codigo = Mesa(d).ClienteMesa();
  if (codigo.empty() || codigo == "0") return;
  // Set even when the customer turns out to have no row, because the title and the pre-bill texts
  // depend on the table having a customer code, not on its data.
  d.cliente = true;
  d.Opos() ? d.ReglaOpos() : d.Regla();
  // Runs after the opening rule, so an error raised here leaves a document already begun.
  const FilasCliente f = LeeCliente(d);
  if (f.encontrado) {
    // Left-aligned rows; the OPOS ones in the body size unless said.
    auto fila = [&](const std::string& texto, Clase clase, int32_t tipo, int32_t tamano,
                    int32_t alineacion, const char* alineacion_raw) {
      // Each rendering uses its own arguments: the raw one ignores `tipo`, `tamano` and
      // `alineacion`, and the OPOS one ignores `alineacion_raw`.
      if (d.Opos()) {
        d.Elemento(
            tipo, tamano, alineacion,
            clase == Clase::kAcentos ? TextoTicket::Acentos(texto) : TextoTicket::Texto(texto));
      } else {
        d.Compuesta(texto, alineacion_raw, "0", clase);
      }
    };
    fila(f.nombre, Clase::kAcentos, 1, 3, 1, "0");
    if (f.identidad) fila(*f.identidad, Clase::kTexto, 1, 1, 2, "0");
    // The list holds pointers so that the optionals are not copied; an absent field takes no line
    // on the paper.
    for (const auto* resto : {&f.direccion, &f.poblacion, &f.provincia}) {
      if (*resto) fila(**resto, Clase::kAcentos, 2, 1, 2, "0");
    }
    // These differ from the address lines only in the raw rendering, where "1" centres them; the
    // OPOS arguments are the same.
    for (const auto* centrada : {&f.puntos, &f.saldo, &f.observaciones}) {
      if (*centrada) fila(**centrada, Clase::kAcentos, 2, 1, 2, "1");
    }
  }
  d.Opos() ? d.ReglaOpos() : d.Regla();
}

// 5. Date, title, table and operator.
void Titulo(ImpresionDocumento& d) {
  DocumentoImpresion& doc = Doc(d);
  const AjustesDocumentos& textos = Documentos(d);
  if (!d.Opos()) d.Regla();
  // Stored in the document, not just printed, so later sections see the date with its time. Those
  // that calculate with it drop the time first.
  if (textos.ImprimeHora) doc.FechaDocumento = FechaConHora(doc);
  // BloqueCliente has already printed the customer by now. Clearing the flag here makes the title
  // below and the closing pre-bill texts treat an order as having no customer, so this line must
  // stay between the two.
  if (EsMesaPedidos(d)) d.cliente = false;
  if (!d.Opos()) d.Blanco();

  // Such a document has no number yet, so its title is TextoPreticket and the date. A table with a
  // customer keeps the title of its document type even before it is settled.
  const bool preticket = d.Pre && d.datos.NumerarAlCobrar && !d.cliente;
  const std::string& tipo = doc.TipoDocumento;
  // A type other than F, T or A leaves this null and prints no title line.
  const std::string* tipo_texto = tipo == "F"   ? &textos.TextoDocF
                                  : tipo == "T" ? &textos.TextoDocT
                                  : tipo == "A" ? &textos.TextoDocA
                                                : nullptr;
  const std::string serie = SerieImpresa(d.servicios, doc.CodigoDocumento);
  const std::string numero = ValorNumero(doc.NumeroDocumento);
  if (d.Opos()) {
    // In OPOS elements "|" separates the left part from the right one, as "#" does between columns
    // in the raw rendering. The " * " before the type marks a document printed before it is
    // settled.
    if (preticket) {
      d.Elemento(1, 1, 6, textos.TextoPreticket + "|" + doc.FechaDocumento);
    } else if (tipo_texto) {
      d.Elemento(1, 1, 6,
                 std::string(d.Pre ? " * " : " ") + *tipo_texto + ": " + serie + "/" + numero +
                     "|" + doc.FechaDocumento);
    }
  } else if (preticket) {
    d.Compuesta(textos.TextoPreticket + "#" + doc.FechaDocumento, "0#2", "");
  } else if (tipo_texto) {
    d.Compuesta(
        d.servicios.NumeroDocumento(*tipo_texto, serie, numero, false) + "#" + doc.FechaDocumento,
        "0#2", "");
  }
  // The table's opening under the date, on a line of its own.
  if (const std::string apertura = LineaApertura(doc); !apertura.empty()) {
    // LineaApertura gives "" when there is nothing to say, and then no line is spent.
    d.Opos() ? d.Elemento(2, 1, 2, apertura) : d.Compuesta(apertura, "2", "");
  }

  const AjustesImpresion& impresion = d.ajustes.impresion;
  const std::string mesa = d.servicios.TextoMesaLugar(doc.MesaDocumento);
  // A single diner is not worth a line: "4" prints, "1" does not.
  const bool comensales =
      platform::Val(doc.ComensalesDocumento) > 1 && impresion.ImprimirComensales;
  const std::string comensales_texto = "Comensales:" + doc.ComensalesDocumento;
  std::string atendido;
  if (impresion.ImprimirAtendido) {
    atendido = "Atendido por " + d.servicios.NombreCamarero(doc.OperadorDocumento);
  }
  if (d.Opos()) {
    // The table's text goes on the diners' line when there is one, otherwise to the left of the
    // operator. For a table text "M5", diners and operator give "M5 |Comensales:4" and then
    // "|Atendido por ..."; the operator alone gives "M5 |Atendido por ..."; with neither, "M5 "
    // prints by itself.
    const std::string izquierda = comensales ? "" : mesa + " ";
    if (comensales) d.Elemento(2, 1, 6, TextoTicket::Acentos(mesa + " |" + comensales_texto));
    if (impresion.ImprimirAtendido) {
      d.Elemento(2, 1, 6, TextoTicket::Acentos(izquierda + "|" + atendido));
    } else if (!comensales) {
      d.Elemento(2, 1, 2, TextoTicket::Acentos(izquierda));
    }
    return;
  }
  // The raw rendering gives the operator a line of its own, so the table's line prints in both
  // cases.
  if (comensales) {
    d.Compuesta(mesa + "#" + comensales_texto, "0#2", "");
  } else {
    d.Compuesta(mesa, "0", "");
  }
  if (impresion.ImprimirAtendido) d.Compuesta(atendido, "0", "", Clase::kAcentos);
}

// 6. The cancelled document and the voucher's expiry.
void Avisos(ImpresionDocumento& d) {
  DocumentoImpresion& doc = Doc(d);
  // With "" turned into "0", one comparison covers both forms of "nothing cancelled", and the
  // first character read below is sure to exist.
  if (doc.DocumentoAnulado.empty()) doc.DocumentoAnulado = "0";
  if (doc.DocumentoAnulado != "0") {
    if (d.Opos()) {
      d.ReglaGruesaOpos();
      // A bare number as it stands; a key by its declared series too.
      const std::string& anulado = doc.DocumentoAnulado;
      // The first character decides: "4512" prints as it is, while a key that starts with a letter
      // goes through DocumentoAnuladoImpreso.
      const bool numero = anulado[0] >= '0' && anulado[0] <= '9';
      d.Elemento(
          3, 3, 1,
          "Anula n Doc. " +
              (numero ? anulado : platform::Trim(DocumentoAnuladoImpreso(d.servicios, anulado))));
      d.ReglaGruesaOpos();
    } else if (doc.TipoDocumento != "A") {
      // In the raw rendering a delivery note skips this notice, yet its cancelled number is still
      // cleared below.
      d.Regla();
      d.Compuesta("Anulación Doc." + DocumentoAnuladoImpreso(d.servicios, doc.DocumentoAnulado),
                  "1", "0", Clase::kAcentos);
      d.Regla();
    }
  }
  // Cleared so that the next document does not announce the same cancellation;
  // ImprimirDocumentoHibrido puts it back if this copy fails.
  doc.DocumentoAnulado = "0";

  const std::vector<LineaPedido>& lineas = doc.LineasImpresion;
  // Without such a line the document is no voucher: no expiry, no extra rules, and the barcode
  // flag stays false.
  if (!HayLineaTipoDJ(lineas)) return;
  d.Opos() ? d.ReglaGruesaOpos() : d.Regla();
  if (doc.TipoDocumento == "A") {
    // A gift ticket shows no expiry text, but the voucher barcode flag is raised after this block
    // all the same.
    if (!d.servicios.HayLineaTicketRegalo(lineas)) {
      const int16_t dias = Documentos(d).DevolucionesDias;
      std::string caducidad = "Este Vale no tiene caducidad";
      if (dias != 0) {
        // DateOnly removes the time that Titulo may have added. With 15 days, a document of the
        // 3rd expires on the 18th.
        const platform::DateTime fecha =
            Variant(doc.FechaDocumento).AsDateTime().DateOnly().AddDays(dias);
        caducidad = "Este Vale caduca el " + platform::FormatDate(fecha, "ddd dd/mmm/yyyy");
      }
      // The raw rendering also prints the sentence for a voucher that never expires; the OPOS one
      // prints only a real expiry.
      if (!d.Opos()) {
        d.Compuesta(caducidad, "1", "1", Clase::kAcentos);
      } else if (dias != 0) {
        d.Elemento(1, 3, 1, TextoTicket::Acentos(caducidad));
      }
    }
    (d.Opos() ? d.vale_opos : doc.ImprimirCodigoBarrasVale) = true;
  }
  d.Opos() ? d.ReglaGruesaOpos() : d.Regla();
}

// 7. Column heading.
void EncabezadoColumnas(ImpresionDocumento& d) {
  if (d.Opos()) {
    // The flag that picks this heading also picks the number of cells in Lineas, so heading and
    // items must change together.
    d.Elemento(4, 3, 6, d.precio_unitario ? "Cant  Articulo|P unit   PVP" : "Cant  Articulo|PVP");
    d.Elemento(2, 1, 2, "");
    return;
  }
  d.Regla();
  // The raw layout has four columns, the second left empty by "##" so that the description can run
  // on; Lineas builds its rows the same way.
  d.Compuesta(
      Documentos(d).TickVerOpera ? "Oper Cant   Articulo##Punit#PVP" : "Cant   Articulo##Punit#PVP",
      "0#0#2#2", "1#1#1#1");
  d.Regla();
}

// An OPOS quantity or price: two decimals, three when the third counts.
std::string CifraOpos(ImpresionDocumento& d, double valor) {
  const std::string dos = d.servicios.TextoImporte(platform::CStr(valor));
  const std::string tres = d.servicios.TextoCantidad(platform::CStr(valor));
  // The two texts are compared as numbers, so a trailing zero does not count: 1.5 gives 1.50 and
  // 1.500, which are equal, and two decimals print. 0.126 differs from 0.13 and keeps three.
  return platform::CDbl(dos) == platform::CDbl(tres) ? dos : tres;
}

// 8. Item lines.
void Lineas(ImpresionDocumento& d) {
  DocumentoImpresion& doc = Doc(d);
  const AjustesDocumentos& textos = Documentos(d);
  const std::string& concepto = d.ajustes.tarifas.ConceptoTiempo;
  const bool platos_menu = d.ajustes.cocina.ImprimirPlatosMenu;
  // Lines are counted from 1; entry 0 is no item.
  for (size_t i = 1; i < doc.LineasImpresion.size(); ++i) {
    // A reference, because the dish mark below has to be written into the document.
    LineaPedido& l = doc.LineasImpresion[i];
    if (l.TipoArticulo == "W" && l.Precio == 0) continue;
    // Points are earned per unit of price: 2 points on a line of 3.50 add 7. Lines skipped further
    // down have price 0 and add nothing, so the order of these steps does not alter the sum that
    // PuntosSaldo prints.
    d.puntos += l.Puntos * l.Precio;
    if (l.TipoArticulo == "P") {
      // Dishes without a price of their own print only when the menu's dishes are wanted. One
      // skipped here stays "P", so another copy skips it again.
      if (l.Precio == 0 && !platos_menu) continue;
      // Later passes over the copy see that the dish was printed.
      l.TipoArticulo = "PP";
    }
    // A line charged by time shows the configured concept instead of its description, and this
    // takes precedence over the invitation test.
    const bool tiempo = l.TipoArticulo == "A" && !concepto.empty();
    // Every string starts with an empty one, so without the check on TInvitacion each line at
    // price 0 would count as an invitation.
    const bool invitacion = !tiempo && l.Precio == 0 && !textos.TInvitacion.empty() &&
                            l.Descripcion.starts_with(textos.TInvitacion);
    if (d.Opos()) {
      // The cells are quantity, description, unit price if shown, and amount. The alignment code
      // follows their number: 5 for four cells, 4 for three.
      const std::string cantidad = CifraOpos(d, l.Cantidad);
      TextoTicket texto = TextoTicket::Texto(cantidad + "|");
      texto += tiempo ? TextoTicket::Texto(concepto) : TextoTicket::Acentos(l.Descripcion);
      if (d.precio_unitario) texto += TextoTicket::Texto("|" + CifraOpos(d, l.Punitario));
      // An invitation shows its word in place of 0.00. Here the description keeps that word too,
      // while the raw rendering below cuts it off.
      texto +=
          TextoTicket::Texto("|" + (invitacion ? textos.TInvitacion : FormatoImporte(l.Precio)));
      d.Elemento(1, 1, d.precio_unitario ? 5 : 4, texto);
      continue;
    }
    std::string operador;
    if (textos.TickVerOpera) {
      const std::string nombre = platform::Trim(d.servicios.NombreCamarero(l.Operador));
      // Three capitals between blanks are enough to tell operators apart: "barra" becomes " BAR ".
      // With the setting off the text is empty and the quantity starts the row.
      operador = " " + platform::UCase(platform::Left(nombre, 3)) + " ";
    }
    // Splitting a document can leave quantities such as 0.3333, which are rounded for print; an
    // undivided document shows the quantity exactly as stored.
    const double cantidad = doc.PartesDocumento > 1 ? RedondeaImporte(l.Cantidad) : l.Cantidad;
    // A copy, since the cases below replace or shorten it and the line itself must keep its text.
    std::string descripcion = l.Descripcion;
    std::string importe;
    if (tiempo) {
      descripcion = concepto;
      importe = FormatoImporte(l.Precio);
    } else if (invitacion) {
      // The cut cannot run past the end, because `invitacion` is true only when the description
      // begins with this very text.
      descripcion = l.Descripcion.substr(textos.TInvitacion.size());
      importe = textos.TInvitacion;
    } else {
      importe = d.servicios.TextoImporte(platform::CStr(l.Precio));
    }
    // The quantity is right-aligned in 3 characters, so 2 becomes "  2" and the descriptions line
    // up.
    d.Compuesta(operador + RellenaIzquierda(platform::CStr(cantidad), 3) + " " + descripcion +
                    "##" + FormatoImporte(l.Punitario) + "#" + importe,
                "0#0#2#2", "0#0#0#0", Clase::kAcentos);
  }
}

// 9. Subtotals of the print groups, for a document not split in parts.
void SubtotalesGrupo(ImpresionDocumento& d) {
  // Only a value of exactly 1 passes, so a split document prints no group subtotals.
  if (!Documentos(d).ImprimirGrupo || Doc(d).PartesDocumento != 1) return;
  const std::vector<LineaPedido>& grupos = d.datos.grupos;
  if (d.Opos()) {
    d.Elemento(1, 1, 2, "");
    d.Elemento(1, 1, 2, "");
  } else {
    d.Blanco();
    d.Blanco();
  }
  for (size_t i = 1; i < grupos.size(); ++i) {
    // A group with nothing sold, or with more returned than sold, gets no subtotal.
    if (grupos[i].Cantidad <= 0) continue;
    // Padding first and cutting afterwards makes every name exactly 20 characters: "Bebidas" gets
    // 13 underscores and a longer name is cut, so the amounts start in the same column.
    const std::string nombre = platform::Left(grupos[i].Descripcion + std::string(42, '_'), 20);
    const std::string importe = FormatoImporte(grupos[i].Precio);
    if (d.Opos()) {
      d.Elemento(2, 1, 2, TextoTicket::Acentos(nombre) + TextoTicket::Texto(importe));
    } else {
      d.Compuesta("->" + nombre + importe, "0", "1");
    }
  }
}

}  // namespace

// The order is that of the paper, but parts of it are also needed by the code: Preparacion sets
// what the rest read, BloqueCliente sets the flag that Titulo reads and may clear, and Lineas
// gathers the points for the second half. The closing rule separates the items from the payment
// and totals that ImprimeFinDocumento adds to the same object.
void ImprimeInicioDocumento(ImpresionDocumento& d) {
  Preparacion(d);
  Cabecera(d);
  BloquePedido(d);
  BloqueCliente(d);
  Titulo(d);
  Avisos(d);
  EncabezadoColumnas(d);
  Lineas(d);
  SubtotalesGrupo(d);
  // 10.
  d.Opos() ? d.ReglaOpos() : d.Regla();
}
