/*
 * Reads the layout sets from the database into the program's FormatosDocumento. Each public loader
 * runs one of two paths under ConMensaje: the full one creates missing dimensions and then reads
 * three sections, the reduced one stops when there are no dimensions. Both paths share the same
 * stored commands and their recordsets, which are closed before each new query.
 * CargaFormatoFactura starts the chain and, if its own set loads, runs the Z, e-mail and ticket
 * loaders; the menu is loaded by a separate call. The layout numbers in VariablesInicio must be
 * set beforehand.
 */
#include "documentos/diseno_formatos.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "data/consultas.h"
#include "data/entorno_datos.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/variant.h"

namespace {

// The name also selects the recordset the rows are read from, through Rs(Nombre), so the query and
// its reader must use the same command.
const ComandoAlmacenado kDevuelveDimensionesFactura{
    "DevuelveDimensionesFactura",
    "SELECT AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, CargaCentral, Descripcion FROM "
    "DimensionFactura WHERE (NFactura = ?)",
    1};
// The zero row names CargaCentral, so the set loads whatever default the
// column has.
const ComandoAlmacenado kAgregaDimensionesFactura{
    "AgregaDimensionesFactura",
    "INSERT INTO DimensionFactura (AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, CargaCentral, "
    "NFactura) VALUES (?, ?, ?, ?, ?, ?)",
    1};

// The three section tables share their columns, so one query text serves them all. A query
// parameter cannot stand for a table name, hence the concatenation; the names come only from the
// constants below. The ORDER BY decides each element's index, and with it the order in which
// elements are drawn.
ComandoAlmacenado ComandoSeccion(const std::string& nombre, const std::string& tabla) {
  return {nombre,
          "SELECT Alto, Columna, EsNumero, Fila, Fuente, Negrita, Tamaño, Texto, TipoDato, Color, "
          "FormatoDecimal FROM " +
              tabla + " WHERE (NFactura = ?) ORDER BY Fila, Columna",
          1};
}
const ComandoAlmacenado kDevuelveCabeceraFactura =
    ComandoSeccion("DevuelveCabeceraFactura", "FacturaCabecera");
const ComandoAlmacenado kDevuelveCuerpoFactura =
    ComandoSeccion("DevuelveCuerpoFactura", "FacturaCuerpo");
const ComandoAlmacenado kDevuelvePieFactura = ComandoSeccion("DevuelvePieFactura", "FacturaPie");

// A column that has a value, read by conv; a Null raises the old runtime's
// invalid use of Null.
const platform::Variant& NoNulo(const platform::Variant& v) {
  if (v.IsNull()) platform::Raise(platform::kInvalidUseOfNull);
  return v;
}

// One section into its array, from element 1 in the command's order. The
// row counter is the old 16-bit one, stepped once past the last row.
void CargaSeccion(Programa& p, const ComandoAlmacenado& comando, const std::string& numero,
                  CamposFormato& campos) {
  DataEnvironment1& de = DE(p);
  platform::Recordset& rs = de.Rs(comando.Nombre);
  // A Null that raises inside the loop skips the close at the end, so the recordset may still be
  // open from an earlier load.
  CierraSiAbierto(rs);
  de.Ejecuta(comando, {numero});
  const int64_t filas = rs.RecordCount();
  // The array gets its full size before any row is read. If row 5 of 12 fails, elements 1 to 4 are
  // complete, 6 to 12 keep their defaults, and the section already counts as loaded.
  campos.Dimensiona(static_cast<int>(filas));
  for (int i = 1; i <= filas; ++i) {
    CampoFormato& c = campos.Elemento(i);
    const platform::Variant alto = rs["Alto"];
    c.Alto = alto.IsNull() ? 0 : alto.AsDouble();
    c.Columna = NoNulo(rs["Columna"]).AsDouble();
    c.Fuente = NoNulo(rs["Fuente"]).AsText();
    c.Tamano = NoNulo(rs["Tamaño"]).AsDouble();
    const platform::Variant color = rs["Color"];
    c.Color = color.IsNull() ? "0" : color.AsText();
    const platform::Variant texto = rs["Texto"];
    c.Texto = texto.IsNull() ? "" : texto.AsText();
    c.TipoDato = NoNulo(rs["TipoDato"]).AsText();
    c.Fila = NoNulo(rs["Fila"]).AsDouble();
    for (auto [columna, campo] :
         {std::pair{"EsNumero", &c.EsNumero}, std::pair{"Negrita", &c.Negrita},
          std::pair{"FormatoDecimal", &c.FormatoDecimal}}) {
      const platform::Variant v = rs[columna];
      // A Null leaves the flag false, which holds because Dimensiona has just made every element
      // anew.
      if (!v.IsNull()) *campo = v.AsBool();
    }
    rs.MoveNext();
    // The counter overflows on its step past row 32767.
    if (i == INT16_MAX) platform::Raise(platform::kOverflow);
  }
  CierraSiAbierto(rs);
}

// The order matters on failure: an error in one section leaves the ones after it as they were.
void CargaSecciones(Programa& p, const std::string& numero, ConjuntoFormato& conjunto) {
  CargaSeccion(p, kDevuelveCabeceraFactura, numero, conjunto.CamposCabecera);
  CargaSeccion(p, kDevuelveCuerpoFactura, numero, conjunto.CamposCuerpo);
  CargaSeccion(p, kDevuelvePieFactura, numero, conjunto.CamposPie);
}

// Returns the environment's recordset open, for the caller to read and then close. A second call
// closes and reruns that same recordset, so values must be copied out first.
platform::Recordset& DevuelveDimensiones(Programa& p, const std::string& numero) {
  DataEnvironment1& de = DE(p);
  platform::Recordset& rs = de.Rs(kDevuelveDimensionesFactura.Nombre);
  // Needed because the reduced path returns without closing when it finds no row, and because a
  // failed read also leaves the recordset open.
  CierraSiAbierto(rs);
  de.Ejecuta(kDevuelveDimensionesFactura, {numero});
  return rs;
}

// The invoice, e-mail and ticket sets: a layout number without dimensions
// gets its row of zeros.
void CargaConjuntoCompleto(Programa& p, int numero_formato, ConjuntoFormato& conjunto) {
  const std::string numero = std::to_string(numero_formato);
  // A pointer, so that it can be set again after the insert below.
  platform::Recordset* rs = &DevuelveDimensiones(p, numero);
  if (rs->RecordCount() == 0) {
    // The values follow the column order of the INSERT, with the layout number last. For layout 7
    // without a row this stores five zeros and 7, and the second query then finds that row.
    DE(p).Ejecuta(kAgregaDimensionesFactura, {"0", "0", "0", "0", "0", numero});
    rs = &DevuelveDimensiones(p, numero);
  }
  DimensionesFormato& d = conjunto.Dimensiones;
  // Each height is stored as it is read, so a Null PieAlto fails the set with the two heights
  // before it already in place.
  d.CabeceraAlto = NoNulo((*rs)["CabeceraAlto"]).AsDouble();
  d.CuerpoAlto = NoNulo((*rs)["CuerpoAlto"]).AsDouble();
  d.PieAlto = NoNulo((*rs)["PieAlto"]).AsDouble();
  d.AnchoPapel = NoNulo((*rs)["AnchoPapel"]).AsDouble();
  const platform::Variant carga = (*rs)["CargaCentral"];
  d.CargaCentral = !carga.IsNull() && carga.AsBool();
  CierraSiAbierto(*rs);
  CargaSecciones(p, numero, conjunto);
}

// The Z and menu sets: without dimensions, heights of 0 and nothing more.
void CargaConjuntoReducido(Programa& p, int numero_formato, ConjuntoFormato& conjunto) {
  const std::string numero = std::to_string(numero_formato);
  platform::Recordset& rs = DevuelveDimensiones(p, numero);
  DimensionesFormato& d = conjunto.Dimensiones;
  if (rs.RecordCount() == 0) {
    d.CabeceraAlto = d.CuerpoAlto = d.PieAlto = 0;
    // The sections are not touched, so a set never loaded before still raises when its elements
    // are asked for.
    return;
  }
  d.CabeceraAlto = NoNulo(rs["CabeceraAlto"]).AsDouble();
  d.CuerpoAlto = NoNulo(rs["CuerpoAlto"]).AsDouble();
  d.PieAlto = NoNulo(rs["PieAlto"]).AsDouble();
  CierraSiAbierto(rs);
  CargaSecciones(p, numero, conjunto);
}

// Runs a loader's steps; a failure goes to the message list with the
// loader's text. True when the steps ran whole.
template <class Pasos>
bool ConMensaje(Programa& p, const std::string& mensaje, Pasos pasos) {
  try {
    pasos();
    return true;
  } catch (const std::exception& e) {
    EscribeLog(p, mensaje + " " + DescripcionError(e));
    // AgregaMensajeLista receives only the program, so the type and the text must be in place
    // before the call.
    p.Nucleo().TipoMensaje = 1;
    p.Nucleo().TextoMensaje = mensaje + kCR + MotivoLlano(e);
    AgregaMensajeLista(p);
    return false;
  }
}

FormatosDocumento& Formatos(Programa& p) { return p.Parte<FormatosDocumento>(); }
VariablesInicio& Inicio(Programa& p) { return p.Parte<VariablesInicio>(); }

}  // namespace

