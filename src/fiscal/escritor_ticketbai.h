#ifndef ZOV_FISCAL_ESCRITOR_TICKETBAI_H_
#define ZOV_FISCAL_ESCRITOR_TICKETBAI_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/variant.h"

// The TicketBAI invoice document (version 1.2, namespace
// "urn:ticketbai:emision") as the signing program takes it: what goes into
// it, and the writer that gives its exact bytes. Texts are UTF-8 as the
// program holds them; the writer escapes the free texts itself.

struct DestinatarioTicketBai {
  // The tax id as the customer's record holds it, declared in its plain
  // form (IdFiscalDeclarado): a Spanish NIF or NIE as NIF, an EU VAT
  // number as IDOtro of type "02"; one it does not admit (refused before
  // its sale is recorded) as NIF, as typed.
  std::string Dni;
  std::string Nombre;
  std::string CodigoPostal;
  std::string Direccion;
};

struct DetalleTicketBai {
  std::string Descripcion;
  double Cantidad = 0;
  // Without VAT, with its sign.
  double ImporteUnitario = 0;
  // With VAT.
  double ImporteTotal = 0;
};

struct DetalleIvaTicketBai {
  double BaseImponible = 0;
  double TipoImpositivo = 0;
  double CuotaImpuesto = 0;
};

// The signed document of the series this one is chained to.
struct AnteriorTicketBai {
  // Its row in the chain table; not written.
  int64_t IdFila = 0;
  // Its own declared series (its type letter and series).
  std::string Serie;
  // Digits without leading zeros.
  std::string Numero;
  // "DD-MM-YYYY".
  std::string Fecha;
  // Its whole signature value; the document carries its first 100
  // characters.
  std::string Firma;
};

// The document a rectifying invoice corrects, as it was declared.
struct RectificadaTicketBai {
  // "R5" when it is a simplified invoice, "R1" when a full one.
  std::string Codigo;
  // "I" by difference (the rectifying invoice carries what changes), "S"
  // by substitution.
  std::string Tipo;
  std::string Serie;
  std::string Numero;
  // "DD-MM-YYYY".
  std::string Fecha;
};

// The software registration data with the tax authorities.
struct SoftwareTicketBai {
  std::string Licencia;
  std::string NifDesarrollador;
  std::string Nombre;
};

struct DocumentoTicketBai {
  std::string NifEmisor;
  std::string NombreEmisor;
  std::optional<DestinatarioTicketBai> Destinatario;
  // The declared series: the type letter and the till's series ("TA",
  // "FA"), so no two documents of the issuer share series and number.
  std::string Serie;
  std::string Numero;
  // "DD-MM-YYYY" and "HH:MM:SS".
  std::string Fecha;
  std::string Hora;
  // A ticket (simplified invoice), not an invoice.
  bool Simplificada = true;
  // The document it corrects, when it is a rectifying invoice.
  std::optional<RectificadaTicketBai> Rectificada;
  std::string Descripcion;
  std::vector<DetalleTicketBai> Detalles;
  double ImporteTotalFactura = 0;
  std::vector<DetalleIvaTicketBai> DesgloseIva;
  std::optional<AnteriorTicketBai> Anterior;
  SoftwareTicketBai Software;
};

// The software version the document declares.
inline constexpr char kVersionSoftwareTicketBai[] = "22.08.04";

// The document's bytes: the UTF-8 byte-order mark, the declaration
// "<?xml version='1.0' encoding='UTF-8' standalone='no'?>" and the root
// T:TicketBai with its elements, all on one line with nothing between
// tags, attributes in single quotes, no prefix but the root's, every
// element with start and end tag. Amounts have two decimals and the unit
// price eight, with a decimal point; free texts go through EscapaTextoXml.
// Non-finite numbers raise Error(kOverflow).
std::string EscribeXmlTicketBai(const DocumentoTicketBai& documento);

// A sale's date as the document writes it, "DD-MM-YYYY": a date value, or
// a text in the forms the program stores (ISO, or day first with "/" or
// "-"; a two-digit year below 50 is 20yy, from 50 on 19yy, whatever the
// day). Null raises kInvalidUseOfNull, anything else unreadable
// kTypeMismatch.
std::string FechaTicketBai(const platform::Variant& valor);

// A sale's time as the document writes it, "HH:MM:SS", from a date value or
// a text "H:MM" or "H:MM:SS" (seconds 00 when missing). Raises as
// FechaTicketBai.
std::string HoraTicketBai(const platform::Variant& valor);

// The instant of a sale's date and time columns: the day of `fecha` at
// the time of day of `hora`, each read as the two above read them. Raises
// as they raise.
platform::DateTime InstanteTicketBai(const platform::Variant& fecha, const platform::Variant& hora);

#endif  // ZOV_FISCAL_ESCRITOR_TICKETBAI_H_
