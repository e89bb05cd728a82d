/*
 * Chooses the printer profile in force for a table, with the ticket and invoice printers that go
 * with it. The rows are read whole into memory, either once by PerfilesDeUnaLectura for a run of
 * choices or afresh by a single choice, and EligePerfil then picks among them. Read errors are
 * kept with the rows and raised again only when the choice touches the bad field;
 * DamePerfilImpresoras turns them into code 1. The chosen printers travel in an
 * ImpresorasDocumento and are copied to the settings at the end, after success and failure alike.
 */
#include "station/perfiles.h"

#include <optional>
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

void ImpresorasDeArranque(const EleccionPerfil& e, ImpresorasDocumento& elegidas) {
  elegidas.Ticket = e.arranque.ImpresoraTicketDefecto;
  elegidas.Factura = e.arranque.ImpresoraFacturaDefecto;
}

std::string TextoONada(const Variant& valor) { return valor.IsNull() ? "" : TextoDe(valor); }

// An empty optional stands for a read that raised, while a Null stays a Variant. The choice
// unwraps it with value(), which then raises std::bad_optional_access, so a missing ticketpda
// column matters only once a row is chosen.
std::optional<Variant> CampoPerfil(const platform::Recordset& rs, const char* columna) {
  try {
    return rs[columna];
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

PerfilesLeidos LeePerfiles(Programa& p) {
  PerfilesLeidos leidos;
  // Set before the query, so a failed read also counts as loaded and later choices answer from
  // Fallo instead of querying again.
  leidos.Cargados = true;
  platform::Recordset rs;
  try {
    rs = DE(p).Connection1().Execute("select * from ImpresorasRemotasPerfiles");
  } catch (const std::exception&) {
    leidos.Fallo = true;
    return leidos;
  }
  try {
    for (; !rs.Eof(); rs.MoveNext()) {
      leidos.Filas.push_back({CampoPerfil(rs, "Codigo"), CampoPerfil(rs, "Dias"),
                              CampoPerfil(rs, "HoraInicio"), CampoPerfil(rs, "HoraFin"),
                              CampoPerfil(rs, "Lugares"), CampoPerfil(rs, "ticketpda"),
                              CampoPerfil(rs, "facturapda")});
    }
  } catch (const std::exception&) {
    leidos.Cortada = true;
  }
  return leidos;
}

// A profile's printer from a row read: the named one, or the start-up one
// when Null or empty; a column the table lacks raises.
std::string ImpresoraDe(const std::optional<Variant>& valor, const std::string& defecto) {
  if (valor.value().IsNull()) return defecto;
  std::string nombre = TextoDe(*valor);
  return nombre.empty() ? defecto : nombre;
}

void TomaImpresoras(const EleccionPerfil& e, const FilaPerfilLeida& fila,
                    ImpresorasDocumento& elegidas) {
  // Ticket is written before Factura: when facturapda could not be read, the new ticket printer
  // stays in place although the choice ends with code 1.
  elegidas.Ticket = ImpresoraDe(fila.ticketpda, e.arranque.ImpresoraTicketDefecto);
  elegidas.Factura = ImpresoraDe(fila.facturapda, e.arranque.ImpresoraFacturaDefecto);
}

// The Nombre of the table's place, or nothing when the table or its place
// has no row or the query fails (every list then holds the place).
std::optional<std::string> NombreLugarMesa(Programa& p, const std::string& mesa) {
  try {
    platform::Recordset rs = DE(p).Connection1().Execute(
        "SELECT LugaresServicios.Nombre FROM LugaresServicios INNER JOIN DefMesas ON "
        "LugaresServicios.Codigo = DefMesas.Lugar WHERE DefMesas.nMesa = ?",
        {Variant(mesa)});
    if (rs.RecordCount() == 0) return std::nullopt;
    return TextoDe(rs["Nombre"]);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool LugarEnLista(const std::string& lugares, const std::optional<std::string>& nombre) {
  if (lugares.empty() || !nombre) return true;
  // Pieces are compared whole and with case: in "Bar,Terraza" the place "Terraza" is listed and
  // "terraza" is not.
  for (const std::string& lugar : Parte(lugares, ',')) {
    if (lugar == *nombre) return true;
  }
  return false;
}

int16_t EligePerfil(Programa& p, const EleccionPerfil& e, const PerfilesLeidos& leidos,
                    const std::string& mesa, ImpresorasDocumento& elegidas) {
  if (leidos.Fallo) return 1;
  const int16_t forzado = e.CocinaPerfil;
  if (forzado != 0) {
    for (const FilaPerfilLeida& fila : leidos.Filas) {
      const Variant& codigo = fila.Codigo.value();
      // Compared as a double, so a stored 2.5 does not match a forced 2.
      if (codigo.IsNull() || DobleDe(codigo) != forzado) continue;
      TomaImpresoras(e, fila, elegidas);
      return forzado;
    }
    // The forced row may lie beyond the cut, so its absence from Filas proves nothing and the
    // printers are left alone.
    if (leidos.Cortada) return 1;
    ImpresorasDeArranque(e, elegidas);
    return forzado;
  }
  bool lugar_leido = false;
  std::optional<std::string> nombre_lugar;
  for (const FilaPerfilLeida& fila : leidos.Filas) {
    // Both tests are made for every row, as the choice has always done.
    const bool en_hora =
        EstaEnDiasYHoras(p, TextoDe(fila.Dias.value()), TextoDe(fila.HoraInicio.value()),
                         TextoDe(fila.HoraFin.value()));
    // value() raises on an unread column even when the row's hours do not hold, which ends the
    // whole choice with 1.
    const std::string lugares = TextoONada(fila.Lugares.value());
    // The place does not change from row to row: read once, when a row
    // first needs it.
    if (!lugares.empty() && !lugar_leido) {
      nombre_lugar = NombreLugarMesa(p, mesa);
      lugar_leido = true;
    }
    const bool en_lugar = LugarEnLista(lugares, nombre_lugar);
    if (!(en_hora && en_lugar)) continue;
    // Converted before the printers are taken, so a Codigo that fails to convert leaves them as
    // they were.
    const int16_t codigo = Entero16De(fila.Codigo.value());
    TomaImpresoras(e, fila, elegidas);
    if (codigo != 0) return codigo;
    // A matching row with Codigo 0 still ends the search: the printers just taken from it give way
    // to the start-up ones, and later rows are not looked at.
    ImpresorasDeArranque(e, elegidas);
    return 1;
  }
  if (leidos.Cortada) return 1;
  ImpresorasDeArranque(e, elegidas);
  return 1;
}

}  // namespace

// A stored 0 comes back as 0, which EligePerfil takes as no forced profile, whereas the fallback 1
// would force profile 1 there.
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

PerfilesDeUnaLectura::PerfilesDeUnaLectura(Programa& p, PerfilesAvisoDatos& datos) : datos_(datos) {
  datos_.Leidos = LeePerfiles(p);
}

// An empty PerfilesLeidos has Cargados false, so the next choice reads the table itself. Two
// objects on the same datos must not overlap, as the first to end forgets the rows for both.
PerfilesDeUnaLectura::~PerfilesDeUnaLectura() { datos_.Leidos = PerfilesLeidos{}; }

int16_t DamePerfilImpresoras(Programa& p, const EleccionPerfil& eleccion, const std::string& mesa,
                             ImpresorasDocumento& impresoras) {
  // The choice writes the value; a failure midway leaves in it what the
  // choice had written so far.
  impresoras = ImpresorasDeAjustes(eleccion.impresion);
  int16_t codigo = 1;
  try {
    const PerfilesLeidos& guardados = eleccion.guardados.Leidos;
    codigo = guardados.Cargados ? EligePerfil(p, eleccion, guardados, mesa, impresoras)
                                : EligePerfil(p, eleccion, LeePerfiles(p), mesa, impresoras);
  } catch (const std::exception&) {
    codigo = 1;
  }
  // Runs after a failure too, so the settings and impresoras hold the same two printers whatever
  // code is returned.
  eleccion.impresion.PuertoTicket = impresoras.Ticket;
  eleccion.impresion.ImpresoraFactura = impresoras.Factura;
  return codigo;
}

int16_t DamePerfilImpresoras(Programa& p, const EleccionPerfil& eleccion, const std::string& mesa) {
  ImpresorasDocumento impresoras;
  return DamePerfilImpresoras(p, eleccion, mesa, impresoras);
}

bool LugarEnListaPerfil(Programa& p, const std::string& lugares, const std::string& mesa) {
  if (lugares.empty()) return true;
  return LugarEnLista(lugares, NombreLugarMesa(p, mesa));
}

void CargarPerfilesImpresoras(Programa& p, PerfilesImpresorasDatos& datos) {
  auto& perfiles = datos.PerfilesImpresoras;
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
  // Sized before the rows are read, so a failure midway leaves the later entries at their default
  // values.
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