int CamposFormato::UltimoIndice() const {
  if (!campos_) platform::Raise(platform::kSubscriptOutOfRange);
  // Element 0 is part of the size: a section with 12 rows holds 13 elements and answers 12.
  return static_cast<int>(campos_->size()) - 1;
}

std::span<const CampoFormato> CamposFormato::Elementos() const {
  if (!campos_) platform::Raise(platform::kSubscriptOutOfRange);
  // Skipping one element is valid because Dimensiona creates at least element 0. The view lasts
  // only until the next Dimensiona.
  return std::span<const CampoFormato>(*campos_).subspan(1);
}

const CampoFormato& CamposFormato::operator[](int i) const {
  // The index is checked while still signed; after the cast a negative one would be a huge number.
  if (!campos_ || i < 0 || i >= static_cast<int>(campos_->size())) {
    platform::Raise(platform::kSubscriptOutOfRange);
  }
  return (*campos_)[static_cast<size_t>(i)];
}

// n must be 0 or more. The former array is destroyed, so references and spans taken from it are no
// longer valid.
void CamposFormato::Dimensiona(int n) { campos_.emplace(static_cast<size_t>(n) + 1); }

CampoFormato& CamposFormato::Elemento(int i) {
  // Goes through the const operator to get the same checks; casting const away is allowed because
  // this object is not const here.
  return const_cast<CampoFormato&>(static_cast<const CamposFormato&>(*this)[i]);
}

