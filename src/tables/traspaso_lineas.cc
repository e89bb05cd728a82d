/*
 * Turns the stored lines of one table into lines of another, either a whole table at once or one
 * listed line. Both roads read rows through ValoresFilaLinea, which makes every value text, and
 * write them with InsertarLineaMesa. The whole-table copy also works out prices, going from the
 * tables' places to their schedules, then to a tariff and the article's price, and it logs errors
 * and carries on. The single-line move lets errors out, and as it deletes before it inserts it
 * relies on the caller's transaction.
 */
#include "tables/traspaso_lineas.h"

#include <cstdint>
#include <exception>
#include <optional>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "tables/trampa_mesa.h"

namespace {

using platform::Variant;

constexpr char kNombreLog[] = "TraspasoLineasMesaImpresa";

void Registra(Programa& p, const std::exception& e) {
  EscribeLog(p, kNombreLog + DescripcionError(e));
}

// The one row of a look-up; no row is no current record.
platform::Recordset Fila(Programa& p, const std::string& sql, const std::string& clave) {
  platform::Recordset rs = DE(p).Connection1().Execute(sql, {Variant(clave)});
  if (rs.State() != 1 || rs.Eof()) platform::Raise(platform::kNoCurrentRecord);
  return rs;
}

// The normal and holiday schedules of a table's service place.
HorariosLugar HorariosDeMesa(Programa& p, const std::string& mesa) {
  // The record set from Fila dies at the end of this statement, so the value must be taken as a
  // string of its own; a reference from Columna would be left dangling.
  const std::string lugar =
      TextoColumna(Fila(p, "SELECT Lugar FROM DefMesas WHERE nMesa = ?", mesa), "Lugar");
  platform::Recordset rs =
      Fila(p, "SELECT Tarifa, TarifaFestivo FROM LugaresServicios WHERE Codigo = ?", lugar);
  HorariosLugar horarios;
  horarios.normal = TextoColumna(rs, "Tarifa");
  horarios.festivo = TextoColumna(rs, "TarifaFestivo");
  return horarios;
}

PreciosTarifa PreciosArticulo(Programa& p, const std::string& codigo) {
  platform::Recordset rs = Fila(p,
                                "SELECT PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, "
                                "PVP10 FROM MaestroArticulos WHERE Codigo = ?",
                                codigo);
  PreciosTarifa pvp;
  // A number becomes text as the window's text arguments take it: in the
  // regional format ("8,5"), so it compares with the line's unit price.
  for (size_t t = 0; t < pvp.size(); ++t) {
    // The array counts from 0 and the columns from 1: t = 0 reads PVP1 and t = 9 reads PVP10.
    const Variant& v = Columna(rs, "PVP" + std::to_string(t + 1));
    if (v.IsNull()) platform::Raise(platform::kInvalidUseOfNull);
    pvp[t] = v.type() == platform::VariantType::kText ? v.AsText() : platform::CStr(v.AsDouble());
  }
  return pvp;
}

// The line's unit price at the destination: the destination's tariff price
// when the line was sold at the source's; nothing when it was not, or when a
// price cannot be worked out (logged), so the line keeps its own.
std::optional<double> PrecioEnDestino(Programa& p, const std::string& codigo, double punitario,
                                      const std::string& origen, const std::string& destino) {
  try {
    VentanaPrincipal& ventana = p.Parte<VentanaPrincipal>();
    // Making the window here would run its load, which empties the table.
    if (!ventana.Existe()) throw platform::Error(platform::kObjectRequired, "LblTarifa");
    const std::string tipo_dia = ventana.Frm().LblTarifa.Caption();
    const HorariosLugar de_origen = HorariosDeMesa(p, origen);
    const HorariosLugar de_destino = HorariosDeMesa(p, destino);
    const PreciosTarifa pvp = PreciosArticulo(p, codigo);
    const std::string precio_origen = damepreciotarifa(p, tipo_dia, de_origen, pvp);
    // Each call overwrites PrecioTarifaActual, so this order leaves the destination's price there,
    // even when the line then keeps its own.
    const std::string precio_destino = damepreciotarifa(p, tipo_dia, de_destino, pvp);
    // The test is on text: with a decimal comma, 8.5 becomes "8,5" and matches a price of "8,5",
    // but not one stored as the text "8,50".
    if (platform::CStr(punitario) != precio_origen) return std::nullopt;
    return platform::CDbl(precio_destino);
  } catch (const std::exception& e) {
    Registra(p, e);
    return std::nullopt;
  }
}

double Numero(const platform::Recordset& rs, const std::string& columna) {
  const Variant& v = Columna(rs, columna);
  return v.IsNull() ? 0 : v.AsDouble();
}

std::string Texto(const platform::Recordset& rs, const std::string& columna) {
  const Variant& v = Columna(rs, columna);
  return v.IsNull() ? std::string() : v.AsText();
}

std::string Entero(const platform::Recordset& rs, const std::string& columna) {
  const Variant& v = Columna(rs, columna);
  // The value passes through a whole number because to_string on a double would write 3 as
  // "3.000000".
  return v.IsNull() ? "0" : std::to_string(platform::CLng(v.AsDouble()));
}

std::string Bandera(const platform::Recordset& rs, const std::string& columna) {
  const Variant& v = Columna(rs, columna);
  // The && binds tighter than the ?:, so Null gives "0" without AsBool being called on it.
  return !v.IsNull() && v.AsBool() ? "-1" : "0";
}

std::string FechaHora(const platform::Recordset& rs, const std::string& columna,
                      const char* formato) {
  const Variant& v = Columna(rs, columna);
  return v.IsNull() ? std::string() : platform::FormatDate(v.AsDateTime(), formato);
}

}  // namespace

