/*
 * Builds the unsigned TicketBAI document of a stored sale and leaves it in the signing program's
 * input folder. GeneraXmlTicketBai drives it: it stops early for sales that need no file, has
 * LeeDocumentoTicketBai gather the data, publishes the text made by EscribeXmlTicketBai and then
 * prunes the chain table. The issuer and territory stay cached in EstadoTicketBai between
 * documents, while LineasImpresion, TiposIvaEnMemoria and TotalesMesa are shared memory
 * overwritten by every document read. The lines must be loaded before the VAT breakdown, which
 * works on that copy and corrects the details already built. Signatures are looked up in two
 * tables: the chain rows, which are pruned, and the signer's own answers.
 */
#include "fiscal/documento_ticketbai.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "core/dinero.h"
#include "core/encriptado.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/ticketbai_utiles.h"
#include "masterdata/tipos_iva.h"
#include "platform/durable_file.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/claves_documento.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"

AjustesSoftwareTicketBai AjustesSoftwareTicketBaiDe(Programa& p) {
  AjustesSoftwareTicketBai a;
  a.LicenciaPruebasBizkaia = AjusteInstalacion(p, "LicenciaTbaiPruebasBizkaia", "TBAIBIPRUEBAS");
  a.LicenciaPruebasAraba = AjusteInstalacion(p, "LicenciaTbaiPruebasAraba", "TBAIARPRUEBAS");
  a.LicenciaPruebasGipuzkoa = AjusteInstalacion(p, "LicenciaTbaiPruebasGipuzkoa", "TBAIGIPRE");
  a.LicenciaBizkaia = AjusteInstalacion(p, "LicenciaTbaiBizkaia", "TBAIBI");
  a.LicenciaGipuzkoa = AjusteInstalacion(p, "LicenciaTbaiGipuzkoa", "TBAIGI");
  a.NifDesarrollador = AjusteInstalacion(p, "NifDesarrolladorTbai", "A00000000");
  a.NombreSoftware = AjusteInstalacion(p, "NombreSoftwareTbai", "ZOV TPV");
  return a;
}

// An empty territory, which is what LeeTerritorioTicketBai leaves when there is no settings row,
// matches no name and so takes Gipuzkoa's code in both modes.
std::string LicenciaTicketBai(const AjustesSoftwareTicketBai& ajustes, bool pruebas,
                              const std::string& territorio) {
  const std::string t = platform::UCase(territorio);
  if (pruebas) {
    if (t == "BIZKAIA") return ajustes.LicenciaPruebasBizkaia;
    if (t == "ALAVA") return ajustes.LicenciaPruebasAraba;
    return ajustes.LicenciaPruebasGipuzkoa;
  }
  return t == "BIZKAIA" ? ajustes.LicenciaBizkaia : ajustes.LicenciaGipuzkoa;
}

void LeeTerritorioTicketBai(Programa& p) {
  // The result is cached, and GeneraXmlTicketBai calls this again only while the cached territory
  // is empty, so a territory changed in the table during the run is not picked up once one has
  // been read.
  platform::Recordset rs = DE(p).Connection1().Execute("SELECT * FROM FCertificada");
  p.Parte<EstadoTicketBai>().TerritorioTicketBai =
      rs.RecordCount() == 0 ? "" : rs["Territorio"].AsText();
}

