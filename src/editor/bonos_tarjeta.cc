/*
 * Looks up a voucher card, tests it against an order line and spends its uses on that line.
 * ValidaBono judges a card already read by ExisteBono and changes nothing; AplicaBonoLinea does
 * the writing and tests the remaining uses again in the store, because the count may have moved in
 * between. It does not repeat the expiry and scope tests, so a caller needs ValidaBono first.
 * Counter, use record and order line change in one transaction, or none of them does.
 */
#include "editor/bonos_tarjeta.h"

#include <string>
#include <vector>

#include "core/errores.h"
#include "core/programa.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/registros_valores.h"
#include "data/sesion_venta.h"
#include "dialogos/eleccion_tactil.h"
#include "editor/bonos.h"
#include "entry/pasos_linea.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

using teclas_tactiles::Texto;

// Null and empty are ruled out before the conversion, so a column without a value reads as false.
bool BanderaBono(const platform::Variant& v) { return !v.IsNull() && !v.IsEmpty() && v.AsBool(); }

double NumeroBono(const platform::Variant& v) {
  return v.IsNull() || v.IsEmpty() ? 0 : v.AsDouble();
}

// The line's article as MaestroArticulos holds it: its code, description
// and family; nothing when it is missing.
struct ArticuloBonoLinea {
  // Tells a missing article from a stored one whose fields are blank.
  bool existe = false;
  std::string Codigo;
  std::string Descripcion;
  std::string CodigoFamilia;
};

ArticuloBonoLinea LeeArticuloBono(Programa& p, const std::string& codigo) {
  ArticuloBonoLinea a;
  teclas_tactiles::LeeFilas(p, kComandoArticulo, {platform::Variant(codigo)},
                            [&](const platform::Recordset& rs) {
                              // The callback runs for each row; only the first is kept.
                              if (a.existe) return;
                              a.existe = true;
                              a.Codigo = Texto(rs["Codigo"]);
                              a.Descripcion = Texto(rs["Descripcion"]);
                              a.CodigoFamilia = Texto(rs["CodigoFamilia"]);
                            });
  return a;
}

std::string ClaveBono(const std::string& codigo) {
  return platform::Left(codigo, kLargoCodigoBono);
}

}  // namespace

std::optional<TarjetaBono> ExisteBono(Programa& p, const std::string& codigo) {
  std::optional<TarjetaBono> tarjeta;
  teclas_tactiles::LeeFilas(p, kExisteBono, {platform::Variant(ClaveBono(codigo))},
                            [&](const platform::Recordset& rs) {
                              // The rows come ordered by issue date, so keeping the first picks
                              // the earliest card when a code is repeated.
                              if (tarjeta) return;
                              TarjetaBono t;
                              t.CodigoTarjeta = Texto(rs["CodigoTarjeta"]);
                              t.Caduca = BanderaBono(rs["Caduca"]);
                              const platform::Variant& fecha = rs["FechaCaduca"];
                              // Without a date the optional stays unset, and ValidaBono then never
                              // finds the card expired, even with Caduca on.
                              if (!fecha.IsNull() && !fecha.IsEmpty())
                                t.FechaCaduca = fecha.AsDateTime();
                              t.BonoFamilia = BanderaBono(rs["BonoFamilia"]);
                              t.CodArticuloBono = Texto(rs["CodArticuloBono"]);
                              t.ArticuloBono = Texto(rs["ArticuloBono"]);
                              t.MaxBono = NumeroBono(rs["MaxBono"]);
                              t.Numero = NumeroBono(rs["Numero"]);
                              t.Observaciones = Texto(rs["Observaciones"]);
                              tarjeta = t;
                            });
  return tarjeta;
}

bool CoincideArticuloBono(Programa& p, const DatosBuscaCodigoBono& d, const std::string& codigo,
                          const std::string& ambito, bool familia) {
  if (d.SoloConsulta) return false;
  const ArticuloBonoLinea articulo = LeeArticuloBono(p, codigo);
  // The existe test matters when `ambito` is blank: a missing article has a blank family too and
  // would otherwise match.
  if (familia) return articulo.existe && articulo.CodigoFamilia == ambito;
  return codigo == ambito;
}

FalloBono ValidaBono(Programa& p, const DatosBuscaCodigoBono& d, const TarjetaBono& t) {
  // Both sides are cut to the day, so a card expiring today passes at any hour.
  const platform::DateTime hoy = p.Reloj().Now().DateOnly();
  if (t.Caduca && t.FechaCaduca && t.FechaCaduca->DateOnly() < hoy) return FalloBono::kCaducada;
  if (!CoincideArticuloBono(p, d, d.Codigo, t.CodArticuloBono, t.BonoFamilia)) {
    return t.BonoFamilia ? FalloBono::kFamilia : FalloBono::kArticulo;
  }
  // With MaxBono 10 and Numero 8, a Cantidad of 2 gives 10 and passes, while 3 gives 11 and is
  // refused.
  if (t.Numero + d.Cantidad > t.MaxBono) return FalloBono::kSinUsos;
  return FalloBono::kNinguno;
}

