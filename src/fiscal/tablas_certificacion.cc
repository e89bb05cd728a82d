/*
 * Creates or completes the certified-invoicing tables, testing for each table or column group
 * before touching it, so that a repeated run leaves existing data alone.
 * ActualizaEsquemaCertificacion goes through them in a fixed order and lets errors reach its
 * caller. FCertificada comes last, because its presence decides the return value and whether the
 * territories are loaded through CreaOrganismos. CreaCampoOperadorOrdenes stands apart and logs
 * its own failure.
 */
#include "fiscal/tablas_certificacion.h"

#include <exception>
#include <string>

#include "core/ajustes_instalacion.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"

namespace {

// Errors are not caught here: a failing statement ends the upkeep at that point.
void Ejecuta(Programa& p, const std::string& sql) { DE(p).Connection1().Execute(sql); }

// The create has no existence test of its own; it relies on being called only when FCertificada
// was missing.
void CreaOrganismos(Programa& p) {
  Ejecuta(p,
          "create table OrganismoCertificacion (id INT NOT NULL IDENTITY PRIMARY KEY, "
          "TipoCertificado varchar(50), Territorio varchar(50), Activo bit, UrlFacturas "
          "varchar(max), UrlAnulaciones varchar(max), UrlVerificacion varchar(max))");
  const std::string alava = AjusteInstalacion(p, "HostTbaiAlava", "https://ticketbai.araba.eus");
  const std::string bizkaia =
      AjusteInstalacion(p, "HostTbaiBizkaia", "https://sarrerak.bizkaia.eus");
  // Bizkaia and Gipuzkoa verify on another host than the one that receives documents, hence a
  // second setting for each.
  const std::string bizkaia_qr = AjusteInstalacion(p, "HostTbaiBizkaiaQr", "https://batuz.eus");
  const std::string gipuzkoa =
      AjusteInstalacion(p, "HostTbaiGipuzkoa", "https://tbai-z.egoitza.gipuzkoa.eus");
  const std::string gipuzkoa_qr =
      AjusteInstalacion(p, "HostTbaiGipuzkoaQr", "https://tbai.egoitza.gipuzkoa.eus");
  // Common stem of Gipuzkoa's two services, which differ only in their last segment.
  const std::string recepcion =
      gipuzkoa + "/WAS/HACI/HTBRecepcionFacturasWEB/rest/recepcionFacturas";
  // The four parameters are the territory and its addresses for invoices, cancellations and
  // verification, in that order. Activo is a literal 0, so no territory starts out active.
  const std::string inserta =
      "insert into OrganismoCertificacion (TipoCertificado, Territorio, Activo, UrlFacturas, "
      "UrlAnulaciones, UrlVerificacion) values ('TBAI', ?, 0, ?, ?, ?)";
  // Alava gets only its verification address; the other two are stored as empty text, not Null.
  DE(p).Connection1().Execute(inserta, {"Alava", "", "", alava + "/TBAI/QRTBAI"});
  // One address serves both invoices and cancellations here.
  DE(p).Connection1().Execute(inserta, {"Bizkaia", bizkaia + "/N3B4000M/aurkezpena",
                                        bizkaia + "/N3B4000M/aurkezpena", bizkaia_qr + "/QRTBAI/"});
  DE(p).Connection1().Execute(
      inserta, {"Gipuzkoa", recepcion + "/alta", recepcion + "/anulacion", gipuzkoa_qr + "/qr/"});
}

}  // namespace