namespace {

// For columns that may be Null. Columns read with AsText directly are the ones where a Null must
// raise and stop the document.
std::string TicketBaiTexto(const platform::Variant& v) { return v.IsNull() ? "" : v.AsText(); }

// Reads the current row without moving the recordset, so the caller checks first that there is
// one.
FilaConcatena FilaConcatenaTicketBaiDe(const platform::Recordset& rs) {
  FilaConcatena f;
  f.Id = rs["Id"].AsInt();
  f.Documento = TicketBaiTexto(rs["Documento"]);
  f.Serie = TicketBaiTexto(rs["Serie"]);
  f.Fecha = TicketBaiTexto(rs["Fecha"]);
  f.SignatureValue = TicketBaiTexto(rs["SignatureValue"]);
  f.Expedicion = TicketBaiTexto(rs["Expedicion"]);
  return f;
}

// The document's own chain row, the newest when it has several.
std::optional<FilaConcatena> FilaPropiaTicketBai(Programa& p, const std::string& id) {
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT * FROM FCertificadaConcatena WHERE Documento = ? ORDER BY Id DESC", {id});
  if (rs.Eof()) return std::nullopt;
  return FilaConcatenaTicketBaiDe(rs);
}

// The issue date of the previous document: its sale header's, in the open
// day or, once a Z has moved it, among the closed days; the chain row's
// own date only when neither holds it any more.
std::string FechaAnteriorTicketBai(Programa& p, const FilaConcatena& fila) {
  std::string fecha;
  std::string hora;
  // The issue instant wins over the sale's date because it is what the document was declared with.
  // LeeExpedicion fills both texts; the time is not used here.
  if (LeeExpedicion(fila.Expedicion, fecha, hora)) return fecha;
  // A table name cannot be bound as a parameter, so it is joined from this fixed list and the
  // document key alone is bound.
  for (const char* tabla : {"VentasSinZeta", "Ventas"}) {
    platform::Recordset rs = DE(p).Connection1().Execute(
        std::string("SELECT Fecha FROM ") + tabla + " WHERE Documento = ?", {fila.Documento});
    if (rs.RecordCount() > 0 && !rs["Fecha"].IsNull()) return FechaTicketBai(rs["Fecha"]);
  }
  // The row's date is text here, so FechaTicketBai parses it, and text it cannot read as a date
  // raises kTypeMismatch.
  return FechaTicketBai(fila.Fecha);
}

}  // namespace

std::string SerieDeclaradaTicketBai(const PartesDocumento& partes) {
  if (!partes.valido) platform::Raise(platform::kTypeMismatch);
  return partes.tipo + partes.serie;
}

namespace {

AnteriorTicketBai AnteriorTicketBaiDe(Programa& p, const FilaConcatena& fila) {
  AnteriorTicketBai a;
  // Kept so that GeneraXmlTicketBai can delete the signed rows below this one once the new file is
  // published.
  a.IdFila = fila.Id;
  // Named as it declared itself, whatever the chain row's series.
  const PartesDocumento partes = PartesClaveDocumento(fila.Documento);
  a.Serie = SerieDeclaradaTicketBai(partes);
  // Going through a number drops the key's zero padding: "000045" is declared as "45".
  a.Numero = std::to_string(static_cast<int64_t>(platform::Val(partes.numero)));
  a.Fecha = FechaAnteriorTicketBai(p, fila);
  a.Firma = fila.SignatureValue;
  return a;
}

void LeeEmisorTicketBai(Programa& p) {
  auto& estado = p.Parte<EstadoTicketBai>();
  // Both values must be filled to skip the read. If decrypting the name fails after the CIF was
  // stored, the name is still empty and the next document reads the two again.
  if (!estado.NombreComercialEmisor.empty() && !estado.CifEmisor.empty()) return;
  platform::Recordset rs = DE(p).Connection1().Execute("SELECT * FROM FCertificada");
  const std::string clave = ClaveCertificacion(p);
  // FCertificada holds these columns encrypted. They are decrypted once and stay in plain form in
  // memory for the run.
  estado.CifEmisor = DesencriptaTexto(rs["Cif"].AsText(), clave);
  estado.NombreComercialEmisor = DesencriptaTexto(rs["NombreComercial"].AsText(), clave);
}

std::optional<DestinatarioTicketBai> LeeDestinatarioTicketBai(Programa& p,
                                                              const platform::Variant& cliente) {
  const std::string codigo = platform::Trim(TicketBaiTexto(cliente));
  // IsNumeric goes first so that CDbl is given nothing but numbers: "0" and "0.00" mean no
  // customer, while a code such as "A12" goes on to the lookup.
  if (codigo.empty() || (platform::IsNumeric(codigo) && platform::CDbl(codigo) == 0)) {
    return std::nullopt;
  }
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT * FROM Clientes WHERE CodInterno = ?", {codigo});
  DestinatarioTicketBai d;
  // A customer with an empty Dni is still returned as a recipient; it is EscribeSujetosTicketBai
  // that leaves such a one out of the XML.
  d.Dni = TicketBaiTexto(rs["Dni"]);
  d.Nombre = TicketBaiTexto(rs["Nombre"]);
  d.CodigoPostal = TicketBaiTexto(rs["CodigoPostal"]);
  d.Direccion = TicketBaiTexto(rs["Direccion"]);
  return d;
}

}  // namespace