std::string TextoFalloBono(FalloBono fallo, const std::string& codigo, const TarjetaBono& t) {
  switch (fallo) {
    case FalloBono::kCaducada:
      return "La tarjeta caduco el " +
             (t.FechaCaduca ? TextoArgumento(platform::Variant(*t.FechaCaduca)) : std::string());
    case FalloBono::kFamilia:
      return "La tarjeta Nº " + codigo + " solo tiene validez para la familia " + t.ArticuloBono;
    case FalloBono::kArticulo:
      return "La tarjeta Nº " + codigo + " solo tiene validez para el articulo " + t.ArticuloBono;
    case FalloBono::kSinUsos:
      return "La tarjeta Nº " + codigo + " solo tiene " + platform::CStr(t.UsosLibres()) +
             " bonos sin usar";
    case FalloBono::kNinguno:
      break;
  }
  return std::string();
}

bool FalloAvisadoEnDocumento(FalloBono fallo) { return fallo == FalloBono::kCaducada; }

// Too few uses returns the focus in both modes, an expired card or wrong family only when
// applying, and a wrong article in neither.
bool FalloDevuelveFoco(FalloBono fallo, bool aplicando) {
  switch (fallo) {
    case FalloBono::kSinUsos:
      return true;
    case FalloBono::kCaducada:
    case FalloBono::kFamilia:
      return aplicando;
    case FalloBono::kArticulo:
    case FalloBono::kNinguno:
      break;
  }
  return false;
}

FalloBono AplicaBonoLinea(Programa& p, const DatosBuscaCodigoBono& d, const std::string& codigo,
                          TarjetaBono& t) {
  // The counter and the use record take this cut key, while ExisteBono gets the full code and cuts
  // it itself.
  const std::string clave = ClaveBono(codigo);
  DataEnvironment1& de = DE(p);
  platform::Connection& c = de.Connection1();
  const SesionVenta& s = p.Parte<SesionVenta>();
  c.BeginTrans();
  try {
    // A card never used may hold no count at all; it counts from 0.
    c.Execute("UPDATE Bonos SET Numero = 0 WHERE codigotarjeta = ? AND Numero IS NULL",
              {platform::Variant(clave)});
    // Test and increase are one statement, so no other till can slip in between. It relies on the
    // update above: a NULL count would fail the comparison and look like a used-up card. With
    // Numero 9, Cantidad 2 and MaxBono 10, 11 <= 10 fails and no row changes.
    de.Ejecuta(kActualizaPuntosBono, {platform::Variant(d.Cantidad), platform::Variant(clave),
                                      platform::Variant(d.Cantidad)});
    if (de.Rs(kActualizaPuntosBono.Nombre).RecordsAffected() < 1) {
      // Rolled back before the card is read again, so `t` shows the stored count for the refusal
      // message.
      c.RollbackTrans();
      if (std::optional<TarjetaBono> ahora = ExisteBono(p, codigo)) t = *ahora;
      return FalloBono::kSinUsos;
    }
    // Checked after the counter has been raised; the throw reaches the catch below, which takes
    // the increase back.
    if (BuscarLineaMesa(p, d.Mesa, d.CodigoInterno).RecordCount() == 0) {
      throw platform::Error(platform::kApplicationDefined,
                            "No existe la linea " + d.CodigoInterno + " de la mesa " + d.Mesa);
    }
    const ArticuloBonoLinea articulo = LeeArticuloBono(p, d.Codigo);
    // The clock is read once, so date and time of the record agree even around midnight.
    const platform::DateTime ahora = p.Reloj().Now();
    // The hour is stored on the zero day 1899-12-30, the convention for a time without a date, and
    // seconds are dropped: 13:45:50 becomes 13:45.
    de.Ejecuta(
        kAgregaMovBono,
        {platform::Variant(articulo.existe ? articulo.Descripcion : d.Producto),
         platform::Variant(d.Cantidad),
         platform::Variant(articulo.existe ? articulo.Codigo : d.Codigo), platform::Variant(clave),
         platform::Variant(d.Documento), platform::Variant(ahora.DateOnly()),
         platform::Variant(
             platform::DateTime::FromCivil(1899, 12, 30, ahora.Hour(), ahora.Minute(), 0)),
         platform::Variant(s.NombreOperadorActual()), platform::Variant("Sin Observaciones"),
         platform::Variant(s.OperadorMesa())});
    CambiosLineaMesa cambios;
    cambios.Punitario = d.Punitario;
    cambios.Precio = "0";
    cambios.Descripcion = kMarcaBono + d.Producto;
    // The line may have gone since the check above, so the result of the change is tested as well.
    ExigeLineaTocada(ModificarLineaMesa(p, d.Mesa, cambios, d.CodigoInterno), d.Mesa,
                     d.CodigoInterno);
    MarcarLineaCocina(p, d.Mesa, true, d.CodigoInterno);
    c.CommitTrans();
  } catch (...) {
    // A failing rollback is ignored so that the first error reaches the caller. This also covers
    // an error from reading the card again, when the transaction has already been rolled back.
    IgnoraError([&] { c.RollbackTrans(); });
    throw;
  }
  return FalloBono::kNinguno;
}