bool ActualizaEsquemaCertificacion(Programa& p) {
  // The QR code reads Firma, Huella and Url from this table and takes a document's rows in order
  // of Id, so the identity column also fixes which row comes first.
  if (!ExisteTabla(p, "FCertificadaDocumento")) {
    Ejecuta(p,
            "CREATE TABLE [dbo].[FCertificadaDocumento] ([Id] int IDENTITY(1, 1) NOT NULL PRIMARY "
            "KEY, [Doc] nvarchar(20) NOT NULL, [DocumentoXml] nvarchar(MAX) NULL, [Firma] "
            "nvarchar(MAX) NULL, [Estado] int NULL, [RespuestaXml] nvarchar(MAX) NULL, [FechaHora] "
            "datetime NULL, [EstadoRespuesta] nvarchar(MAX) NULL, [Tipo] int NULL, [Serie] "
            "nvarchar(MAX) NULL, [Huella] nvarchar(MAX) NULL, [Url] nvarchar(MAX) NULL)");
  }
  // A table that exists is completed column by column, each with its own test, so a table holding
  // only some of them gets just the rest. A column added to this branch must also go into the
  // CREATE below, or new databases would lack it until the next run.
  if (ExisteTabla(p, "FCertificadaConcatena")) {
    if (!ExisteColumna(p, "QuienBloquea", "FCertificadaConcatena")) {
      Ejecuta(p, "Alter table FCertificadaConcatena add QuienBloquea nvarchar(max)");
    }
    // The issue instant each document is declared with.
    if (!ExisteColumna(p, "Expedicion", "FCertificadaConcatena")) {
      Ejecuta(p, "Alter table FCertificadaConcatena add Expedicion nvarchar(19)");
    }
    // The reason the signing program refused a document with.
    if (!ExisteColumna(p, "Rechazo", "FCertificadaConcatena")) {
      Ejecuta(p, "Alter table FCertificadaConcatena add Rechazo nvarchar(max)");
    }
  } else {
    Ejecuta(p,
            "CREATE TABLE [dbo].[FCertificadaConcatena] ([Id] int IDENTITY(1, 1) NOT NULL PRIMARY "
            "KEY, [Caja] nvarchar(2) NULL, [Documento] nvarchar(15) NULL, [Serie] nvarchar(1) "
            "NULL, [Fecha] nvarchar(10) NULL, [SignatureValue] nvarchar(MAX) NULL, [QuienBloquea] "
            "nvarchar(max), [Bloqueado] int NULL, [Expedicion] nvarchar(19) NULL, [Rechazo] "
            "nvarchar(max) "
            "NULL)");
  }
  // The one column huella of VentasSinZeta stands for all six added here, three in each sales
  // table. A further column would need its own test, since databases that already have huella skip
  // this block.
  if (!ExisteColumna(p, "huella", "VentasSinZeta")) {
    // The order matters: each ALTER comes before the UPDATE that names its columns. The UPDATE is
    // needed because the default applies to new rows only and would leave the stored ones Null.
    for (const char* sql : {
             "Alter table ventassinzeta add huella nvarchar(max) defaulT '',Url nvarchar(max) "
             "default ''",
             "update  ventassinzeta set huella='',url=''",
             "Alter table ventas add huella nvarchar(max) default '',Url nvarchar(max) default ''",
             "update  ventas set huella='',url=''",
             "Alter table ventassinzeta add DocPrevio nvarchar(20) defaulT ''",
             "update  ventassinzeta set DocPrevio=''",
             "Alter table ventas add DocPrevio nvarchar(20) defaulT ''",
             "update  ventas set DocPrevio=''",
         }) {
      Ejecuta(p, sql);
    }
  }
  // With the table present, the territories are not loaded again and their stored addresses stay
  // as they are.
  if (ExisteTabla(p, "FCertificada")) return true;
  Ejecuta(p,
          "create table FCertificada (id INT NOT NULL IDENTITY PRIMARY KEY, Activo bit, "
          "TipoCertificado varchar(50), Territorio varchar(50), FechaAlta date, DimensionesQr "
          "varchar(100), UrlFacturas varchar(max), UrlAnulaciones varchar(max), SerieDefecto "
          "varchar(2), UrlVerificacion varchar(max), NombreComercial varchar(max), Cif "
          "varchar(max))");
  CreaOrganismos(p);
  // FCertificada has just been created without rows, so there is no activation for the caller to
  // read.
  return false;
}

// Errors stop here, so the caller carries on without the column. The default fills new rows only;
// those already stored keep Null.
void CreaCampoOperadorOrdenes(Programa& p) {
  try {
    if (!ExisteColumna(p, "operador", "OrdenesImpresion")) {
      Ejecuta(p, "ALTER TABLE OrdenesImpresion add  operador nvarchar(10) default ''");
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "Error creando el campo operador en OrdenesImpresion. " + DescripcionError(e));
  }
}