std::optional<FilaConcatena> DocumentoAnteriorSerie(Programa& p, const std::string& id) {
  platform::Connection& c = DE(p).Connection1();
  // The chain runs per till series, so tickets and invoices of one till share it. This is the
  // series stored in the chain rows, not the declared one, which adds the type letter.
  const std::string serie = SerieDeCaja(PartesClaveDocumento(id).serie);
  platform::Recordset propia =
      c.Execute("SELECT MAX(Id) AS Id FROM FCertificadaConcatena WHERE Documento = ?", {id});
  // MAX gives one row even when nothing matches, with a Null in it, so the test is for Null and
  // not for the end of the recordset.
  if (propia["Id"].IsNull()) {
    // A blank or unreadable signature is none: the next document could
    // not carry it.
    platform::Recordset rs = c.Execute(
        "SELECT * FROM FCertificadaConcatena WHERE Serie = ? AND Documento <> ? "
        "AND SignatureValue <> '' ORDER BY Id DESC",
        {serie, id});
    // The query can discard empty signatures, but telling a readable one takes FirmaLegible, so
    // the rows are walked from newest to oldest until one passes.
    for (; !rs.Eof(); rs.MoveNext()) {
      FilaConcatena fila = FilaConcatenaTicketBaiDe(rs);
      if (FirmaLegible(fila.SignatureValue)) return fila;
    }
    return std::nullopt;
  }
  // A document the signer refused is no link: the authority never took it.
  platform::Recordset rs = c.Execute(
      "SELECT * FROM FCertificadaConcatena WHERE Serie = ? AND Id < ? AND (Rechazo IS NULL OR "
      "Rechazo = '') ORDER BY Id DESC",
      {serie, propia["Id"].AsInt()});
  // No earlier row that counts: the document is the first of its series and is written without a
  // link.
  if (rs.RecordCount() == 0) return std::nullopt;
  FilaConcatena fila = FilaConcatenaTicketBaiDe(rs);
  // Only the nearest row is tested, with no step back to an older one. With own Id 12, row 11
  // refused, row 10 unsigned and row 9 signed, the query skips 11 and row 10 raises; linking to 9
  // would leave two documents chained to the same predecessor.
  if (!FirmaLegible(fila.SignatureValue)) {
    throw platform::Error(platform::kApplicationDefined,
                          "Documento anterior " + fila.Documento + " sin firmar");
  }
  return fila;
}

namespace {

// What the signer's rows of document `id` hold: a real signature, or only
// empty or unreadable ones.
struct FirmasDeclaradas {
  // Both flags can be set when the signer answered more than once; a real signature then prevails
  // in DocumentoDeclarado and in FirmaIlegibleDeclarada. With no row at all both stay false.
  bool firmada = false;
  bool ilegible = false;
};

FirmasDeclaradas FirmasDeclaradasDe(Programa& p, const std::string& id) {
  FirmasDeclaradas f;
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT Firma FROM FCertificadaDocumento WHERE Doc = ?", {id});
  for (; !rs.Eof(); rs.MoveNext()) {
    // Null is tested before AsText, which would raise on it.
    if (rs["Firma"].IsNull() || FirmaLegible(rs["Firma"].AsText())) {
      f.firmada = true;
    } else {
      f.ilegible = true;
    }
  }
  return f;
}

// The value of the first element `etiqueta` of a document's text.
std::string ElementoTicketBai(const std::string& xml, const std::string& etiqueta) {
  // Matches a plain opening tag, without prefix or attributes, and returns the content as it
  // stands, entities included. In "<Fecha>05-03-2024</Fecha>" the opening tag is 7 characters long
  // and the closing one starts at 17, so 10 characters are taken from position 7.
  const std::string abre = "<" + etiqueta + ">";
  const size_t desde = xml.find(abre);
  if (desde == std::string::npos) return "";
  const size_t hasta = xml.find("</" + etiqueta + ">", desde);
  if (hasta == std::string::npos) return "";
  return xml.substr(desde + abre.size(), hasta - desde - abre.size());
}

}  // namespace

