/*
 * Builds a plain-text report of the open day's takings and hands it to the outgoing e-mail folder,
 * and answers whether the current time lies in a configured window. imprimirEmailTodasCajas walks
 * the tills and AgregaCaja appends a section for each one worth showing; the pending-sales step
 * then appends to the same EstadoCorreo::LineasEmail, so the order of calls is the order of the
 * printed lines. A running total is passed by reference through the tills and must be complete
 * before the pending sales are added to it. The stored commands share the recordsets DE(p) keeps
 * by command name, hence the closing before each run.
 */
#include "salesrules/estado_caja_email.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/ajustes_instalacion.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/consultas.h"
#include "data/lineas_aparcadas.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lineas_mesa_sql.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/regional.h"
#include "platform/variant.h"
#include "salesrules/exportaciones.h"
#include "salesrules/franjas_horarias.h"
#include "salesrules/textos_venta.h"

namespace {

using platform::Variant;

const char kSeparadorCaja[] = "---------------------------------------------------";
const char kRaya[] = "-------------------------------";
const char kRayaPendiente[] = "------------------------";

// A Null text field reads as "".
std::string Texto(const Variant& v) { return v.IsNull() ? std::string() : v.AsText(); }

// The text filled with blanks or cut to exactly `ancho` characters.
std::string Columna(const std::string& texto, int16_t ancho) {
  return platform::Left(RellenaDerecha(texto, ancho), ancho);
}

std::string Importe(double valor, int16_t ancho) {
  return RellenaIzquierda(FormatoImporte(valor), ancho);
}

// A time field as the old runtime writes it ("9:05:00"); a text as it is.
std::string TextoHora(const Variant& v) {
  if (v.type() == platform::VariantType::kDate) return platform::GeneralDate(v.AsDateTime());
  return Texto(v);
}

// The command's one-row sum; Null when there is no row to sum.
Variant Suma(Programa& p, const ComandoAlmacenado& comando, const std::vector<Variant>& valores,
             const char* campo) {
  // The recordset belongs to the command's name and is the one Ejecuta fills. AgregaCaja runs the
  // same commands once per payment form, so a result left open by the previous form has to be
  // closed first.
  platform::Recordset& rs = DE(p).Rs(comando.Nombre);
  CierraSiAbierto(rs);
  DE(p).Ejecuta(comando, valores);
  // A SUM without matching rows still returns one row, holding Null, so callers must test for Null
  // even when a row came back.
  if (rs.State() != 1 || rs.Eof()) return Variant::Null();
  return rs[campo];
}

std::string LineaMovimiento(const platform::Recordset& rs) {
  // A Null amount leaves its ten columns blank instead of printing a zero. The two-character
  // bullet and the 18 of the description make 20, so amounts line up with those of the payment
  // forms above.
  const Variant& importe = rs["Importe"];
  return " -" + Columna(Texto(rs["Descripcion"]), 18) +
         RellenaIzquierda(importe.IsNull() ? std::string() : FormatoImporte(importe.AsDouble()),
                          10) +
         " " + RellenaIzquierda(TextoHora(rs["Hora"]), 8) + " " + Texto(rs["Responsable"]);
}

// One till's section, appended to `lineas` unless the till had no sales
// and no cash; true when it was shown. Adds the till total to `total`.
bool AgregaCaja(Programa& p, std::vector<std::string>& lineas, const std::string& ncaja,
                const std::string& descripcion, double& total) {
  double total_caja = 0;
  // Only decides whether the till is shown; the printed total is total_caja. With 50 in a cash
  // form of print type "N", total_caja stays 0 and this becomes 50, so the section appears with
  // sales of 0.
  double total_contado = 0;
  std::vector<std::string> formas;
  platform::Recordset pagos = DE(p).Connection1().Execute(
      "SELECT descripcion, Codigo, TipoImpresion, Orden FROM FormasPago ORDER BY "
      "orden,descripcion");
  for (; !pagos.Eof(); pagos.MoveNext()) {
    const std::string codigo = Texto(pagos["Codigo"]);
    const Variant& tipo = pagos["TipoImpresion"];
    // A form whose print type was never set is treated like "N": neither listed nor summed into
    // the till total.
    const bool imprime = !tipo.IsNull() && tipo.AsText() != "N";
    double importe_forma = 0;
    // A form can be the only payment of a sale or either half of a split one, so its takings are
    // three sums added up: 30 alone, 10 as first half and 5 as second give 45.
    for (const ComandoAlmacenado* comando : {&kTotalzeta, &kTotalZetaForma1, &kTotalZetaForma2}) {
      const Variant suma = Suma(p, *comando, {codigo, ncaja}, "Total");
      if (suma.IsNull()) continue;
      if (imprime) {
        importe_forma += suma.AsDouble();
        total_caja += suma.AsDouble();
      }
      // Cash counts whatever its print type says, so a till whose cash
      // form is hidden from the report still shows.
      if (EsPagoContado(codigo)) total_contado += suma.AsDouble();
    }
    // A negative sum is listed too; only forms without takings, or whose takings cancel out, are
    // left off.
    if (importe_forma != 0) {
      formas.push_back(Columna(Texto(pagos["descripcion"]), 20) + Importe(importe_forma, 10));
    }
  }
  pagos.Close();
  // Printed cash is in both sums, so this addition serves as a test and not as an amount. Leaving
  // here, before anything is appended, keeps `lineas` and `total` untouched; cash movements are
  // not consulted, so they alone do not make a till appear.
  if (total_contado + total_caja == 0) return false;

  AgregaLineaEmail(lineas, kSeparadorCaja);
  AgregaLineaEmail(lineas, "     ** Caja " + descripcion + " **     ");
  for (const std::string& linea : formas) AgregaLineaEmail(lineas, linea);
  AgregaLineaEmail(lineas, kRaya);
  AgregaLineaEmail(lineas, Columna(" TOTAL VENTAS", 20) + Importe(total_caja, 10));
  total += total_caja;

  std::vector<std::string> entradas;
  std::vector<std::string> salidas;
  platform::Recordset& movimientos = DE(p).Rs(kTotalMovCaja.Nombre);
  CierraSiAbierto(movimientos);
  DE(p).Ejecuta(kTotalMovCaja, {ncaja});
  for (; movimientos.State() == 1 && !movimientos.Eof(); movimientos.MoveNext()) {
    // A movement whose direction is Null is listed among the outgoing ones.
    const Variant& entrada = movimientos["ENTRADA"];
    (!entrada.IsNull() && entrada.AsBool() ? entradas : salidas)
        .push_back(LineaMovimiento(movimientos));
  }
  CierraSiAbierto(movimientos);

  platform::Recordset& cobros = DE(p).Rs(kSumaCobrosSegunTipo.Nombre);
  CierraSiAbierto(cobros);
  DE(p).Ejecuta(kSumaCobrosSegunTipo, {"0", kFormaPagoContado, ncaja});
  // The query is an aggregate and returns a row even without collections, so the count decides
  // whether there is a line to print.
  if (cobros.State() == 1 && !cobros.Eof() && !cobros["Ndocumentos"].IsNull() &&
      cobros["Ndocumentos"].AsDouble() > 0) {
    const Variant& cobrado = cobros["ImporteCobrado"];
    // Joins the same list as the incoming movements, so the ENTRADAS heading appears even when
    // collections are the only cash in.
    entradas.push_back(
        " -Cobros pendientes " +
        RellenaIzquierda(cobrado.IsNull() ? std::string() : platform::CStr(cobrado.AsDouble()),
                         10));
  }
  CierraSiAbierto(cobros);

  if (!entradas.empty()) {
    AgregaLineaEmail(lineas, RellenaDerecha("   ENTRADAS", 40));
    for (const std::string& linea : entradas) AgregaLineaEmail(lineas, linea);
  }
  if (!salidas.empty()) {
    AgregaLineaEmail(lineas, RellenaDerecha("   SALIDAS", 39));
    for (const std::string& linea : salidas) AgregaLineaEmail(lineas, linea);
  }
  return true;
}

// The one-row sum `Importe` of a line-sum record set; 0 for Null.
double ImporteDe(platform::Recordset rs) {
  if (rs.State() != 1 || rs.Eof()) return 0;
  const Variant& importe = rs["Importe"];
  return importe.IsNull() ? 0 : importe.AsDouble();
}

// The window, or the default one when its sides are not both times.
bool EstaEnHorario(Programa& p, const std::string& horario, const char* inicio_defecto,
                   const char* fin_defecto) {
  try {
    // The first hyphen splits the text and blanks around it are dropped: "22:00 - 03:00" gives
    // "22:00" and "03:00".
    const size_t guion = horario.find('-');
    if (guion == std::string::npos) return false;
    const std::string inicio = platform::Trim(horario.substr(0, guion));
    const std::string fin = platform::Trim(horario.substr(guion + 1));
    // The conversions matter only for whether they raise; their values are discarded and the sides
    // go on as text.
    const bool son_horas = IgnoraError([&] {
      Variant(inicio).AsDateTime();
      Variant(fin).AsDateTime();
    });
    if (son_horas) return EstaAhoraEnFranja(p, inicio, fin);
    // One bad side replaces both: "abc-04:00" uses the whole default window, not its start with
    // 04:00.
    return EstaAhoraEnFranja(p, inicio_defecto, fin_defecto);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::string NombreNegocio(Programa& p) { return AjusteInstalacion(p, "NombreNegocio", ""); }

void imprimirEmailTodasCajas(Programa& p, double porcentaje_iva_venta) {
  EstadoCorreo& correo = p.Parte<EstadoCorreo>();
  ConRegistro(p, "Error al imprimirEmailTodasCajas ", [&] {
    // Runs before LineasEmail is cleared, so if this query raises, the lines of the previous
    // report are still there.
    platform::Recordset cajas =
        DE(p).Connection1().Execute("SELECT ncaja, DescripcionCaja FROM Cajas");
    std::vector<std::string>& lineas = correo.LineasEmail;
    lineas.assign(1, std::string());
    // The clock is read once, so both subjects and the heading carry the same moment.
    const platform::DateTime ahora = p.Reloj().Now();
    const std::string nombre = NombreNegocio(p);
    correo.AsuntoEmail = "Estado  " + nombre + " " + platform::GeneralDate(ahora);
    AgregaLineaEmail(lineas, platform::FormatDate(ahora, "DDDD DD MMMM YYY") + " " +
                                 platform::FormatDate(ahora, "hh:mm:ss"));

    double total = 0;
    int mostradas = 0;
    for (; !cajas.Eof(); cajas.MoveNext()) {
      if (AgregaCaja(p, lineas, Texto(cajas["ncaja"]), Texto(cajas["DescripcionCaja"]), total)) {
        ++mostradas;
      }
    }
    cajas.Close();
    // With a single till shown, this line would only repeat that till's own total.
    if (mostradas > 1) {
      AgregaLineaEmail(lineas, "");
      AgregaLineaEmail(lineas,
                       platform::Left(" TOTAL ventas todas cajas  ", 18) + Importe(total, 10));
    }
    AgregaVentasPendientesEmail(p, lineas, total, porcentaje_iva_venta);
    std::string asunto = "Estado caja  " + nombre + " " + platform::GeneralDate(ahora);
    EscribeFicheroCarpetaEmail(p, lineas, false, asunto, p.Parte<AjustesSistema>().CarpetaEmail,
                               "");
  });
}

void AgregaVentasPendientesEmail(Programa& p, std::vector<std::string>& lineas,
                                 double& total_cerrado, double porcentaje_iva_venta) {
  // The join drops any table whose Lugar has no row in LugaresServicios, so such a table never
  // counts as pending, even when open.
  platform::Recordset mesas = DE(p).Connection1().Execute(
      "SELECT defmesas.*,LugaresServicios.IvaIncluido, LugaresServicios.Nombre AS "
      "LugarServicios FROM Defmesas, LugaresServicios WHERE Defmesas.Lugar = "
      "LugaresServicios.Codigo ORDER BY Defmesas.codigo");
  double pendiente = 0;
  for (; !mesas.Eof(); mesas.MoveNext()) {
    const Variant& abierta = mesas["MesaAbierta"];
    if (abierta.IsNull() || !abierta.AsBool()) continue;
    // A place whose VAT flag was never set counts as excluding VAT.
    const Variant& iva = mesas["IvaIncluido"];
    const double importe = RedondeaImporte(DameTotalMesaConIva(
        p, Texto(mesas["NMesa"]), !iva.IsNull() && iva.AsBool(), porcentaje_iva_venta));
    // A table with a negative sum is ignored rather than lowering what the others owe. Open tables
    // get no line of their own; they show only in the pending total.
    if (importe > 0) pendiente += importe;
  }
  mesas.Close();
  // Both sums are fetched while the array is built, so an error in the parked tickets reaches the
  // caller before either parking line is appended.
  const struct {
    double importe;
    const char* texto;
  } aparcados[] = {{RedondeaImporte(DameImporteAparcados(p)), "Parking"},
                   {RedondeaImporte(DameImporteAparcadosPedidos(p)), "Parking pedidos"}};
  for (const auto& a : aparcados) {
    if (a.importe <= 0) continue;
    pendiente += a.importe;
    AgregaLineaEmail(lineas, " *" + RellenaDerecha(a.texto, 21) + Importe(a.importe, 8));
  }
  // Only amounts above zero were added, so they cannot cancel out and zero means nothing is
  // pending. The closed total is read here, not changed: 100 closed and 25 pending print a sum of
  // 125.
  if (pendiente != 0) {
    AgregaLineaEmail(lineas, kRayaPendiente);
    AgregaLineaEmail(lineas, "Total cerrado + ventas pendientes " + FormatoImporte(total_cerrado) +
                                 " + " + FormatoImporte(pendiente) + " = " +
                                 FormatoImporte(total_cerrado + pendiente));
    AgregaLineaEmail(lineas, kRayaPendiente);
  }
}

double DameTotalMesaConIva(Programa& p, const std::string& mesa, bool iva_incluido,
                           double porcentaje_iva_venta) {
  const double importe = ImporteDe(ImporteMesa(p, mesa));
  if (iva_incluido) return importe;
  // One rate applies to the whole table, whatever its lines are: 20.00 at 10 percent gives 22.00.
  // The result is not rounded here; the pending-sales step does that.
  return importe + importe * porcentaje_iva_venta / 100;
}

double DameImporteAparcados(Programa& p) { return ImporteDe(ImporteAparcados(p)); }

double DameImporteAparcadosPedidos(Programa& p) {
  // Failing to read the parked orders costs the report only their line, whereas an error in
  // DameImporteAparcados stops it.
  try {
    return ImporteDe(ImporteAparcadosPedidos(p));
  } catch (const std::exception&) {
    return 0;
  }
}

bool EstaEnHorarioEnvioCajas(Programa& p, const std::string& horario) {
  // The default window crosses midnight: 01:30 lies inside it and 05:00 outside.
  return EstaEnHorario(p, horario, "07:00", "03:00");
}

bool EstaEnHorarioZetaCiega(Programa& p, const std::string& horario) {
  // Also past midnight by default: 04:00 is inside and noon outside.
  return EstaEnHorario(p, horario, "20:00", "5:00");
}

void AgregaEmailPendiente(Programa& p, const std::string& texto) {
  AnadeLineaFichero(p, texto, RutaAplicacion(p) + "\\EmailPendiente.txt");
}