// TraspasaLineaListada compares the Cantidad, Descripcion and Precio texts built here with those
// of the listed line, so a change of format must be made on both sides or unchanged lines will be
// refused.
ValoresLineaMesa ValoresFilaLinea(const platform::Recordset& rs, const std::string& destino,
                                  const std::string& caja) {
  ValoresLineaMesa v;
  v.AceleraBorrado = "0";
  v.Caja = caja;
  for (size_t k = 0; k < v.Calificador.size(); ++k) {
    v.Calificador[k] = Entero(rs, "Calificador" + std::to_string(k + 1));
  }
  v.Cantidad = platform::CStr(Numero(rs, "Cantidad"));
  v.Cocina = Bandera(rs, "Cocina");
  v.Codigo = Texto(rs, "Codigo");
  v.CodigoFamilia = Texto(rs, "CodigoFamilia");
  v.Descripcion = Texto(rs, "Descripcion");
  v.Fecha = FechaHora(rs, "Fecha", "dd/mm/yy");
  v.Grupo = Texto(rs, "Grupo");
  v.Hora = FechaHora(rs, "Hora", "hh:mm:ss");
  v.Impreso = Bandera(rs, "Impreso");
  v.IvaArticulo = platform::CStr(Numero(rs, "IvaArticulo"));
  v.LugarPreparacion = Texto(rs, "LugarPreparacion");
  // The row's own table code is not carried over; this is what makes the line belong to the
  // destination.
  v.NMESA = destino;
  v.Operador = Texto(rs, "Operador");
  v.Precio = platform::CStr(Numero(rs, "Precio"));
  v.Punitario = platform::CStr(Numero(rs, "Punitario"));
  v.TipoArticulo = Texto(rs, "TipoArticulo");
  v.puntos = Entero(rs, "Puntos");
  return v;
}

namespace {

// The copy of the current row for the destination, re-priced there when
// asked.
ValoresLineaMesa Copia(Programa& p, const platform::Recordset& rs, const std::string& destino,
                       const std::string& origen, bool cambiar_pvp) {
  ValoresLineaMesa v = ValoresFilaLinea(rs, destino, p.Parte<AjustesPedidos>().CajaDefecto);
  // The figures are read again as numbers for the sum, since `v` already holds them as regional
  // text.
  const double cantidad = Numero(rs, "Cantidad");
  double punitario = Numero(rs, "Punitario");
  double importe = 0;
  // A line of 2 at 3 with a stored amount of 0 stays at 0 instead of becoming 6, and its price is
  // not looked up.
  if (Numero(rs, "Precio") != 0) {
    if (cambiar_pvp) {
      if (const auto nuevo = PrecioEnDestino(p, v.Codigo, punitario, origen, destino)) {
        punitario = *nuevo;
      }
    }
    // This runs with re-pricing off as well: 3 at 2.5 gives 7.5 whatever amount was stored.
    importe = cantidad * punitario;
  }
  v.Punitario = platform::CStr(punitario);
  v.Precio = platform::CStr(importe);
  return v;
}

}  // namespace