bool DocumentoDeclarado(Programa& p, const std::string& id) {
  return FirmasDeclaradasDe(p, id).firmada;
}

bool FirmaIlegibleDeclarada(Programa& p, const std::string& id) {
  const FirmasDeclaradas f = FirmasDeclaradasDe(p, id);
  return f.ilegible && !f.firmada;
}

std::string FechaDeclaradaTicketBai(Programa& p, const std::string& id) {
  platform::Connection& c = DE(p).Connection1();
  platform::Recordset rs = c.Execute(
      "SELECT DocumentoXml, Firma FROM FCertificadaDocumento WHERE Doc = ? ORDER BY Id DESC", {id});
  for (; !rs.Eof(); rs.MoveNext()) {
    // The same test as in FirmasDeclaradasDe: an answer without a usable signature declared
    // nothing, so its date must not be quoted.
    if (!rs["Firma"].IsNull() && !FirmaLegible(rs["Firma"].AsText())) continue;
    // A rectifying invoice holds this element twice, its own date and then that of the document it
    // corrects. Taking the first is right because the writer puts the document's own header before
    // the reference.
    const std::string fecha =
        ElementoTicketBai(TicketBaiTexto(rs["DocumentoXml"]), "FechaExpedicionFactura");
    if (!fecha.empty()) return fecha;
  }
  if (const std::optional<FilaConcatena> fila = FilaPropiaTicketBai(p, id)) {
    return FechaAnteriorTicketBai(p, *fila);
  }
  // Reached only by a document without a chain row, since FechaAnteriorTicketBai already looks in
  // these two tables for one that has it.
  for (const char* tabla : {"VentasSinZeta", "Ventas"}) {
    platform::Recordset venta =
        c.Execute(std::string("SELECT Fecha FROM ") + tabla + " WHERE Documento = ?", {id});
    if (!venta.Eof() && !venta["Fecha"].IsNull()) return FechaTicketBai(venta["Fecha"]);
  }
  return "";
}

void BorraFirmadosAnteriores(Programa& p, const std::string& serie, const std::string& id,
                             int64_t id_anterior) {
  // The comparison is strict, so the previous document's row survives: with signed rows 5, 6 and 7
  // and id_anterior 7, rows 5 and 6 go. A Null signature does not satisfy <> '' in SQL, so a row
  // waiting for its signature stays too.
  DE(p).Connection1().Execute(
      "DELETE FROM FCertificadaConcatena WHERE Serie = ? AND Documento <> ? "
      "AND SignatureValue <> '' AND Id < ?",
      {serie, id, id_anterior});
}

