#include "station/perfiles.h"

#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "masterdata/vigencia.h"
#include "platform/regional_numbers.h"
#include "startup/inicio_estado.h"
#include "station/conversiones.h"

namespace {

using platform::Variant;

// A profile's printer: the named one, or the start-up one when the column
// is Null or empty. A table without the column raises.
std::string ImpresoraDe(const platform::Recordset& rs, const char* columna,
                        const std::string& defecto) {
  const Variant& valor = rs[columna];
  if (valor.IsNull()) return defecto;
  std::string nombre = TextoDe(valor);
  return nombre.empty() ? defecto : nombre;
}

void TomaImpresoras(Programa& p, const platform::Recordset& rs) {
  AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  const VariablesArranque& arranque = p.Parte<VariablesArranque>();
  impresion.PuertoTicket = ImpresoraDe(rs, "ticketpda", arranque.ImpresoraTicketDefecto);
  impresion.ImpresoraFactura = ImpresoraDe(rs, "facturapda", arranque.ImpresoraFacturaDefecto);
}

void ImpresorasDeArranque(Programa& p) {
  AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  const VariablesArranque& arranque = p.Parte<VariablesArranque>();
  impresion.PuertoTicket = arranque.ImpresoraTicketDefecto;
  impresion.ImpresoraFactura = arranque.ImpresoraFacturaDefecto;
}

std::string TextoONada(const Variant& valor) { return valor.IsNull() ? "" : TextoDe(valor); }

}  // namespace

int16_t LeerPerfilCocina(Programa& p) {
  try {
    platform::Recordset rs =
        DE(p).Connection1().Execute("select * from parametros where codigo='COCINA_PERFIL'");
    if (rs.RecordCount() == 0) return 1;
    const Variant& valor = rs["Valor"];
    if (valor.IsNull()) return 1;
    const std::string texto = TextoDe(valor);
    if (!platform::IsNumeric(texto)) return 1;
    return platform::CInt(texto);
  } catch (const std::exception&) {
    return 1;
  }
}

int16_t DamePerfilImpresoras(Programa& p, const std::string& mesa) {
  try {
    platform::Connection& c = DE(p).Connection1();
    const int16_t forzado = p.Parte<AjustesCocinaEstacion>().CocinaPerfil;
    if (forzado != 0) {
      platform::Recordset rs = c.Execute("select * from ImpresorasRemotasPerfiles where Codigo = ?",
                                         {Variant(static_cast<int64_t>(forzado))});
      if (rs.RecordCount() > 0) {
        TomaImpresoras(p, rs);
      } else {
        ImpresorasDeArranque(p);
      }
      return forzado;
    }
    platform::Recordset rs = c.Execute("select * from ImpresorasRemotasPerfiles");
    for (; !rs.Eof(); rs.MoveNext()) {
      // Both tests are made for every row, as the choice has always done.
      const bool en_hora = EstaEnDiasYHoras(p, TextoDe(rs["Dias"]), TextoDe(rs["HoraInicio"]),
                                            TextoDe(rs["HoraFin"]));
      const bool en_lugar = LugarEnListaPerfil(p, TextoONada(rs["Lugares"]), mesa);
      if (!(en_hora && en_lugar)) continue;
      const int16_t codigo = Entero16De(rs["Codigo"]);
      TomaImpresoras(p, rs);
      if (codigo != 0) return codigo;
      ImpresorasDeArranque(p);
      return 1;
    }
    ImpresorasDeArranque(p);
    return 1;
  } catch (const std::exception&) {
    return 1;
  }
}

bool LugarEnListaPerfil(Programa& p, const std::string& lugares, const std::string& mesa) {
  if (lugares.empty()) return true;
  try {
    platform::Recordset rs = DE(p).Connection1().Execute(
        "SELECT LugaresServicios.Nombre FROM LugaresServicios INNER JOIN DefMesas ON "
        "LugaresServicios.Codigo = DefMesas.Lugar WHERE DefMesas.nMesa = ?",
        {Variant(mesa)});
    if (rs.RecordCount() == 0) return true;
    const std::string nombre = TextoDe(rs["Nombre"]);
    for (const std::string& lugar : Parte(lugares, ',')) {
      if (lugar == nombre) return true;
    }
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

void CargarPerfilesImpresoras(Programa& p) {
  auto& perfiles = p.Parte<PerfilesImpresorasDatos>().PerfilesImpresoras;
  platform::Recordset rs =
      DE(p).Connection1().Execute("select * from ImpresorasRemotasPerfiles order by codigo");
  if (rs.RecordCount() == 0) {
    PerfilImpresorasRemotas defecto;
    defecto.Id = 1;
    defecto.Codigo = 1;
    defecto.Descripcion = "Defecto";
    defecto.Dias = "LMXJVSD";
    defecto.HoraInicio = "00:00";
    defecto.HoraFin = "23:59";
    perfiles.assign(1, defecto);
    return;
  }
  perfiles.assign(static_cast<size_t>(rs.RecordCount()), PerfilImpresorasRemotas{});
  for (PerfilImpresorasRemotas& perfil : perfiles) {
    perfil.Codigo = Entero16De(rs["Codigo"]);
    perfil.Descripcion = TextoDe(rs["Descripcion"]);
    perfil.Dias = TextoDe(rs["Dias"]);
    perfil.Emergencias = BanderaDe(rs["Emergencias"]);
    perfil.HoraFin = TextoDe(rs["HoraFin"]);
    perfil.HoraInicio = TextoDe(rs["HoraInicio"]);
    perfil.Id = Entero16De(rs["Id"]);
    perfil.facturapda = TextoONada(rs["facturapda"]);
    perfil.ticketpda = TextoONada(rs["ticketpda"]);
    perfil.Lugares = TextoONada(rs["Lugares"]);
    rs.MoveNext();
  }
}