void CargaFormatoFactura(Programa& p) {
  ConjuntoFormato& factura = Formatos(p).FormatoFactura;
  const bool cargado = ConMensaje(p, "Error al Inicializar el Formato factura.", [&] {
    CargaConjuntoCompleto(p, Inicio(p).NumeroFormatoFactura, factura);
  });
  // Kitchen slips feed the invoice footer's height, whatever was read.
  p.Parte<AjustesImpresion>().PieAltoFactura = factura.Dimensiones.PieAlto;
  if (!cargado) return;
  // These loaders trap their own failures and report nothing back, so a failed Z set does not keep
  // the e-mail and ticket sets from loading.
  CargaFormatoZeta(p);
  CargaFormatoFacturaEmail(p);
  CargaFormatoFacturaTicket(p);
}

void CargaFormatoFacturaEmail(Programa& p) {
  ConMensaje(p, "Error al Inicializar el Formato factura email", [&] {
    CargaConjuntoCompleto(p, Inicio(p).NumeroFormatoEmail, Formatos(p).FormatoFacturaEmail);
  });
}

void CargaFormatoFacturaTicket(Programa& p) {
  ConMensaje(p, "Error al Inicializar el Formato factura Ticket", [&] {
    CargaConjuntoCompleto(p, Inicio(p).NumeroFormatoTicket, Formatos(p).FormatoFacturaTicket);
  });
}

void CargaFormatoZeta(Programa& p) {
  ConMensaje(p, "Error al Inicializar el Formato zeta.", [&] {
    CargaConjuntoReducido(p, Inicio(p).NumeroFormatoZeta, Formatos(p).FormatoZeta);
  });
}

void CargaFormatoMenu(Programa& p) {
  // The layout number is a constant here, while the other sets take theirs from VariablesInicio.
  ConMensaje(p, "Error al Inicializar el Formato menu.",
             [&] { CargaConjuntoReducido(p, kNumeroFormatoMenu, Formatos(p).FormatoMenu); });
}