std::string damepreciotarifa(Programa& p, const std::string& tipo_dia,
                             const HorariosLugar& horarios, const PreciosTarifa& pvp) {
  std::string resultado = "0";
  // The match is exact, case included; any other caption leaves the pointer null and the result
  // "0".
  const std::string* horario = tipo_dia == "Normal"    ? &horarios.normal
                               : tipo_dia == "Festivo" ? &horarios.festivo
                                                       : nullptr;
  if (horario != nullptr) {
    const int16_t n = platform::CInt(*horario);
    const int16_t t = DameTarifaHorario(p, n, n);
    // Tariffs count from 1, so tariff 3 takes pvp[2], the PVP3 price; a tariff outside 1 to 10
    // leaves "0".
    if (t >= 1 && t <= 10) resultado = pvp[static_cast<size_t>(t - 1)];
  }
  p.Parte<TarifaVigente>().PrecioTarifaActual = resultado;
  return resultado;
}

bool TraspasoLineasMesaImpresa(Programa& p, const std::string& destino, const std::string& origen) {
  const std::string& mesa = p.Parte<SesionVenta>().MesaActual();
  const bool cambiar_pvp = p.Parte<EstadoTraspaso>().CambiarPvpTraspaso;
  platform::Recordset rs;
  try {
    // Must come before the read, because on Access the code becomes part of what is queried.
    CompruebaMesaAccess(p, mesa);
    rs = LeerLineasMesa(p, mesa);
  } catch (const std::exception& e) {
    Registra(p, e);
    return false;
  }
  bool completo = true;
  for (; rs.State() == 1 && !rs.Eof(); rs.MoveNext()) {
    ValoresLineaMesa copia;
    try {
      copia = Copia(p, rs, destino, origen, cambiar_pvp);
    } catch (const std::exception& e) {
      Registra(p, e);
      completo = false;
      // In this for loop `continue` still runs MoveNext, so a row that cannot be read is passed
      // over and not tried again.
      continue;
    }
    for (int intento = 1;; ++intento) {
      try {
        InsertarLineaMesa(p, copia);
        break;
      } catch (const std::exception& e) {
        // Goes round the inner loop with the same `copia`: a first overflow leads to attempt 2,
        // and a second one falls through to the log, so a line is tried at most twice.
        if (intento == 1 && NumeroError(e) == kDesbordamientoDatos) continue;
        Registra(p, e);
        completo = false;
        break;
      }
    }
  }
  // False may come with some lines already written, so the caller has to undo them if it wants all
  // or nothing.
  return completo;
}

bool TraspasaLineaListada(Programa& p, const std::string& origen, const std::string& nlinea,
                          const ValoresLineaMesa& listada, const std::string& destino,
                          const std::string& caja) {
  CompruebaMesaAccess(p, origen);
  platform::Recordset rs = LeerLineaMesa(p, origen, nlinea);
  if (rs.State() != 1 || rs.Eof()) return false;
  // The values are taken while the row still exists, as the insert below needs them after the
  // delete.
  const ValoresLineaMesa ahora = ValoresFilaLinea(rs, destino, caja);
  // If the list showed "2" and the store now gives "3", the line stays where it is. A change in
  // another column, such as Operador, does not stop the move; the stored value goes along.
  if (ahora.Cantidad != listada.Cantidad || ahora.Descripcion != listada.Descripcion ||
      ahora.Precio != listada.Precio) {
    return false;
  }
  // Tested before the insert so that a row that vanished after the read is not created again at
  // the destination. Should the insert raise, the delete has already been done and the caller must
  // roll back.
  if (BorrarLineaMesa(p, origen, nlinea) != 1) return false;
  InsertarLineaMesa(p, ahora);
  return true;
}