namespace {

// The lines of the document and their print copy.
void LeeLineasTicketBai(Programa& p, const std::string& id, bool incluido, DocumentoTicketBai& d) {
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT * FROM LineasVentasSinZeta WHERE Documento = ?", {id});
  std::vector<LineaPedido>& copia = p.Parte<DocumentoImpresion>().LineasImpresion;
  // Clears the last document's lines and leaves a blank entry at index 0, so lines count from 1
  // and copy line l belongs to d.Detalles[l - 1]. DesglosaTicketBai depends on that offset, and on
  // d.Detalles being empty on entry.
  copia.assign(1, LineaPedido{});
  for (; !rs.Eof(); rs.MoveNext()) {
    LineaPedido l;
    l.Cantidad = rs["Cantidad"].AsDouble();
    l.Punitario = rs["PUnitario"].AsDouble();
    l.Precio = rs["Numerico"].AsDouble();
    l.IvaArticulo = rs["IvaArticulo"].AsDouble();
    copia.push_back(l);
    DetalleTicketBai detalle;
    detalle.Descripcion = rs["DESCRIPCION"].AsText();
    detalle.Cantidad = l.Cantidad;
    detalle.ImporteUnitario = ImporteSinIva(l.Punitario, incluido, l.IvaArticulo);
    // The line's amount with VAT in cents, by the rule on its own amount.
    const Centimos importe = ACentimos(l.Precio);
    // A line of 10.00 at 21 % gives 1000 + 210 cents, 12.10, when prices exclude VAT, and stays
    // 10.00 when they include it.
    detalle.ImporteTotal =
        AEuros(incluido ? importe : importe + CuotaDeBase(importe, l.IvaArticulo));
    d.Detalles.push_back(detalle);
  }
}

// The breakdown of the document's rates, in the order the rates query
// gives them, one detail per rate from the row its lines went to, and each
// rate's last line made to close its total.
void DesglosaTicketBai(Programa& p, const std::string& id, bool incluido, double cuota,
                       DocumentoTicketBai& d) {
  std::vector<TotalesIva>& tipos = p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
  const std::vector<LineaPedido>& copia = p.Parte<DocumentoImpresion>().LineasImpresion;
  // Must come before the loop below, which takes Base, Cuota and Total from the rows this call
  // works out.
  AnotaTiposSinRegistro(p, DesgloseIvaTicketBai(tipos, p.Parte<TotalesMesaMemoria>().TotalesMesa,
                                                copia, incluido, cuota));
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT DISTINCT IvaArticulo FROM LineasVentasSinZeta WHERE Documento = ?", {id});
  for (; !rs.Eof(); rs.MoveNext()) {
    const double tipo = rs["IvaArticulo"].AsDouble();
    // Index 0 is skipped, as the rate rows count from 1 like the copied lines.
    for (size_t i = 1; i < tipos.size(); ++i) {
      if (tipos[i].CodigoIva != tipo) continue;
      d.DesgloseIva.push_back({tipos[i].Base, tipo, tipos[i].Cuota});
      Centimos suma = 0;
      DetalleTicketBai* ultima = nullptr;
      for (size_t l = 1; l < copia.size(); ++l) {
        if (copia[l].IvaArticulo != tipo) continue;
        suma += ACentimos(d.Detalles[l - 1].ImporteTotal);
        ultima = &d.Detalles[l - 1];
      }
      // The sum includes the last line itself, so adding the rate's total and taking away the sum
      // leaves that line with the remainder. Two lines of 0.15 sum 30 cents; if the rate's total
      // is 29, the last becomes 15 + 29 - 30 = 14 cents.
      if (ultima) {
        ultima->ImporteTotal =
            AEuros(ACentimos(ultima->ImporteTotal) + ACentimos(tipos[i].Total) - suma);
      }
      // Only the first row of a rate holds its lines.
      break;
    }
  }
}

}  // namespace

DocumentoTicketBai LeeDocumentoTicketBai(Programa& p, const std::string& id) {
  LeeEmisorTicketBai(p);
  const auto& estado = p.Parte<EstadoTicketBai>();
  const auto& fc = p.Parte<EstadoFacturacionCertificada>();
  DocumentoTicketBai d;
  d.NifEmisor = estado.CifEmisor;
  d.NombreEmisor = estado.NombreComercialEmisor;
  // Leaving out type 'A' means a delivery note finds no header here and the reads below raise
  // instead of declaring it.
  platform::Recordset cabecera = DE(p).Connection1().Execute(
      "SELECT * FROM VentasSinZeta WHERE Documento = ? AND Tipo <> 'A'", {id});
  // The header records VAT 0 for prices with VAT; without, the VAT it
  // recorded, which the breakdown is adjusted to.
  const bool incluido = cabecera["IVA"].AsDouble() == 0;
  d.Destinatario = LeeDestinatarioTicketBai(p, cabecera["Cliente"]);
  d.Serie = SerieDeclaradaTicketBai(PartesClaveDocumento(id));
  d.Numero = cabecera["Numero"].AsText();
  const std::optional<FilaConcatena> propia = FilaPropiaTicketBai(p, id);
  // Date and time come from the same source: either both from the chain row's instant or both from
  // the header, so a day is not paired with the hour of another moment.
  if (!propia || !LeeExpedicion(propia->Expedicion, d.Fecha, d.Hora)) {
    d.Fecha = FechaTicketBai(cabecera["Fecha"]);
    d.Hora = HoraTicketBai(cabecera["Hora"]);
  }
  d.Simplificada = cabecera["Tipo"].AsText() == "T";
  const std::string anula = platform::Trim(TicketBaiTexto(cabecera["DocumentoAnula"]));
  // Blank and "0" both mean that the sale corrects nothing; anything else is taken as the key of
  // the corrected document.
  if (!anula.empty() && anula != "0") {
    const PartesDocumento partes = PartesClaveDocumento(anula);
    RectificadaTicketBai r;
    r.Codigo = partes.tipo == "T" ? "R5" : "R1";
    r.Tipo = "I";
    r.Serie = SerieDeclaradaTicketBai(partes);
    r.Numero = std::to_string(static_cast<int64_t>(platform::Val(partes.numero)));
    // The date that document was declared with, which can differ from its sale's date, so that the
    // reference names it as the authority knows it.
    r.Fecha = FechaDeclaradaTicketBai(p, anula);
    d.Rectificada = r;
  }
  d.Descripcion = cabecera["Documento"].AsText();
  d.ImporteTotalFactura = cabecera["Importe"].AsDouble();
  // Fills d.Detalles and LineasImpresion, both of which the next call needs.
  LeeLineasTicketBai(p, id, incluido, d);
  DesglosaTicketBai(p, id, incluido, cabecera["IVA"].AsDouble(), d);
  // Raises when the predecessor is still unsigned. That happens before a file exists, so the sale
  // can be tried again later.
  if (std::optional<FilaConcatena> anterior = DocumentoAnteriorSerie(p, id)) {
    d.Anterior = AnteriorTicketBaiDe(p, *anterior);
  }
  const AjustesSoftwareTicketBai software = AjustesSoftwareTicketBaiDe(p);
  // TerritorioTicketBai must have been loaded beforehand, as GeneraXmlTicketBai does; nothing in
  // this function reads it.
  d.Software.Licencia =
      LicenciaTicketBai(software, fc.ModoPruebasTicketBai, estado.TerritorioTicketBai);
  d.Software.NifDesarrollador = software.NifDesarrollador;
  d.Software.Nombre = software.NombreSoftware;
  return d;
}

void GeneraXmlTicketBai(Programa& p, const std::string& id) {
  const auto& fc = p.Parte<EstadoFacturacionCertificada>();
  if (!fc.FacturacionCertificada) return;
  if (p.Parte<EstadoTicketBai>().TerritorioTicketBai.empty()) LeeTerritorioTicketBai(p);
  if (platform::Left(id, 1) == "A") return;
  const std::string ruta = fc.CarpetaEntradaFirmador + "\\" + id + ".xml";
  const std::string fichero = p.Rutas().ToHost(ruta);
  std::error_code error;
  // With an error code this call does not throw, and a failed check counts as no file. The
  // decision that matters is then taken by PublishAs.
  if (std::filesystem::exists(fichero, error)) {
    EscribeLog(p, "Xml ya generado " + id);
    return;
  }
  // Read after the input folder: the signer records its row before it
  // takes the file away, so a document it signed meanwhile is seen here.
  if (DocumentoDeclarado(p, id)) {
    EscribeLog(p, "Documento ya firmado " + id);
    return;
  }
  const DocumentoTicketBai d = LeeDocumentoTicketBai(p, id);
  // The text is complete before the pending file is made, so an error while writing it leaves
  // nothing on disk. The pending file is given the same folder as its final name.
  platform::PendingFile pendiente(std::filesystem::path(fichero).parent_path().string(),
                                  EscribeXmlTicketBai(d));
  // Covers a file that appeared after the check above. Returning here also skips the pruning,
  // which belongs to whoever published it.
  if (!pendiente.PublishAs(fichero)) {
    EscribeLog(p, "Xml ya generado " + id);
    return;
  }
  // Pruned only after publishing, since the previous row's signature is needed again if the
  // document has to be rebuilt. It uses the till's series, as DocumentoAnteriorSerie does.
  if (d.Anterior) {
    BorraFirmadosAnteriores(p, SerieDeCaja(PartesClaveDocumento(id).serie), id, d.Anterior->IdFila);
  }
}
